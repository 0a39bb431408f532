/*
 * Plays the cake layering activity in its order of plate, cake, cream, tube and strawberry, and
 * checks what each step sets going, refuses or puts back. The fixture's helpers build on one
 * another: choosing a cake waits for the menu, reaching the tube uses that choice, and reaching
 * the strawberry adds the piping drag. Each test starts from the stage it needs and measures in
 * harness frames from there. Tables cover tools let go too early, drop points around the cake and
 * tools gripped in mid pulse. Nodes are mostly looked up by name when needed, because the scene
 * replaces some of them during play.
 */
#include "game/activities/GamePlaySceneBabyT2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/game/activities/ActivityTestKit.h"
#include "tests/game/support/GameHarness.h"

namespace {

using activitytest::advanceTo;
using activitytest::kLoadingScreen;
using activitytest::secondsUntil;
using activitytest::timesPlayed;
using engine::Vec2;

using gametest::GameHarness;

constexpr double kFrame = GameHarness::kFrame;

// The tray as a child sees it, top to bottom, and the navigation.
constexpr Vec2 kPlateButton{73.5f, 539.5f};
// Opens the picker and belongs to the menu, so unlike the tools it does not answer until the
// loading screen has gone.
constexpr Vec2 kCakePicker{72, 419.5f};
constexpr Vec2 kCreamButton{72, 296.5f};
constexpr Vec2 kTube{72, 175};
constexpr Vec2 kStrawberry{70.5f, 64};
constexpr Vec2 kBackButton{255, 560};
constexpr Vec2 kNextButton{705, 560};
// Where every hint leads: the tube is taken past x 320, the strawberry is accepted there.
constexpr Vec2 kHintEnd{369, 338.5f};
// Short of both places: the tube is left of x 320, the strawberry below the topping.
constexpr Vec2 kLetGo{150, 150};

// From the drag past x 320 until the strawberry is due.
constexpr double kPiping = 9;

// Keeps the running scene and the helpers that play it forward; each helper leaves the clock where
// its stage begins.
class LayeringTest : public gametest::SceneTest {
  protected:
    void SetUp() override {
        game.run(GamePlaySceneBabyT2::createScene());
        scene = game.layer<GamePlaySceneBabyT2>();
        ASSERT_NE(scene, nullptr);
    }

    // Gives null when no node has that name, which some tests use to show that a node was removed.
    // Fetch again after a step that may replace it, such as the hand after a release.
    engine::Node* node(const char* name) const { return game.find(name); }
    // Whole frames until `done` holds.
    int framesUntil(const std::function<bool()>& done, double limit) {
        // A wait that runs out comes back from secondsUntil as -1 s, so it cannot equal a positive
        // number of frames.
        return GameHarness::framesIn(secondsUntil(game, done, limit));
    }
    // A node that is missing or is not a sprite gives an empty path, so a check on the file name
    // fails instead of crashing.
    std::string image(const char* name) const {
        auto* sprite = dynamic_cast<engine::Sprite*>(node(name));
        return sprite ? sprite->getTexture()->getPath() : "";
    }

    // The picker needs the menu, which the loading screen holds at first.
    void chooseCake(int number) {
        // Only a first choice has to wait; one made later in the game goes ahead at the current
        // time. The extra frame puts the tap just beyond the 6.2 s limit.
        if (game.now() < kLoadingScreen) {
            advanceTo(game, kLoadingScreen + kFrame);
        }
        game.tap(kCakePicker);
        game.advance(0.5);
        // The picker shows three cakes to a page, so cake 3 gives (3 - 1) / 3 = 0 page turns, cake
        // 4 gives 1 and cake 11 gives 3.
        const int page = (number - 1) / 3;
        for (int i = 0; i < page; ++i) {
            // A failed ASSERT leaves only this helper; the calling test carries on and may report
            // further failures that follow from it.
            ASSERT_TRUE(game.tapNode("nextPageButton"));
        }
        ASSERT_TRUE(game.tapNode("thumbnail" + std::to_string(number)));
    }

