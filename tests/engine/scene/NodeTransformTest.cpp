/*
 * Checks how a node's position, anchor, content size, scale, rotation and skew combine into the
 * map between its own space and world space, and into its bounding box. A table of placements with
 * hand-computed results drives one parameterised test that converts a point to world space and
 * back. Separate tests cover bounding boxes and nodes that ignore their anchor for positioning.
 * Nodes are set up through one shared helper and read back directly, without drawing a frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace engine::test {
namespace {

// An absolute tolerance. Coordinates here reach a few hundred, where neighbouring floats lie about
// 3e-5 apart, so this absorbs the rounding of sines and divisions without hiding a wrong term.
constexpr float kTolerance = 1e-3f;

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

void expectNear(const Rect& actual, const Rect& expected) {
    expectNear(actual.origin, expected.origin);
    EXPECT_NEAR(actual.size.width, expected.size.width, kTolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, kTolerance);
}

// The defaults add up to an identity transform, so a case names only what differs from it.
// Designated initialisers must follow the declaration order, so reordering these fields breaks the
// table.
struct Placement {
    Vec2 position = {};
    Vec2 anchor = {};
    Size content = {};
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    float skewX = 0;
};

// Writes each field, defaults included, so a second call on the same node replaces what the first
// one set. The ignore-anchor flag is not touched, so a test may set it beforehand.
void place(Node& node, const Placement& p) {
    node.setPosition(p.position);
    node.setAnchorPoint(p.anchor);
    node.setContentSize(p.content);
    node.setScale(p.scaleX, p.scaleY);
    node.setRotation(p.rotation);
    node.setSkewX(p.skewX);
}

struct ConversionCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    std::string name;
    Placement parent;
    Placement child;
    // In the child's own space, not the parent's.
    Vec2 childPoint;
    Vec2 world;  // worked out by hand
};

class PointConversionTest : public ::testing::TestWithParam<ConversionCase> {};

// Rotation is clockwise in a y-up space: rotating (x, y) by 90 degrees gives (y, -x).
const ConversionCase kConversionCases[] = {
    {"PlainOffsets", {.position = {100, 50}}, {.position = {10, 20}}, {1, 2}, {111, 72}},
    {"ScaledParent",
     {.position = {100, 50}, .scaleX = 2, .scaleY = 3},
     {.position = {10, 20}},
     {1, 2},
     {122, 116}},
    // child (10,0) -> scaled (20,0) -> rotated (0,-20) -> moved (100,30); (1,0) adds (0,-2).
    {"RotatedScaledParent",
     {.position = {100, 50}, .scaleX = 2, .scaleY = 2, .rotation = 90},
     {.position = {10, 0}},
     {1, 0},
     {100, 28}},
    {"RotatedScaledParentUpAxis",
     {.position = {100, 50}, .scaleX = 2, .scaleY = 2, .rotation = 90},
     {.position = {10, 0}},
     {0, 1},
     {102, 30}},
    // Anchor (0.5,0.5) of a 100x40 parent at (200,200): its (0,0) is (-50,-20) off the
    // anchor; rotated that is (-20,50).
    {"AnchoredRotatedParent",
     {.position = {200, 200}, .anchor = {0.5f, 0.5f}, .content = {100, 40}, .rotation = 90},
     {},
     {},
     {180, 250}},
    {"AnchoredScaledParent",
     {.position = {200, 200},
      .anchor = {0.5f, 0.5f},
      .content = {100, 40},
      .scaleX = 2,
      .scaleY = 2},
     {},
     {},
     {100, 160}},
    // Child anchored too: its own (0,0) is 5 left of and 5 below its position.
    {"BothAnchored",
     {.position = {200, 200},
      .anchor = {0.5f, 0.5f},
      .content = {100, 40},
      .scaleX = 2,
      .scaleY = 2},
     {.position = {60, 30}, .anchor = {0.5f, 0.5f}, .content = {10, 10}},
     {0, 0},
     {210, 210}},
    // Rotating by -45 and scaling by sqrt(2): (1,0) -> (1,1).
    {"HalfRightAngle",
     {.scaleX = 1.41421356f, .scaleY = 1.41421356f, .rotation = -45},
     {},
     {1, 0},
     {1, 1}},
    {"SkewedParent", {.skewX = 45}, {.position = {0, 10}}, {}, {10, 10}},
};

// The world point of each case is reached by applying the child's placement first, then the
// parent's. For ScaledParent, (1,2) plus (10,20) is (11,22), scaled by (2,3) is (22,66), moved by
// (100,50) is (122,116).
TEST_P(PointConversionTest, ToWorldAndBack) {
    const ConversionCase& c = GetParam();
    auto parent = Node::create();
    place(*parent, c.parent);
    // The parent owns the child, so this plain pointer is good only while the parent lives.
    Node* child = parent->addChild(Node::create());
    place(*child, c.child);

    expectNear(child->convertToWorldSpace(c.childPoint), c.world);
    expectNear(child->convertToNodeSpace(c.world), c.childPoint);
    // The AR variant measures from the anchor instead of the bottom-left corner. In BothAnchored
    // the anchor lies at (5,5) of a 10x10 child, so the corner itself reads as (-5,-5).
    expectNear(child->convertToNodeSpaceAR(c.world),
               c.childPoint - child->getAnchorPointInPoints());
}

INSTANTIATE_TEST_SUITE_P(Node, PointConversionTest, ::testing::ValuesIn(kConversionCases),
                         [](const auto& param) { return param.param.name; });

TEST(NodeBoundingBox, IsTheParentSpaceBoxAroundTheContent) {
    auto node = Node::create();
    place(*node, {.position = {200, 200}, .anchor = {0.5f, 0.5f}, .content = {100, 40}});
    // The anchor is the middle of the content, so the box starts half a size before the position:
    // 200 - 50 and 200 - 20.
    expectNear(node->getBoundingBox(), Rect(150, 180, 100, 40));

    node->setScale(2);
    // Growth spreads evenly around the anchor: 200x80 starts at 200 - 100 and 200 - 40.
    expectNear(node->getBoundingBox(), Rect(100, 160, 200, 80));

    // Back to 1 so that the turn is checked by itself. A quarter turn swaps the sides to 40x100,
    // still centred on (200,200).
    node->setScale(1);
    node->setRotation(90);
    expectNear(node->getBoundingBox(), Rect(180, 150, 40, 100));

    // Children do not widen it, and neither does the grandparent's transform.
    auto parent = Node::create();
    // If this scale leaked in, the inner box would come out as (50,50,20,10).
    parent->setScale(5);
    Node* inner = parent->addChild(Node::create());
    place(*inner, {.position = {10, 10}, .content = {4, 2}});
    inner->addChild(Node::create())->setContentSize({500, 500});
    expectNear(inner->getBoundingBox(), Rect(10, 10, 4, 2));
}

TEST(NodeBoundingBox, MirroredScaleStillGivesAPositiveSize) {
    auto node = Node::create();
    // With the anchor at the corner, a scale of -1 sends x 0..20 to 100..80. The box has to start
    // at the smaller edge, 80, rather than report a width of -20.
    place(*node, {.position = {100, 100}, .content = {20, 10}, .scaleX = -1});
    expectNear(node->getBoundingBox(), Rect(80, 100, 20, 10));
}

TEST(NodeIgnoreAnchor, LayerPlacedByItsBottomLeftCorner) {
    // The window size comes from a process-wide director, so state from an earlier test must be
    // cleared before the layer is created.
    Director::getInstance()->reset();
    auto layer = Layer::create();
    ASSERT_TRUE(layer->isIgnoreAnchorPointForPosition());
    Size win = Director::getInstance()->getWinSize();
    EXPECT_EQ(layer->getContentSize(), win);
    expectNear(layer->getBoundingBox(), Rect(0, 0, win.width, win.height));

    layer->setPosition(30, 40);
    expectNear(layer->convertToWorldSpace({0, 0}), {30, 40});

    // With the anchor at the corner, a vertical squeeze keeps the bottom edge in place
    // (how a layer makes room for a banner at the top).
    layer->setPosition(0, 0);
    layer->setAnchorPoint({0, 0});
    layer->setScaleY(0.9f);
    expectNear(layer->convertToWorldSpace({0, 0}), {0, 0});
    expectNear(layer->convertToWorldSpace({win.width, win.height}), {win.width, win.height * 0.9f});
    // The inverse of the squeeze: 288 / 0.9 is 320, while x is not scaled.
    expectNear(layer->convertToNodeSpace({480, 288}), {480, 320});
}

TEST(NodeIgnoreAnchor, CentredAnchorStillTurnsAndScalesAboutTheCentre) {
    auto node = Node::create();
    // Here the position names the bottom-left corner of the unscaled content, while the anchor
    // still serves as the pivot. The centre is at (10 + 50, 20 + 20).
    node->setIgnoreAnchorPointForPosition(true);
    place(*node, {.position = {10, 20},
                  .anchor = {0.5f, 0.5f},
                  .content = {100, 40},
                  .scaleX = 0.5f,
                  .scaleY = 0.5f});
    // Centre stays at position + half the size; the corners move in.
    expectNear(node->convertToWorldSpace({50, 20}), {60, 40});
    // Half of 100x40 is 50x20, centred on (60,40), so the box starts at (35,30).
    expectNear(node->getBoundingBox(), Rect(35, 30, 50, 20));

    // With the flag off the position names the anchor again, so the centre moves to (10,20) with
    // no other setter called.
    node->setIgnoreAnchorPointForPosition(false);
    expectNear(node->convertToWorldSpace({50, 20}), {10, 20});
}

}  // namespace
}  // namespace engine::test
