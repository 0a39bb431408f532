#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerProcess.h"

namespace e2e {
namespace {

// A launch as the trace shows it: the start scene resets the store in its table's order,
// logs "policy" and hands over to the splash 0.4 s in.
TEST(LaunchTrace, StartSceneWritesTheLaunchValuesLogsAndMovesOnAtPointFourSeconds) {
    RunnerProcess runner;
    ASSERT_EQ(runner.run("# nothing\n", {"--seconds", "1.2"}), 0) << runner.standardError();

    const std::vector<json_t*> scenes = runner.events("scene");
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(stringMember(scenes[0], "name"), "Policy");
    EXPECT_DOUBLE_EQ(timeOf(scenes[0]), 0.0);
    EXPECT_EQ(stringMember(scenes[1], "name"), "Splash");
    // An event is stamped with the time its step reaches: 0.4 s is frame 12.
    EXPECT_EQ(frameAt(timeOf(scenes[1])), 12);

    std::vector<std::string> keys;
    for (json_t* set : runner.events("set")) {
        if (timeOf(set) > 0) {
            break;
        }
        keys.push_back(stringMember(set, "key"));
    }
    std::vector<std::string> expected = {"touchState",  "scaleY",       "adData",
                                         "totalCoins",  "currentLevel", "soundState",
                                         "effectState", "touchState",   "bannerAllowed"};
    for (int flag = 0; flag <= 9; ++flag) {
        expected.push_back("scene_" + std::to_string(flag));
    }
    expected.insert(expected.end(), {"useCase", "load", "show"});
    EXPECT_EQ(keys, expected);

    bool loggedPolicy = false;
    for (json_t* line : runner.events("log")) {
        if (stringMember(line, "text") == "policy") {
            loggedPolicy = true;
            EXPECT_DOUBLE_EQ(timeOf(line), 0.0);
        }
    }
    EXPECT_TRUE(loggedPolicy);
}

}  // namespace
}  // namespace e2e
