/*
 * Checks which part of a sprite a ProgressTimer shows at a given percentage, in three stages: the
 * pure geometry in visibleFraction(), the quad with its texture coordinates, and the drawn pixels.
 * A further test drives the percentage through timed actions. The fixture's bar fills from left to
 * right, because its midpoint is at the left edge and only the x axis changes.
 */
#include <vector>

#include "WidgetFixture.h"
#include "engine/actions/ProgressTo.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace engine::test {
namespace {

// The expected rectangle is x, y, width and height as fractions of the whole sprite, with y
// counted from the bottom.
struct FractionCase {
    const char* name;
    Vec2 midpoint, rate;
    float percentage;
    Rect expected;
};

TEST(ProgressTimerGeometry, TheShownPartGrowsFromTheMidpointAlongChangingAxes) {
    // An axis with rate 0 is shown in full whatever the percentage, which is why an empty bar
    // still has height 1. On a changing axis the part is centred on the midpoint and then moved
    // inside 0..1: half shown around 0.1 would run from -0.15 to 0.35 and becomes 0 to 0.5.
    const std::vector<FractionCase> cases = {
        {"from the left, empty", {0, 0.5F}, {1, 0}, 0, {0, 0, 0, 1}},
        {"from the left, half", {0, 0.5F}, {1, 0}, 50, {0, 0, 0.5F, 1}},
        {"from the left, full", {0, 0.5F}, {1, 0}, 100, {0, 0, 1, 1}},
        {"from the right, half", {1, 0.5F}, {1, 0}, 50, {0.5F, 0, 0.5F, 1}},
        {"from the bottom, a quarter", {0.5F, 0}, {0, 1}, 25, {0, 0, 1, 0.25F}},
        {"from the centre, both axes, half", {0.5F, 0.5F}, {1, 1}, 50, {0.25F, 0.25F, 0.5F, 0.5F}},
        {"off-centre midpoint pushed inside", {0.1F, 0.5F}, {1, 0}, 50, {0, 0, 0.5F, 1}},
        {"above 100 is full", {0, 0.5F}, {1, 0}, 150, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect got = ProgressTimer::visibleFraction(c.midpoint, c.rate, c.percentage);
        EXPECT_NEAR(got.getMinX(), c.expected.getMinX(), 1e-6);
        EXPECT_NEAR(got.getMinY(), c.expected.getMinY(), 1e-6);
        EXPECT_NEAR(got.getMaxX(), c.expected.getMaxX(), 1e-6);
        EXPECT_NEAR(got.getMaxY(), c.expected.getMaxY(), 1e-6);
    }
}

// A 200 x 40 bar taken from the region (20, 10, 200, 40) of a 400 x 100 sheet, so
// texture coordinates that ignore the region are caught.
class ProgressTimerTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        image("sheet.png", 400, 100);
        auto sprite = Sprite::create("sheet.png");
        sprite->setTextureRect({20, 10, 200, 40});
        auto created = ProgressTimer::create(std::move(sprite));
        created->setMidpoint({0, 0.5F});
        created->setBarChangeRate({1, 0});
        bar = created.get();
        scene().addChild(std::move(created));
    }
    ProgressTimer* bar = nullptr;
};

TEST_F(ProgressTimerTest, TheQuadCoversTheFilledPartWithMatchingTextureCoordinates) {
    struct Case {
        float percentage;
        float right;  // points
        float u1;     // texture coordinate of the right edge
    };
    // The sheet is 400 px wide and the region starts at 20, so the left edge is 20 / 400 = 0.05.
    // At 50 percent the right edge is (20 + 100) / 400 = 0.30, and at 100 percent it is 220 / 400
    // = 0.55.
    for (const Case& c : {Case{0, 0, 0.05F}, Case{50, 100, 0.30F}, Case{100, 200, 0.55F}}) {
        SCOPED_TRACE(c.percentage);
        bar->setPercentage(c.percentage);
        const Quad q = bar->visibleQuad();
        EXPECT_FLOAT_EQ(q.bottomLeft.position.x, 0);
        EXPECT_FLOAT_EQ(q.bottomLeft.position.y, 0);
        EXPECT_FLOAT_EQ(q.topRight.position.x, c.right);
        EXPECT_FLOAT_EQ(q.topRight.position.y, 40);
        EXPECT_FLOAT_EQ(q.bottomLeft.uv.x, 0.05F);
        EXPECT_FLOAT_EQ(q.topRight.uv.x, c.u1);
        EXPECT_FLOAT_EQ(q.topRight.uv.y, 0.1F);     // the region's top, 10 px down
        EXPECT_FLOAT_EQ(q.bottomRight.uv.y, 0.5F);  // its bottom, 50 px down
    }
    // The node's size stays that of the full bar, however little of it is shown.
    EXPECT_EQ(bar->getContentSize(), Size(200, 40));
}

TEST_F(ProgressTimerTest, ProgressToFillsInTheGivenTime) {
    bar->setPercentage(20);
    bar->runAction(ProgressTo::create(1.0F, 100));
    frames(15);
    // Halfway from 20 to 100 is 60, so the percentage moves at an even speed.
    EXPECT_NEAR(bar->getPercentage(), 60, 0.01);
    frames(15);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);

    // Reversed, the action runs from 30 down to 10. One of its 15 frames takes off about 1.33,
    // leaving about 28.67.
    bar->runAction(ProgressFromTo::create(0.5F, 10, 30)->reverse());
    frames(1);
    EXPECT_GT(bar->getPercentage(), 28);
    // One frame more than the action still needs, so it has surely ended.
    frames(15);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 10);
}

TEST_F(ProgressTimerTest, DrawsOnlyTheFilledPart) {
    rendertest::useView(960, 640);
    // With the corner at the origin the bar covers x 0..200 and y 0..40, and its filled half ends
    // at x = 100.
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, 0);
    bar->setPercentage(50);
    rendertest::Canvas canvas(960, 640);
    canvas.renderer().beginFrame({960, 640});
    canvas.renderer().clear({0, 0, 0, 255});
    scene().visit(canvas.renderer(), AffineTransform::identity());
    canvas.renderer().endFrame();
    // Row 620 is 20 points above the bottom, the middle of the bar's height.
    EXPECT_EQ(canvas.pixel(50, 620).r, 255);
    EXPECT_EQ(canvas.pixel(150, 620).r, 0);
}

}  // namespace
}  // namespace engine::test
