/*
 * Drives the decorating activity through its fixed order of eleven taps and checks what is shown,
 * heard, stored and paid, and on which frame. The step table and the parallel sound table are the
 * shared script: an index names the same step in both, and the fixture's replay helper walks the
 * first one, waiting after a tap until the next step is due. Further fixtures replay part of the
 * script and then interfere, with a stray tap or with a press of the back or next button. The
 * tests of the stored cakes use a separate fixture, because they must write the settings before
 * the scene exists.
 */
#include "game/activities/GamePlaySceneToTailor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/render/Texture.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/game/activities/ActivityTestKit.h"
#include "tests/game/support/GameHarness.h"

namespace {

using activitytest::advanceTo;
using activitytest::timesPlayed;
using engine::Vec2;

// The length of one harness frame; framesFor() divides by it to turn seconds into frames.
constexpr double kFrame = gametest::GameHarness::kFrame;

constexpr Vec2 kButton1{69, 536.5f};
constexpr Vec2 kButton2{69, 416.5f};
constexpr Vec2 kBackButton{200, 530};
constexpr Vec2 kNextButton{200, 400};
constexpr Vec2 kEmptySpace{600, 80};

// Every tap of the activity in its order: where the child taps and how long after the tap
// the next one is due.
struct StepTap {
    const char* node;
    Vec2 tap;
    double nextDueAfter;
};

// The index is the step number used throughout: 0 and 8 are the two buttons, 1 to 7 the numbered
// decorations, 9 the candles and 10 the last one. Step 0 waits 1.5 s because five decorations
// appear 0.25 s apart before the first pulses; step 8 waits 0.75 s for two. Decoration 6 and the
// candles use the same tray place at different times.
const StepTap kSteps[] = {
    {"decorationButton1", kButton1, 1.5},  {"decoration1", {900, 484}, 0.25},
    {"decoration2", {897, 393}, 0.25},     {"decoration3", {895.5f, 329}, 0.25},
    {"decoration4", {915, 226.5f}, 0.25},  {"decoration5", {897, 114}, 0.25},
    {"decoration6", {897, 373}, 0.25},     {"decoration7", {900, 137}, 0.25},
    {"decorationButton2", kButton2, 0.75}, {"topCandles", {897, 373}, 0.25},
    {"lastDecoration", {930, 237}, 0},
};
// Index of the final entry, so playUpTo(kLastStep) leaves that step still to be tapped, and
// playUpTo(kLastStep + 1) takes it as well.
constexpr int kLastStep = 10;

// The sound of each tap, in order.
const std::vector<std::string> kTapSounds = {
    "sounds/Selection.mp3",
    "sounds/scene5/speaking/decoration (2).mp3",
    "sounds/scene5/speaking/decoration (3).mp3",
    "sounds/scene2/expressions-sound/5.mp3",
    "sounds/scene2/expressions-sound/4.mp3",
    "sounds/scene2/expressions-sound/3.mp3",
    "sounds/scene2/expressions-sound/2.mp3",
    "sounds/scene2/expressions-sound/1.mp3",
    "sounds/Selection.mp3",
    "sounds/scene2/expressions-sound/4.mp3",
    "sounds/scene2/expressions-sound/3.mp3",
};

// The frame on which a wait of `seconds` started now ends: the first one at least that
// long after its cause.
int framesFor(double seconds) {
    // Rounds up, since a wait cannot end partway through a frame. The small subtraction absorbs
    // floating point error: a quotient of 15.0000000001 that should be 15 would otherwise become
    // 16.
    return static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
}

// Frames stepped until `done` holds, or -1 when it did not within `limit` frames.
int framesUntil(gametest::GameHarness& game, const std::function<bool()>& done, int limit) {
    // Looks before it steps, so 0 means the condition holds already. A test that calls this
    // several times in a row gets the frames between events and has to subtract or add up
    // accordingly.
    for (int frame = 0; frame <= limit; ++frame) {
        if (done()) {
            return frame;
        }
        game.frames(1);
    }
    return -1;
}

// Runs the scene without storing cakes first, so both tiers show cake 1.
class ToTailorTest : public gametest::SceneTest {
  protected:
    void SetUp() override { start(); }

    void start() {
        game.run(GamePlaySceneToTailor::createScene());
        ASSERT_NE(game.layer<GamePlaySceneToTailor>(), nullptr);
    }

