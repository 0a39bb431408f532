/*
 * Loads one well-formed panel layout and checks the tree it makes and the timeline that animates
 * it. The fixture writes the images and the layout file, and loadPanel puts the tree into the
 * scene and runs the timeline on its root; the tests then either jump to a frame or let frames
 * pass and read the nodes' settings. Passing time counts double in timeline frames: one call of
 * frames(1) moves a timeline of 60 fps on by two.
 */
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/scene/LayoutReader.h"
#include "engine/scene/Sprite.h"

namespace engine::test {
namespace {

// A quit panel: a container "text" with two buttons, sliding in over frames 0..30 and
// out over 31..60, the yes button blinking by steps.
constexpr const char* kPanel = R"({
  "format": "frostaville-layout", "version": 1, "size": [960, 640],
  "root": { "name": "root", "children": [
    { "name": "text", "kind": "sprite", "image": "panel.png", "position": [480, 960],
      "children": [
        { "name": "yes", "kind": "button", "image": "yes.png", "position": [100, 50], "tag": 7 },
        { "name": "no", "kind": "button", "image": "no.png", "position": [300, 50],
          "anchor": [0, 1], "scale": [2, 0.5], "rotation": 15, "opacity": 128, "z": -2 },
        { "name": "frame", "size": [40, 30], "visible": false }
      ] }
  ] },
  "timeline": { "fps": 60,
    "animations": [ { "name": "exitIn", "start": 0, "end": 30 },
                    { "name": "exitOut", "start": 31, "end": 60 } ],
    "tracks": [
      { "node": "text", "property": "position", "keys": [
          { "frame": 0, "value": [480, 960] }, { "frame": 30, "value": [480, 320] },
          { "frame": 31, "value": [480, 320], "ease": "easeIn" }, { "frame": 60, "value": [480, 960] } ] },
      { "node": "text", "property": "opacity", "keys": [
          { "frame": 30, "value": 255 }, { "frame": 0, "value": 0 } ] },
      { "node": "yes", "property": "visible", "keys": [
          { "frame": 0, "value": false }, { "frame": 10, "value": true }, { "frame": 20, "value": false } ] },
      { "node": "no", "property": "rotation", "keys": [
          { "frame": 0, "value": 0, "ease": "step" }, { "frame": 30, "value": 90 } ] }
    ] }
})";

class LayoutTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The layout gives these sprites no size, so they take it from the images, which must
        // exist before the layout is loaded.
        image("panel.png", 400, 200);
        image("yes.png", 80, 40);
        image("no.png", 60, 30);
        assets.write("exitMenu.csb", kPanel);
    }

    // Loads the panel into the scene with its timeline running on it.
    ActionTimeline* loadPanel() {
        // The test helpers text(), yes() and no() go through root, so they can be used only after
        // this has set it.
        Layout layout = LayoutReader::load("exitMenu.csb");
        EXPECT_TRUE(layout.loaded);
        root = scene().addChild(layout.root);
        // The node takes over the timeline, and the returned pointer merely refers to it; it is of
        // use while the action is still on the node.
        return static_cast<ActionTimeline*>(root->runAction(std::move(layout.timeline)));
    }
    Node* text() const { return root->getChildByName("text"); }
    // The buttons lie below "text", not directly under root, so they need the search through the
    // whole tree.
    Node* yes() const { return findChildByName(*root, "yes"); }
    Node* no() const { return findChildByName(*root, "no"); }

    Node* root = nullptr;
};

