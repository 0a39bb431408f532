/*
 * Checks a horizontally scrolling view: taps and drags on its content, gliding and springing back,
 * timed scrolls, jumps and clipping. The tests send touches, let time pass with frames(), and read
 * the result through x(), the position of the inner container. That position is 0 at the left end
 * and 960 - 1920 = -960 at the right end, so scrolling right makes x() smaller. Presses on the
 * button are counted in presses, which shows whether a touch was taken as a tap or as a drag.
 */
#include <vector>

#include "WidgetFixture.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

namespace engine::test {
namespace {

// A 960-wide view onto a 1920-wide strip with a 100 x 100 button at (200, 300) on it.
class ScrollViewTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        image("button.png", 100, 100);
        auto created = ScrollView::create({960, 640}, {1920, 640});
        view = created.get();
        scene().addChild(std::move(created));
        auto item = MenuItemImage::create("button.png", "button.png", [this](Node*) { ++presses; });
        item->setPosition(200, 300);
        // The menu stays at the origin of the strip, so the button's position is also its place on
        // the strip.
        view->addChild(Menu::create(item));
    }

    float x() const { return view->getInnerContainerPosition().x; }
    // 120 frames are 4 s, long enough for a glide or a spring back in these tests to finish.
    void settle() { frames(120); }

    ScrollView* view = nullptr;
    int presses = 0;
};

TEST_F(ScrollViewTest, ATapPressesTheButtonOnTheStripAndLeavesItStill) {
    tap({200, 300});
    touch(Phase::Began, {200, 300});
    touch(Phase::Moved, {206, 300});  // a shaky finger, under the drag threshold
    touch(Phase::Ended, {206, 300});
    settle();
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(x(), 0);
}

TEST_F(ScrollViewTest, ADragScrollsAndDoesNotPressTheButtonItStartedOn) {
    drag({200, 300}, {100, 300}, 10);
    EXPECT_EQ(presses, 0);
    // The finger travels 100 points, but the strip may follow by less, since the first few are
    // spent before the touch counts as a drag.
    EXPECT_LT(x(), -80);
    // Back over the button when released: still a drag, still no press.
    drag({200, 300}, {100, 300}, 5);
    touch(Phase::Began, {250, 300});
    touch(Phase::Moved, {150, 300});
    touch(Phase::Moved, {250, 300});
    touch(Phase::Ended, {250, 300});
    EXPECT_EQ(presses, 0);
}

TEST_F(ScrollViewTest, ReleasedStripGlidesOnSlowsDownAndStaysInBounds) {
    drag({800, 300}, {500, 300}, 3);  // fast: 100 points a frame
    const float released = x();
    frames(3);
    EXPECT_LT(x(), released) << "keeps moving after the release";
    settle();
    const float rest = x();
    frames(10);
    // Exact equality, so a strip that still creeps by a tiny amount fails.
    EXPECT_EQ(x(), rest) << "comes to a stop";
    EXPECT_GE(rest, view->rightBound());
    EXPECT_LE(rest, view->leftBound());
}

TEST_F(ScrollViewTest, DraggedPastAnEndItSpringsBack) {
    struct Case {
        const char* name;
        Vec2 from, to;
        float bound;
    };
    // Without inertia, the strip's way back is down to the spring alone and not mixed with a
    // glide.
    view->setInertiaScrollEnabled(false);
    for (const Case& c : {Case{"left end", {100, 300}, {500, 300}, 0},
                          Case{"right end", {900, 300}, {100, 300}, -960}}) {
        SCOPED_TRACE(c.name);
        if (c.bound < 0) {
            // The right end case must start at its own end; the left end case starts at 0, where
            // the fixture leaves the strip.
            view->jumpToRight();
        }
        drag(c.from, c.to, 8);
        EXPECT_NE(x(), c.bound) << "the finger pulled it past the end";
        settle();
        EXPECT_EQ(x(), c.bound);
    }
}

