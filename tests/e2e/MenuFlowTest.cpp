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
    constexpr double kFrame = 1.0 / 30;

    double splash = firstTime(runner, "scene", "name", "Splash");
    EXPECT_NEAR(splash, 0.4, kFrame + 1e-6);
    EXPECT_GE(runner.events("http").size(), 2u);
    EXPECT_NEAR(firstTime(runner, "effect", "path", "allPubSounds/quillorb.mp3"), splash + 1.5,
                kFrame + 1e-6);

    double menu = firstTime(runner, "scene", "name", "MainMenu");
    EXPECT_NEAR(menu - splash, 6.0, kFrame + 1e-6);
    EXPECT_NEAR(firstTime(runner, "music", "path", "sounds/bg.mp3"), menu, 1e-6);
    EXPECT_NEAR(firstBridge(runner, "hideAd", menu), menu, 1e-6);
    EXPECT_NEAR(firstTime(runner, "effect", "path", "sounds/welcome.mp3"), menu + 2, kFrame + 1e-6);

    double showAd = firstBridge(runner, "showAd", 10);
    double banner = firstBridge(runner, "loadAdMobBanner", 10);
    EXPECT_NEAR(showAd, 10, kFrame + 1e-6);
    EXPECT_NEAR(banner, 10, kFrame + 1e-6);
    EXPECT_NEAR(firstTime(runner, "scene", "name", "GamePlaySceneSelection"), 11, 2 * kFrame);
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
