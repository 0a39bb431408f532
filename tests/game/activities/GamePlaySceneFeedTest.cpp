/*
 * Drives the balloon pump activity on a simulated clock and checks what is seen and heard after
 * each of the four pump taps. The first balloon bursts, the next three stay in a row, and the last
 * tap leads into coins, a completion sound, a popup and a shaking next button. fill() takes the
 * pump's pulse as the sign that the next tap is due, so tests with several taps depend on that
 * pulse starting and stopping at the right moments. The Cue rows check times to the frame, and the
 * Leave rows check that going away ends the sequence.
 */
#include "game/activities/GamePlaySceneFeed.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "tests/game/activities/ActivityTestKit.h"
#include "tests/game/support/GameHarness.h"

namespace {

using activitytest::advanceTo;
using activitytest::timesPlayed;
using engine::Vec2;

// Where a child taps, in design points.
constexpr Vec2 kPump{435, 167};
constexpr Vec2 kBackButton{150, 560};
constexpr Vec2 kNextButton{870, 560};
constexpr Vec2 kSky{800, 300};

// Seconds from a pump tap until the pump pulses again: the burst takes longer.
constexpr double kAfterFill1 = 2.75;
constexpr double kAfterKeptFill = 2.25;
// Seconds from the last pump tap.
constexpr double kPumpLeaves = 3.25;
// From here the cues follow one another a second apart: coins, completion sound, popup, shaking
// button.
constexpr double kFinale = 4.75;
constexpr double kCompletion = 5.75;
constexpr double kLevelShown = 6.75;
constexpr double kNextShakes = 7.75;

const char* const kSelection = "sounds/Selection.mp3";
const char* const kFillPrompt = "sounds/scene6/speaking/fill-baloons.mp3";
const char* const kFilling = "sounds/scene6/baloon-filling.mp3";
const char* const kBlast = "sounds/scene6/baloon-blast.mp3";
const char* const kBlastPrompt = "sounds/scene6/speaking/blast.mp3";

// Pulsing, or after the last balloon dropping away.
bool pumpInMotion(const gametest::GameHarness& game) {
    // Any running action counts, a pulse and a move alike, so the caller has to know which of the
    // two the moment can bring.
    return game.find("pump")->getNumberOfRunningActions() > 0;
}

class FeedTest : public gametest::SceneTest {
  protected:
    void SetUp() override {
        game.run(GamePlaySceneFeed::createScene());
        ASSERT_NE(game.layer<GamePlaySceneFeed>(), nullptr);
    }

    engine::Node* node(const char* name) const { return game.find(name); }
    bool pumpPulses() const { return pumpInMotion(game); }

    // Taps the pump `taps` times, each time as soon as it is due again.
    void fill(int taps, double firstTapAt = 0.5) {
        // With `taps` 0 this just brings the clock to firstTapAt and leaves the pump untouched.
        advanceTo(game, firstTapAt);
        for (int tap = 0; tap < taps; ++tap) {
            if (tap > 0) {
                // The pulse stops at a tap, so this waits out the running sequence. A tap sent
                // earlier would be ignored, and fewer balloons would be filled than the test
                // counts on.
                waitFor([&] { return pumpPulses(); });
            }
            // After the last tap the loop ends without a wait, so the caller gets the game with
            // that tap's sequence still running and can measure from the tap.
            game.tap(kPump);
        }
    }