TEST_F(ScrollViewTest, WithoutBounceADragStopsAtTheEnd) {
    view->setBounceEnabled(false);
    drag({100, 300}, {500, 300}, 8);
    // Checked without letting time pass: the strip is held at the end during the drag and is not
    // brought back later.
    EXPECT_EQ(x(), 0);
    view->jumpToRight();
    drag({900, 300}, {100, 300}, 8);
    EXPECT_EQ(x(), -960);
}

TEST_F(ScrollViewTest, TimedScrollsDecelerateAndEndExactlyAtTheBound) {
    view->scrollToRight(1.0F, true);
    frames(15);  // half the time
    const float halfway = x();
    // At even speed half the time would give -480; attenuated, the strip must already be past
    // -720.
    EXPECT_LT(halfway, -960 * 0.75F) << "attenuated: most of the way in the first half";
    frames(15);
    EXPECT_EQ(x(), -960);
    EXPECT_FALSE(view->isAutoScrolling());

    view->scrollToLeft(1.0F, false);
    frames(15);
    EXPECT_NEAR(x(), -480, 1) << "not attenuated: even speed";
    frames(15);
    EXPECT_EQ(x(), 0);

    view->scrollToPercentHorizontal(25, 0.5F, true);
    frames(15);
    // The percentage refers to the 960 points that can be scrolled, not to the strip's width of
    // 1920: 25 percent is 240.
    EXPECT_EQ(x(), -240);
    EXPECT_FLOAT_EQ(view->getScrolledPercentHorizontal(), 25);
}

TEST_F(ScrollViewTest, StoppingTheViewsActionsOrTouchingItStopsATimedScroll) {
    view->scrollToRight(5.0F, true);
    frames(3);
    // Stopping actions on the view must also stop the movement of its container.
    view->stopAllActions();
    const float stopped = x();
    settle();
    EXPECT_EQ(x(), stopped);

    view->scrollToLeft(5.0F, true);
    frames(3);
    // A finger that is down and does not move is enough to stop the scroll, and the strip must
    // stay put while it rests there.
    touch(Phase::Began, {500, 300});
    const float held = x();
    frames(10);
    EXPECT_EQ(x(), held);
    touch(Phase::Ended, {500, 300});
}

TEST_F(ScrollViewTest, JumpsPlaceTheContainerAtOnce) {
    view->jumpToRight();
    // No frame has run since the jump, so the position must change within the call itself.
    EXPECT_EQ(x(), -960);
    view->jumpToPercentHorizontal(50);
    EXPECT_EQ(x(), -480);
    view->jumpToLeft();
    EXPECT_EQ(x(), 0);
}

TEST_F(ScrollViewTest, ContentIsClippedToTheView) {
    rendertest::useView(960, 640);
    // Narrows the view to half the canvas while the strip keeps its width.
    view->setContentSize({480, 640});
    auto red = Sprite::create("button.png");
    red->setAnchorPoint({0, 0});
    red->setScale(9.6F, 6.4F);  // covers the whole strip's visible part and beyond
    red->setColor({255, 0, 0});
    // Order -1 puts the red sprite beneath the menu. The button covers x 150..250, so the pixel
    // read at x = 100 shows red and not the button.
    view->addChild(std::move(red), -1);

    rendertest::Canvas canvas(960, 640);
    canvas.renderer().beginFrame({960, 640});
    canvas.renderer().clear({0, 0, 0, 255});
    scene().visit(canvas.renderer(), AffineTransform::identity());
    canvas.renderer().endFrame();
    EXPECT_EQ(canvas.pixel(100, 320).r, 255);
    // The red sprite is 100 x 9.6 = 960 wide and would reach x = 700, so a dark pixel here can
    // come only from clipping.
    EXPECT_EQ(canvas.pixel(700, 320).r, 0) << "beyond the 480-wide view";
}

}  // namespace
}  // namespace engine::test
