#include <gtest/gtest.h>

#include "engine/input/Event.h"
#include "game/activities/GamePlaySceneEating.h"
#include "tests/game/activities/ActivityTestKit.h"
#include "tests/game/support/GameHarness.h"

namespace {

using activitytest::advanceTo;
using activitytest::kLoadingScreen;

class QuitPanelDuringLoading : public gametest::SceneTest {};

// The quit panel lets touches through to the scene. When the loading screen closes while
// the panel is up, the scene's buttons must stay off beneath it until the panel closes.
TEST_F(QuitPanelDuringLoading, TheLoadingScreenClosingLeavesTheButtonsToThePanel) {
    constexpr engine::Vec2 kBackButton{772, 80};
    game.run(GamePlaySceneEating::createScene());
    advanceTo(game, 1.0);
    game.pressKey(engine::KeyCode::Back);
    advanceTo(game, kLoadingScreen + 0.5);

    game.tap(kBackButton);
    game.advance(0.5);
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneEating");

    game.pressKey(engine::KeyCode::Back);
    game.advance(0.6);
    game.tap(kBackButton);
    game.advance(0.5);
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneBabyT1");
}

}  // namespace
