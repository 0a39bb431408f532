/*
 * Plays the cake activity in a simulated game: taps go in at screen points, the clock is moved on
 * by hand, and sounds, nodes and coin writes are read back. kSteps holds the seven taps in playing
 * order with the wait after each, and playUpTo() walks that table so a test can begin at a chosen
 * step. The parameterised suites check prompts, stray taps and pours from such a starting point.
 * Waits run from a tap, so a change to the scene's timing has to be made in the constants here as
 * well.
 */
#include "game/activities/GamePlaySceneEating.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "tests/game/activities/ActivityTestKit.h"
#include "tests/game/support/GameHarness.h"

namespace {

using activitytest::advanceTo;
using activitytest::secondsUntil;
using activitytest::timesPlayed;
using engine::Vec2;

// The tray as a child sees it, and where the oven button arrives after the milk.
constexpr Vec2 kBowl{60, 548.5f};
constexpr Vec2 kEgg{61.5f, 437.5f};
constexpr Vec2 kSugar{60, 319};
constexpr Vec2 kJuice{61.5f, 212.5f};
constexpr Vec2 kMilk{61.5f, 95.5f};
// The same point as kSugar. During the milk sequence the sugar button goes up to y 800 and the
// oven button takes its place, so what a tap here means depends on the step.
constexpr Vec2 kOvenInTray{60, 319};
constexpr Vec2 kOvenStart{614, 183};
constexpr Vec2 kBackButton{772, 80};
constexpr Vec2 kNextButton{872, 80};
constexpr Vec2 kEmptySpace{480, 560};

// Seconds from a step's tap until the next step is due.
constexpr double kAfterBowl = 0.25;
constexpr double kAfterEgg = 0.48;
constexpr double kAfterSugar = 1.75;
constexpr double kAfterJuice = 1.75;
constexpr double kAfterMilk = 2.75;
constexpr double kAfterOven = 1.5;
// One frame's margin so a tap lands after the step is due.
constexpr double kLate = 0.05;

// One row of the table below. nextDueAfter runs from this row's own tap, not from the start of the
// scene, so one wait can change without touching the other rows.
struct StepTap {
    Vec2 tap;
    double nextDueAfter;
};

// The index is the step number that playUpTo(), Prompt::step and the stepsDone fields use, so the
// order must stay that of the game. The last wait is 0 because no step follows the oven's start
// button.
const StepTap kSteps[] = {
    {kBowl, kAfterBowl}, {kEgg, kAfterEgg},         {kSugar, kAfterSugar}, {kJuice, kAfterJuice},
    {kMilk, kAfterMilk}, {kOvenInTray, kAfterOven}, {kOvenStart, 0},
};

class EatingTest : public gametest::SceneTest {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the layer
    // without a null check of their own.
    void SetUp() override {
        game.run(GamePlaySceneEating::createScene());
        ASSERT_NE(game.layer<GamePlaySceneEating>(), nullptr);
    }

    // Taps each step in turn as soon as it is due, up to and without `last`.
    void playUpTo(int last, double firstTapAt = 0.5) {
        // advanceTo() takes a point in time, advance() a length of time. With `last` 2 and the
        // default start, the bowl is tapped at 0.5 s, the egg 0.30 s later, and 0.53 s after that
        // the sugar is due but not yet tapped.
        advanceTo(game, firstTapAt);
        for (int step = 0; step < last; ++step) {
            game.tap(kSteps[step].tap);
            game.advance(kSteps[step].nextDueAfter + kLate);
        }
    }