TEST_F(LayoutTest, TheTreeHasTheFilesNodesAndTheirSettings) {
    auto node = LayoutReader::createNode("exitMenu.csb");
    ASSERT_NE(node, nullptr);
    Node* text = node->getChildByName("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(node->getChildByName("yes"), nullptr) << "direct children only";
    Node* yes = text->getChildByName("yes");
    Node* no = findChildByName(*node, "no");
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(findChildByName(*node, "maybe"), nullptr);

    ASSERT_NE(dynamic_cast<Sprite*>(yes), nullptr);
    EXPECT_EQ(yes->getContentSize(), Size(80, 40)) << "the image's size";
    EXPECT_EQ(yes->getAnchorPoint(), Vec2(0.5F, 0.5F));
    EXPECT_EQ(yes->getTag(), 7);
    // The anchor is the centre, so the box starts at (100 - 40, 50 - 20) = (60, 30).
    EXPECT_EQ(yes->getBoundingBox(), Rect(60, 30, 80, 40));

    EXPECT_EQ(no->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(no->getScaleX(), 2);
    EXPECT_EQ(no->getScaleY(), 0.5F);
    EXPECT_EQ(no->getRotation(), 15);
    EXPECT_EQ(no->getOpacity(), 128);
    EXPECT_EQ(no->getLocalZOrder(), -2);
    // The file lists "no" second, but its z of -2 sorts it before the siblings at 0.
    EXPECT_EQ(text->getChildren().front().get(), no) << "drawn first for its lower z";

    Node* frame = text->getChildByName("frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(dynamic_cast<Sprite*>(frame), nullptr) << "a plain node";
    // A plain node is anchored at its corner by default, unlike the sprites, whose default is the
    // centre.
    EXPECT_EQ(frame->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(frame->getContentSize(), Size(40, 30));
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(LayoutTest, GoingToAFrameAppliesEveryTrack) {
    ActionTimeline* timeline = loadPanel();
    struct Case {
        int frame;
        Vec2 position;
        int opacity;
        bool yesVisible;
        float noRotation;
    };
    // At frame 20 the slide is two thirds done: y is 960 - 640 * 20 / 30 = 533.333 and opacity 255
    // * 20 / 30 = 170. At 15 the opacity of 127.5 rounds to 128. The file lists the opacity keys
    // in reverse, so these values also need the keys sorted by frame. The step ease holds the
    // rotation at 0 until the key at 30 sets 90.
    const std::vector<Case> cases = {
        {0, {480, 960}, 0, false, 0},
        {15, {480, 640}, 128, true, 0},  // halfway; visibility holds the key at 10
        {20, {480, 533.333F}, 170, false, 0},
        {30, {480, 320}, 255, false, 90},
        {31, {480, 320}, 255, false, 90},
        {60, {480, 960}, 255, false, 90},  // after the last key its value holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // Jumping applies the tracks at once; no frame has to pass before the nodes are read.
        timeline->gotoFrameAndPause(c.frame);
        EXPECT_NEAR(text()->getPositionX(), c.position.x, 0.01);
        EXPECT_NEAR(text()->getPositionY(), c.position.y, 0.01);
        EXPECT_EQ(text()->getOpacity(), c.opacity);
        EXPECT_EQ(yes()->isVisible(), c.yesVisible);
        EXPECT_FLOAT_EQ(no()->getRotation(), c.noRotation);
        EXPECT_EQ(timeline->getCurrentFrame(), c.frame);
    }
    // easeIn from 31 to 60: a quarter of the way in time is far less than a quarter of the way.
    timeline->gotoFrameAndPause(38);
    // Frame 38 is 7 of 29 frames in, about 24 percent. Without easing y would be near 474; the
    // bound here is 352.
    EXPECT_LT(text()->getPositionY(), 320 + 640 * 0.05F);
    frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 38) << "pausing keeps the frame";
}

TEST_F(LayoutTest, PlayingOnceStopsOnTheLastFrameAndReportsTheEnd) {
    ActionTimeline* timeline = loadPanel();
    timeline->gotoFrameAndPause(0);
    std::vector<std::string> ends;
    timeline->setLastFrameCallFunc([&] { ends.push_back("last"); });
    timeline->setAnimationEndCallFunc("exitIn", [&] { ends.push_back("exitIn"); });
    // play answers whether the name is known, so a false here would make the rest of the test
    // pointless.
    ASSERT_TRUE(timeline->play("exitIn", false));
    frames(7);  // 14 frames at 60 fps
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 14);
    // 14 of 30 frames in, y is 960 - 298.67, about 661.33.
    EXPECT_NEAR(text()->getPositionY(), 960 - 640 * 14 / 30.0, 0.1);
    // Another 16 timeline frames end exactly on frame 30, where the animation stops.
    frames(8);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(text()->getPosition(), Vec2(480, 320));
    // The general callback comes before the one tied to the animation's name.
    EXPECT_EQ(ends, (std::vector<std::string>{"last", "exitIn"}));
    // More time after the end must neither call back again nor move the node.
    frames(10);
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(text()->getPosition(), Vec2(480, 320));
}

TEST_F(LayoutTest, LoopingStartsAgainAtTheFirstFrame) {
    ActionTimeline* timeline = loadPanel();
    int rounds = 0;
    timeline->setLastFrameCallFunc([&] { ++rounds; });
    // Frames 31 to 60 are 29 steps, since a round goes back to 31 from 60.
    timeline->play("exitOut", true);  // 29 frames a round
    frames(15);                       // 30 frames: one round and one frame
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(rounds, 1);
    // 31 + 30 is 61, one past the end; taking off a round of 29 gives 32, so the overshoot is
    // carried over and not lost.
    EXPECT_EQ(timeline->getCurrentFrame(), 32);
    // 116 calls make 232 steps, exactly 8 * 29, so the frame must be 32 again and the rounds 1 +
    // 8.
    frames(29 * 4);  // 232 more frames: eight more rounds
    EXPECT_EQ(rounds, 9);
    EXPECT_EQ(timeline->getCurrentFrame(), 32) << "no drift over rounds";
}

TEST_F(LayoutTest, UnknownAnimationsAndRemovedNodesAreHarmless) {
    ActionTimeline* timeline = loadPanel();
    rendertest::LogRecorder log;
    // An unknown name is reported and refused, and the timeline stays as it was, not playing.
    EXPECT_FALSE(timeline->play("exitSideways", false));
    EXPECT_EQ(log.count("layout.unknown_animation"), 1);
    EXPECT_FALSE(timeline->isPlaying());
    // The timeline is already running on the tree and has a track for this node, so playing on
    // must cope with a target that has gone.
    text()->removeChildByName("yes");
    timeline->play("exitIn", false);
    // 40 timeline frames are more than the 30 of the animation, so the other tracks must have
    // reached their end.
    frames(20);
    EXPECT_EQ(text()->getPosition(), Vec2(480, 320));
}

TEST_F(LayoutTest, AStoppedTimelineIsNoLongerFound) {
    ActionTimeline* timeline = loadPanel();
    EXPECT_EQ(ActionTimeline::find(*root), timeline);
    // Stopping takes the timeline off the node, after which find must give null and the pointer
    // from loadPanel should not be used.
    root->stopAllActions();
    EXPECT_EQ(ActionTimeline::find(*root), nullptr);
}

TEST_F(LayoutTest, AFrameChosenBeforeTheTimelineRunsShowsWhenItStarts) {
    Layout layout = LayoutReader::load("exitMenu.csb");
    // No node is attached yet, so the frame can only be remembered here and applied later.
    layout.timeline->gotoFrameAndPause(30);
    Node* node = scene().addChild(layout.root);
    node->runAction(std::move(layout.timeline));
    // Checked without letting a frame pass: runAction itself must put the nodes into the state of
    // frame 30.
    EXPECT_EQ(node->getChildByName("text")->getPosition(), Vec2(480, 320));
}

}  // namespace
}  // namespace engine::test
