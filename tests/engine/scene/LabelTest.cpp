/*
 * Checks when a text label renders its glyphs, where they land in the label's box, how they are
 * coloured and what happens without a font. The fixture sets up a 300 x 100 view with a running
 * scene. The tests that look at pixels add a label to that scene, draw a frame onto a Canvas and
 * measure the bright pixels with inkOf; the others ask the label directly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Director.h"
#include "engine/render/FrameDraw.h"
#include "engine/render/RenderFixtures.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace {

using namespace rendertest;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The box around every pixel brighter than the background.
struct InkBox {
    // The minimums start huge and the maximums at -1, so the first pixel found sets all four and a
    // maximum still at -1 means nothing was found. The bounds are inclusive.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};

InkBox inkOf(const Canvas& canvas) {
    InkBox box;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            engine::Color4B c = canvas.pixel(x, y);
            // The threshold is on the sum of the channels: (32, 32, 32) adds up to 96 and does not
            // count, (33, 32, 32) does.
            if (c.r + c.g + c.b > 96) {
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
            }
        }
    }
    return box;
}

class LabelTest : public AssetFolderTest {
  protected:
    void SetUp() override {
        // The skip returns from SetUp at once, so the scene is not created and the test body does
        // not run.
        if (!std::filesystem::exists(kFont)) {
            GTEST_SKIP() << "no DejaVu font on this machine";
        }
        AssetFolderTest::SetUp();
        useView(300, 100, 300, 100);
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
    }

    std::shared_ptr<engine::Scene> scene_;
};

// The render count must stay at 1 through an equal string, a new colour and a new opacity; only
// different text raises it.
TEST_F(LabelTest, RendersOnlyWhenTheTextChanges) {
    auto label = Label::createWithTTF("25", kFont, 18);
    EXPECT_EQ(label->getRenderCount(), 1);
    Size size = label->getContentSize();
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
    label->setString("25");
    label->setTextColor({0, 0, 0, 255});
    label->setOpacity(100);
    EXPECT_EQ(label->getRenderCount(), 1);
    label->setString("2500");
    EXPECT_EQ(label->getRenderCount(), 2);
    EXPECT_GT(label->getContentSize().width, size.width);
    EXPECT_EQ(label->getString(), "2500");
}

// In a 200 x 60 box at (50, 20)..(250, 80) (pixel rows 20..80), the ink sits at the
// side the alignment names.
TEST_F(LabelTest, AlignmentPlacesTheTextInItsBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        int expectMinX, expectMaxX;  // -1 = no check
        int expectMinY, expectMaxY;
    };
    // Only the edges the text is pushed against are checked, since the opposite ones depend on how
    // large the glyphs turn out.
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 50, -1, 20, -1},
        {TextHAlignment::Right, TextVAlignment::Bottom, -1, 250, -1, 80},
        {TextHAlignment::Center, TextVAlignment::Center, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        // Takes away the label of the previous case, whose ink would otherwise widen the box
        // measured here.
        scene_->removeAllChildren();
        auto* label = scene_->addChild(Label::createWithTTF("Hi", kFont, 20, {200, 60}, c.h, c.v));
        // With the anchor at (0, 0) the position is the box's lower-left corner, which gives the
        // box the bounds the cases use.
        label->setAnchorPoint({0, 0});
        label->setPosition(50, 20);
        Canvas canvas(300, 100);
        engine::drawDirectorFrame(canvas.renderer());
        InkBox ink = inkOf(canvas);
        ASSERT_FALSE(ink.empty());
        constexpr int slack = 8;  // glyph side bearings and line spacing
        if (c.expectMinX >= 0) {
            EXPECT_NEAR(ink.minX, c.expectMinX, slack);
        }
        if (c.expectMaxX >= 0) {
            EXPECT_NEAR(ink.maxX, c.expectMaxX, slack);
        }
        if (c.expectMinY >= 0) {
            EXPECT_NEAR(ink.minY, c.expectMinY, slack);
        }
        if (c.expectMaxY >= 0) {
            EXPECT_NEAR(ink.maxY, c.expectMaxY, slack);
        }
        // The middle of the box is ((50 + 250) / 2, (20 + 80) / 2) = (150, 50).
        if (c.h == TextHAlignment::Center) {
            EXPECT_NEAR((ink.minX + ink.maxX) / 2, 150, 3);
            EXPECT_NEAR((ink.minY + ink.maxY) / 2, 50, 4);
        }
    }
}

TEST_F(LabelTest, TextColourTintsTheGlyphs) {
    auto* label = static_cast<Label*>(scene_->addChild(Label::createWithTTF("MMMM", kFont, 40)));
    label->setPosition(150, 50);
    label->setTextColor({255, 0, 0, 255});
    Canvas canvas(300, 100);
    engine::drawDirectorFrame(canvas.renderer());
    InkBox ink = inkOf(canvas);
    ASSERT_FALSE(ink.empty());
    int red = 0;
    for (int y = ink.minY; y <= ink.maxY; ++y) {
        for (int x = ink.minX; x <= ink.maxX; ++x) {
            engine::Color4B c = canvas.pixel(x, y);
            // Holds for background pixels between the glyphs too. Red is only counted above 200,
            // since the smoothed edges of a glyph are darker than its inside.
            EXPECT_LE(c.g, 2);
            red += c.r > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 100);
}

TEST_F(LabelTest, MissingFontKeepsTheTextAndDrawsNothing) {
    // Must exist before the label is created, as the failure is logged during creation.
    LogRecorder log;
    auto label = Label::createWithTTF("Hello", "fonts/ARLRDBD_0.TTF", 18);
    EXPECT_EQ(log.count("label.fontFailed"), 1);
    EXPECT_EQ(label->getString(), "Hello");
    label->setString("20");
    EXPECT_EQ(label->getString(), "20");
    // Still no texture after a second text: changing the string does not bring a picture without a
    // font.
    EXPECT_EQ(label->getTexture(), nullptr);
}

}  // namespace
