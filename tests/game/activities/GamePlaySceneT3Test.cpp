/*
 * Plays the tier-building activity as a child would, stepping frames through a harness and reading
 * back nodes, settings, coins and sounds. The base fixture stores a lower cake, runs the scene and
 * offers two kinds of helper: some step until a condition holds, others replay the tools in the
 * order base, layer, cream, tube, ring, chocolate. The replay waits after a tool until the next is
 * due, and the timing tests measure those same waits frame by frame. Derived fixtures change when
 * the scene starts or which rows of data it runs with, and other tests break the usual order on
 * purpose.
 */
#include "game/activities/GamePlaySceneT3.h"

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
using activitytest::timesPlayed;
using engine::Vec2;

// The tray as a child sees it, once it is there.
constexpr Vec2 kBaseTool{73.5f, 539.5f};
constexpr Vec2 kLayerPicker{72, 419.5f};
constexpr Vec2 kCreamTool{72, 296.5f};
constexpr Vec2 kTubeTool{72, 175};
constexpr Vec2 kRingTool{72, 59.5f};
// The chocolate and then the last slot rise into the ring's place.
constexpr Vec2 kTrayBottom{70.5f, 60};
// A tap here leads on to GamePlaySceneToTailor. The button starts pulsing once the reward sequence
// has run through.
constexpr Vec2 kNextButton{215, 440};
// Inside the lower cake's box, and a place on the way there that is still clear of it.
constexpr Vec2 kOnTheCake{300, 250};
// Letting the tube go here must count as a miss, while a move to kOnTheCake counts as a drop.
constexpr Vec2 kShortOfTheCake{150, 300};

// Settings keys shared with the scene. The first holds the number of the lower cake, which start()
// writes before the scene reads it; the second holds the layer number, which the scene itself
// writes: 1 on entry, then whichever layer is picked.
constexpr const char* kStoredCake = "lipstick_number";
constexpr const char* kStoredLayer = "dress_number";

// The frames a wait of so many seconds takes.
int framesOf(double seconds) {
    return gametest::GameHarness::framesOf(seconds);
}

class T3Test : public gametest::SceneTest {
  protected:
    // Cake 7 differs from the fallback cake 1, so the lower cake's image proves that the stored
    // number was read.
    void SetUp() override { start(7); }

    // The number has to be stored before createScene(), because the scene picks its lower cake
    // from it. Clearing the records in between drops this write from them, so what they hold
    // afterwards comes from the scene. The assertion ends this helper, not the test that called
    // it.
    void start(int storedCake) {
        game.settings().setIntegerForKey(kStoredCake, storedCake);
        game.clearRecords();
        game.run(GamePlaySceneT3::createScene());
        ASSERT_NE(game.layer<GamePlaySceneT3>(), nullptr);
    }

    // Gives null for a name that is not in the scene, which the tests use to show that the tray or
    // the piping tube is not there yet.
    engine::Node* node(const std::string& name) const { return game.find(name); }
    engine::Sprite* sprite(const std::string& name) const {
        return dynamic_cast<engine::Sprite*>(node(name));
    }
    // An empty string stands for a node that is absent, is no sprite or has no texture, so a check
    // on the path's ending fails with a message instead of crashing.
    std::string image(const std::string& name) const {
        const engine::Sprite* found = sprite(name);
        return found && found->getTexture() ? found->getTexture()->getPath() : "";
    }
    // Counts any running action, so a tool that is still sliding to its place counts as pulsing
    // too; a test that must tell the two apart also checks the position. The node has to exist.
    bool pulsing(const std::string& name) const {
        return node(name)->getNumberOfRunningActions() > 0;
    }

    // Frames stepped until `done` holds (0 when it holds already), or -1 after `limit`.
    int framesUntil(const std::function<bool()>& done, int limit = framesOf(20)) {
        // The condition is tested before a frame is stepped, so a count is relative to the frame
        // on which the call began. Calls made one after another therefore measure the gaps between
        // events, not the time since the scene started.
        for (int frame = 0; frame <= limit; ++frame) {
            if (done()) {
                return frame;
            }
            game.frames(1);
        }
        return -1;
    }

