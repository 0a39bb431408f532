/*
 * Checks how six activity scenes are left, with one parameterised test run over a table that holds
 * a back and a next row for each scene. A row builds its own scene, presses its button once too
 * early and once in time, and follows the change of scene to the end of the fade. The harness
 * supplies the clock and the records of sounds, settings writes and entered scenes. Those records
 * are cleared between the two presses, so the later checks see only what the second press caused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/Event.h"
#include "engine/scene/Scene.h"
#include "game/activities/GamePlaySceneBabyT1.h"
#include "game/activities/GamePlaySceneBabyT2.h"
#include "game/activities/GamePlaySceneEating.h"
#include "game/activities/GamePlaySceneFeed.h"
#include "game/activities/GamePlaySceneMakeUp.h"
#include "game/activities/GamePlaySceneT3.h"
#include "tests/game/activities/ActivityTestKit.h"
#include "tests/game/support/GameHarness.h"

namespace {

using activitytest::advanceTo;
using activitytest::kLoadingScreen;
using activitytest::secondsUntil;
using engine::Vec2;

// One step of the harness clock, used below as the margin on either side of the fade's end.
constexpr double kFrame = gametest::GameHarness::kFrame;

// One way out of one scene. The two rows of a scene swap `button` and `otherButton`, so each exit
// is once the one pressed first and once the one that must stay dead.
struct Leave {
    const char* name;
    std::function<std::shared_ptr<engine::Scene>()> makeScene;
    Vec2 button;
    Vec2 otherButton;
    Vec2 dueObject;  // what a tap would start while the scene stays
    const char* target;
    // Counted from the moment the target becomes the running scene, not from the press, which
    // comes 0.25 s earlier.
    double fadeSeconds;
    // Rows may leave this out. The path is compared letter for letter, capitals included, so a
    // scene that plays another spelling needs its own value in the row.
    const char* buttonSound = "sounds/Selection.mp3";
};

// The fixture starts no activity itself, because only the row knows which scene to build.
class ActivityNavigationTest : public gametest::SceneTest,
                               public ::testing::WithParamInterface<Leave> {};

// The loading screen holds the buttons; then a press leaves 0.25 s later through the
// scene's fade, and nothing else can be pressed meanwhile.
TEST_P(ActivityNavigationTest, ButtonsWaitForTheLoadingScreenThenLeaveThroughTheFade) {
    const Leave& leave = GetParam();
    game.run(leave.makeScene());
    // Read from the running scene, so a row has to name only its target; "the scene has changed"
    // then means "the name is no longer this one".
    const std::string self = game.runningSceneName();

    // 6.2 - 0.1 puts this press at 6.1 s on the harness clock, while the buttons are still held.
    advanceTo(game, kLoadingScreen - 0.1);
    game.tap(leave.button);
    // Half a second is twice the 0.25 s a leave takes and carries the clock past 6.2 s, so a press
    // that was merely stored up and acted on later would show here too.
    game.advance(0.5);
    EXPECT_EQ(game.runningSceneName(), self);
    EXPECT_FALSE(game.played(leave.buttonSound));

    // The sound and scene lists below are compared as a whole, so nothing from the start of the
    // scene may remain in them.
    game.clearRecords();
    game.tap(leave.button);
    // These three inputs follow the accepted press directly and should all be ignored: the other
    // exit, the object the scene is waiting for, and the Back key.
    game.tap(leave.otherButton);
    game.tap(leave.dueObject);
    game.pressKey(engine::KeyCode::Back);
    // Compared in frames rather than in raw seconds. If the scene does not change within 1 s,
    // secondsUntil gives -1, which cannot match the 0.25 s expected.
    EXPECT_EQ(game.framesIn(secondsUntil(
                  game, [&] { return game.runningSceneName() != self; }, 1)),
              game.framesOf(0.25));
    // Equality with a one-entry list does two jobs: the button's sound was heard once, and neither
    // the other button nor the due object added a sound.
    EXPECT_EQ(game.effectsPlayed(), (std::vector<std::string>{leave.buttonSound}));
    // A "touchState" write of false is taken as the sign that the Back key got through and opened
    // the quit panel.
    for (const gametest::SettingWrite& write : game.settingsWritten()) {
        EXPECT_FALSE(write.key == "touchState" && write.value == engine::SettingValue(false))
            << "the quit panel opened";
    }
    EXPECT_EQ(game.runningSceneName(), leave.target);

    engine::Director& director = *engine::Director::getInstance();
    // Brackets the end of the fade. For 0.8 s the first look is two frames before that time and
    // must find the transition running; the second is one frame after it and must find it over.
    game.advance(leave.fadeSeconds - 2 * kFrame);
    EXPECT_TRUE(director.isInTransition());
    game.advance(3 * kFrame);
    EXPECT_FALSE(director.isInTransition());
    // A second exit accepted during the wait would add another name to this list, even if the
    // right scene had been running above.
    EXPECT_EQ(game.scenesEntered(), (std::vector<std::string>{leave.target}));
}

// `dueObject` is the same in both rows of a scene, since it belongs to the scene and not to the
// button. The fade is 0.5 s for the two Mixing rows and 0.8 s for the others. RowName turns the
// first field into the case name, so it must be unique and made of letters, digits or underscores,
// as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Buttons, ActivityNavigationTest,
                         ::testing::Values(Leave{"CardBack",
                                                 [] { return GamePlaySceneBabyT1::createScene(); },
                                                 {70, 560},
                                                 {170, 560},
                                                 {97, 185.5f},
                                                 "GamePlaySceneSelection",
                                                 0.8},
                                           Leave{"CardNext",
                                                 [] { return GamePlaySceneBabyT1::createScene(); },
                                                 {170, 560},
                                                 {70, 560},
                                                 {97, 185.5f},
                                                 "GamePlaySceneEating",
                                                 0.8},
                                           Leave{"MixingBack",
                                                 [] { return GamePlaySceneEating::createScene(); },
                                                 {772, 80},
                                                 {872, 80},
                                                 {60, 548.5f},
                                                 "GamePlaySceneBabyT1",
                                                 0.5},
                                           Leave{"MixingNext",
                                                 [] { return GamePlaySceneEating::createScene(); },
                                                 {872, 80},
                                                 {772, 80},
                                                 {60, 548.5f},
                                                 "GamePlaySceneBabyT2",
                                                 0.5},
                                           Leave{"BalloonsBack",
                                                 [] { return GamePlaySceneFeed::createScene(); },
                                                 {150, 560},
                                                 {870, 560},
                                                 {435, 167},
                                                 "GamePlaySceneToTailor",
                                                 0.8},
                                           Leave{"BalloonsNext",
                                                 [] { return GamePlaySceneFeed::createScene(); },
                                                 {870, 560},
                                                 {150, 560},
                                                 {435, 167},
                                                 "GamePlaySceneMakeUp",
                                                 0.8},
                                           Leave{"SecondTierBack",
                                                 [] { return GamePlaySceneT3::createScene(); },
                                                 {200, 540},
                                                 {215, 440},
                                                 {73.5f, 539.5f},
                                                 "GamePlaySceneBabyT2",
                                                 0.8},
                                           Leave{"SecondTierNext",
                                                 [] { return GamePlaySceneT3::createScene(); },
                                                 {215, 440},
                                                 {200, 540},
                                                 {73.5f, 539.5f},
                                                 "GamePlaySceneToTailor",
                                                 0.8},
                                           Leave{"LayeringBack",
                                                 [] { return GamePlaySceneBabyT2::createScene(); },
                                                 {255, 560},
                                                 {705, 560},
                                                 {73.5f, 539.5f},
                                                 "GamePlaySceneEating",
                                                 0.8},
                                           Leave{"LayeringNext",
                                                 [] { return GamePlaySceneBabyT2::createScene(); },
                                                 {705, 560},
                                                 {255, 560},
                                                 {73.5f, 539.5f},
                                                 "GamePlaySceneT3",
                                                 0.8},
                                           Leave{"DeliveryBack",
                                                 [] { return GamePlaySceneMakeUp::createScene(); },
                                                 {90, 540},
                                                 {525, 540},
                                                 {60, 414},
                                                 "GamePlaySceneToTailor",
                                                 0.8,
                                                 "Sounds/Selection.mp3"},
                                           Leave{"DeliveryNext",
                                                 [] { return GamePlaySceneMakeUp::createScene(); },
                                                 {525, 540},
                                                 {90, 540},
                                                 {60, 414},
                                                 "GamePlaySceneDress",
                                                 0.8}),
                         activitytest::RowName());

}  // namespace
