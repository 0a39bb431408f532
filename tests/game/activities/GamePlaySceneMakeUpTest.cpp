/*
 * Follows a phone call and a cake delivery from the first ring to the coins on a simulated clock.
 * The phone tap starts a chain of timers: the child talks at 1 s, the delivery man sets out at 5 s
 * and speaks at 5.5 s, and from then on the cake can be taken. answerPhone() and takeCake() bring
 * a test to those points, the second by way of the first. Further tests cover taps that come too
 * early or twice, leaving during the call, and entering through a fade.
 */
#include "game/activities/GamePlaySceneMakeUp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/activities/ActivityTestKit.h"
#include "tests/game/support/GameHarness.h"

namespace {

using activitytest::advanceTo;
using activitytest::timesPlayed;
using engine::Vec2;

// Where a child taps, in design points.
constexpr Vec2 kPhoneRinging{60, 414};
constexpr Vec2 kPhoneAtEar{292, 428.5f};
// The cake in the hands of the delivery man standing at the door.
constexpr Vec2 kCakeAtTheDoor{660, 298.5f};
constexpr Vec2 kCakeHeld{186, 158.5f};
constexpr Vec2 kBackButton{90, 540};
constexpr Vec2 kNextButton{525, 540};

// Seconds: the phone rings 2 s after the start; the cake is due 5.5 s after the phone tap.
constexpr double kPhoneDue = 2.0;
constexpr double kCakeDueAfterPhone = 5.5;

const char* const kStart = "sounds/scene7/speaking/start.mp3";
const char* const kPopup = "sounds/scene7/speaking/popup.mp3";
const char* const kTakeIt = "sounds/scene7/speaking/take-it-sir.mp3";
const char* const kCakeSound = "sounds/scene7/completion.mp3";

class MakeUpTest : public gametest::SceneTest {
  protected:
    void SetUp() override {
        game.run(GamePlaySceneMakeUp::createScene());
        ASSERT_NE(game.layer<GamePlaySceneMakeUp>(), nullptr);
    }

    engine::Node* node(const char* name) const { return game.find(name); }