    // The picker button answers once the loading screen has gone.
    void waitForTheButtons() { advanceTo(game, activitytest::kLoadingScreen + 0.1); }

    // Opens the picker, lets the panel slide in, pages to the item and taps it.
    void chooseLayer(int item) {
        game.tap(kLayerPicker);
        game.advance(0.5);
        // A page holds three thumbnails, and integer division gives the pages to turn: item 3
        // needs (3 - 1) / 3 = 0, item 5 needs 4 / 3 = 1 and item 11 needs 10 / 3 = 3.
        for (int page = 0; page < (item - 1) / 3; ++page) {
            ASSERT_TRUE(game.tapNode("nextPageButton"));
        }
        ASSERT_TRUE(game.tapNode("thumbnail" + std::to_string(item)));
    }

    // Drags the tube from its tray place to `to`, one frame a step, and lets go there.
    void dragTube(Vec2 to) { game.drag(kTubeTool, to, 8); }

    // From a fresh scene: base, layer `item`, cream, tube and piping, ring and chocolate,
    // each tapped as soon as it is due; the last slot is then pulsing in the tray.
    void playUpToTheTop(int item) {
        // The waits below match the delays that the timing tests pin down: 1 s after the base, 1 s
        // after the cream, 9 s after the drop, 2 s after the ring and 2 s after the chocolate. If
        // the scene's delays grow, these must grow with them.
        waitForTheButtons();
        game.tap(kBaseTool);
        game.advance(1);
        chooseLayer(item);
        game.tap(kCreamTool);
        game.advance(1);
        dragTube(kOnTheCake);
        game.advance(9);
        game.tap(kRingTool);
        game.advance(2);
        game.tap(kTrayBottom);
        game.advance(2);
    }
};

