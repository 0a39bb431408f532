/*
 * Walks through the same menus under four settings and compares what the game's trace reports with
 * what a local HTTP server received. When the option or the config file says offline, both must be
 * silent; otherwise both must show requests. The walk has to end in the selection scene either
 * way.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunnerProcess.h"
#include "tests/support/HttpTestServer.h"

namespace e2e {
namespace {

// Through the main menu into the selection and its quit panel: every place that asks for
// the promotion documents.
constexpr const char* kThroughTheMenus =
    "8 tap 834 145\n"
    "11 key back\n"
    "12 key back\n"
    "13 quit\n";

struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* configLine;  // in frostaville.conf; null: no file
    bool offline;
};

TEST(Offline, NoRequestLeavesTheMachineAndTheMenusStillWork) {
    const Case cases[] = {
        {"online", {}, nullptr, false},
        {"--offline", {"--offline"}, nullptr, true},
        {"config file", {}, "offline = true  # no network here", true},
        {"config file says no", {}, "offline = false", false},
    };
    for (const Case& c : cases) {
        // A new server and runner for each case, so that requests and events of one case are not
        // counted in the next.
        test_support::HttpTestServer server;
        server.serve("/quillorb_extra/universal/back_exit.xml",
                     test_support::HttpAnswer::ok("<ids>a,b,c,d</ids>"));
        RunnerProcess runner;
        const auto config = runner.folder() / "config";
        std::filesystem::create_directories(config / "frostaville");
        if (c.configLine) {
            std::ofstream(config / "frostaville" / "frostaville.conf") << c.configLine << "\n";
        }
        // Set in the cases without a file too, so that a frostaville.conf of the user's own cannot
        // decide the result.
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        std::vector<std::string> args = c.args;
        // The offline cases get a working server as well, so silence there comes from the setting
        // and not from an address that cannot be reached.
        args.insert(args.end(), {"--promo-server", server.baseUrl()});
        ASSERT_EQ(runner.run(kThroughTheMenus, args), 0) << c.name << runner.standardError();

        const std::vector<std::string> scenes = sceneNames(runner);
        EXPECT_EQ(scenes.back(), "GamePlaySceneSelection") << c.name;
        const bool asked = !runner.events("http").empty() || !runner.events("download").empty();
        EXPECT_EQ(asked, !c.offline) << c.name;
        EXPECT_EQ(server.requests().empty(), c.offline) << c.name;
        // What the README says the feed's requests carry: nothing of the machine's.
        for (const auto& request : server.requests()) {
            EXPECT_EQ(request.headers.count("user-agent"), 0u) << request.path;
            EXPECT_EQ(request.headers.count("cookie"), 0u) << request.path;
        }
    }
}

}  // namespace
}  // namespace e2e
