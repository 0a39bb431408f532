/*
 * Checks the splash scene: when its fade, logo, particles and jingle come, when it gives way to
 * the main menu, and what it resets and requests for promotions. Tests that need the fade-in start
 * from the policy scene, which leads to the splash; others create or run the splash directly.
 * Durations are measured from the first frame in which the splash is the running scene, and
 * compared as frame counts. The promotion server from the base fixture counts requests or
 * withholds its answers.
 */
#include "game/menus/Splash.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/Event.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Network.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/storage/SettingValue.h"
#include "game/menus/Policy.h"
#include "game/promotion/Promotion.h"
#include "game/promotion/PromotionServer.h"
#include "tests/game/menus/MenuSceneTest.h"

namespace {

using engine::SettingValue;
using engine::Vec2;

class SplashTest : public MenuSceneTest {
  protected:
    // Seconds from the start of the splash (the start of its fade-in) until the jingle.
    double secondsUntilJingle(double limit) {
        // The clock starts at the call, so call this as soon as the splash is the running scene.
        // Returns -1 when the jingle has not come within the limit.
        const double start = game.now();
        while (!game.played("allPubSounds/quillorb.mp3")) {
            if (game.now() - start > limit) {
                return -1;
            }
            game.frames(1);
        }
        return game.now() - start;
    }
};

TEST_F(SplashTest, LaunchShowsTheSplashThenTheJingleThenTheMainMenuSixSecondsLater) {
    game.run(Policy::createScene());
    EXPECT_EQ(game.framesIn(secondsUntilScene("Splash", 2)), game.framesOf(0.4));
    // The jingle comes 1 s after the 0.5 s fade-in.
    const double jingle = secondsUntilJingle(3);
    EXPECT_EQ(game.framesIn(jingle), game.framesOf(1.5));
    // The second wait starts at the jingle, so the sum is the time since the splash began: 1.5 s
    // plus the remaining 4.5 s.
    EXPECT_EQ(game.framesIn(jingle + secondsUntilScene("MainMenu", 7)), game.framesOf(6.0));
    EXPECT_EQ(game.framesIn(secondsUntilFadeEnds()), game.framesOf(0.5));

    EXPECT_EQ(game.scenesEntered(), (std::vector<std::string>{"Policy", "Splash", "MainMenu"}));
    // Counts the entries, since a check that the effect was played would not notice a repeat.
    int jingles = 0;
    for (const std::string& effect : game.effectsPlayed()) {
        jingles += effect == "allPubSounds/quillorb.mp3";
    }
    EXPECT_EQ(jingles, 1);
    EXPECT_EQ(server.requestCount(promotion::kExitRulesPath), 1u);
    EXPECT_EQ(server.requestCount(promotion::kConfigPath), 1u);
    EXPECT_TRUE(game.logged("load next scene crash"));
}

TEST_F(SplashTest, TapsAndBackKeysBeforeTheMainMenuChangeNothing) {
    game.run(Policy::createScene());
    const std::vector<Vec2> places = {{480, 320}, {80, 60}, {880, 60}, {834, 145}, {10, 630}};
    double mainMenuAt = -1;
    // The frame limit ends the loop if the main menu never comes; mainMenuAt then stays at -1 and
    // the time check fails.
    for (int frame = 0; frame < 8 * 30 && mainMenuAt < 0; ++frame) {
        if (frame % 3 == 0) {
            // Every third frame takes the next place, while the key alternates: frame 0 is the
            // first place with Back, frame 3 the second with Backspace. Five places and two keys
            // give ten pairs, so each pair comes up once in 30 frames.
            game.tap(places[frame / 3 % places.size()]);
            game.pressKey(frame % 2 == 0 ? engine::KeyCode::Back : engine::KeyCode::Backspace);
        }
        game.frames(1);
        if (game.runningSceneName() == "MainMenu") {
            mainMenuAt = game.now();
        }
    }
    // 0.4 s of the policy scene plus 6.0 s of splash.
    EXPECT_EQ(game.framesIn(mainMenuAt), game.framesOf(6.4));
    EXPECT_EQ(game.scenesEntered(), (std::vector<std::string>{"Policy", "Splash", "MainMenu"}));
    EXPECT_TRUE(urlsOpened().empty());
    // The main menu says "hideAd" as it is made; nothing was sent before it.
    EXPECT_EQ(messagesSent(), std::vector<std::string>{"hideAd"});
}

TEST_F(SplashTest, ResetsThePromotionFeedsStoredStateInOrder) {
    game.settings().setStringForKey("adImagePath", "/old/adImage.png");
    game.settings().setBoolForKey("downloadAdImageComplete", true);
    // Drops the two writes above from the record, so that only the scene's own remain.
    game.clearRecords();

    ASSERT_NE(Splash::createScene(), nullptr);

    // The keys must match the stored spelling exactly, odd as some are, and "NULL" is a stored
    // text, not a missing value.
    const std::vector<std::pair<std::string, SettingValue>> expected = {
        {"touchState", true},  // every new scene
        {"rulesMetaResponce", std::string("NULL")},
        {"rulesExitMetaResponce", std::string("NULL")},
        {"exitImagePath", std::string("NULL")},
        {"adImagePath", std::string("NULL")},
        {"newImagePath", std::string("NULL")},
        {"laodingImages", true},
        {"downloadAdImageComplete", false},
        {"downloadExitImageComplete", false},
        {"downloadThumbImageComplete", false},
    };
    std::vector<std::pair<std::string, SettingValue>> written;
    for (const gametest::SettingWrite& write : game.settingsWritten()) {
        written.emplace_back(write.key, write.value);
    }
    EXPECT_EQ(written, expected);
}

TEST_F(SplashTest, UnansweredRequestsAreAbandonedAtTheTimeoutAndTheMenuComesOnTime) {
    // Frame-stepped delivery would wait for every request to end on its own.
    engine::Network::setDeterministic(false);
    // Set before the scene runs, since the splash sends both requests itself.
    server.serve(std::string(promotion::kExitRulesPath), test_support::HttpAnswer::neverAnswer());
    server.serve(std::string(promotion::kConfigPath), test_support::HttpAnswer::neverAnswer());
    game.run(Splash::createScene());
    // Both requests are still open at 4.9 s and gone at 5.1 s, which puts the timeout between the
    // two.
    game.advance(4.9);
    EXPECT_EQ(engine::HttpClient::instance().pendingCount(), 2u);
    game.advance(0.2);
    EXPECT_EQ(engine::HttpClient::instance().pendingCount(), 0u);
    // Adds the 5.1 s already stepped: the menu is due 0.9 s later, as it would be with answers.
    EXPECT_EQ(game.framesIn(secondsUntilScene("MainMenu", 2) + 5.1), game.framesOf(6.0));
    EXPECT_EQ(game.settings().getStringForKey("rulesMetaResponce"), "NULL");
}

// Moving on by hand at 1 s brings the main menu 1 s later. The second call, and the splash's own
// move at 6 s, must do nothing more.
TEST_F(SplashTest, AnEarlyMoveOnIsTheOnlyOne) {
    game.run(Splash::createScene());
    auto* splash = game.layer<Splash>();
    ASSERT_NE(splash, nullptr);
    game.advance(1);
    splash->loadNextScene();
    splash->loadNextScene();
    EXPECT_EQ(game.framesIn(secondsUntilScene("MainMenu", 3)), game.framesOf(1.0));
    // Passes the 6 s mark, so a second entry from the splash's own timing would be counted.
    game.advance(5);
    EXPECT_EQ(scenesEnteredNamed("MainMenu"), 1);
    int lines = 0;
    for (const engine::LogRecord& record : game.logLines()) {
        lines += record.text == "load next scene crash";
    }
    EXPECT_EQ(lines, 1);
}

// Pins the start to a single frame: scale 0 when the fade ends, above 0 one step later.
TEST_F(SplashTest, TheLogoStartsToGrowInTheFirstStepAfterTheFadeIn) {
    game.run(Policy::createScene());
    ASSERT_GE(secondsUntilScene("Splash", 2), 0);
    engine::Node* logo = node("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(game.framesIn(secondsUntilFadeEnds()), game.framesOf(0.5));
    EXPECT_FLOAT_EQ(logo->getScale(), 0);
    game.frames(1);
    EXPECT_GT(logo->getScale(), 0);
}

TEST_F(SplashTest, TheLogoAnimatesAfterTheFadeInAndTheParticlesBurstASecondLater) {
    game.run(Policy::createScene());
    ASSERT_GE(secondsUntilScene("Splash", 2), 0);
    auto* podium = static_cast<engine::ParticleSystem*>(node("podiumParticles"));
    auto* candy = static_cast<engine::ParticleSystem*>(node("candyParticles"));
    engine::Node* logo = node("logo");
    ASSERT_NE(podium, nullptr);
    ASSERT_NE(candy, nullptr);
    ASSERT_NE(logo, nullptr);

    // Still inside the 0.5 s fade, so nothing may have started.
    game.advance(0.45);
    EXPECT_FLOAT_EQ(logo->getScale(), 0);
    EXPECT_FALSE(podium->isActive());
    EXPECT_EQ(candy->getParticleCount(), 0u);
    // "timeLineSN" settles the logo at full size on its frame 55 (60 frames a second).
    game.advance(0.05 + 55.0 / 60 + 0.05);
    EXPECT_FLOAT_EQ(logo->getScale(), 1);
    // Brings the total to 1.55 s, just past the burst due at 1.5 s, one second after the fade; the
    // spare 0.05 s from the step before carries over.
    game.advance(1.5 - 0.5 - 55.0 / 60);
    EXPECT_TRUE(podium->isActive());
    EXPECT_GT(candy->getParticleCount(), 0u);
}

}  // namespace