    void answerPhone(double at = 2.6) {
        // `at` counts from the start of the scene. The phone begins to come in at 2 s, and by the
        // default 2.6 s it can be hit at kPhoneRinging.
        advanceTo(game, at);
        game.tap(kPhoneRinging);
    }
    void takeCake(double phoneAt = 2.6) {
        answerPhone(phoneAt);
        // With the default the cake is tapped at 2.6 + 5.6 = 8.2 s, 0.1 s after it falls due. No
        // time runs after that tap, so callers can measure from it.
        game.advance(kCakeDueAfterPhone + 0.1);
        game.tap(kCakeAtTheDoor);
    }
};

TEST_F(MakeUpTest, StartsAsItsNodeTableSays) {
    // Where a row goes on after the z order, it gives the scale and then the visibility: the eye
    // is hidden at full scale, while the two boards start at scale 0.
    activitytest::expectNodes(game,
                              {
                                  {"touchHearts", nullptr, {0, 0}, 500},
                                  {"completionSparkle", nullptr, {480, 280}, 50},
                                  {"backBackground", "makeUp/bg (2).png", {480, 320}, 0},
                                  {"frontBackground", "makeUp/bg (1).png", {480, 320}, 1},
                                  {"body", "shave1/body.png", {-922, 169}, 3},
                                  {"head", "shave1/head.png", {-922, 431.5f}, 3},
                                  {"lips", "shave1/lips.png", {99, 49.5f}, 3},
                                  {"eye", "shave1/eye.png", {207, 418}, 3, 1, false},
                                  {"phone", "shave1/btn.png", {-389.5f, 444.5f}, 3},
                                  {"textBoard", "shave1/textBord.png", {610.5f, 269.5f}, 10, 0},
                                  {"speechBubble", "makeUp/pop (1).png", {616.5f, 259}, 10, 0},
                                  {"deliveryMan", "makeUp/dlivryb man/boy.png", {1500, 281.5f}, 10},
                                  {"cake", "makeUp/dlivryb man/cake.png", {146, 297}, 10},
                                  {"deliveryHand", "makeUp/dlivryb man/hand.png", {331, 204}, 10},
                                  {"deliveryEye", "makeUp/dlivryb man/eye.png", {303, 456}, 10},
                                  {"backButton", nullptr, kBackButton, 0},
                                  {"nextButton", nullptr, kNextButton, 0},
                              });
    EXPECT_EQ(node("lips")->getParent(), node("head"));
    // These three move with the delivery man, and their places in the table are measured inside
    // him, as those of the lips are inside the head.
    for (const char* part : {"cake", "deliveryHand", "deliveryEye"}) {
        EXPECT_EQ(node(part)->getParent(), node("deliveryMan")) << part;
    }
    EXPECT_GT(node("deliveryEye")->getNumberOfRunningActions(), 0u) << "he blinks";
    EXPECT_EQ(node("nextButton")->getParent()->getLocalZOrder(), 23) << "the menu";
    game.advance(0.1);
    EXPECT_EQ(node("basket")->getPosition(), (Vec2{650, 550}));
    // At 1.6 s the body and the head have come in from x -922, before the phone follows at 2 s.
    game.advance(1.5);
    EXPECT_EQ(node("body")->getPosition(), (Vec2{187.5f, 169}));
    EXPECT_EQ(node("head")->getPosition(), (Vec2{205.5f, 431.5f}));
}

TEST_F(MakeUpTest, ThePhoneThenTheCakeAndTheCakePaysFiveCoinsOnce) {
    takeCake();
    // Once it hangs on the layer and no longer on the delivery man, the cake stays behind when he
    // goes off to x 1300.
    EXPECT_EQ(node("cake")->getParent(), game.layer<engine::Node>()) << "the child holds it";
    EXPECT_EQ(node("cake")->getPosition(), kCakeHeld);
    // 2 s cover what follows the cake tap: coins at 0.5 s, the completion sound at 1 s and the
    // shaking button at 1.5 s.
    game.advance(2);

    EXPECT_EQ(game.effectsPlayed(),
              (std::vector<std::string>{kStart, "sounds/Selection.mp3", kPopup, kTakeIt, kCakeSound,
                                        "coins/sounds/coins.mp3", "sounds/completion.mp3",
                                        "coins/sounds/7.mp3"}));
    EXPECT_EQ(activitytest::totalCoins(game), 25);
    EXPECT_EQ(activitytest::coinWrites(game, 25), 1);
    EXPECT_EQ(node("deliveryMan")->getPosition(), (Vec2{1300, 281.5f}));
    EXPECT_EQ(node("phone")->getPosition(), (Vec2{1876, 382}));
    EXPECT_EQ(node("textBoard")->getScale(), 0);
    EXPECT_EQ(node("speechBubble")->getScale(), 0);
    EXPECT_EQ(node("lips")->getOpacity(), 255) << "the mouth is still and shown after the call";
    EXPECT_GT(node("nextButton")->getNumberOfRunningActions(), 0u) << "the next button shakes";
}

TEST_F(MakeUpTest, TheAnsweredPhoneGoesToTheEarAndTheCallShowsItsBoard) {
    answerPhone();
    // The child starts to talk 1 s after the phone tap, so 0.1 s more finds the lips moving and
    // both boards at full size.
    game.advance(1.1);
    const engine::Sprite* phone = dynamic_cast<engine::Sprite*>(node("phone"));
    // Answering swaps the picture of the same node. ends_with leaves open what stands in front of
    // the resource path.
    EXPECT_TRUE(phone->getTexture()->getPath().ends_with("shave1/cell.png"));
    EXPECT_EQ(phone->getPosition(), kPhoneAtEar);
    EXPECT_FLOAT_EQ(phone->getRotation(), -50);
    EXPECT_EQ(node("textBoard")->getScale(), 1);
    EXPECT_EQ(node("speechBubble")->getScale(), 1);
    EXPECT_GT(node("lips")->getNumberOfRunningActions(), 0u) << "the child talks";
}

struct Cue {
    const char* name;
    int tapsBefore;  // 0: counted from the start, 1: from the phone tap, 2: from the cake tap
    std::function<bool(const gametest::GameHarness&)> happened;
    double seconds;
};

class MakeUpCueTest : public MakeUpTest, public ::testing::WithParamInterface<Cue> {};

// Each cue comes on the frame its time after its cause ends, not one frame before.
TEST_P(MakeUpCueTest, ComesOnTheExactFrame) {
    // Both helpers end on their tap, so the frames below are counted from the tap itself, or from
    // the start of the scene with 0. Nothing needs clearing first, as none of the watched sounds
    // is played before its cause.
    const Cue& cue = GetParam();
    if (cue.tapsBefore == 1) {
        answerPhone();
    } else if (cue.tapsBefore == 2) {
        takeCake();
    }
    const int frames = gametest::GameHarness::framesOf(cue.seconds);
    game.frames(frames - 1);
    EXPECT_FALSE(cue.happened(game)) << "one frame early";
    game.frames(1);
    EXPECT_TRUE(cue.happened(game));
}

// Serves as the sign that a node has begun to move, which works for nodes that were at rest until
// then. The node has to exist, since the result of find() is used directly.
bool running(const gametest::GameHarness& game, const char* name) {
    return game.find(name)->getNumberOfRunningActions() > 0;
}

// The delivery man's line at 5.5 s is also the moment the cake falls due, so his row guards the
// constant that takeCake() relies on.
INSTANTIATE_TEST_SUITE_P(
    Timers, MakeUpCueTest,
    ::testing::Values(
        Cue{"PhoneComes", 0, [](const auto& g) { return running(g, "phone"); }, kPhoneDue},
        Cue{"ChildTalks", 1, [](const auto& g) { return g.played(kPopup); }, 1},
        Cue{"DeliveryManComes", 1, [](const auto& g) { return running(g, "deliveryMan"); }, 5},
        Cue{"DeliveryManSpeaks", 1, [](const auto& g) { return g.played(kTakeIt); },
            kCakeDueAfterPhone},
        Cue{"Coins", 2, [](const auto& g) { return activitytest::totalCoins(g) == 25; }, 0.5},
        Cue{"Sparkle", 2, [](const auto& g) { return g.played("sounds/completion.mp3"); }, 1},
        Cue{"NextShakes", 2, [](const auto& g) { return running(g, "nextButton"); }, 1.5}),
    activitytest::RowName());

TEST_F(MakeUpTest, ThePhoneIsIgnoredDuringItsFirstTwoSeconds) {
    for (double at : {0.5, 1.9}) {
        advanceTo(game, at);
        game.tap(kPhoneRinging);
        // The phone is still off to the left at these times, so it is tapped where it is now as
        // well as where it will ring. The refusal must come from the step, not from a miss.
        game.tap(node("phone")->getPosition());
    }
    // Brings the clock from 1.9 s to 2.9 s, when the phone has arrived and the same tap must work.
    game.advance(1);
    EXPECT_FALSE(game.played("sounds/Selection.mp3"));
    game.tap(kPhoneRinging);
    EXPECT_TRUE(game.played("sounds/Selection.mp3"));
}

// Until the delivery man has spoken the cake is only a picture, also once he stands at
// the door.
TEST_F(MakeUpTest, TheCakeIsIgnoredBeforeTheDeliveryManHasSpoken) {
    answerPhone();
    // Offsets from the phone tap at 2.6 s: one before the delivery man sets out at 5 s, and two
    // after it, the last just 0.05 s before he speaks.
    for (double after : {1.0, 5.2, 5.45}) {
        advanceTo(game, 2.6 + after);
        game.tap(kCakeAtTheDoor);
    }
    EXPECT_FALSE(game.played(kCakeSound));
    // Now 5.55 s after the phone tap, 0.05 s past the moment the cake falls due.
    game.advance(0.1);
    game.tap(kCakeAtTheDoor);
    EXPECT_TRUE(game.played(kCakeSound));
}

// The hit test takes the cake where it shows in the scene, carried out of the delivery
// man, not at its place inside him.
TEST_F(MakeUpTest, TheCakeIsHitWhereItShowsInTheScene) {
    answerPhone();
    game.advance(kCakeDueAfterPhone + 0.1);
    // The cake's place inside the delivery man, read as a scene point. It lies far to the left of
    // the cake as drawn, so a hit test that forgot the parent would answer here.
    game.tap({146, 297});
    EXPECT_FALSE(game.played(kCakeSound));
    // 95 to the left of kCakeAtTheDoor and 73.5 below it, so the cake's size is tested along with
    // its place.
    game.tap({565, 225});  // its lower left corner
    EXPECT_TRUE(game.played(kCakeSound));
}

TEST_F(MakeUpTest, ThePhoneAndTheCakeReactOnce) {
    answerPhone();
    game.advance(0.6);
    // The phone is tapped at its new and at its old place, so neither the moved node nor the spot
    // it left may start the call again.
    game.tap(kPhoneAtEar);
    game.tap(kPhoneRinging);
    // 6.1 s after the phone tap, so the cake is due for the single tap that should count.
    game.advance(kCakeDueAfterPhone);
    game.tap(kCakeAtTheDoor);
    game.advance(0.1);
    game.tap(kCakeHeld);
    game.tap(kCakeAtTheDoor);
    game.advance(3);

    EXPECT_EQ(timesPlayed(game, "sounds/Selection.mp3"), 1);
    EXPECT_EQ(timesPlayed(game, kPopup), 1);
    EXPECT_EQ(timesPlayed(game, kCakeSound), 1);
    EXPECT_EQ(activitytest::coinWrites(game, 25), 1);
    // Taking the cake puts it on the layer, so a second reaction could leave two there. While the
    // delivery man holds it, it is his child and would not be counted.
    int cakes = 0;
    for (const auto& child : game.layer<engine::Node>()->getChildren()) {
        cakes += child->getName() == "cake" ? 1 : 0;
    }
    EXPECT_EQ(cakes, 1);
}

struct Leave {
    const char* name;
    Vec2 button;
    const char* sound;
    const char* target;
};

class MakeUpLeaveTest : public MakeUpTest, public ::testing::WithParamInterface<Leave> {};

// Leaving during the call drops the rest of it and the eye loop: no more speech, no
// delivery, no coins.
TEST_P(MakeUpLeaveTest, DuringTheCallCancelsTheRestOfIt) {
    const Leave& leave = GetParam();
    answerPhone(activitytest::kLoadingScreen);
    // The child's line at 1 s has been heard by now and is wiped with the records, so a count of 0
    // further down means that it did not come again.
    game.advance(1.5);
    game.clearRecords();
    game.tap(leave.button);
    // Read before more time runs, while this layer still belongs to the running scene.
    const engine::Node* layer = game.layer<engine::Node>();
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1u) << "only the scene change is pending";
    // Long enough for the delivery cues, due 5 and 5.5 s after the phone tap, to show if they had
    // survived.
    game.advance(8);

