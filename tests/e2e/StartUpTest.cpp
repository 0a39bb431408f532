#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunnerProcess.h"

namespace e2e {
namespace {

// A launch writes the start values in this order, whatever was stored before.
const std::vector<std::string> kLaunchKeys = {
    "scaleY",     "adData",        "totalCoins", "currentLevel", "soundState", "effectState",
    "touchState", "bannerAllowed", "scene_0",    "scene_1",      "scene_2",    "scene_3",
    "scene_4",    "scene_5",       "scene_6",    "scene_7",      "scene_8",    "scene_9",
    "useCase",    "load",          "show"};

TEST(StartUp, PolicyResetsTheStoreLogsAndHandsOverAfterPointFourSeconds) {
    RunnerProcess runner;
    ASSERT_EQ(runner.run("1 quit\n"), 0) << runner.standardError();

    auto scenes = runner.events("scene");
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(stringMember(scenes[0], "name"), "Policy");
    EXPECT_EQ(timeOf(scenes[0]), 0);
    EXPECT_NE(stringMember(scenes[1], "name"), "Policy");
    EXPECT_NEAR(timeOf(scenes[1]), 0.4, 1.0 / 30 + 1e-6);

    // The launch writes come before the next scene starts, in the table's order.
    std::vector<std::string> written;
    for (json_t* set : runner.events("set")) {
        if (timeOf(set) < timeOf(scenes[1])) {
            written.push_back(stringMember(set, "key"));
        }
    }
    // Scene creation marks touches allowed first; the launch values follow as one run.
    auto first = std::find(written.begin(), written.end(), kLaunchKeys.front());
    ASSERT_NE(first, written.end());
    std::vector<std::string> launchWrites(
        first, first + std::min<std::ptrdiff_t>(written.end() - first,
                                                static_cast<std::ptrdiff_t>(kLaunchKeys.size())));
    EXPECT_EQ(launchWrites, kLaunchKeys);

    bool logged = false;
    for (json_t* line : runner.events("log")) {
        logged = logged || stringMember(line, "text") == "policy";
    }
    EXPECT_TRUE(logged);
}

TEST(StartUp, TapsAndBackKeysDuringTheStartSceneChangeNothing) {
    RunnerProcess quiet;
    ASSERT_EQ(quiet.run("0.3 quit\n"), 0);
    RunnerProcess poked;
    ASSERT_EQ(poked.run("0.1 tap 480 320\n0.2 key back\n0.3 quit\n"), 0);
    EXPECT_EQ(quiet.events("scene").size(), poked.events("scene").size());
    EXPECT_EQ(quiet.events("set").size(), poked.events("set").size());
    EXPECT_EQ(poked.events("url").size(), 0u);
}

}  // namespace
}  // namespace e2e