    // Taps each step in turn one frame after it is due, up to and without `last`.
    void playUpTo(int last, double firstTapAt = 0.5) {
        // The first tap is placed at a time since the scene began, while the later ones follow
        // from the waits in the table.
        advanceTo(game, firstTapAt);
        for (int step = 0; step < last; ++step) {
            game.tap(kSteps[step].tap);
            // One frame more than the wait, so the step after it is certainly due when it is
            // tapped.
            game.frames(framesFor(kSteps[step].nextDueAfter) + 1);
        }
    }

    engine::Node* node(const char* name) const { return game.find(name); }

    // Accepts a name that is not in the scene, because decorations 6 and 7 are created later and a
    // wait for their pulse begins before they exist.
    bool pulsing(const char* name) const {
        const engine::Node* n = node(name);
        return n != nullptr && n->getNumberOfRunningActions() > 0;
    }

    // Nodes of the scene layer called `name` (a placed decoration replaces its tray sprite).
    int countNamed(const char* name) const {
        int count = 0;
        for (const auto& child : game.layer<GamePlaySceneToTailor>()->getChildren()) {
            count += child->getName() == name ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ToTailorTest, EveryDecorationGoesOnTheCakeAndTheLastPaysFiveCoinsOnce) {
    playUpTo(kLastStep);
    // Keeps the sounds and coin writes of the earlier steps out of the checks on the reward.
    game.clearRecords();
    game.tap(kSteps[kLastStep].tap);

    const auto coinsPaid = [&] { return activitytest::totalCoins(game) == 25; };
    // The reward follows the last tap at fixed times: coins at 0.25 s, the completion sound at
    // 1.25 s, the shaking button at 3.25 s. The later expectations subtract the time already
    // counted, so the completion sound is awaited for the frames of 1.25 s less those of 0.25 s.
    EXPECT_EQ(framesUntil(game, coinsPaid, 30), framesFor(0.25));
    EXPECT_TRUE(node("basket")->isVisible());
    EXPECT_EQ(framesUntil(
                  game, [&] { return game.played("sounds/completion.mp3"); }, 60),
              framesFor(1.25) - framesFor(0.25));
    EXPECT_TRUE(dynamic_cast<engine::ParticleSystem*>(node("completionParticle"))->isActive());
    const auto shaking = [&] { return node("nextButton")->getNumberOfRunningActions() > 0; };
    EXPECT_EQ(framesUntil(game, shaking, 90), framesFor(3.25) - framesFor(1.25));
    EXPECT_TRUE(game.played("coins/sounds/5.mp3")) << "the popup shows level 5";

    // Leaves time for a second payment or an unasked change of scene to show itself before the
    // final checks.
    game.advance(5);
    EXPECT_EQ(activitytest::coinWrites(game, 25), 1);
    EXPECT_EQ(activitytest::totalCoins(game), 25) << "paid once";
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneToTailor");
}

TEST_F(ToTailorTest, TheDecorationsSpeakInOrderAndLandWhereTheyBelong) {
    // Takes all eleven steps. The last one is followed by a single frame, so the coins, due after
    // 0.25 s, have not yet added their sounds to the list compared below.
    playUpTo(kLastStep + 1);
    std::vector<std::string> taps;
    for (const std::string& effect : game.effectsPlayed()) {
        // The spoken prompt plays at 0.25 s by itself, before the first tap, so it is left out of
        // the comparison.
        if (effect != "sounds/scene5/speaking/start.mp3") {
            taps.push_back(effect);
        }
    }
    EXPECT_EQ(taps, kTapSounds);

    struct Placed {
        const char* name;
        Vec2 position;
        float scale;
    };
    const Placed placed[] = {
        {"decoration1", {564, 362.5f}, 1},    {"decoration2", {444, 484}, 1},
        {"decoration3", {433.5f, 398.5f}, 1}, {"decoration4", {342, 134.5f}, 1},
        {"decoration5", {432, 247}, 1},       {"decoration6", {550, 475}, 1},
        {"decoration7", {342, 424}, 1},       {"topCandles", {444, 589}, 0.75f},
        {"lastDecoration", {450, 147}, 1},
    };
    // A placed decoration is larger than its tray picture, which has scale 0.5: most rows expect 1
    // and the candles 0.75. Having no running action shows that the pulse ended with the placing.
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(countNamed(p.name), 1) << "the tray sprite is gone";
        const engine::Node* decoration = node(p.name);
        EXPECT_EQ(decoration->getPosition(), p.position);
        EXPECT_EQ(decoration->getScale(), p.scale);
        EXPECT_EQ(decoration->getLocalZOrder(), 2);
        EXPECT_TRUE(decoration->isVisible());
        EXPECT_EQ(decoration->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ToTailorTest, StartsWithTheCakeTheButtonPulsingAndTheTrayHidden) {
    // Read before a single frame has been stepped, so this is the state the scene is built in. The
    // tray and its decorations exist already but are hidden, at half size.
    activitytest::expectNodes(
        game, {
                  {"background", "tailor/bg.png", {480, 320}, 0},
                  {"upperBase", "shave3/bace.png", {456, 328}, 2},
                  {"upperTier", "shave3/cake/1.png", {454.5f, 380.5f}, 2},
                  {"upperCream", "shave3/cream.png", {456, 403}, 2},
                  {"upperYellow", "shave3/yellow.png", {456, 445}, 2},
                  {"ring", "shave3/ring.png", {462, 395.5f}, 2},
                  {"innerRing", "shave3/ringInner.png", {462, 395}, 2},
                  {"chocolate", "shave3/chocolate.png", {454, 88}, 2},
                  {"top", "shave3/top.png", {450, 520}, 2},
                  {"lowerCream", "shave2/cake/cream.png", {266, 203}, 2},
                  {"lowerTopCream", "shave2/cream.png", {266, 314}, 2},
                  {"lowerTopping", "shave2/chari.png", {268, 325}, 2},
                  {"decorationButton1", "tailor/deco btn (1).png", kButton1, 2},
                  {"decorationButton2", "tailor/deco btn (2).png", kButton2, 2},
                  {"tray", "shave2/grid.png", {871.5f, 287.5f}, 2, 1, false},
                  {"decoration1", "tailor/1.png", {900, 484}, 2, 0.5f, false},
                  {"decoration2", "tailor/2.png", {897, 393}, 2, 0.5f, false},
                  {"decoration3", "tailor/3.png", {895.5f, 329}, 2, 0.5f, false},
                  {"decoration4", "tailor/4.png", {915, 226.5f}, 2, 0.5f, false},
                  {"decoration5", "tailor/5.png", {897, 114}, 2, 0.5f, false},
                  {"topCandles", "tailor/top candless  (2).png", {897, 373}, 2, 0.5f, false},
                  {"lastDecoration", "tailor/last.png", {930, 237}, 2, 0.5f, false},
                  {"backButton", nullptr, kBackButton, 0},
                  {"nextButton", nullptr, kNextButton, 0},
                  {"completionParticle", nullptr, {480, 320}, 50},
                  {"touchHearts", nullptr, {0, 0}, 1000},
              });
    // Width and height are scaled by slightly different factors, so the two are compared one by
    // one instead of through a row of the table above.
    const engine::Node* plate = node("plate");
    EXPECT_EQ(plate->getScaleX(), 0.768f);
    EXPECT_EQ(plate->getScaleY(), 0.767f);
    const engine::Node* lower = node("lowerTier");
    EXPECT_EQ(lower->getPosition(), (Vec2{453, 202}));
    EXPECT_EQ(lower->getLocalZOrder(), 1);
    EXPECT_EQ(lower->getScaleX(), 0.7568f);
    EXPECT_EQ(lower->getScaleY(), 0.7562f);
    EXPECT_EQ(node("lowerCream")->getParent(), lower);
    EXPECT_EQ(node("upperTier")->getTag(), 1);
    EXPECT_EQ(node("nextButton")->getParent()->getLocalZOrder(), 5) << "the menu";
    // Unlike the first five, these two are not created until the fifth decoration has been placed.
    EXPECT_EQ(node("decoration6"), nullptr);
    EXPECT_EQ(node("decoration7"), nullptr);
    EXPECT_TRUE(pulsing("decorationButton1"));
    EXPECT_FALSE(pulsing("decorationButton2"));
    EXPECT_EQ(framesUntil(
                  game, [&] { return game.played("sounds/scene5/speaking/start.mp3"); }, 30),
              framesFor(0.25));
    ASSERT_NE(node("basket"), nullptr);
    EXPECT_TRUE(node("basket")->isVisible());
}

TEST_F(ToTailorTest, TheFirstTrayFillsEveryQuarterSecondThenTheFirstDecorationPulses) {
    advanceTo(game, 0.5);
    game.tap(kButton1);
    EXPECT_TRUE(node("tray")->isVisible());
    EXPECT_FALSE(pulsing("decorationButton1"));
    // Adds up the frames since the tap. Comparing this sum with framesFor(0.25 * k) checks each
    // appearance against the tap itself, so rounding in one gap cannot carry over into the next.
    int waited = 0;
    for (int k = 1; k <= 5; ++k) {
        const std::string name = "decoration" + std::to_string(k);
        SCOPED_TRACE(name);
        const int at = framesUntil(
            game, [&] { return node(name.c_str())->isVisible(); }, 60);
        waited += at;
        EXPECT_EQ(waited, framesFor(0.25 * k));
    }
    // Decoration 5 appears at 1.25 s and the first pulse follows at 1.5 s, which is the wait that
    // step 0 has in the table.
    waited += framesUntil(
        game, [&] { return pulsing("decoration1"); }, 60);
    EXPECT_EQ(waited, framesFor(1.5));
    EXPECT_FALSE(pulsing("decoration2"));
}

TEST_F(ToTailorTest, TheSecondTrayFillsEveryQuarterSecondThenTheCandlesPulse) {
    // Steps 0 to 7 place the seven numbered decorations, which leaves the second button due.
    playUpTo(8);
    game.tap(kButton2);
    EXPECT_FALSE(pulsing("decorationButton2"));
    EXPECT_EQ(framesUntil(
                  game, [&] { return node("topCandles")->isVisible(); }, 30),
              framesFor(0.25));
    // The candles came at 0.25 s and the count restarts there, so the last decoration at 0.5 s is
    // expected after the difference in frames.
    EXPECT_EQ(framesUntil(
                  game, [&] { return node("lastDecoration")->isVisible(); }, 30),
              framesFor(0.5) - framesFor(0.25));
    EXPECT_EQ(framesUntil(
                  game, [&] { return pulsing("topCandles"); }, 30),
              framesFor(0.75) - framesFor(0.5));
}

// Each placing makes the next one due a quarter second after its tap, on that frame.
TEST_F(ToTailorTest, EachPlacingMakesTheNextDueAQuarterSecondLater) {
    struct Next {
        int step;
        const char* pulsed;
    };
    // Step 8 has no row, since the second button waits 0.75 s and not 0.25 s. Before the row for
    // step 9, the inner loop taps it and waits that time out.
    const Next nexts[] = {{1, "decoration2"},       {2, "decoration3"},   {3, "decoration4"},
                          {4, "decoration5"},       {5, "decoration6"},   {6, "decoration7"},
                          {7, "decorationButton2"}, {9, "lastDecoration"}};
    playUpTo(1);
    int step = 1;
    for (const Next& next : nexts) {
        SCOPED_TRACE(next.pulsed);
        while (step < next.step) {
            game.tap(kSteps[step].tap);
            game.frames(framesFor(kSteps[step].nextDueAfter) + 1);
            ++step;
        }
        // From the second row on, unless the inner loop ran, this tap falls on the very frame on
        // which the step began to pulse, so it also shows that a step can be taken as soon as it
        // is due.
        game.tap(kSteps[step].tap);
        EXPECT_EQ(framesUntil(
                      game, [&] { return pulsing(next.pulsed); }, 30),
                  framesFor(0.25));
        ++step;
    }
}

TEST_F(ToTailorTest, DecorationsSixAndSevenComeIntoTheTrayAQuarterSecondAfterTheFifth) {
    playUpTo(5);
    game.tap(kSteps[5].tap);
    // Stops one frame short of the quarter second to show that the pair is not there early; the
    // single frame that follows must bring both.
    game.frames(framesFor(0.25) - 1);
    EXPECT_EQ(node("decoration6"), nullptr);
    EXPECT_EQ(node("decoration7"), nullptr);
    game.frames(1);
    // Decoration 6 takes the place the top candles take later, which are still hidden.
    activitytest::expectNodes(game, {
                                        {"decoration6", "tailor/6.png", {897, 373}, 2, 0.5f},
                                        {"decoration7", "tailor/7.png", {900, 137}, 2, 0.5f},
                                    });
    EXPECT_FALSE(node("topCandles")->isVisible());
    // Creating the pair and making decoration 6 due happen on the same frame, while decoration 7
    // waits for its turn.
    EXPECT_TRUE(pulsing("decoration6"));
    EXPECT_FALSE(pulsing("decoration7"));
}

struct StrayTap {
    const char* name;
    int stepsDone;  // steps tapped on time before the stray tap
    Vec2 point;
    // When set, the stray tap comes this long after the last of them, before the next is due.
    double early = 0;
};

// A row names the steps done, the wrong place to tap and, if needed, how soon after the last
// proper tap it comes.
class ToTailorStrayTapTest : public ToTailorTest, public ::testing::WithParamInterface<StrayTap> {};

// Anything but what is due shows hearts and nothing else; what is due stays due.
TEST_P(ToTailorStrayTapTest, ShowsOnlyHeartsAndTheDueStepStillWorks) {
    const StrayTap& tap = GetParam();
    // Here the last step is tapped by hand, because playUpTo() would wait until the next one is
    // due. With stepsDone 1 and 0.9 s, the tray is opened and decoration 1 is tapped while visible
    // but 0.6 s before its turn.
    if (tap.early > 0) {
        playUpTo(tap.stepsDone - 1, activitytest::kLoadingScreen);
        game.tap(kSteps[tap.stepsDone - 1].tap);
        game.advance(tap.early);
    } else {
        playUpTo(tap.stepsDone, activitytest::kLoadingScreen);
    }
    game.clearRecords();
    game.tap(tap.point);
    activitytest::expectHeartsAt(game, tap.point);
    // The longest wait still open in these rows is 0.6 s, so after 2 s the proper step is due in
    // the early rows as well.
    game.advance(2);
    EXPECT_TRUE(game.effectsPlayed().empty());
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneToTailor");

    // With stepsDone steps taken, the same number is the index of the next one, in this table and
    // in kTapSounds.
    const StepTap& due = kSteps[tap.stepsDone];
    game.tap(due.tap);
    ASSERT_EQ(game.effectsPlayed().size(), 1u);
    EXPECT_EQ(game.effectsPlayed()[0], kTapSounds[tap.stepsDone]);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, ToTailorStrayTapTest,
    ::testing::Values(StrayTap{"EmptySpace", 0, kEmptySpace},
                      StrayTap{"ButtonTwoBeforeTheTray", 0, kButton2},
                      StrayTap{"ATrayPlaceBeforeTheTrayOpens", 0, {900, 484}},
                      StrayTap{"FirstDecorationWhileTheTrayFills", 1, {900, 484}, 0.9},
                      StrayTap{"ThirdDecorationWhileTheFirstIsDue", 1, {895.5f, 329}},
                      StrayTap{"ButtonOneAgain", 1, kButton1},
                      StrayTap{"SecondDecorationRightAfterTheFirst", 2, {897, 393}, 0.1},
                      StrayTap{"FifthWhileTheFourthIsDue", 4, {897, 114}},
                      StrayTap{"SixthsPlaceBeforeItIsMade", 5, {897, 373}},
                      StrayTap{"ButtonTwoWhileTheSeventhIsDue", 7, kButton2},
                      StrayTap{"CandlesWhileTheSecondTrayFills", 9, {897, 373}, 0.6},
                      StrayTap{"LastWhileTheCandlesAreDue", 9, {930, 237}},
                      StrayTap{"TheCandlesPlaceWhileTheLastIsDue", 10, {897, 373}}),
    activitytest::RowName());

// Tapping again, at once and later, on what was just tapped or on its new place.
TEST_F(ToTailorTest, EveryButtonAndDecorationReactsOnce) {
    advanceTo(game, 0.5);
    for (int step = 0; step <= kLastStep; ++step) {
        game.tap(kSteps[step].tap);
        // Three taps on one place: the second comes before the next step is due, the third after
        // it. Neither may repeat the step or trigger the following one.
        game.tap(kSteps[step].tap);
        game.frames(framesFor(kSteps[step].nextDueAfter) + 1);
        game.tap(kSteps[step].tap);
    }
    for (const char* placed : {"decoration1", "decoration5", "topCandles", "lastDecoration"}) {
        // By now the decorations lie on the cake, so these taps try them at their new positions.
        game.tap(node(placed)->getPosition());
    }
    game.advance(5);

    std::vector<std::string> taps;
    for (const std::string& effect : game.effectsPlayed()) {
        // The prefix keeps the decoration sounds and leaves out the button, coin and completion
        // sounds, which are counted separately below.
        if (effect.starts_with("sounds/scene") && effect != "sounds/scene5/speaking/start.mp3") {
            taps.push_back(effect);
        }
    }
    // The expected list is the script without its two button sounds, so it stays in step with
    // kTapSounds when that changes.
    std::vector<std::string> decorationSounds;
    for (const std::string& sound : kTapSounds) {
        if (sound != "sounds/Selection.mp3") {
            decorationSounds.push_back(sound);
        }
    }
    EXPECT_EQ(taps, decorationSounds);
    EXPECT_EQ(timesPlayed(game, "sounds/Selection.mp3"), 2);
    EXPECT_EQ(timesPlayed(game, "sounds/completion.mp3"), 1);
    EXPECT_EQ(activitytest::coinWrites(game, 25), 1);
    EXPECT_EQ(activitytest::totalCoins(game), 25) << "paid once";
    for (const StepTap& step : kSteps) {
        EXPECT_EQ(countNamed(step.node), 1) << step.node;
    }
}

// stepsDone is the index of the last step tapped before leaving, so 0 means that just the first
// button was pressed. The coin total is 20 before the reward and 25 after it.
struct Leave {
    const char* name;
    int stepsDone;
    double after;  // seconds after the last step's tap
    Vec2 button;
    const char* target;
    int coinsKept;  // the total once the scene is left: the reward only if it came before
};

class ToTailorLeaveTest : public ToTailorTest, public ::testing::WithParamInterface<Leave> {};

// A press cancels whatever is pending: nothing more is heard, shown or paid, and no touch
// counts until the new scene is there, 0.25 s later, fading in for 0.5 s.
TEST_P(ToTailorLeaveTest, CancelsThePendingSequenceAndIgnoresEveryTouch) {
    const Leave& leave = GetParam();
    playUpTo(leave.stepsDone, activitytest::kLoadingScreen);
    game.tap(kSteps[leave.stepsDone].tap);
    game.advance(leave.after);
    // Whatever was heard up to this point is forgotten, so a sound found later was caused by the
    // press or escaped the cancelling.
    game.clearRecords();
    game.tap(leave.button);
    // Tries every place of the activity and both buttons while the scene change is pending. A
    // touch that still counted would add a sound here or a second entry to the list of scenes.
    for (const StepTap& step : kSteps) {
        game.tap(step.tap);
    }
    game.tap(kBackButton);
    game.tap(kNextButton);
    EXPECT_EQ(framesUntil(
                  game, [&] { return game.runningSceneName() != "GamePlaySceneToTailor"; }, 30),
              framesFor(0.25));
    EXPECT_EQ(game.runningSceneName(), leave.target);
    EXPECT_EQ(game.effectsPlayed(), (std::vector<std::string>{"sounds/Selection.mp3"}));

    engine::Director& director = *engine::Director::getInstance();
    // The old scene is gone but the fade is still running: one frame before 0.5 s the transition
    // must be active, and one frame later it must be over.
    game.frames(framesFor(0.5) - 1);
    EXPECT_TRUE(director.isInTransition());
    game.frames(1);
    EXPECT_FALSE(director.isInTransition());
    // Five seconds outlast the longest reward delay, 3.25 s after the last tap, so a sequence that
    // had survived the change would be heard or paid by now.
    game.advance(5);
    for (const char* sound : {"sounds/completion.mp3", "coins/sounds/coins.mp3",
                              "coins/sounds/5.mp3", "sounds/scene2/expressions-sound/3.mp3"}) {
        EXPECT_FALSE(game.played(sound)) << sound;
    }
    EXPECT_EQ(timesPlayed(game, "sounds/Selection.mp3"), 1);
    EXPECT_EQ(activitytest::totalCoins(game), leave.coinsKept);
    // One entry shows that pressing both buttons again did not start a further change of scene.
    EXPECT_EQ(game.scenesEntered(), (std::vector<std::string>{leave.target}));
}

// The two rows on the last step lie on either side of the payment at 0.25 s: left after 0.1 s the
// total stays 20, left after 1.5 s it is 25 but the level popup does not follow. These rows also
// run the test defined below, since an instantiation covers the whole suite whatever the order in
// the file.
INSTANTIATE_TEST_SUITE_P(Buttons, ToTailorLeaveTest,
                         ::testing::Values(Leave{"NextWhileTheTrayFills", 0, 0.6, kNextButton,
                                                 "GamePlaySceneFeed", 20},
                                           Leave{"BackWhileTheNextDecorationIsDue", 3, 0.1,
                                                 kBackButton, "GamePlaySceneT3", 20},
                                           Leave{"NextRightAfterTheLastDecoration", kLastStep, 0.1,
                                                 kNextButton, "GamePlaySceneFeed", 20},
                                           Leave{"BackBetweenCoinsAndTheLevel", kLastStep, 1.5,
                                                 kBackButton, "GamePlaySceneT3", 25}),
                         activitytest::RowName());

// A sound still playing at the press goes on under the button's; the effects fall silent
// only with the scene change.
TEST_P(ToTailorLeaveTest, LetsTheEffectsPlayOnUntilTheSceneChanges) {
    // Uses the row's button and target alone; the steps and coins play no part here.
    const Leave& leave = GetParam();
    advanceTo(game, activitytest::kLoadingScreen);
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    const unsigned playing = audio.playEffect("sounds/completion.mp3", true);
    // The handle must be valid, or the checks on whether it is still playing would say nothing.
    ASSERT_NE(playing, 0u);
    game.tap(leave.button);
    // One frame before the change the sound must still play; on the next frame the new scene runs
    // and the sound has stopped.
    game.frames(framesFor(0.25) - 1);
    EXPECT_TRUE(audio.isEffectPlaying(playing));
    game.frames(1);
    EXPECT_EQ(game.runningSceneName(), leave.target);
    EXPECT_FALSE(audio.isEffectPlaying(playing));
}

// A key the test leaves unwritten.
constexpr int kNever = -1000;

struct StoredCakes {
    const char* name;
    int lipstick;
    int dress;
    const char* lowerImage;
    const char* upperImage;
    int logged;  // out-of-range warnings
};

// Derives from the plain scene fixture, because ToTailorTest would run the scene in SetUp before
// the row's cakes were stored.
class ToTailorCakeTest : public gametest::SceneTest,
                         public ::testing::WithParamInterface<StoredCakes> {};

// Null, a node that is no sprite and a sprite without a texture give an empty path, so the
// comparison fails with a readable message.
std::string imageOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr && sprite->getTexture() != nullptr ? sprite->getTexture()->getPath()
                                                                : "";
}

TEST_P(ToTailorCakeTest, TheTiersAreTheStoredChoices) {
    const StoredCakes& cakes = GetParam();
    // The two keys are handled separately, so a row can store one cake and leave the other
    // unchosen: lipstick_number decides the lower tier and dress_number the upper.
    if (cakes.lipstick != kNever) {
        game.settings().setIntegerForKey("lipstick_number", cakes.lipstick);
    }
    if (cakes.dress != kNever) {
        game.settings().setIntegerForKey("dress_number", cakes.dress);
    }
    game.run(GamePlaySceneToTailor::createScene());
    EXPECT_TRUE(imageOf(game.find("lowerTier")).ends_with(cakes.lowerImage))
        << imageOf(game.find("lowerTier"));
    EXPECT_TRUE(imageOf(game.find("upperTier")).ends_with(cakes.upperImage))
        << imageOf(game.find("upperTier"));
    EXPECT_EQ(game.loggedEvents("cake.choiceOutOfRange"), cakes.logged);
    // Confirms that the chosen pictures were found, the fallback cake 1 included.
    EXPECT_EQ(game.loggedEvents("texture.missing"), 0);
}

// A written 0 behaves like a key that was not written: cake 1 and no warning. In the last row 13
// and -4 are both out of range, which gives one warning per tier, two in total.
INSTANTIATE_TEST_SUITE_P(
    Keys, ToTailorCakeTest,
    ::testing::Values(
        StoredCakes{"NeverWritten", kNever, kNever, "shave2/cake/1.png", "shave3/cake/1.png", 0},
        StoredCakes{"BothChosen", 7, 3, "shave2/cake/7.png", "shave3/cake/3.png", 0},
        StoredCakes{"TheLastOfEach", 12, 12, "shave2/cake/12.png", "shave3/cake/12.png", 0},
        StoredCakes{"OnlyTheLowerChosen", 9, kNever, "shave2/cake/9.png", "shave3/cake/1.png", 0},
        StoredCakes{"ZeroWritten", 0, 0, "shave2/cake/1.png", "shave3/cake/1.png", 0},
        StoredCakes{"NoSuchCakes", 13, -4, "shave2/cake/1.png", "shave3/cake/1.png", 2}),
    activitytest::RowName());

}  // namespace