    EXPECT_EQ(game.scenesEntered().back(), leave.target);
    const std::vector<std::string> effects = game.effectsPlayed();
    ASSERT_FALSE(effects.empty());
    // The next scene may add sounds of its own during the 8 s, so the button's sound is compared
    // as the first one and the call's sounds are ruled out by name.
    EXPECT_EQ(effects.front(), leave.sound);
    for (const char* sound : {kPopup, kTakeIt, kCakeSound, "coins/sounds/coins.mp3"}) {
        EXPECT_EQ(timesPlayed(game, sound), 0) << sound;
    }
    EXPECT_EQ(activitytest::coinWrites(game, 25), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MakeUpLeaveTest,
    ::testing::Values(Leave{"Next", kNextButton, "sounds/Selection.mp3", "GamePlaySceneDress"},
                      // Written with a capital S; the pack has the sound under that name.
                      Leave{"Back", kBackButton, "Sounds/Selection.mp3", "GamePlaySceneToTailor"}),
    activitytest::RowName());

// Coming in through a fade, the greeting is heard as the fade ends, not while it runs.
TEST(MakeUpEntered, GreetsWhenTheFadeInHasEnded) {
    // The fixture would run the scene directly, without a fade, so this test has its own harness.
    gametest::GameHarness game;
    // A fade needs a scene to come from, so an empty one runs first.
    game.run(engine::Scene::create());
    game.frames(1);
    engine::Director& director = *engine::Director::getInstance();
    director.replaceScene(GamePlaySceneMakeUp::createScene(), 0.8f);
    game.frames(1);
    ASSERT_TRUE(director.isInTransition());
    // The check stands before the frame, so the frame that ends the fade is free to play the
    // greeting. After the loop it must have been played exactly once.
    while (director.isInTransition()) {
        EXPECT_FALSE(game.played(kStart));
        game.frames(1);
    }
    EXPECT_EQ(timesPlayed(game, kStart), 1);
}

}  // namespace
