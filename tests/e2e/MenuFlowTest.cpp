#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerProcess.h"

namespace e2e {
namespace {

double firstTime(const RunnerProcess& runner, const std::string& ev, const char* key,
                 const std::string& value) {
    for (json_t* event : runner.events(ev)) {
        if (stringMember(event, key) == value) {
            return timeOf(event);
        }
    }
    return -1;
}

double firstBridge(const RunnerProcess& runner, const std::string& method, double after) {
    for (json_t* event : runner.events("bridge")) {
        if (timeOf(event) >= after &&
            stringMember(event, "text").find("\"" + method + "\"") != std::string::npos) {
            return timeOf(event);
        }
    }
    return -1;
}

// Launch to the selection as a child sees it: logo, title screen, play.
TEST(MenuFlow, LaunchSplashMainMenuAndPlayIntoTheSelection) {
    RunnerProcess runner;
    ASSERT_EQ(runner.run("10 tap 834 145\n12.5 quit\n"), 0) << runner.standardError();

    // Every time in whole frames of 1/30 s from launch.
    const int splash = frameAt(firstTime(runner, "scene", "name", "Splash"));
    EXPECT_EQ(splash, 12);  // 0.4 s
    EXPECT_GE(runner.events("http").size(), 2u);
    // The jingle 1 s after the 0.5 s fade-in.
    EXPECT_EQ(frameAt(firstTime(runner, "effect", "path", "allPubSounds/quillorb.mp3")),
              splash + 45);

    const double menuAt = firstTime(runner, "scene", "name", "MainMenu");
    const int menu = frameAt(menuAt);
    EXPECT_EQ(menu - splash, 180);  // 6 s
    EXPECT_EQ(frameAt(firstTime(runner, "music", "path", "sounds/bg.mp3")), menu);
    EXPECT_EQ(frameAt(firstBridge(runner, "hideAd", menuAt)), menu);
    EXPECT_EQ(frameAt(firstTime(runner, "effect", "path", "sounds/welcome.mp3")), menu + 60);

    // Play answers as the finger lifts, a frame after the tap at 10 s (frame 300); the
    // selection comes 1 s later.
    constexpr int kLift = 301;
    EXPECT_EQ(frameAt(firstBridge(runner, "showAd", 10)), kLift);
    EXPECT_EQ(frameAt(firstBridge(runner, "loadAdMobBanner", 10)), kLift);
    EXPECT_EQ(frameAt(firstTime(runner, "scene", "name", "GamePlaySceneSelection")), kLift + 30);
}

TEST(MenuFlow, TapsAndBackKeysDuringTheSplashChangeNothing) {
    RunnerProcess quiet;
    ASSERT_EQ(quiet.run("7 quit\n"), 0);
    RunnerProcess poked;
    ASSERT_EQ(poked.run("1 tap 480 320\n2 key back\n3 key backspace\n4 tap 100 100\n7 quit\n"), 0);
    auto names = [](const RunnerProcess& r) {
        std::vector<std::string> scenes;
        for (json_t* scene : r.events("scene")) {
            scenes.push_back(stringMember(scene, "name") + "@" + std::to_string(timeOf(scene)));
        }
        return scenes;
    };
    EXPECT_EQ(names(quiet), names(poked));
    EXPECT_EQ(poked.events("url").size(), 0u);
}

}  // namespace
}  // namespace e2e