TEST_F(T3Test, StartsWithItsNodeTableTheStoredCakeAndLayerOne) {
    game.frames(1);
    // A row gives name, image, position and z-order, then scale and visibility where they matter.
    // A null image marks a node whose picture is not checked.
    activitytest::expectNodes(
        game, {
                  {"completionSparkle", nullptr, {480, 320}, 50},
                  {"touchHearts", nullptr, {0, 0}, 1000},
                  {"backButton", nullptr, {200, 540}, 0},
                  {"nextButton", nullptr, kNextButton, 0},
                  {"layerPickerButton", nullptr, kLayerPicker, 0},
                  {"background", "shave3/bg.png", {480, 320}, 0},
                  {"cakeCreamOverlay", "shave2/cake/cream.png", {266, 203}, 2},
                  {"topCreamOverlay", "shave2/cream.png", {266, 314}, 2},
                  {"toppingOverlay", "shave2/chari.png", {268, 325}, 2},
                  {"hand", "hand.png", {153, 197.5f}, 10, 1, false},
                  {"baseLayer", "shave3/bace.png", {456, 328}, 2},
                  {"chosenLayer", "shave3/cake/1.png", {454.5f, 380.5f}, 2, 1, false},
                  {"creamLayer", "shave3/cream.png", {456, 403}, 2},
                  {"decorationLayer", "shave3/yellow.png", {456, 445}, 2},
                  {"ring", "shave3/ring.png", {462, 395.5f}, 2},
                  {"innerRing", "shave3/ringInner.png", {462, 395}, 2},
                  {"chocolate", "shave3/chocolate.png", {454, 88}, 2},
                  {"lastSlot", "shave2/back.png", {70, -140}, 2},
                  {"topDecoration", "shave3/top.png", {450, 520}, 2},
              });
    EXPECT_EQ(node("nextButton")->getParent()->getLocalZOrder(), 2) << "the menu";
    EXPECT_EQ(node("layerPickerButton")->getTag(), 1);
    // These parts stand in their final places from the start and are hidden by opacity alone, so
    // laying one is a change from 0 to 255. The chosen layer differs: it is hidden by its visible
    // flag.
    for (const char* unseen : {"baseLayer", "creamLayer", "decorationLayer", "ring", "innerRing",
                               "chocolate", "topDecoration"}) {
        EXPECT_EQ(node(unseen)->getOpacity(), 0) << unseen;
    }
    engine::Node* plate = node("lowerPlate");
    EXPECT_EQ(plate->getPosition(), (Vec2{453, 121}));
    EXPECT_EQ(plate->getScaleX(), 0.768f);
    EXPECT_EQ(plate->getScaleY(), 0.767f);
    engine::Node* cake = node("lowerCake");
    EXPECT_TRUE(image("lowerCake").ends_with("shave2/cake/7.png")) << image("lowerCake");
    EXPECT_EQ(cake->getPosition(), (Vec2{453, 202}));
    EXPECT_EQ(cake->getLocalZOrder(), 1);
    EXPECT_EQ(cake->getScaleX(), 0.7568f);
    EXPECT_EQ(cake->getScaleY(), 0.7562f);
    EXPECT_EQ(node("toppingOverlay")->getParent(), cake);
    engine::Node* slotTop = node("slotTop");
    EXPECT_EQ(slotTop->getParent(), node("lastSlot"));
    EXPECT_EQ(slotTop->getScaleX(), 0.3f);
    EXPECT_EQ(slotTop->getScaleY(), 0.35f);
    // The slot's picture is centred on its parent and raised by 5, so the expected place is worked
    // out from the parent's size.
    const engine::Size slot = node("lastSlot")->getContentSize();
    EXPECT_EQ(slotTop->getPosition(), (Vec2{slot.width * 0.5f, slot.height * 0.5f + 5}));

    EXPECT_EQ(game.settings().getIntegerForKey(kStoredLayer), 1);
    EXPECT_EQ(node("trayButton0"), nullptr) << "the tray comes later";
}

// Starts the scene itself, after setting the store up.
class T3FreshTest : public T3Test {
  protected:
    // Left empty on purpose: the inherited SetUp would run the scene with cake 7 before the test
    // could prepare the settings.
    void SetUp() override {}
};

TEST_F(T3FreshTest, EveryVisitStartsWithLayerOneStoredWhateverTheLastVisitChose) {
    game.settings().setIntegerForKey(kStoredLayer, 9);
    start(7);
    const auto& writes = game.settingsWritten();
    // The 9 was written before start() cleared the records, so the first write found for this key
    // is the scene's own. Checking the write, and not just the final value, shows that the scene
    // resets the layer itself.
    const auto layerWrite = std::find_if(
        writes.begin(), writes.end(), [](const auto& write) { return write.key == kStoredLayer; });
    ASSERT_NE(layerWrite, writes.end());
    EXPECT_EQ(layerWrite->value, engine::SettingValue(1));
}

struct StoredCake {
    const char* name;
    int stored;  // 0: never written
    const char* shown;
    bool logged;
};

// Builds on T3FreshTest because a row has to decide what is stored, or that nothing is, before the
// scene is created.
class T3LowerCakeTest : public T3FreshTest, public ::testing::WithParamInterface<StoredCake> {};

// The cake of the layering scene, or cake 1 when none was chosen yet (quietly) or the
// stored number is no cake at all (logged).
TEST_P(T3LowerCakeTest, ShowsTheStoredCake) {
    const StoredCake& stored = GetParam();
    // Going through start() would write the key, and a written 0 is not the same case as a key
    // that does not exist, so this row runs the scene directly.
    if (stored.stored == 0) {
        game.run(GamePlaySceneT3::createScene());  // a fresh store has no cake yet
    } else {
        start(stored.stored);
    }
    EXPECT_TRUE(image("lowerCake").ends_with(stored.shown)) << image("lowerCake");
    EXPECT_EQ(game.loggedEvents("cake.choiceOutOfRange"), stored.logged ? 1 : 0);
}

