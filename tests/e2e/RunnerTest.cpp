#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>

#include "RunnerProcess.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/HttpTestServer.h"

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

// What a person at the keyboard gets when the run cannot do what was asked: one line on
// standard error naming the trouble, and a status that is not 0.
TEST(Runner, AFailingRunSaysWhyOnceAndEndsWithItsStatus) {
    struct Case {
        const char* name;
        std::string script;
        bool display;
        int status;
        std::string line;
    };
    const Case cases[] = {
        {"screenshot into a missing folder",
         "0.5 screenshot /nonexistent-frosta/shot.png\n1 quit\n", true, 3,
         "screen capture /nonexistent-frosta/shot.png failed"},
        {"dump into a missing folder", "0.5 dump /nonexistent-frosta/tree.json\n1 quit\n", true, 3,
         "could not write the node dump /nonexistent-frosta/tree.json"},
        // Bounded by --seconds, should the run go on without a window after all.
        {"no display and no --headless", "1 quit\n", false, 1,
         "frostaville: no display to open the window on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerProcess runner;
        const int status = c.display ? runner.run(c.script)
                                     : runner.runWithoutDisplay(c.script, {"--seconds", "3"});
        EXPECT_EQ(status, c.status) << runner.standardError();
        const std::string& err = runner.standardError();
        const auto at = err.find(c.line);
        ASSERT_NE(at, std::string::npos) << err;
        EXPECT_EQ(err.find(c.line, at + 1), std::string::npos) << "said once";
    }
}

TEST(Runner, StopsAfterTheGivenRunTime) {
    RunnerProcess runner;
    ASSERT_EQ(runner.run("# nothing\n", {"--seconds", "1"}), 0);
    auto quits = runner.events("quit");
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_NEAR(timeOf(quits[0]), 1.0, 1e-6);
}

// The promotion server never answers, so the run sits in a frame that waits for the network:
// a stop signal still ends it there, as a quit would, with the settings written and closed
// and the trace ending in "quit".
TEST(Runner, StopSignalsEndTheRunAtTheNextFrameWithEverythingWritten) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        test_support::HttpTestServer server;
        server.serve("/quillorb_extra/universal/back_exit.xml",
                     test_support::HttpAnswer::neverAnswer());
        server.serve("/quillorb_extra/universal/start_universal_landscape.txt",
                     test_support::HttpAnswer::neverAnswer());
        RunnerProcess runner;
        const int status = runner.runAndSignal("# runs until stopped\n", signal, "http",
                                               {"--promo-server", server.baseUrl()});
        EXPECT_EQ(status, 128 + signal) << runner.standardError();
        ASSERT_FALSE(runner.trace().empty());
        EXPECT_EQ(stringMember(runner.trace().back(), "ev"), "quit");
        EXPECT_NE(runner.standardError().find("[runner.stopSignal]"), std::string::npos);

        const auto store = runner.folder() / "data" / "settings.sqlite";
        EXPECT_FALSE(std::filesystem::exists(store.string() + "-wal")) << "store left open";
        engine::SettingsStore settings;
        settings.open(store.string());
        EXPECT_EQ(settings.getIntegerForKey("totalCoins", -1), 20);
    }
}

}  // namespace
}  // namespace e2e
