/*
 * Checks what creating the policy scene does to stored settings and cached images, and how the
 * running scene hands over to the splash. The creation tests never run the scene: they call the
 * factory and inspect the harness's records. The timing tests run it and step the clock to either
 * side of the expected moment.
 */
#include "game/menus/Policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingValue.h"
#include "tests/game/support/GameHarness.h"

namespace {

using engine::SettingValue;

engine::Director& director() {
    return *engine::Director::getInstance();
}

using PolicyTest = gametest::SceneTest;

TEST_F(PolicyTest, WritesTheLaunchValuesInOrder) {
    auto scene = Policy::createScene();
    ASSERT_NE(scene, nullptr);

    // The comparison covers order and repeats, which is why touchState stands here twice.
    std::vector<std::pair<std::string, SettingValue>> expected = {
        // A new scene marks touches allowed before its own set-up runs.
        {"touchState", true},     {"scaleY", false},    {"adData", 0},         {"totalCoins", 20},
        {"currentLevel", 0},      {"soundState", true}, {"effectState", true}, {"touchState", true},
        {"bannerAllowed", false}, {"scene_0", true},
    };
    // Only scene_0 starts as true; scene_1 to scene_9 follow as false, between scene_0 and
    // useCase.
    for (int flag = 1; flag <= 9; ++flag) {
        expected.emplace_back("scene_" + std::to_string(flag), false);
    }
    expected.insert(expected.end(), {{"useCase", 2}, {"load", 5}, {"show", 1}});

    std::vector<std::pair<std::string, SettingValue>> written;
    for (const gametest::SettingWrite& write : game.settingsWritten()) {
        written.emplace_back(write.key, write.value);
    }
    EXPECT_EQ(written, expected);
}

// Values from earlier play are stored first, so each expected result has to come from an
// overwrite; adImagePath shows that other keys survive.
TEST_F(PolicyTest, ALaunchAfterPlayStartsFromTwentyCoinsAndLevelZero) {
    game.settings().setIntegerForKey("totalCoins", 85);
    game.settings().setIntegerForKey("currentLevel", 6);
    game.settings().setBoolForKey("soundState", false);
    game.settings().setBoolForKey("effectState", false);
    game.settings().setStringForKey("adImagePath", "kept.png");

    Policy::createScene();

    EXPECT_EQ(game.settings().getIntegerForKey("totalCoins"), 20);
    // The fallback of -1 keeps a missing key from passing as level 0.
    EXPECT_EQ(game.settings().getIntegerForKey("currentLevel", -1), 0);
    EXPECT_TRUE(game.settings().getBoolForKey("soundState"));
    EXPECT_TRUE(game.settings().getBoolForKey("effectState"));
    EXPECT_EQ(game.settings().getStringForKey("adImagePath"), "kept.png");
}

TEST_F(PolicyTest, ReleasesEveryCachedImage) {
    engine::TextureCache::getInstance().addImage("black.png");
    // Without one image in the cache beforehand, the zero below would prove nothing.
    ASSERT_EQ(engine::TextureCache::getInstance().getTextureCount(), 1u);
    Policy::createScene();
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), 0u);
}

TEST_F(PolicyTest, LogsOnEntryAndMovesOnPointFourSecondsLaterThroughTheShortFade) {
    game.run(Policy::createScene());
    EXPECT_TRUE(game.logged("policy"));

    // The two steps bracket the change at 0.4 s: still the policy at 0.37 s, the splash at 0.43 s.
    game.advance(0.37);
    EXPECT_EQ(game.runningSceneName(), "Policy");
    game.advance(0.06);
    EXPECT_EQ(game.runningSceneName(), "Splash");
    EXPECT_TRUE(director().isInTransition());
    // A 0.5 s fade begun at 0.4 s ends at 0.9 s, between these two checks.
    game.advance(0.4);  // 0.83 s
    EXPECT_TRUE(director().isInTransition());
    game.advance(0.17);  // 1.0 s
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(game.scenesEntered(), (std::vector<std::string>{"Policy", "Splash"}));
}

TEST_F(PolicyTest, TapsAndTheBackKeyDoNothing) {
    game.run(Policy::createScene());
    game.clearRecords();
    game.tap({480, 320});
    game.pressKey(engine::KeyCode::Back);
    // Stays short of 0.4 s, when the scene moves on by itself.
    game.advance(0.3);
    EXPECT_EQ(game.runningSceneName(), "Policy");
    EXPECT_TRUE(game.sounds().empty());
    EXPECT_FALSE(director().isEnded());
}

}  // namespace