// Covers both ends of the range 1 to 12 and a number beyond either end. 13 and -3 fall back to
// cake 1 with one warning, while an unwritten key gives the same cake without one.
INSTANTIATE_TEST_SUITE_P(Stored, T3LowerCakeTest,
                         ::testing::Values(StoredCake{"One", 1, "shave2/cake/1.png", false},
                                           StoredCake{"Twelve", 12, "shave2/cake/12.png", false},
                                           StoredCake{"NeverStored", 0, "shave2/cake/1.png", false},
                                           StoredCake{"Thirteen", 13, "shave2/cake/1.png", true},
                                           StoredCake{"Negative", -3, "shave2/cake/1.png", true}),
                         activitytest::RowName());

TEST_F(T3Test, TheStartPromptAndTheTrayComeOnTheirFrames) {
    EXPECT_EQ(framesUntil([&] { return game.played("sounds/scene4/speaking/start.mp3"); }),
              framesOf(0.25));
    // Counting goes on from the prompt's frame, so the tray, due 0.5 s after the start, is
    // expected after the difference of the two waits. Subtracting whole frame counts keeps
    // rounding out of the result.
    EXPECT_EQ(framesUntil([&] { return node("trayButton0") != nullptr; }),
              framesOf(0.5) - framesOf(0.25));
    for (int index = 0; index < 6; ++index) {
        const std::string name = "trayButton" + std::to_string(index);
        EXPECT_EQ(node(name)->getPosition(), btnPositions_sT[index]) << name;
        EXPECT_TRUE(image(name).ends_with("shave3/buttons/" + std::to_string(index) + ".png"));
        EXPECT_EQ(node(name)->getLocalZOrder(), 1);
    }
    EXPECT_EQ(node("traySlot")->getPosition(), kTubeTool);
    EXPECT_TRUE(pulsing("trayButton0"));
    EXPECT_FALSE(pulsing("trayButton2"));
}

TEST_F(T3Test, TheChildBuildsTheTierAndTheTopPaysFiveCoinsOnceOneSecondLater) {
    // Layer 5 lies on the picker's second page, so this run also turns a page.
    playUpToTheTop(5);
    EXPECT_EQ(node("lastSlot")->getPosition(), kTrayBottom);
    EXPECT_TRUE(pulsing("lastSlot"));
    game.tap(kTrayBottom);

    // The three waits run one after another: coins 1 s after the tap, the completion sound 1 s
    // after the coins and the pulsing button 1 s after that. An event that came early would
    // shorten its own count and lengthen the next.
    EXPECT_EQ(framesUntil([&] { return activitytest::totalCoins(game) == 25; }), framesOf(1));
    EXPECT_EQ(framesUntil([&] { return game.played("sounds/completion.mp3"); }), framesOf(1));
    EXPECT_EQ(framesUntil([&] { return pulsing("nextButton"); }), framesOf(1));
    game.advance(5);

    // The full list in order also rules out extra or repeated sounds. The clip
    // scene4/speaking/cake-layer.mp3 rightly appears twice, once near the start and once for the
    // last slot.
    EXPECT_EQ(game.effectsPlayed(),
              (std::vector<std::string>{
                  "sounds/scene4/speaking/start.mp3", "sounds/scene4/speaking/cake-layer.mp3",
                  "sounds/scene3/speaking/cake-layer.mp3", "sounds/scene3/selection-2.mp3",
                  "sounds/scene4/speaking/cream-layer.mp3",
                  "sounds/scene4/speaking/white-decoration.mp3", "sounds/creamSound.mp3",
                  "sounds/creamSound.mp3", "sounds/scene4/speaking/white-layer.mp3",
                  "sounds/scene3/speaking/layer.mp3", "sounds/scene4/speaking/cake-layer.mp3",
                  "coins/sounds/coins.mp3", "sounds/completion.mp3", "coins/sounds/4.mp3"}));
    // A total of 25 could also be reached by writing it twice; counting the writes shows that the
    // reward was paid a single time.
    EXPECT_EQ(activitytest::coinWrites(game, 25), 1);
    EXPECT_EQ(game.settings().getIntegerForKey(kStoredLayer), 5);
    EXPECT_TRUE(image("chosenLayer").ends_with("shave3/cake/5.png"));
    EXPECT_TRUE(node("chosenLayer")->isVisible());
    for (const char* shown : {"baseLayer", "creamLayer", "decorationLayer", "ring", "innerRing",
                              "chocolate", "topDecoration"}) {
        EXPECT_EQ(node(shown)->getOpacity(), 255) << shown;
    }
    EXPECT_FALSE(node("trayButton1")->isVisible()) << "the picker button stands alone";
    // The used ring and chocolate buttons end below the screen, at the same negative height from
    // which the last slot began to rise.
    EXPECT_EQ(node("trayButton4")->getPosition(), (Vec2{70.5f, -140}));
    EXPECT_EQ(node("trayButton5")->getPosition(), (Vec2{70.5f, -140}));
    EXPECT_FALSE(node("pipingTube")->isVisible());
}

