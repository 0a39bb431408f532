/*
 * Plays the card and phone activity on a stepped clock and checks its start layout, its sound
 * cues, its payment and its answers to early, repeated and missed taps. The fixture starts the
 * scene, and two helpers bring it to the card tap or on to the phone tap, returning right at that
 * tap so that a test can time what follows from there. Tables drive the cases that differ only in
 * numbers: cues, early taps and departures. The helpers move to absolute times on the harness
 * clock, so they have to be called before the clock has passed those times.
 */
#include "game/activities/GamePlaySceneBabyT1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "tests/game/activities/ActivityTestKit.h"
#include "tests/game/support/GameHarness.h"

namespace {

using activitytest::advanceTo;
using activitytest::secondsUntil;
using activitytest::timesPlayed;
using engine::Vec2;

// Where a child taps, in design points.
constexpr Vec2 kCardInBox{97, 185.5f};
// The phone's node starts at x -389.5 on this same height and slides in, so a tap here counts only
// once it has arrived.
constexpr Vec2 kPhoneRinging{108, 439};
constexpr Vec2 kPhoneAtEar{876, 382};
constexpr Vec2 kNextButton{170, 560};
constexpr Vec2 kBackButton{70, 560};
// At nearly the same height as the card but 203 points to the right of its centre, so only the
// horizontal miss is tested.
constexpr Vec2 kBesideTheCard{300, 185};

// Seconds from creation: the card is due at 2.75, the phone 3 s after the card tap.
constexpr double kCardDue = 2.75;
// Counted from the card tap, whenever that was made; the helper below adds 0.1 s to be clear of
// the limit.
constexpr double kPhoneDueAfterCard = 3.0;

// These two sounds serve as evidence that a step was accepted: the first for the card tap, the
// second for the phone tap.
const char* const kCardSound = "sounds/scene1/speaking/card.mp3";
const char* const kPopupSound = "sounds/scene1/speaking/popup.mp3";

class BabyT1Test : public gametest::SceneTest {
  protected:
    // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so the tests can
    // use `scene` without checking it.
    void SetUp() override {
        game.run(GamePlaySceneBabyT1::createScene());
        scene = game.layer<GamePlaySceneBabyT1>();
        ASSERT_NE(scene, nullptr);
    }

    // The card at `at` seconds, the phone as soon as it is due.
    void openCardAt(double at) {
        advanceTo(game, at);
        game.tap(kCardInBox);
    }
    // With the default the card is tapped at 3.0 s, a quarter second after it is due, and the
    // phone at 3.0 + 3.1 = 6.1 s. Departure tests pass a later time to get past the loading screen
    // first.
    void answerPhone(double cardAt = 3.0) {
        openCardAt(cardAt);
        game.advance(kPhoneDueAfterCard + 0.1);
        game.tap(kPhoneRinging);
    }