    void waitFor(const std::function<bool()>& done) {
        // A result below 0 is taken to mean that the 4 s ran out. ASSERT needs a function
        // returning void, and on failure it leaves only this helper, with the test already marked
        // as failed.
        ASSERT_GE(activitytest::secondsUntil(game, done, 4), 0);
    }
};

TEST_F(FeedTest, StartsWithThePumpPulsingAndEverythingElseHidden) {
    activitytest::expectNodes(
        game, {
                  {"completionParticle", nullptr, {480, 320}, 50},
                  {"touchHearts", nullptr, {0, 0}, 10},
                  {"background", "eating/bg.png", {0, 0}, 0},
                  {"pump", "eating/machine.png", kPump, 2},
                  {"airParticleA", nullptr, {337.8f, 282}, 5},
                  {"airParticleB", nullptr, {364.2f, 275}, 5},
                  {"burstBalloon", "eating/0.png", {570, 346}, 1, 0.5f, false},
                  {"keptBalloon1", "eating/1.png", {570, 346}, 1, 0.5f, false},
                  {"keptBalloon2", "eating/2.png", {570, 346}, 1, 0.5f, false},
                  {"keptBalloon3", "eating/3.png", {570, 346}, 1, 0.5f, false},
                  {"balloonPiece0", "eating/tor/0.png", ballonTorPos[0], 6, 1, false},
                  {"balloonPiece1", "eating/tor/1.png", ballonTorPos[1], 6, 1, false},
                  {"balloonPiece2", "eating/tor/2.png", ballonTorPos[2], 6, 1, false},
                  {"balloonPiece3", "eating/tor/3.png", ballonTorPos[3], 6, 1, false},
                  {"balloonPiece4", "eating/tor/4.png", ballonTorPos[4], 6, 1, false},
                  {"backButton", nullptr, kBackButton, 0},
                  {"nextButton", nullptr, kNextButton, 0},
              });
    // As children of the pump, the air particles have their places in the table measured inside
    // it, not in the scene.
    EXPECT_EQ(node("airParticleA")->getParent(), node("pump"));
    EXPECT_EQ(node("keptBalloon1")->getAnchorPoint(), (Vec2{0.5f, 0})) << "hangs from its knot";
    EXPECT_EQ(node("nextButton")->getParent()->getLocalZOrder(), 5) << "the menu";
    EXPECT_TRUE(pumpPulses());
    for (const char* air : {"airParticleA", "airParticleB"}) {
        EXPECT_FALSE(dynamic_cast<engine::ParticleSystem*>(node(air))->isActive()) << air;
    }
    game.advance(0.1);
    EXPECT_EQ(node("basket")->getPosition(), (Vec2{770, 520}));
}

TEST_F(FeedTest, OneBalloonBurstsThreeEndInARowAndTheFinalePaysFiveCoinsOnce) {
    fill(4);
    // Ends 8.25 s after the fourth tap, half a second past the last cue.
    game.advance(kNextShakes + 0.5);

    // The selection sound comes only with the first tap, while the fill prompt and the filling
    // sound come for each of the four. The blast and its prompt belong to the first balloon, so
    // they stand before the second fill prompt.
    EXPECT_EQ(game.effectsPlayed(),
              (std::vector<std::string>{kSelection, kFillPrompt, kFilling, kBlast, kBlastPrompt,
                                        kFillPrompt, kFilling, kFillPrompt, kFilling, kFillPrompt,
                                        kFilling, "coins/sounds/coins.mp3", "sounds/completion.mp3",
                                        "coins/sounds/6.mp3"}));
    EXPECT_EQ(activitytest::totalCoins(game), 25);
    EXPECT_EQ(activitytest::coinWrites(game, 25), 1);
    EXPECT_FALSE(node("burstBalloon")->isVisible());
    for (int piece = 0; piece < 5; ++piece) {
        EXPECT_EQ(node(("balloonPiece" + std::to_string(piece)).c_str())->getScale(), 0) << piece;
    }
    // The kept balloons start at half scale on one shared point, (570, 346), and must end at full
    // scale, 100 apart.
    const Vec2 row[] = {{380, 156}, {480, 156}, {580, 156}};
    for (int kept = 0; kept < 3; ++kept) {
        const engine::Node* balloon = node(("keptBalloon" + std::to_string(kept + 1)).c_str());
        EXPECT_TRUE(balloon->isVisible()) << kept;
        EXPECT_EQ(balloon->getPosition(), row[kept]) << kept;
        EXPECT_EQ(balloon->getScale(), 1) << kept;
    }
    EXPECT_EQ(node("pump")->getPosition(), (Vec2{435, -200}));
    EXPECT_TRUE(node("basket")->isVisible());
    EXPECT_GT(node("nextButton")->getNumberOfRunningActions(), 0u) << "the next button shakes";
}

// The burst: the balloon goes, its five pieces fly from where they show to their targets
// in 1 s, shrinking to nothing and turning once.
TEST_F(FeedTest, TheBurstScattersTheFivePiecesFromWhereTheyShow) {
    fill(1);
    // The burst comes 2.25 s after the tap, so this looks 0.1 s into the flight of the pieces. The
    // second added further down carries them just past its end.
    game.advance(2.25 + 0.1);
    EXPECT_TRUE(game.played(kBlast));
    EXPECT_FALSE(node("burstBalloon")->isVisible());
    for (int piece = 0; piece < 5; ++piece) {
        EXPECT_TRUE(node(("balloonPiece" + std::to_string(piece)).c_str())->isVisible()) << piece;
    }
    game.advance(1);
    const Vec2 targets[] = {{550.5f, -100}, {100, -100}, {1000, 200}, {800, 1090}, {-100, 1000}};
    for (int piece = 0; piece < 5; ++piece) {
        const engine::Node* shred = node(("balloonPiece" + std::to_string(piece)).c_str());
        EXPECT_EQ(shred->getPosition(), targets[piece]) << piece;
        EXPECT_EQ(shred->getScale(), 0) << piece;
        EXPECT_FLOAT_EQ(shred->getRotation(), 360) << piece;
    }
}

struct Cue {
    const char* name;
    int tapsBefore;  // pump taps before the measured one
    // Takes the harness as an argument so that the rows can be written outside a test; a plain
    // function such as pumpInMotion fits as well as a lambda.
    std::function<bool(const gametest::GameHarness&)> happened;
    double seconds;  // after the measured tap
};

class FeedCueTest : public FeedTest, public ::testing::WithParamInterface<Cue> {};

// Each cue comes on the frame its time after the tap ends, not one frame before.
TEST_P(FeedCueTest, ComesOnTheExactFrame) {
    const Cue& cue = GetParam();
    fill(cue.tapsBefore);
    // fill() returns while the last tap's sequence still runs, so the measured tap has to wait for
    // the next pulse or it would be ignored. With no taps before it, the pump is pulsing already.
    if (cue.tapsBefore > 0) {
        waitFor([&] { return pumpPulses(); });
    }
    // The earlier taps have played the same filling sound and prompts, which must not count for
    // the measured tap.
    game.clearRecords();
    game.tap(kPump);
    const int frames = gametest::GameHarness::framesOf(cue.seconds);
    game.frames(frames - 1);
    EXPECT_FALSE(cue.happened(game)) << "one frame early";
    game.frames(1);
    EXPECT_TRUE(cue.happened(game));
}

// Rows with three taps before them measure from the fourth and last tap. The rows using
// pumpInMotion hold because the pulse ends at the tap, so the pump has to be still one frame
// early. The popup must exist before it moves, since its row reads the node without a null check.
INSTANTIATE_TEST_SUITE_P(
    Steps, FeedCueTest,
    ::testing::Values(
        Cue{"Filling", 0, [](const auto& g) { return g.played(kFilling); }, 0.25},
        Cue{"Burst", 0, [](const auto& g) { return g.played(kBlast); }, 2.25},
        Cue{"Fill2Due", 0, pumpInMotion, kAfterFill1},
        Cue{"Fill3Due", 1, pumpInMotion, kAfterKeptFill},
        Cue{"Fill4Due", 2, pumpInMotion, kAfterKeptFill},
        // Its pulse stopped at the tap, so its one action is the drop out of the screen.
        Cue{"PumpLeaves", 3, pumpInMotion, kPumpLeaves},
        Cue{"Coins", 3, [](const auto& g) { return activitytest::totalCoins(g) == 25; }, kFinale},
        Cue{"Completion", 3, [](const auto& g) { return g.played("sounds/completion.mp3"); },
            kCompletion},
        Cue{"LevelPopup", 3,
            [](const auto& g) { return g.find("popup")->getNumberOfRunningActions() > 0; },
            kLevelShown},
        Cue{"NextShakes", 3,
            [](const auto& g) { return g.find("nextButton")->getNumberOfRunningActions() > 0; },
            kNextShakes}),
    activitytest::RowName());

// While a step's sequence runs no step is due: taps on the pump show hearts and nothing
// else, and the next step comes when it would have come anyway.
TEST_F(FeedTest, ThePumpIgnoresTapsWhileASequenceRuns) {
    fill(1);
    // Offsets from the tap at 0.5 s, so the ignored taps land at 0.6, 1.5, 2.8 and 3.2 s. The last
    // two fall between the burst at 2.75 s and the next step at 3.25 s.
    for (double at : {0.1, 1.0, 2.3, 2.7}) {
        advanceTo(game, 0.5 + at);
        game.tap(kPump);
    }
    advanceTo(game, 0.5 + kAfterFill1 + 0.05);
    ASSERT_TRUE(pumpPulses());
    game.tap(kPump);
    game.advance(1);
    game.tap(kPump);
    // 3.25 s after the second accepted tap the third step is due, but it is never tapped. The fill
    // counts therefore stop at two and keptBalloon2 stays hidden.
    game.advance(kAfterKeptFill);

    EXPECT_EQ(timesPlayed(game, kSelection), 1);
    EXPECT_EQ(timesPlayed(game, kBlast), 1);
    EXPECT_EQ(timesPlayed(game, kFillPrompt), 2);
    EXPECT_EQ(timesPlayed(game, kFilling), 2);
    EXPECT_FALSE(node("keptBalloon2")->isVisible());
}

TEST_F(FeedTest, AfterTheLastBalloonThePumpNeverPulsesAgain) {
    fill(4);
    // This is 2.75 s after the last tap. After the other kept balloons the pulse is back at 2.25
    // s, and the drop out of the screen begins at 3.25 s, so an action seen here would be an
    // unwanted pulse.
    game.advance(kPumpLeaves - 0.5);
    EXPECT_FALSE(pumpPulses()) << "not pulsing during its last sequence";
    game.advance(kNextShakes + 3);
    EXPECT_FALSE(pumpPulses());
    game.clearRecords();
    game.tap(kPump);
    game.tap({435, 20});  // what still shows of the pump's old place
    game.advance(3);
    EXPECT_TRUE(game.effectsPlayed().empty());
    EXPECT_EQ(node("pump")->getPosition(), (Vec2{435, -200}));
}

TEST_F(FeedTest, ATapAwayFromThePumpShowsOnlyHearts) {
    fill(0);
    game.tap(kSky);
    activitytest::expectHeartsAt(game, kSky);
    game.advance(3);
    EXPECT_TRUE(game.effectsPlayed().empty());
    EXPECT_FALSE(node("burstBalloon")->isVisible());
    // The pulse shows that the stray tap did not use up the step.
    EXPECT_TRUE(pumpPulses());
}

struct Leave {
    const char* name;
    int taps;
    double afterLastTap;
    Vec2 button;
    const char* target;
};

class FeedLeaveTest : public FeedTest, public ::testing::WithParamInterface<Leave> {};

// Leaving drops the pending sequence: nothing more is heard, no coins are paid, and the
// pump takes no taps while the scene fades out.
TEST_P(FeedLeaveTest, CancelsThePendingSequence) {
    const Leave& leave = GetParam();
    fill(leave.taps, activitytest::kLoadingScreen);
    game.advance(leave.afterLastTap);
    game.clearRecords();
    game.tap(leave.button);
    // No time passes between the leave button and this tap; the second pump tap comes 0.1 s later,
    // during the way out.
    game.tap(kPump);
    game.advance(0.1);
    game.tap(kPump);
    // What the next scene plays once it is there is its own.
    activitytest::secondsUntil(
        game, [&] { return game.runningSceneName() != "GamePlaySceneFeed"; }, 1);
    // The records were cleared just before the button was tapped, so the one selection sound is
    // the button's own and the two pump taps must add nothing.
    EXPECT_EQ(game.effectsPlayed(), (std::vector<std::string>{kSelection}));
    // As long as the latest cue after a last pump tap, so a timer that outlived the scene would
    // have had time to fire.
    game.advance(kNextShakes);

    EXPECT_EQ(game.runningSceneName(), leave.target);
    EXPECT_EQ(activitytest::coinWrites(game, 25), 0);
}

// The second row leaves 2.85 s after its tap, when the first sequence is over and the pump is due,
// so there the pump taps are refused because of the leaving and not because of a running sequence.
// The last row leaves 0.1 s before the coins would be paid.
INSTANTIATE_TEST_SUITE_P(
    Moments, FeedLeaveTest,
    ::testing::Values(
        Leave{"BackBeforeTheBurst", 1, 1.0, kBackButton, "GamePlaySceneToTailor"},
        Leave{"BackWhileTheSecondBalloonIsDue", 1, kAfterFill1 + 0.1, kBackButton,
              "GamePlaySceneToTailor"},
        Leave{"NextWhileTheSecondBalloonFills", 2, 0.1, kNextButton, "GamePlaySceneMakeUp"},
        Leave{"NextJustBeforeTheFinale", 4, kFinale - 0.1, kNextButton, "GamePlaySceneMakeUp"}),
    activitytest::RowName());

}  // namespace