struct Timing {
    const char* name;
    int toolsDone;  // as in playUpToTheTop: 0 base, 1 cream, 2 ring, 3 chocolate
    Vec2 tap;
    const char* next;  // the node that pulses in its tray place once the next step is due
    Vec2 place;
    int frames;  // after the tap
};

// Replays the steps before a tool, taps it, then counts the frames until the next one pulses in
// its tray place.
class T3TimingTest : public T3Test, public ::testing::WithParamInterface<Timing> {};

// Each tool's sequence makes the next one due on its exact frame.
TEST_P(T3TimingTest, TheNextToolIsDueOnItsFrame) {
    const Timing& timing = GetParam();
    waitForTheButtons();
    // Each entry plays a tool together with the step that depends on it: the base with the layer,
    // the cream with the tube, then the ring alone. So toolsDone 1 leaves the cream due, 2 the
    // ring and 3 the chocolate.
    const std::vector<std::function<void()>> tools = {
        [&] {
            game.tap(kBaseTool);
            game.advance(1);
            chooseLayer(2);
        },
        [&] {
            game.tap(kCreamTool);
            game.advance(1);
            dragTube(kOnTheCake);
            game.advance(9);
        },
        [&] {
            game.tap(kRingTool);
            game.advance(2);
        },
    };
    for (int done = 0; done < timing.toolsDone; ++done) {
        tools[done]();
    }
    game.tap(timing.tap);
    // The position is needed as well as the pulse: the chocolate and the last slot rise into
    // place, and that movement is a running action too. Without it the count would stop before the
    // tool had arrived.
    const int due = framesUntil(
        [&] { return pulsing(timing.next) && node(timing.next)->getPosition() == timing.place; });
    EXPECT_EQ(due, timing.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, T3TimingTest,
    ::testing::Values(
        Timing{"BaseThenPicker", 0, kBaseTool, "layerPickerButton", kLayerPicker, framesOf(1)},
        Timing{"CreamThenTube", 1, kCreamTool, "trayButton3", kTubeTool, framesOf(1)},
        Timing{"RingThenChocolate", 2, kRingTool, "trayButton5", kTrayBottom, framesOf(2)},
        Timing{"ChocolateThenLastSlot", 3, kTrayBottom, "lastSlot", kTrayBottom, framesOf(2)}),
    activitytest::RowName());

struct MidPulse {
    const char* name;
    int toolsDone;  // 0 base, 1 picker and layer, 2 cream, 3 tube, 4 ring, 5 chocolate
    Vec2 tap;
    const char* tool;
};

// Cuts the sequence finer than the timing test does, since the tube needs a row of its own.
class T3MidPulseTest : public T3Test, public ::testing::WithParamInterface<MidPulse> {
  protected:
    void playTools(int count) {
        // The first entry covers the base, the picker and the layer, and the others one tool each.
        // A count of 1 therefore leaves the cream due, 2 the tube, and 5 the last slot.
        const std::vector<std::function<void()>> tools = {
            [&] {
                game.tap(kBaseTool);
                game.advance(1);
                chooseLayer(2);
            },
            [&] {
                game.tap(kCreamTool);
                game.advance(1);
            },
            [&] {
                dragTube(kOnTheCake);
                game.advance(9);
            },
            [&] {
                game.tap(kRingTool);
                game.advance(2);
            },
            [&] {
                game.tap(kTrayBottom);
                game.advance(2);
            },
        };
        for (int done = 0; done < count; ++done) {
            tools[done]();
        }
    }
};

// Taken while its pulse has it enlarged, a tool is back to its own size at once and stays so.
TEST_P(T3MidPulseTest, TheToolTakenMidPulseGoesBackToItsSize) {
    const MidPulse& row = GetParam();
    waitForTheButtons();
    playTools(row.toolsDone);
    const engine::Node* tool = node(row.tool);
    // Waits for a moment when the pulse has visibly enlarged the tool; touching it at its normal
    // size would prove nothing. The limit of 1 s makes a pulse that does not start fail here.
    ASSERT_NE(framesUntil([&] { return tool->getScale() > 1.02f; }, framesOf(1)), -1);
    game.touchDown(row.tap);
    EXPECT_EQ(tool->getScale(), 1);
    // One more frame tells a stopped pulse from a mere reset of the scale: an action still running
    // would enlarge the tool again.
    game.frames(1);
    EXPECT_EQ(tool->getScale(), 1);
    game.touchUp(row.tap);
}

INSTANTIATE_TEST_SUITE_P(Tools, T3MidPulseTest,
                         ::testing::Values(MidPulse{"Base", 0, kBaseTool, "trayButton0"},
                                           MidPulse{"Cream", 1, kCreamTool, "trayButton2"},
                                           MidPulse{"TubeGripped", 2, kTubeTool, "trayButton3"},
                                           MidPulse{"Ring", 3, kRingTool, "trayButton4"},
                                           MidPulse{"Chocolate", 4, kTrayBottom, "trayButton5"},
                                           MidPulse{"LastSlot", 5, kTrayBottom, "lastSlot"}),
                         activitytest::RowName());

// Tapped on its part already in view while it still rises, the last slot is put in its place
// and the top is laid all the same.
TEST_F(T3Test, TheLastSlotTappedWhileRisingEndsInItsPlace) {
    waitForTheButtons();
    game.tap(kBaseTool);
    game.advance(1);
    chooseLayer(2);
    game.tap(kCreamTool);
    game.advance(1);
    dragTube(kOnTheCake);
    game.advance(9);
    game.tap(kRingTool);
    game.advance(2);
    game.tap(kTrayBottom);
    // The last slot is due 2 s after the chocolate, so at 1.6 s it is still on its way up. The two
    // assertions below confirm this, so that a change of speed cannot quietly turn this into a tap
    // on a slot at rest.
    game.advance(1.6);
    const engine::Node* slot = node("lastSlot");
    const engine::Rect rising = slot->getBoundingBox();
    ASSERT_LT(slot->getPositionY(), kTrayBottom.y - 50) << "still well below its place";
    ASSERT_GT(rising.getMaxY(), 10) << "its top is in view";
    // The base has already played the clip checked below, so the records must be emptied before
    // the tap for that check to mean anything.
    game.clearRecords();
    // Aims 5 below the slot's upper edge. That edge is above 10, so the tap lands above 5 and
    // stays on the screen although the slot's centre is far lower.
    game.tap({rising.getMidX(), rising.getMaxY() - 5});
    EXPECT_TRUE(game.played("sounds/scene4/speaking/cake-layer.mp3"));
    game.advance(2);
    EXPECT_EQ(slot->getPosition(), kTrayBottom);
    EXPECT_EQ(slot->getScale(), 1);
    EXPECT_EQ(node("topDecoration")->getOpacity(), 255);
}

TEST_F(T3Test, PickingALayerBeforeTheBaseOffersTheCreamAndLeavesTheBaseUnseen) {
    waitForTheButtons();
    chooseLayer(8);
    EXPECT_TRUE(node("chosenLayer")->isVisible());
    EXPECT_TRUE(image("chosenLayer").ends_with("shave3/cake/8.png"));
    EXPECT_EQ(game.settings().getIntegerForKey(kStoredLayer), 8);
    EXPECT_TRUE(pulsing("trayButton2"));
    // A second is as long as the base needs to appear when it is tapped, so an opacity of 0 after
    // it shows that picking a layer does not lay the base as well.
    game.advance(1);
    EXPECT_EQ(node("baseLayer")->getOpacity(), 0);

    game.tap(kCreamTool);
    EXPECT_TRUE(game.played("sounds/scene4/speaking/cream-layer.mp3"));
    game.advance(1.5);
    EXPECT_EQ(node("baseLayer")->getOpacity(), 0);
    // The base was passed over, not used up: tapped after the cream, it is still laid.
    game.tap(kBaseTool);
    game.advance(1);
    EXPECT_EQ(node("baseLayer")->getOpacity(), 255);
}

// The platform can close the loading screen at once; a layer chosen before the tray is
// there offers the cream as the tray comes.
TEST_F(T3Test, ALayerChosenBeforeTheTrayComesOffersTheCreamWithTheTray) {
    // Called directly to end the loading screen at once, so the picker can be used before the tray
    // arrives at 0.5 s. The usual wait for the buttons would come too late for this case.
    game.layer<GamePlaySceneT3>()->onCloseReturn(nullptr, nullptr);
    game.frames(1);
    game.tap(kLayerPicker);
    game.advance(0.4);  // the panel is still sliding; its first thumbnail is on the screen
    const engine::Node* thumbnail = node("thumbnail1");
    ASSERT_NE(thumbnail, nullptr);
    const engine::Rect box = thumbnail->getBoundingBox();
    // The box is in the coordinates of the sliding panel, so it is converted before the tap. A
    // point 5 inside the left edge is used because the rest of the thumbnail may still be beyond
    // the right side of the 960 wide screen.
    const Vec2 onScreen =
        thumbnail->getParent()->convertToWorldSpace({box.getMinX() + 5, box.getMidY()});
    ASSERT_LT(onScreen.x, 960);
    ASSERT_EQ(node("trayButton2"), nullptr);
    game.tap(onScreen);
    EXPECT_EQ(game.settings().getIntegerForKey(kStoredLayer), 1);
    // Layer 1 is also the number stored on entry, so it is this sound that shows the tap was taken
    // as a choice.
    EXPECT_TRUE(game.played("sounds/scene3/selection-2.mp3"));

    // One frame and 0.4 s have passed, so another 0.1 s goes beyond the tray's 0.5 s. The cream
    // must pulse as soon as its button exists.
    game.advance(0.1);
    ASSERT_NE(node("trayButton2"), nullptr);
    EXPECT_TRUE(pulsing("trayButton2"));
    game.tap(kCreamTool);
    EXPECT_TRUE(game.played("sounds/scene4/speaking/cream-layer.mp3"));
}

TEST_F(T3Test, ASecondChoiceSwapsTheLayerButDoesNotOfferTheCreamAgain) {
    waitForTheButtons();
    chooseLayer(2);
    game.tap(kCreamTool);
    game.advance(1.5);
    // Drops the sounds of the first round, so the list at the end holds just the second choice and
    // the cream tap after it.
    game.clearRecords();

    chooseLayer(11);
    EXPECT_TRUE(image("chosenLayer").ends_with("shave3/cake/11.png"));
    EXPECT_EQ(game.settings().getIntegerForKey(kStoredLayer), 11);
    EXPECT_FALSE(pulsing("trayButton2"));
    game.tap(kCreamTool);
    game.advance(1);
    // Two sounds, one for opening the picker and one for the choice: turning three pages to reach
    // layer 11 is silent, and so is tapping the cream that has already been used.
    EXPECT_EQ(game.effectsPlayed(),
              (std::vector<std::string>{"sounds/scene3/speaking/cake-layer.mp3",
                                        "sounds/scene3/selection-2.mp3"}));
}

TEST_F(T3Test, TheTubeLetGoShortOfTheCakeGoesBackAndCanBeDraggedAgain) {
    waitForTheButtons();
    chooseLayer(3);
    game.tap(kCreamTool);
    game.advance(1);
    ASSERT_TRUE(pulsing("trayButton3"));

    // A release away from the cake is undone completely: the tube returns to its tray place,
    // pulses again, and no piping tube is created.
    dragTube(kShortOfTheCake);
    EXPECT_EQ(node("trayButton3")->getPosition(), kTubeTool);
    EXPECT_TRUE(pulsing("trayButton3"));
    EXPECT_EQ(node("pipingTube"), nullptr);
    game.advance(3);
    EXPECT_FALSE(node("hand")->isVisible()) << "no second hint";

    game.touchDown(kTubeTool);
    EXPECT_FALSE(pulsing("trayButton3")) << "held";
    game.touchMove(kShortOfTheCake);
    EXPECT_EQ(node("trayButton3")->getPosition(), kShortOfTheCake);
    // The drop happens on the move that reaches the cake, not on the release, so the results are
    // checked while the finger is still down.
    game.touchMove(kOnTheCake);
    EXPECT_EQ(node("trayButton3")->getPosition(), kTubeTool) << "back in the tray at once";
    EXPECT_TRUE(game.played("sounds/scene4/speaking/white-decoration.mp3"));
    ASSERT_NE(node("pipingTube"), nullptr);
    EXPECT_EQ(node("pipingTube")->getPosition(), (Vec2{325.5f, 613}));
    EXPECT_TRUE(dynamic_cast<engine::ParticleSystem*>(node("decorationPaste"))->isActive());
    game.touchUp(kOnTheCake);

    // Nothing picks the tube up again; the ring is due 9 s after the drop.
    game.drag(kTubeTool, kOnTheCake, 4);
    EXPECT_EQ(timesPlayed(game, "sounds/scene4/speaking/white-decoration.mp3"), 1);
    // The drag just above took 4 steps of one frame each, and these already count towards the 9 s
    // since the drop, hence the subtraction.
    EXPECT_EQ(framesUntil([&] { return pulsing("trayButton4"); }), framesOf(9) - 4);
    EXPECT_FALSE(node("pipingTube")->isVisible());
    EXPECT_EQ(node("pipingTube")->getPosition(), (Vec2{325.5f, 617.5f}));
}

TEST_F(T3Test, LeavingRightAfterTheTopGivesNoCoins) {
    playUpToTheTop(4);
    game.tap(kTrayBottom);
    // Half of the 1 s before the coins has passed, so the payment is still pending when the button
    // is tapped.
    game.advance(0.5);
    game.tap(kNextButton);
    // Long enough for both the coins and the completion sound to have come due, had leaving the
    // scene not cancelled them.
    game.advance(3);

    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneToTailor");
    EXPECT_EQ(activitytest::coinWrites(game, 25), 0);
    EXPECT_FALSE(game.played("coins/sounds/coins.mp3"));
    EXPECT_FALSE(game.played("sounds/completion.mp3"));
}

}  // namespace