    // Plate, cake, cream: the tube is due after this.
    void playToTheTube(int cakeNumber = 4) {
        // By now the plate has had its prompt, which comes at 0.25 s, and is waiting for its tap.
        advanceTo(game, 0.5);
        game.tap(kPlateButton);
        chooseCake(cakeNumber);
        game.tap(kCreamButton);
        game.advance(0.5 + kFrame);
    }

    // Down on the tool and one move straight to the hint's end, so the step starts at once.
    void dragToTheCake(Vec2 tool) {
        // There are no stops on the way, so what is measured after this call counts from the
        // moment the step was triggered, not from some point along a slow drag.
        game.touchDown(tool);
        game.touchMove(kHintEnd);
        game.touchUp(kHintEnd);
    }

    // Waits out the whole piping, which makes the strawberry the tool that is due. The sounds so
    // far stay recorded, so tests that count sounds clear them first.
    void playToTheStrawberry() {
        playToTheTube();
        dragToTheCake(kTube);
        game.advance(kPiping);
    }

    GamePlaySceneBabyT2* scene = nullptr;
};

TEST_F(LayeringTest, StartsWithItsNodeTableAndTheFirstCakeStored) {
    activitytest::expectNodes(game, {
                                        {"completionParticle", nullptr, {480, 320}, 50},
                                        {"touchHearts", nullptr, {0, 0}, 310},
                                        {"backButton", nullptr, kBackButton, 0},
                                        {"nextButton", nullptr, kNextButton, 0},
                                        {"cakePickerButton", nullptr, kCakePicker, 0},
                                        {"background", "shave2/bg.png", {0, 0}, 0},
                                        {"plateButton", "shave2/0.png", kPlateButton, 0},
                                        {"plate", "shave2/plate.png", {453, 121}, 0, 0},
                                        {"cake", "shave2/cake/1.png", {298, 224}, 1, 1, false},
                                        {"cakeCream", "shave2/cake/cream.png", {266, 203}, 2},
                                        {"topCream", "shave2/cream.png", {266, 314}, 2},
                                        {"topping", "shave2/chari.png", {268, 325}, 2},
                                        {"creamButton", "shave2/2.png", kCreamButton, 0},
                                        {"tubeSlot", "shave2/back.png", kTube, 0},
                                        {"pipingTube", "shave2/btnTube.png", kTube, 0},
                                        {"hand", "hand.png", {153, 197.5f}, 10, 1, false},
                                        {"strawberrySlot", "shave2/back.png", {70.5f, 59.5f}, 2},
                                        {"strawberry", "shave2/strawberry.png", kStrawberry, 2},
                                    });
    // The positions of the cake and its overlays in the table are relative to these parents, so a
    // change of parent would move them on screen with the table still matching.
    EXPECT_EQ(node("cake")->getParent(), node("plate"));
    EXPECT_EQ(node("topping")->getParent(), node("cake"));
    // The table has no column for opacity, and these overlays are hidden by that alone: their rows
    // say scale 1 and visible.
    for (const char* overlay : {"cakeCream", "topCream", "topping"}) {
        EXPECT_EQ(node(overlay)->getOpacity(), 0) << overlay;
    }
    EXPECT_EQ(node("nextButton")->getParent()->getLocalZOrder(), 10) << "the menu";
    EXPECT_EQ(node("cakePickerButton")->getTag(), 1);
    auto* sparkle = dynamic_cast<engine::ParticleSystem*>(node("completionParticle"));
    EXPECT_EQ(sparkle->getStartSize(), 30);
    EXPECT_EQ(sparkle->getEndSize(), 10);
    // The fallback of 0 differs from the expected 1, so a missing key cannot pass for a stored
    // first cake.
    EXPECT_EQ(game.settings().getIntegerForKey("lipstick_number", 0), 1);
    // The value could have been there already; the list of written keys shows that the scene
    // stored it itself.
    const std::vector<std::string> keys = game.keysWritten();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "lipstick_number"), keys.end());
    // The basket is not in the table because it is looked for only after a first frame has run.
    game.frames(1);
    ASSERT_NE(node("basket"), nullptr);
    EXPECT_EQ(node("basket")->getPosition(), (Vec2{480, 540}));
}