    engine::Node* node(const char* name) const { return game.find(name); }
};

TEST_F(EatingTest, EveryStepPromptsTheNextAndTheBakePaysFiveCoinsOnce) {
    playUpTo(6);
    game.tap(kOvenStart);

    // The second wait starts where the first one ended, so the coin sound is expected 3.5 + 0.5 =
    // 4 s after the bake tap. Comparing frame counts fails an event that comes early as well as
    // one that comes late.
    EXPECT_EQ(game.framesIn(secondsUntil(
                  game, [&] { return activitytest::totalCoins(game) == 25; }, 5)),
              game.framesOf(3.5));
    EXPECT_EQ(game.framesIn(secondsUntil(
                  game, [&] { return game.played("coins/sounds/2.mp3"); }, 2)),
              game.framesOf(0.5));
    EXPECT_TRUE(node("basket")->isVisible());
    game.advance(1.1);
    // About 5.1 s after the bake tap the button is caught away from its resting place.
    EXPECT_NE(node("nextButton")->getPosition(), kNextButton) << "the next button shakes";
    game.advance(4);

    // The whole list is compared in order, so a sound that is repeated, missing or out of turn
    // fails here even if its own step works.
    EXPECT_EQ(game.effectsPlayed(),
              (std::vector<std::string>{
                  "sounds/scene2/expressions-sound/1.mp3", "sounds/scene2/speaking/egg.mp3",
                  "sounds/scene2/egg-crack.mp3", "sounds/scene2/speaking/suger.mp3",
                  "sounds/scene2/expressions-sound/2.mp3", "sounds/scene2/oil-drop.mp3",
                  "sounds/scene2/speaking/milk.mp3", "sounds/scene2/pouring-liquid.mp3",
                  "sounds/scene2/speaking/start-oven.mp3", "sounds/scene2/oven-sound.mp3",
                  "sounds/scene2/speaking/its ready.mp3", "sounds/completion.mp3",
                  "coins/sounds/coins.mp3", "coins/sounds/2.mp3"}));
    // By now the clock is about 9 s past the bake tap, which gives a second payment time to show.
    EXPECT_EQ(activitytest::coinWrites(game, 25), 1);
    // The baked cake is out of the oven, drawn over the tray buttons.
    EXPECT_EQ(node("ovenCake1")->getPosition(), (Vec2{800, 241.5f}));
    EXPECT_EQ(node("ovenCake3")->getPosition(), (Vec2{800, 201.5f}));
    EXPECT_EQ(node("ovenCake1")->getLocalZOrder(), 2);
    EXPECT_FALSE(node("ovenDoor")->isVisible());
}

struct Prompt {
    const char* name;
    int step;
    const char* sound;   // the prompt heard when the next step is due, or
    const char* pulsed;  // the trigger that starts to pulse when there is no prompt
    double seconds;      // after the step's tap
};

class EatingPromptTest : public EatingTest, public ::testing::WithParamInterface<Prompt> {};

TEST_P(EatingPromptTest, ComesOnTimeAfterTheTap) {
    const Prompt& prompt = GetParam();
    playUpTo(prompt.step);
    // Drops what the earlier steps played, so played() answers for this tap alone.
    game.clearRecords();
    game.tap(kSteps[prompt.step].tap);
    // A row sets either sound or pulsed; pulsed is read only when sound is null.
    const auto arrived = [&] {
        if (prompt.sound != nullptr) {
            return game.played(prompt.sound);
        }
        // A missing node counts as not arrived yet, so the wait can begin before the trigger has
        // been made.
        const engine::Node* trigger = node(prompt.pulsed);
        return trigger != nullptr && trigger->getNumberOfRunningActions() > 0;
    };
    // The limit of 4 s leaves room beyond the longest row, which is 3 s.
    EXPECT_EQ(game.framesIn(secondsUntil(game, arrived, 4)), game.framesOf(prompt.seconds));
}

// Two rows share step 6, since the last tap leads to both the spoken line at 2 s and the
// completion sound at 3 s.
INSTANTIATE_TEST_SUITE_P(
    Steps, EatingPromptTest,
    ::testing::Values(Prompt{"Egg", 0, "sounds/scene2/speaking/egg.mp3", nullptr, kAfterBowl},
                      Prompt{"Sugar", 1, "sounds/scene2/speaking/suger.mp3", nullptr, kAfterEgg},
                      Prompt{"Juice", 2, nullptr, "ingredientButton3", kAfterSugar},
                      Prompt{"Milk", 3, "sounds/scene2/speaking/milk.mp3", nullptr, kAfterJuice},
                      Prompt{"Oven", 4, "sounds/scene2/speaking/start-oven.mp3", nullptr,
                             kAfterMilk},
                      Prompt{"Bake", 5, nullptr, "ovenStartButton", kAfterOven},
                      Prompt{"CakeReady", 6, "sounds/scene2/speaking/its ready.mp3", nullptr, 2.0},
                      Prompt{"Completion", 6, "sounds/completion.mp3", nullptr, 3.0}),
    activitytest::RowName());

// Buttons 0 to 4 stand in the tray from the start, while button 5 waits at y -200, below the
// screen, until the milk sequence brings it up.
TEST_F(EatingTest, StartsWithTheTrayAndTheBowlPulsingWhileTheBasketIsHidden) {
    activitytest::expectNodes(game,
                              {
                                  {"completionParticle", nullptr, {480, 320}, 50},
                                  {"background", "bath/bg.png", {0, 0}, 0},
                                  {"ingredientButton0", "bath/buttons/0.png", kBowl, 1},
                                  {"ingredientButton1", "bath/buttons/1.png", kEgg, 1},
                                  {"ingredientButton2", "bath/buttons/2.png", kSugar, 1},
                                  {"ingredientButton3", "bath/buttons/3.png", kJuice, 1},
                                  {"ingredientButton4", "bath/buttons/4.png", kMilk, 1},
                                  {"ingredientButton5", "bath/buttons/5.png", {61.5f, -200}, 1},
                                  {"backButton", nullptr, kBackButton, 0},
                                  {"nextButton", nullptr, kNextButton, 0},
                                  {"touchHearts", nullptr, {0, 0}, 10},
                              });
    EXPECT_EQ(node("background")->getAnchorPoint(), (Vec2{0, 0}));
    // The button's own order is 0 inside its menu, so it is the menu's order that places it
    // against the rest of the scene.
    EXPECT_EQ(node("nextButton")->getParent()->getLocalZOrder(), 5) << "the menu";
    EXPECT_GT(node("ingredientButton0")->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node("ingredientButton1")->getNumberOfRunningActions(), 0u);
    game.advance(0.1);
    ASSERT_NE(node("basket"), nullptr);
    EXPECT_FALSE(node("basket")->isVisible());
}

struct StrayTap {
    const char* name;
    // Also the index of the step that is due when the stray tap comes. No row may go beyond 5,
    // because tapping the oven button in the tray builds the oven, and the test expects none.
    int stepsDone;
    Vec2 point;
};

class EatingStrayTapTest : public EatingTest, public ::testing::WithParamInterface<StrayTap> {};

// Anything but the due button shows hearts and nothing else, and the due step stays due.
TEST_P(EatingStrayTapTest, ShowsOnlyHearts) {
    const StrayTap& tap = GetParam();
    playUpTo(tap.stepsDone);
    game.clearRecords();
    game.tap(tap.point);
    activitytest::expectHeartsAt(game, tap.point);
    // 3 s is more than the longest wait between steps, 2.75 s, so a sequence started by mistake
    // would have had time to be heard.
    game.advance(3);
    EXPECT_TRUE(game.effectsPlayed().empty());
    EXPECT_EQ(node("oven"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, EatingStrayTapTest,
    ::testing::Values(StrayTap{"EggWhileTheBowlIsDue", 0, kEgg},
                      StrayTap{"EmptySpace", 0, kEmptySpace},
                      StrayTap{"BowlAgainWhileTheEggIsDue", 1, kBowl},
                      StrayTap{"MilkWhileTheSugarIsDue", 2, kMilk},
                      StrayTap{"OvenPlaceBeforeTheMilk", 4, kOvenInTray},
                      StrayTap{"OvenBelowTheScreenBeforeTheMilk", 4, {61.5f, -200}},
                      StrayTap{"OvenStartBeforeTheOvenIsBuilt", 5, kOvenStart}),
    activitytest::RowName());

TEST_F(EatingTest, ASecondTapDuringAStepsSequenceDoesNothing) {
    advanceTo(game, 0.5);
    game.tap(kBowl);
    game.tap(kBowl);
    game.advance(kAfterBowl + kLate);
    game.tap(kEgg);
    // 0.2 s is still inside the egg's 0.48 s sequence, so neither the egg nor the bowl may answer
    // the next two taps.
    game.advance(0.2);
    game.tap(kEgg);
    game.tap(kBowl);
    // This ends 1.2 s after the first egg tap, well past the sugar prompt at 0.48 s, so a doubled
    // prompt would be counted.
    game.advance(1);

    EXPECT_EQ(timesPlayed(game, "sounds/scene2/expressions-sound/1.mp3"), 1);
    EXPECT_EQ(timesPlayed(game, "sounds/scene2/egg-crack.mp3"), 1);
    EXPECT_EQ(timesPlayed(game, "sounds/scene2/speaking/suger.mp3"), 1);
    int bowls = 0;
    // Looking up a name gives one node, which would hide a second bowl, so the children are
    // counted instead.
    for (const auto& child : game.layer<GamePlaySceneEating>()->getChildren()) {
        bowls += child->getName() == "bowl" ? 1 : 0;
    }
    EXPECT_EQ(bowls, 1);
}

TEST_F(EatingTest, TheOvenButtonComesUpOnlyWithTheMilkSequence) {
    playUpTo(4);
    EXPECT_EQ(node("ingredientButton5")->getPosition(), (Vec2{61.5f, -200}));
    game.tap(kMilk);
    game.advance(2.0);
    game.tap(kOvenInTray);  // arrived, but not due until 2.75 s
    // 0.75 s remain of the milk's 2.75 s; with the margin the clock stands 2.8 s after the milk
    // tap.
    game.advance(kAfterMilk - 2.0 + kLate);
    EXPECT_EQ(node("ingredientButton5")->getPosition(), kOvenInTray);
    EXPECT_EQ(node("ingredientButton2")->getPosition(), (Vec2{60, 800}));

    game.tap(kOvenInTray);
    // The oven is not there straight after the tap; it is looked for again 1.05 s later, when the
    // bowl has also left to the left.
    EXPECT_EQ(node("oven"), nullptr);
    game.advance(1.0 + kLate);
    EXPECT_NE(node("oven"), nullptr);
    EXPECT_EQ(node("bowl")->getPosition(), (Vec2{-200, 170.5f}));
}

struct Pour {
    const char* name;
    int stepsDone;
    Vec2 button;
    const char* particles;
    // Seconds from the tap; with 0 the particles are expected directly after it, and the check
    // that they are still absent is skipped.
    double startsAfter;
};

// Every pour stops 1.75 s after its tap.
constexpr double kPourStops = 1.75;

class EatingPourTest : public EatingTest, public ::testing::WithParamInterface<Pour> {};

// kLate is used on both sides of a moment. The sugar particles must be absent 0.20 s after the
// tap, active at 0.30 s and 1.70 s, and stopped at 1.80 s.
TEST_P(EatingPourTest, StartsOnTimeAndStopsWithItsSequence) {
    const Pour& pour = GetParam();
    playUpTo(pour.stepsDone);
    const double tappedAt = game.now();
    game.tap(pour.button);
    if (pour.startsAfter > 0) {
        advanceTo(game, tappedAt + pour.startsAfter - kLate);
        EXPECT_EQ(node(pour.particles), nullptr);
        advanceTo(game, tappedAt + pour.startsAfter + kLate);
    }
    auto* particles = dynamic_cast<engine::ParticleSystem*>(node(pour.particles));
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->isActive());
    advanceTo(game, tappedAt + kPourStops - kLate);
    EXPECT_TRUE(particles->isActive());
    advanceTo(game, tappedAt + kPourStops + kLate);
    EXPECT_FALSE(particles->isActive());
}

INSTANTIATE_TEST_SUITE_P(Pours, EatingPourTest,
                         ::testing::Values(Pour{"Sugar", 2, kSugar, "sugarParticle", 0.25},
                                           Pour{"Juice", 3, kJuice, "juiceParticle", 0.25},
                                           Pour{"Milk", 4, kMilk, "milkParticle", 0}),
                         activitytest::RowName());

TEST_F(EatingTest, NextRightAfterTheBakeTapLeavesWithoutCoins) {
    playUpTo(6, activitytest::kLoadingScreen);
    game.tap(kOvenStart);
    game.advance(0.1);
    game.tap(kNextButton);
    // The spoken line would come 2 s and the coins 3.5 s after the bake tap, so 6 s show that both
    // were dropped and not just delayed.
    game.advance(6);

    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneBabyT2");
    EXPECT_EQ(activitytest::coinWrites(game, 25), 0);
    EXPECT_FALSE(game.played("sounds/scene2/speaking/its ready.mp3"));
    EXPECT_FALSE(game.played("coins/sounds/coins.mp3"));
}

TEST_F(EatingTest, AReturnToTheSceneStartsItFresh) {
    playUpTo(3, activitytest::kLoadingScreen);
    game.tap(kBackButton);
    game.advance(1);
    ASSERT_EQ(game.runningSceneName(), "GamePlaySceneBabyT1");
    game.advance(activitytest::kLoadingScreen);
    game.tap({170, 560});  // its next button
    game.advance(1.2);     // nothing takes touches until the fade is over
    ASSERT_EQ(game.runningSceneName(), "GamePlaySceneEating");

    game.clearRecords();
    // The juice was due when the first visit ended, so a step count that outlived the scene would
    // answer this tap.
    game.tap(kJuice);
    game.tap(kEgg);
    EXPECT_TRUE(game.effectsPlayed().empty());
    EXPECT_EQ(node("bowl"), nullptr);
    game.tap(kBowl);
    EXPECT_EQ(game.effectsPlayed(),
              (std::vector<std::string>{"sounds/scene2/expressions-sound/1.mp3"}));
}

// Under a banner the layer is squeezed towards the bottom; a tap lands where the button
// is drawn, not where it would be on an unsqueezed screen.
TEST(EatingUnderABanner, TakesTapsWhereTheSqueezedButtonsAreDrawn) {
    // Uses its own harness because the settings have to be in place before the scene is created,
    // and the EatingTest fixture creates it in SetUp.
    gametest::GameHarness game;
    game.settings().setBoolForKey("scaleY", true);
    game.settings().setIntegerForKey("adData", 64);
    game.run(GamePlaySceneEating::createScene());
    advanceTo(game, activitytest::kLoadingScreen + 0.1);
    const float squeeze = game.layer<GamePlaySceneEating>()->getScaleY();
    // Under 0.95 the bowl is drawn below y 521.1, at least 67 lower than the 588.5 tapped next, so
    // the two taps are well apart.
    ASSERT_LT(squeeze, 0.95f);

    game.tap({kBowl.x, kBowl.y + 40});  // inside the button as it would be unsqueezed
    EXPECT_TRUE(game.effectsPlayed().empty());
    game.tap({kBowl.x, kBowl.y * squeeze});
    EXPECT_EQ(game.effectsPlayed(),
              (std::vector<std::string>{"sounds/scene2/expressions-sound/1.mp3"}));
}

}  // namespace
