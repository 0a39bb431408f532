/*
 * Runs the game with its asset folder moved, once by option and once by environment variable. A
 * folder without a pack must end the run with status 2 and one line on standard error before a
 * scene starts, while a real pack named by the variable must carry the launch to its first scene.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RunnerProcess.h"

namespace e2e {
namespace {

// Sets an environment variable for one scope. The destructor unsets it and does not put an earlier
// value back. Only the pointer to the name is kept, so the name must outlive the object, as a
// literal does.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() { unsetenv(name_); }
    // A copy would unset the variable when it died, while the first object still counted on it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
};

// Counts newlines, so a last line without one is left out: "a\nb" gives 1.
std::size_t lineCount(const std::string& text) {
    std::size_t lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

TEST(AssetPack, AFolderWithoutThePackStopsWithOneLineNamingIt) {
    struct Case {
        const char* name;
        bool fromVariable;
    };
    for (const Case& c : {Case{"--assets", false}, Case{"FROSTAVILLE_ASSETS", true}}) {
        SCOPED_TRACE(c.name);
        RunnerProcess runner;
        const std::string nowhere = (runner.folder() / "nowhere").string();
        int status = 0;
        if (c.fromVariable) {
            ScopedVariable variable("FROSTAVILLE_ASSETS", nowhere);
            status = runner.run("5 quit\n");
        } else {
            status = runner.run("5 quit\n", {"--assets", nowhere});
        }
        EXPECT_EQ(status, 2);
        EXPECT_NE(runner.standardError().find("no asset pack"), std::string::npos);
        EXPECT_NE(runner.standardError().find(nowhere), std::string::npos)
            << runner.standardError();
        EXPECT_EQ(lineCount(runner.standardError()), 1u) << runner.standardError();
        EXPECT_TRUE(runner.events("scene").empty());
    }
}

TEST(AssetPack, TheVariableNamesAPackKeptApart) {
    const auto pack = std::filesystem::path(FROSTA_RUNNER_BINARY).parent_path() / "assets";
    ScopedVariable variable("FROSTAVILLE_ASSETS", pack.string());
    RunnerProcess runner;
    ASSERT_EQ(runner.run("1 quit\n"), 0) << runner.standardError();
    ASSERT_FALSE(runner.events("scene").empty());
    EXPECT_EQ(stringMember(runner.events("scene").front(), "name"), "Policy");
}

}  // namespace
}  // namespace e2e
