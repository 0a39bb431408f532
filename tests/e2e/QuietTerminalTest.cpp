#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "RunnerProcess.h"

namespace e2e {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The trace's log lines as stderr prints them: "[code] text" for the named failures.
std::vector<std::string> tracedLogLines(const RunnerProcess& runner, bool warningsOnly) {
    std::vector<std::string> lines;
    for (json_t* log : runner.events("log")) {
        const std::string code = stringMember(log, "code");
        if (!code.empty()) {
            lines.push_back("[" + code + "] " + stringMember(log, "text"));
        } else if (!warningsOnly) {
            lines.push_back(stringMember(log, "text"));
        }
    }
    return lines;
}

// Into the main menu, whose feed fails against the closed port: debug lines and warnings.
TEST(QuietTerminal, StderrHasTheWarningsOnlyUnlessVerboseAndTheTraceHasEveryLine) {
    for (const bool verbose : {false, true}) {
        RunnerProcess runner;
        std::vector<std::string> args;
        if (verbose) {
            args.push_back("--verbose");
        }
        ASSERT_EQ(runner.run("8 quit\n", args), 0) << runner.standardError();
        const std::vector<std::string> all = tracedLogLines(runner, false);
        const std::vector<std::string> warnings = tracedLogLines(runner, true);
        ASSERT_FALSE(warnings.empty());
        ASSERT_GT(all.size(), warnings.size());
        EXPECT_EQ(linesOf(runner.standardError()), verbose ? all : warnings);
    }
}

}  // namespace
}  // namespace e2e