    // Points into the scene that SetUp started and keeps nothing alive, so it is only for use
    // while that scene is running.
    GamePlaySceneBabyT1* scene = nullptr;
};

// Objects that show up later are hidden in different ways, and the table keeps these apart: scale
// 0 for the card and text nodes, visible false for the eye and hand, and a far-off position for
// the phone. Fields left out of a row mean scale 1 and visible.
TEST_F(BabyT1Test, StartsAsItsNodeTableSays) {
    activitytest::expectNodes(game,
                              {
                                  {"touchHearts", nullptr, {0, 0}, 500},
                                  {"completionSparkle", nullptr, {480, 320}, 50},
                                  {"cakeBurst", nullptr, {480, 320}, 50},
                                  {"background", "shave1/bg.png", {480, 320}, 0},
                                  {"body", "shave1/body.png", {1922, 167.5f}, 3},
                                  {"head", "shave1/head.png", {1922, 433}, 3},
                                  {"mouth", "shave1/lips.png", {100, 49.5f}, 3},
                                  {"eye", "shave1/eye.png", {785, 422}, 3, 1, false},
                                  {"box", "shave1/box.png", {-124.5f, 99}, 0},
                                  {"cardInBox", "shave1/cardInBox.png", {97, 185.5f}, 0, 0},
                                  {"card", "shave1/card.png", {389.5f, 371}, 0, 0},
                                  {"phone", "shave1/btn.png", {-389.5f, 439}, 0},
                                  {"textBoard", "shave1/textBord.png", {301.5f, 308.5f}, 10, 0},
                                  {"text", "shave1/text.png", {304.5f, 317.5f}, 10, 0},
                                  {"handLight", "hand-light.png", {81, 305.5f}, 0, 1, false},
                                  {"hand", "hand.png", {81, 305.5f}, 0, 1, false},
                                  {"backButton", nullptr, kBackButton, 0},
                                  {"nextButton", nullptr, kNextButton, 0},
                              });
    // The mouth's position in the table is measured in the head's space, so it means nothing
    // unless the head is its parent.
    EXPECT_EQ(game.find("mouth")->getParent(), game.find("head"));
    // The buttons' own z of 0 orders them only inside their menu; it is the menu's z that places
    // them among the scene's other nodes.
    EXPECT_EQ(game.find("nextButton")->getParent()->getLocalZOrder(), 1) << "the menu";
}

TEST_F(BabyT1Test, TheCallPaysFiveCoinsFiveSecondsAfterThePhoneTapAndShowsLevelOneASecondLater) {
    answerPhone();
    // Read straight after the phone tap, this fixes the balance before the reward: 20 now, 20 + 5
    // = 25 later.
    EXPECT_EQ(activitytest::totalCoins(game), 20);

    EXPECT_EQ(game.framesIn(secondsUntil(
                  game, [&] { return activitytest::totalCoins(game) == 25; }, 6)),
              game.framesOf(5.0));
    // The wait starts at the payment, so the level sound is due 5 + 1 = 6 s after the phone tap.
    // The 2.75 s that follow bring the clock to 8.75 s after it.
    EXPECT_EQ(game.framesIn(secondsUntil(
                  game, [&] { return game.played("coins/sounds/1.mp3"); }, 2)),
              game.framesOf(1.0));
    // 9 s after the tap the shake from 7 s is between two swings, back in place: look half
    // a swing before.
    game.advance(2.75);

    // The records were not cleared, so this is the whole visit from creation, in order; an extra
    // or repeated sound anywhere fails it.
    EXPECT_EQ(game.effectsPlayed(),
              (std::vector<std::string>{
                  "sounds/scene1/speaking/start.mp3", kCardSound, "sounds/scene1/happy-bday.mp3",
                  "sounds/scene1/speaking/phone-call.mp3", kPopupSound, "coins/sounds/coins.mp3",
                  "sounds/completion.mp3", "coins/sounds/1.mp3"}));
    // The balance alone would not reveal the same total being stored twice.
    EXPECT_EQ(activitytest::coinWrites(game, 25), 1);
    EXPECT_NE(game.find("nextButton")->getPosition(), kNextButton) << "the next button shakes";
}

// One sound and the moment it is due, counted from creation or from the tap that sets it off.
struct Cue {
    const char* name;
    int tapsBefore;  // 0: counted from creation, 1: from the card tap, 2: from the phone tap
    const char* sound;
    double seconds;
};

class BabyT1CueTest : public BabyT1Test, public ::testing::WithParamInterface<Cue> {};

TEST_P(BabyT1CueTest, IsHeardOnTime) {
    const Cue& cue = GetParam();
    // With 0 taps nothing is played first, and the count runs from the scene's start in SetUp.
    if (cue.tapsBefore == 1) {
        openCardAt(3.0);
    } else if (cue.tapsBefore == 2) {
        answerPhone();
    }
    // A sound that came before the count began would give a wait of 0 frames, so too early fails
    // just as too late does. The limit of 7 s leaves room beyond the latest cue, at 5.5 s.
    EXPECT_EQ(game.framesIn(secondsUntil(
                  game, [&] { return game.played(cue.sound); }, 7)),
              game.framesOf(cue.seconds));
}

// The ringing starts 2.5 s after the card tap, half a second before the phone accepts a tap. The
// completion sound at 5.5 s lies between the coins at 5 s and the level sound at 6 s.
INSTANTIATE_TEST_SUITE_P(
    Sounds, BabyT1CueTest,
    ::testing::Values(Cue{"TheIntroPrompt", 0, "sounds/scene1/speaking/start.mp3", 1.0},
                      Cue{"TheBirthdayJingle", 1, "sounds/scene1/happy-bday.mp3", 1.5},
                      Cue{"ThePhoneRinging", 1, "sounds/scene1/speaking/phone-call.mp3", 2.5},
                      Cue{"TheCompletion", 2, "sounds/completion.mp3", 5.5}),
    activitytest::RowName());

// Unseen for 3 s, then fluttering for 3 s, then one short blink of the lids, which leaves
// it unseen until the flutter comes back.
TEST_F(BabyT1Test, TheEyeTakesTurnsFlutteringAndBlinking) {
    // Four of the looks lie 0.1 s on either side of the changes at 3 s and 9 s; the one at 6.25 s
    // falls after the blink. They must stay in rising order, because the clock only moves forward.
    const struct {
        double at;
        bool seen;
    } looks[] = {{2.9, false}, {3.1, true}, {5.5, true}, {6.25, false}, {8.9, false}, {9.1, true}};
    for (const auto& look : looks) {
        advanceTo(game, look.at);
        const engine::Node* eye = game.find("eye");
        // Both properties matter, since a node can be visible and still fully transparent.
        EXPECT_EQ(eye->isVisible() && eye->getOpacity() > 0, look.seen) << look.at << " s";
    }
}

TEST_F(BabyT1Test, AfterTheCallTheMouthStandsStillOnTheSceneWhileTheHeadKeepsRocking) {
    answerPhone();
    game.advance(4.1);

    engine::Node* mouth = game.find("mouth");
    ASSERT_NE(mouth, nullptr);
    // The mouth has moved from the head to the scene, so the position below is in scene points and
    // no longer follows the head's rocking.
    EXPECT_EQ(mouth->getParent(), scene);
    EXPECT_EQ(mouth->getPosition(), (Vec2{784, 348.5f}));
    EXPECT_EQ(mouth->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(mouth->getOpacity(), 255);
    engine::Node* head = game.find("head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getChildrenCount(), 0u);
    // Two readings half a second apart are compared; a head that had stopped together with the
    // mouth would give the same angle twice.
    const float rotation = head->getRotation();
    game.advance(0.5);
    EXPECT_NE(head->getRotation(), rotation);
}

// A tap that must not count, followed by one that must. Both times run on the same clock, which
// starts at creation or at the card tap.
struct EarlyTap {
    const char* name;
    bool cardOpened;  // the tap comes after the card was opened at 3 s
    double at;        // seconds after creation, or after the card tap
    Vec2 point;
    // Must be silent after the first tap and heard exactly once after the second.
    const char* notPlayed;
    double dueAt;  // when a tap on the due object then works, on the same clock
    Vec2 duePoint;
};

class BabyT1EarlyTapTest : public BabyT1Test, public ::testing::WithParamInterface<EarlyTap> {};

TEST_P(BabyT1EarlyTapTest, ShowsOnlyHeartsAndLeavesTheStepDue) {
    const EarlyTap& tap = GetParam();
    // Start of the row's clock. For the sliding phone it is 3.0, which puts the early tap at 5.9 s
    // and the due one at 6.1 s.
    double clock = 0;
    if (tap.cardOpened) {
        openCardAt(3.0);
        clock = game.now();
    }
    advanceTo(game, clock + tap.at);
    game.clearRecords();
    game.tap(tap.point);
    activitytest::expectHeartsAt(game, tap.point);
    // Gives a wrongly accepted tap time to be heard. A row's `dueAt` must therefore lie at least
    // 0.1 s after its `at`, or the clock would have to go back.
    game.advance(0.1);
    EXPECT_FALSE(game.played(tap.notPlayed));

    advanceTo(game, clock + tap.dueAt);
    game.tap(tap.duePoint);
    // The records run from before the early tap, so a count of 1 covers both taps together.
    EXPECT_EQ(timesPlayed(game, tap.notPlayed), 1);
}

// Each object is missed in two ways: the right place too soon, and the wrong place once it is due.
INSTANTIATE_TEST_SUITE_P(
    Taps, BabyT1EarlyTapTest,
    ::testing::Values(EarlyTap{"CardBeforeTheIntroEnds", false, kCardDue - 0.2, kCardInBox,
                               kCardSound, kCardDue + 0.1, kCardInBox},
                      EarlyTap{"BesideTheCard", false, kCardDue + 0.1, kBesideTheCard, kCardSound,
                               kCardDue + 0.2, kCardInBox},
                      EarlyTap{"PhoneWhileItSlidesIn", true, kPhoneDueAfterCard - 0.1,
                               kPhoneRinging, kPopupSound, kPhoneDueAfterCard + 0.1, kPhoneRinging},
                      EarlyTap{"BesideThePhone",
                               true,
                               kPhoneDueAfterCard + 0.1,
                               {300, 439},
                               kPopupSound,
                               kPhoneDueAfterCard + 0.2,
                               kPhoneRinging}),
    activitytest::RowName());

// Taps both objects again, during the call and after it, at the places where they were and where
// the phone went.
TEST_F(BabyT1Test, EachObjectAnswersOneTapPerVisit) {
    answerPhone();
    game.advance(0.6);
    game.tap(kPhoneAtEar);
    game.tap(kPhoneRinging);
    game.tap(kCardInBox);
    // Long enough to pass the payment at 5 s and the level sound at 6 s, so the last tap meets a
    // finished scene.
    game.advance(8);
    game.tap(kPhoneAtEar);

    EXPECT_EQ(timesPlayed(game, kCardSound), 1);
    EXPECT_EQ(timesPlayed(game, kPopupSound), 1);
    // This counts only writes of exactly 25. A second reward would write another number, which the
    // balance check after it catches.
    EXPECT_EQ(activitytest::coinWrites(game, 25), 1);
    EXPECT_EQ(activitytest::totalCoins(game), 25);
}

// One departure in the middle of a step, with the sounds that step still had waiting.
struct LeaveDuring {
    const char* name;
    Vec2 button;
    const char* target;
    bool phoneAnswered;
    std::vector<std::string> neverPlayed;
};

class BabyT1LeaveTest : public BabyT1Test, public ::testing::WithParamInterface<LeaveDuring> {};

// The card is opened once the loading screen is gone, so the buttons answer at once.
TEST_P(BabyT1LeaveTest, LeavingCancelsWhatIsStillPending) {
    const LeaveDuring& leave = GetParam();
    if (leave.phoneAnswered) {
        // The card is tapped at 6.3 s here and the phone at 6.3 + 3.1 = 9.4 s.
        answerPhone(activitytest::kLoadingScreen + 0.1);
    } else {
        openCardAt(activitytest::kLoadingScreen + 0.1);
    }
    // Every sound listed in the rows is due more than a second after the last tap, so at 0.2 s all
    // of them are still pending.
    game.advance(0.2);
    game.tap(leave.button);
    // Longer than the 6 s the last of the cues would need, so anything not cancelled would have
    // been recorded by now.
    game.advance(8);

    EXPECT_EQ(game.runningSceneName(), leave.target);
    for (const std::string& sound : leave.neverPlayed) {
        EXPECT_FALSE(game.played(sound)) << sound;
    }
    EXPECT_EQ(activitytest::coinWrites(game, 25), 0);
}

INSTANTIATE_TEST_SUITE_P(Leaves, BabyT1LeaveTest,
                         ::testing::Values(LeaveDuring{"BackDuringTheCardOpening",
                                                       kBackButton,
                                                       "GamePlaySceneSelection",
                                                       false,
                                                       {"sounds/scene1/happy-bday.mp3",
                                                        "sounds/scene1/speaking/phone-call.mp3"}},
                                           LeaveDuring{
                                               "NextDuringTheCall",
                                               kNextButton,
                                               "GamePlaySceneEating",
                                               true,
                                               {"coins/sounds/coins.mp3", "sounds/completion.mp3",
                                                "coins/sounds/1.mp3"}}),
                         activitytest::RowName());

TEST_F(BabyT1Test, NextDuringTheIntroLeavesOnceTheInterstitialIsClosed) {
    game.advance(0.3);
    // Called directly in place of a real advert closing, with null for both arguments. Afterwards
    // the buttons answer at 0.5 s instead of waiting for the 6.2 s of the loading screen.
    scene->onCloseReturn(nullptr, nullptr);
    game.advance(0.2);
    game.tap(kNextButton);

    EXPECT_EQ(game.framesIn(secondsUntil(
                  game, [&] { return game.runningSceneName() == "GamePlaySceneEating"; }, 1)),
              game.framesOf(0.25));
    // The intro prompt would have been due at 1 s; this wait goes well past it before checking
    // that it stayed silent.
    game.advance(3);
    EXPECT_FALSE(game.played("sounds/scene1/speaking/start.mp3"));
    EXPECT_EQ(activitytest::coinWrites(game, 25), 0);
}

}  // namespace