TEST_F(LayeringTest, TheStoredCakeIsOneAgainOnEveryVisit) {
    // Leaves a different cake behind and starts the scene a second time. `scene` still points to
    // the one from SetUp, so it is not used after this.
    game.settings().setIntegerForKey("lipstick_number", 7);
    game.run(GamePlaySceneBabyT2::createScene());
    EXPECT_EQ(game.settings().getIntegerForKey("lipstick_number", 0), 1);
}

TEST_F(LayeringTest, ThePlatePulsesWithTheFirstPromptAQuarterSecondIn) {
    EXPECT_EQ(framesUntil([&] { return game.played("sounds/scene3/speaking/start.mp3"); }, 1),
              GameHarness::framesOf(0.25));
    // A running action stands for the pulse that marks a tool as due; the tap must stop it at
    // once.
    EXPECT_GT(node("plateButton")->getNumberOfRunningActions(), 0u);
    game.tap(kPlateButton);
    EXPECT_EQ(node("plateButton")->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(game.played("sounds/scene3/speaking/cake-layer-2.mp3"));
    game.advance(1);
    // The plate starts at scale 0, so full size after a second shows that the tap made it appear.
    EXPECT_EQ(node("plate")->getScale(), 1);
}

TEST_F(LayeringTest, TheWholeCakeEndsInFiveCoinsAndLevelThree) {
    // Cake 11 needs three page turns, so this run also tests paging and a number of two digits.
    playToTheTube(11);
    EXPECT_TRUE(image("cake").ends_with("shave2/cake/11.png")) << image("cake");
    EXPECT_EQ(game.settings().getIntegerForKey("lipstick_number", 0), 11);

    dragToTheCake(kTube);
    // The dragged tube is a new node with its own name and starting place, not the tray tube
    // following the finger.
    ASSERT_NE(node("heldTube"), nullptr);
    EXPECT_EQ(node("pipingTube"), nullptr) << "the tray tube is gone";
    EXPECT_EQ(node("heldTube")->getPosition(), (Vec2{232, 538}));
    EXPECT_NE(node("creamPaste"), nullptr);
    // Looks in at 4.5 s, with the tube at the far end, and at 8.5 s, with the empty tube back in
    // the tray. The half second after that completes the 9 s of kPiping.
    game.advance(4.5);
    EXPECT_GT(node("heldTube")->getPositionX(), 660) << "at the far end of the cake";
    EXPECT_EQ(node("cakeCream")->getOpacity(), 255);
    game.advance(4);
    EXPECT_EQ(node("heldTube"), nullptr);
    EXPECT_EQ(node("emptyTube")->getPosition(), kTube);
    game.advance(0.5);
    EXPECT_GT(node("strawberry")->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(node("hand")->isVisible()) << "the strawberry hint";

    // Makes the strawberry's own sound the first entry of the list checked at the end.
    game.clearRecords();
    dragToTheCake(kStrawberry);
    EXPECT_EQ(node("strawberry")->getLocalZOrder(), 50);
    EXPECT_TRUE(node("basket")->isVisible());
    // Three waits in a row, each starting where the last one ended: coins at 1 s, completion at 2
    // s and the level popup at 3 s after the drop.
    EXPECT_EQ(framesUntil([&] { return activitytest::totalCoins(game) == 25; }, 2),
              GameHarness::framesOf(1));
    // The strawberry goes to its slot, a little off the (70.5, 64) where it lay at the start.
    EXPECT_EQ(node("strawberry")->getPosition(), (Vec2{72, 59.5f}));
    EXPECT_EQ(framesUntil([&] { return game.played("sounds/completion.mp3"); }, 2),
              GameHarness::framesOf(1));
    EXPECT_EQ(framesUntil([&] { return game.played("coins/sounds/3.mp3"); }, 2),
              GameHarness::framesOf(1))
        << "the level popup";
    game.advance(1);
    EXPECT_EQ(activitytest::coinWrites(game, 25), 1);
    EXPECT_EQ(node("topping")->getOpacity(), 255);
    EXPECT_NE(node("nextButton")->getPosition(), kNextButton) << "the next button shakes";
    // Only the first three sounds are compared for order; the level popup has already been timed
    // above.
    const std::vector<std::string> effects = game.effectsPlayed();
    EXPECT_EQ(std::vector<std::string>(effects.begin(), effects.begin() + 3),
              (std::vector<std::string>{"sounds/scene3/speaking/strawbery.mp3",
                                        "coins/sounds/coins.mp3", "sounds/completion.mp3"}));
}

TEST_F(LayeringTest, ThePipingSoundsAndTheTopCreamFollowTheDrag) {
    playToTheTube();
    game.clearRecords();
    dragToTheCake(kTube);
    // The cream sound must not be here yet; the drag itself gives only the prompt.
    EXPECT_EQ(game.effectsPlayed(), (std::vector<std::string>{"sounds/scene3/speaking/layer.mp3"}));
    // Both waits look for the same file, so it is counted rather than just found: once at 0.5 s,
    // and again 4 s later, at 4.5 s after the drag.
    EXPECT_EQ(framesUntil([&] { return timesPlayed(game, "sounds/creamSound.mp3") == 1; }, 1),
              GameHarness::framesOf(0.5));
    EXPECT_EQ(framesUntil([&] { return timesPlayed(game, "sounds/creamSound.mp3") == 2; }, 5),
              GameHarness::framesOf(4));
    // At 4.5 s the top layer is still partly see-through, while the whole-cake test finds the
    // cake's own cream fully opaque at that time.
    EXPECT_LT(node("topCream")->getOpacity(), 255) << "fades for 10 s";
}

TEST_F(LayeringTest, ACakeChosenBeforeThePlateWaitsOnTheHiddenPlateAndTheCreamIsDue) {
    // The plate has not been tapped, so this takes the steps out of their usual order.
    chooseCake(5);
    EXPECT_TRUE(image("cake").ends_with("shave2/cake/5.png"));
    EXPECT_EQ(node("plate")->getScale(), 0) << "still hidden with the plate";
    // The pulse shows that choosing the cake is what makes the cream due, whether or not the plate
    // is out.
    EXPECT_GT(node("creamButton")->getNumberOfRunningActions(), 0u);
    game.tap(kCreamButton);
    EXPECT_TRUE(game.played("sounds/scene3/speaking/yummy-cream.mp3"));

    // The plate keeps its turn although later steps were done first, and brings the chosen cake
    // into view.
    game.tap(kPlateButton);
    game.advance(1);
    EXPECT_EQ(node("plate")->getScale(), 1);
}

TEST_F(LayeringTest, ASecondChoiceSwapsTheCakeButDoesNotOfferTheCreamAgain) {
    // The cream has been used by the time this returns, so the second choice comes when the tube
    // is due.
    playToTheTube(2);
    chooseCake(9);
    EXPECT_TRUE(image("cake").ends_with("shave2/cake/9.png"));
    EXPECT_EQ(game.settings().getIntegerForKey("lipstick_number", 0), 9);
    EXPECT_EQ(node("creamButton")->getNumberOfRunningActions(), 0u);
    game.tap(kCreamButton);
    game.advance(1);
    // The single play is the one from playToTheTube; the tap just made must not add another.
    EXPECT_EQ(timesPlayed(game, "sounds/scene3/speaking/yummy-cream.mp3"), 1);
}

// A tool, where it is picked up, and the state expected after it was let go too early. The place
// it returns to is separate from `slot` because the strawberry settles elsewhere than where it
// began.
struct EarlyRelease {
    const char* name;
    const char* tool;
    Vec2 slot;
    Vec2 returnedTo;
    int returnedZ;
    Vec2 handStart;
    bool strawberry;
};

class LayeringEarlyReleaseTest : public LayeringTest,
                                 public ::testing::WithParamInterface<EarlyRelease> {};

// Let go before its place, the tool goes back, pulses and a new hand shows the way in 1 s;
// the tool can be dragged again.
TEST_P(LayeringEarlyReleaseTest, ReturnsTheToolWhichStaysUsable) {
    const EarlyRelease& release = GetParam();
    release.strawberry ? playToTheStrawberry() : playToTheTube();
    // The drag ends at (150, 150), which is short of the tube's x 320 and below the topping, so
    // neither tool is accepted there.
    game.drag(release.slot, kLetGo);

    const engine::Node* tool = node(release.tool);
    EXPECT_EQ(tool->getPosition(), release.returnedTo);
    EXPECT_EQ(tool->getLocalZOrder(), release.returnedZ);
    EXPECT_GT(tool->getNumberOfRunningActions(), 0u);
    engine::Node* hand = node("hand");
    EXPECT_EQ(hand->getPosition(), release.handStart) << "a new hand";
    EXPECT_EQ(hand->getLocalZOrder(), 10);
    // A lookup by name gives one node at most, so the children are counted to make sure the
    // earlier hand was removed and not just covered by the new one.
    int hands = 0;
    for (const auto& child : scene->getChildren()) {
        hands += child->getName() == "hand" ? 1 : 0;
    }
    EXPECT_EQ(hands, 1) << "the old hand is gone";
    EXPECT_TRUE(hand->isVisible());
    // The hand's trip of 1 s takes 30 frames: after 29 it is still on its way, and with one more
    // it has arrived and is hidden.
    game.frames(29);
    EXPECT_TRUE(hand->isVisible());
    game.frames(1);
    EXPECT_EQ(hand->getPosition(), kHintEnd);
    EXPECT_FALSE(hand->isVisible());

    game.clearRecords();
    // Starts from where the tool came to rest, so the second try also proves that it can be
    // gripped there.
    game.drag(release.returnedTo, kHintEnd);
    // Exactly one sound means the step started, and started only once.
    EXPECT_EQ(game.effectsPlayed().size(), 1u);
    EXPECT_EQ(game.effectsPlayed().front(), release.strawberry
                                                ? "sounds/scene3/speaking/strawbery.mp3"
                                                : "sounds/scene3/speaking/layer.mp3");
}

// The tube comes back to its old place with z 1 instead of 0. The strawberry comes back to its
// slot with z 51 instead of 2.
INSTANTIATE_TEST_SUITE_P(
    Tools, LayeringEarlyReleaseTest,
    ::testing::Values(
        EarlyRelease{"Tube", "pipingTube", kTube, kTube, 1, {153, 197.5f}, false},
        EarlyRelease{"Strawberry", "strawberry", kStrawberry, {72, 59.5f}, 51, {153, 97.5f}, true}),
    activitytest::RowName());

// Where a drop is aimed: at a box's centre, or with the strawberry's box `gap` points past
// one of its edges (a negative gap overlaps).
enum class Zone { CakeTop, HintZone, Table };
// For Centre the gap is ignored. The other sides put the strawberry just outside, or with a
// negative gap just inside, that edge of the box.
enum class Side { Centre, Right, Above, Below, Left };

// One aimed drop and whether it should be taken. The real point is worked out at run time from the
// node sizes, so the rows do not depend on the size of the artwork.
struct Drop {
    const char* name;
    Zone zone;
    Side side;
    float gap;
    bool accepted;
};

class LayeringDropTest : public LayeringTest, public ::testing::WithParamInterface<Drop> {
  protected:
    // The topping's box in scene points: where the strawberries show on the cake top.
    engine::Rect cakeTop() const {
        // The topping hangs below the cake and the plate, so its box is taken in its own space,
        // carried to world space and from there into the scene's. The transform on the right is
        // applied first.
        const engine::Node* topping = node("topping");
        const engine::AffineTransform toScene =
            scene->getWorldToNodeTransform() * topping->getNodeToWorldTransform();
        return toScene.apply(engine::Rect({0, 0}, topping->getContentSize()));
    }
    engine::Rect zone(Zone zone) const {
        switch (zone) {
            case Zone::CakeTop:
                return cakeTop();
            case Zone::HintZone:
                // This box is in the space of the topping's parent, the cake, yet its numbers are
                // used as scene points. That makes it a different place from cakeTop().
                return node("topping")->getBoundingBox();
            case Zone::Table:
                break;
        }
        // A fixed box off the cake, used only for its centre at (860, 100).
        return {820, 60, 80, 80};
    }
    Vec2 aimed(const Drop& drop) const {
        const engine::Rect box = zone(drop.zone);
        const engine::Size berry = node("strawberry")->getContentSize();
        // Turns a gap between edges into a position for the strawberry's centre. If it were 60
        // points wide, a gap of 1 would put the centre 31 points past the edge and a gap of -1
        // would put it 29 past, overlapping by one point.
        const float across = berry.width / 2 + drop.gap;
        const float up = berry.height / 2 + drop.gap;
        switch (drop.side) {
            case Side::Centre:
                break;
            case Side::Right:
                return {box.getMaxX() + across, box.getMidY()};
            case Side::Left:
                return {box.getMinX() - across, box.getMidY()};
            case Side::Above:
                return {box.getMidX(), box.getMaxY() + up};
            case Side::Below:
                return {box.getMidX(), box.getMinY() - up};
        }
        return {box.getMidX(), box.getMidY()};
    }
};

// Taken where the strawberries show on the cake top, and in the topping's box read in the
// cake's own space (where the hint ends); refused beside them and off the cake.
TEST_P(LayeringDropTest, TheStrawberryIsTakenOnTheCakeTopAndWhereTheHintEnds) {
    const Drop& drop = GetParam();
    playToTheStrawberry();
    // Worked out before the touch, while the strawberry and the topping are both in place to be
    // measured.
    const Vec2 point = aimed(drop);
    game.clearRecords();
    game.touchDown(kStrawberry);
    game.touchMove(point);
    // Checked before the finger lifts, because the strawberry is taken during the move and not on
    // release.
    EXPECT_EQ(game.played("sounds/scene3/speaking/strawbery.mp3"), drop.accepted)
        << point.x << ", " << point.y;
    game.touchUp(point);
}

// The pairs with gaps of -1 and 1 pin an edge to within two points. The cake top is probed on the
// right and above, the hint zone below and on the left.
INSTANTIATE_TEST_SUITE_P(
    Points, LayeringDropTest,
    ::testing::Values(Drop{"CakeTopMiddle", Zone::CakeTop, Side::Centre, 0, true},
                      Drop{"TouchingTheCakeTopOnTheRight", Zone::CakeTop, Side::Right, -1, true},
                      Drop{"ClearOfTheCakeTopOnTheRight", Zone::CakeTop, Side::Right, 1, false},
                      Drop{"TouchingTheCakeTopAbove", Zone::CakeTop, Side::Above, -1, true},
                      Drop{"ClearAboveTheCakeTop", Zone::CakeTop, Side::Above, 1, false},
                      Drop{"HintZoneMiddle", Zone::HintZone, Side::Centre, 0, true},
                      Drop{"TouchingTheHintZoneBelow", Zone::HintZone, Side::Below, -1, true},
                      Drop{"ClearBelowTheHintZone", Zone::HintZone, Side::Below, 1, false},
                      Drop{"ClearLeftOfTheHintZone", Zone::HintZone, Side::Left, 1, false},
                      Drop{"OnTheTableOffTheCake", Zone::Table, Side::Centre, 0, false}),
    activitytest::RowName());

// A tool and the stage at which it is due and pulsing.
struct Grip {
    const char* name;
    int stage;  // 0 plate, 1 cream, 2 tube, 3 strawberry
    Vec2 tool;
    const char* node;
};

class LayeringGripTest : public LayeringTest, public ::testing::WithParamInterface<Grip> {};

// Taken while its pulse has it enlarged, a tool is back to its own size at once.
TEST_P(LayeringGripTest, TheToolTakenMidPulseGoesBackToItsSize) {
    const Grip& grip = GetParam();
    // Plays just far enough for the tool to be due. Stage 0 needs nothing, since the plate comes
    // first.
    if (grip.stage == 3) {
        playToTheStrawberry();
    } else if (grip.stage == 2) {
        playToTheTube();
    } else if (grip.stage == 1) {
        advanceTo(game, 0.5);
        game.tap(kPlateButton);
        // Choosing a cake is what starts the cream's pulse, so this stage ends without touching
        // the cream.
        chooseCake(3);
    }
    const engine::Node* tool = node(grip.node);
    // Waits for a moment when the tool is clearly enlarged; otherwise a touch at normal size would
    // pass without testing anything. If the pulse does not come within 1 s, the -1 fails the
    // assertion.
    ASSERT_GE(secondsUntil(
                  game, [&] { return tool->getScale() > 1.02f; }, 1),
              0);
    game.touchDown(grip.tool);
    EXPECT_EQ(tool->getScale(), 1);
    // One more frame shows that the pulse has really ended, as an action still running would
    // change the size again.
    game.frames(1);
    EXPECT_EQ(tool->getScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Tools, LayeringGripTest,
                         ::testing::Values(Grip{"Plate", 0, kPlateButton, "plateButton"},
                                           Grip{"Cream", 1, kCreamButton, "creamButton"},
                                           Grip{"Tube", 2, kTube, "pipingTube"},
                                           Grip{"Strawberry", 3, kStrawberry, "strawberry"}),
                         activitytest::RowName());

// Tries the tools at a time when only the plate is due, and expects neither sound nor movement.
TEST_F(LayeringTest, TheToolsWaitForTheirTurn) {
    advanceTo(game, 0.5);
    game.drag(kTube, kHintEnd);
    game.drag(kStrawberry, kHintEnd);
    game.tap(kCreamButton);
    game.advance(1);
    EXPECT_FALSE(game.played("sounds/scene3/speaking/layer.mp3"));
    EXPECT_FALSE(game.played("sounds/scene3/speaking/strawbery.mp3"));
    EXPECT_FALSE(game.played("sounds/scene3/speaking/yummy-cream.mp3"));
    // Both must be at their starting places. For the strawberry that is kStrawberry and not the
    // slot it returns to after a real drag.
    EXPECT_EQ(node("pipingTube")->getPosition(), kTube);
    EXPECT_EQ(node("strawberry")->getPosition(), kStrawberry);
}

TEST_F(LayeringTest, LeavingBeforeTheCoinsGivesNone) {
    playToTheStrawberry();
    dragToTheCake(kStrawberry);
    // Half of the 1 s between the drop and the coins, so the payment is still pending when the
    // scene is left.
    game.advance(0.5);
    game.tap(kNextButton);
    // Covers both the change of scene and the time at which the coins would have been paid.
    game.advance(2);
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneT3");
    EXPECT_EQ(activitytest::coinWrites(game, 25), 0);
    // The balance is checked as well as the writes, so that no other route to 25 goes unnoticed.
    EXPECT_NE(activitytest::totalCoins(game), 25);
}

}  // namespace
