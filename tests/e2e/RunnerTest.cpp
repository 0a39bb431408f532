#include <gtest/gtest.h>

#include <filesystem>

#include "RunnerProcess.h"

namespace e2e {
namespace {

TEST(Runner, RefusesABadScriptNamingTheLineWithStatus2) {
    RunnerProcess runner;
    EXPECT_EQ(runner.run("0 tap 1 2\n1 jump\n"), 2);
    EXPECT_NE(runner.standardError().find("script: line 2: unknown command 'jump'"),
              std::string::npos)
        << runner.standardError();
}

TEST(Runner, TracesInTimeOrderAndWritesScreenshotsAndDumps) {
    RunnerProcess runner;
    auto shot = runner.folder() / "shot.png";
    auto dump = runner.folder() / "tree.json";
    ASSERT_EQ(runner.run("0.5 screenshot " + shot.string() + "\n1 dump " + dump.string() +
                         "\n1.5 quit\n"),
              0)
        << runner.standardError();

    const auto& trace = runner.trace();
    ASSERT_GE(trace.size(), 2u);
    auto scenes = runner.events("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(stringMember(scenes.front(), "name"), "Policy");
    EXPECT_EQ(stringMember(trace.back(), "ev"), "quit");
    EXPECT_NEAR(timeOf(trace.back()), 1.5, 1e-6);
    for (std::size_t i = 1; i < trace.size(); ++i) {
        EXPECT_LE(timeOf(trace[i - 1]), timeOf(trace[i]));
    }
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    EXPECT_GT(std::filesystem::file_size(dump), 0u);
}

TEST(Runner, StopsAfterTheGivenRunTime) {
    RunnerProcess runner;
    ASSERT_EQ(runner.run("# nothing\n", {"--seconds", "1"}), 0);
    auto quits = runner.events("quit");
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_NEAR(timeOf(quits[0]), 1.0, 1e-6);
}

}  // namespace
}  // namespace e2e
