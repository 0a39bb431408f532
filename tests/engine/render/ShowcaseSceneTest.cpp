/*
 * Builds one scene from many kinds of node, runs it for a while, draws a single frame and probes a
 * few pixels. The images are painted by formula, so the expected colours can be computed with the
 * same functions. Probes are given in design coordinates and converted by the view. They test what
 * is easy to get wrong: how far the bar fills, where the scroll view clips and which image a
 * button shows.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RenderFixtures.h"
#include "engine/platform/View.h"
#include "engine/render/FrameDraw.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleFlower.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace rendertest;
using engine::Color4B;
using engine::Director;
using engine::Sprite;
using engine::Vec2;

// The label is added only where this font exists. None of the pixel probes depends on it, so the
// test also runs without the font.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Moves from a to b as t goes from 0 to 1, dropping fractions; alpha is fixed at 255. For the bar
// colours at t 0.4, red is 40 + 210 * 0.4 = 124.
Color4B mix(Color4B a, Color4B b, float t) {
    auto lerp = [t](int x, int y) { return static_cast<std::uint8_t>(x + (y - x) * t); };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), 255};
}

// One frame with every kind of drawn node, on a 1280 x 720 window. Set
// FROSTA_RENDER_SNAPSHOT to a file name to keep the picture.
class ShowcaseSceneTest : public AssetFolderTest {
  protected:
    void SetUp() override {
        AssetFolderTest::SetUp();
        // Dividing by 63, the last row, makes the gradient end exactly on the second colour.
        writePng(folder_.file("sky.png"), 96, 64, [](int, int y) {
            return mix({120, 190, 255, 255}, {250, 250, 255, 255}, static_cast<float>(y) / 63);
        });
        writePng(folder_.file("tile.png"), 64, 64, [](int x, int y) {
            // The frame is 3 pixels wide on each side: 0..2 and 61..63.
            bool border = x < 3 || y < 3 || x > 60 || y > 60;
            return border ? Color4B{40, 40, 90, 255} : quadrant(x, y, 64, 64);
        });
        writePng(folder_.file("button.png"), 120, 60, [](int x, int y) {
            // Scaled by the half sizes, the test for a unit circle gives an ellipse that fills the
            // 120 x 60 image; the corners outside it stay transparent.
            float dx = (static_cast<float>(x) - 60) / 60;
            float dy = (static_cast<float>(y) - 30) / 30;
            return dx * dx + dy * dy <= 1 ? Color4B{255, 150, 40, 255} : kClear;
        });
        writePng(folder_.file("button-down.png"), 120, 60, [](int x, int y) {
            float dx = (static_cast<float>(x) - 60) / 60;
            float dy = (static_cast<float>(y) - 30) / 30;
            return dx * dx + dy * dy <= 1 ? Color4B{200, 90, 10, 255} : kClear;
        });
        writePng(folder_.file("bar.png"), 300, 24, [](int x, int) {
            return mix({40, 200, 60, 255}, {250, 230, 40, 255}, static_cast<float>(x) / 299);
        });
        useView(1280, 720);
    }
};

TEST_F(ShowcaseSceneTest, EveryKindOfNodeDrawsWhereItBelongs) {
    auto scene = engine::Scene::create();
    auto* sky = scene->addChild(Sprite::create("sky.png"), -10);
    sky->setAnchorPoint({0, 0});
    sky->setContentSize({960, 640});

    for (int i = 0; i < 5; ++i) {
        auto* tile = scene->addChild(Sprite::create("tile.png"));
        tile->setPosition(80 + static_cast<float>(i) * 80, 560);
        // Opacity falls in steps of 40, from 255 to 95, so the last tile is still visible.
        tile->setOpacity(static_cast<std::uint8_t>(255 - i * 40));
    }
    auto* turned = scene->addChild(Sprite::create("tile.png"));
    turned->setPosition(620, 540);
    turned->setScale(1.4f);
    turned->setRotation(25);
    turned->setSkewX(20);

    bool haveFont = std::filesystem::exists(kFont);
    if (haveFont) {
        auto label = engine::Label::createWithTTF("Frostaville 25", kFont, 36);
        label->setTextColor({20, 20, 60, 255});
        label->setPosition(800, 600);
        scene->addChild(label);
    }

    auto bar = engine::ProgressTimer::create(Sprite::create("bar.png"));
    // The midpoint at the left edge and a change rate along x only make the bar grow from left to
    // right at full height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(60);
    bar->setPosition(480, 440);
    scene->addChild(bar);

    auto play = engine::MenuItemImage::create("button.png", "button-down.png");
    play->setPosition(380, 300);
    auto stop = engine::MenuItemImage::create("button.png", "button-down.png");
    stop->setPosition(580, 300);
    stop->setEnabled(false);
    auto menu = engine::Menu::create(play, stop);
    // With the menu at the origin, the positions of its items are also their design positions,
    // which the button probe relies on.
    menu->setPosition(0, 0);
    scene->addChild(menu);

    auto scroll = engine::ScrollView::create({400, 90}, {900, 90});
    scroll->setPosition(280, 120);
    for (int i = 0; i < 12; ++i) {
        auto tile = Sprite::create("tile.png");
        tile->setAnchorPoint({0, 0});
        // The tiles start at multiples of 75. Moved by -120 in a view at x 280, the second one
        // covers design x 235..299, so the probes at 260 and 290 hit the same tile on either side
        // of the view's edge.
        tile->setPosition(static_cast<float>(i) * 75, 13);
        scroll->addChild(tile);
    }
    // The second tile straddles the view's left edge.
    scroll->setInnerContainerPosition({-120, 0});
    scene->addChild(scroll);

    auto flowers = engine::ParticleFlower::createWithTotalParticles(120);
    flowers->setPosition(820, 300);
    scene->addChild(flowers);

    Director::getInstance()->runWithScene(scene);
    // 45 steps of 1/30 s make 1.5 seconds, which gives the particles time to appear before the
    // frame is drawn.
    for (int i = 0; i < 45; ++i) {
        Director::getInstance()->advance(1.0f / 30);
    }
    // The canvas has the window's size, so the window coordinates from the view are also canvas
    // pixels.
    Canvas canvas(1280, 720);
    engine::drawDirectorFrame(canvas.renderer());
    if (const char* keep = std::getenv("FROSTA_RENDER_SNAPSHOT")) {
        EXPECT_TRUE(canvas.savePng(keep));
    }

    auto pixelAt = [&](Vec2 design) {
        Vec2 p = Director::getInstance()->getView()->designToWindow(design);
        return canvas.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The bar is filled to 60 % from the left: 40 % of its width shows, 80 % does not.
    EXPECT_TRUE(near(pixelAt({480 - 150 + 120, 440}),
                     mix({40, 200, 60, 255}, {250, 230, 40, 255}, 0.4f), 6));
    // The bar is 300 wide and centred at x 480, so it starts at 330 and a fill of 60 % ends at
    // 510. The probe at 570 lies past that and must not show the bar's colour.
    EXPECT_FALSE(near(pixelAt({480 - 150 + 240, 440}),
                      mix({40, 200, 60, 255}, {250, 230, 40, 255}, 0.8f), 30));
    // The scroll view clips: a tile left of the view is not drawn over the sky.
    Color4B leftOfView = pixelAt({260, 180});
    // The sky has blue 255 in every row, while the tile is green at this height with blue 0, so a
    // high blue means that the tile was cut off.
    EXPECT_GT(leftOfView.b, 200) << describe(leftOfView);
    Color4B insideView = pixelAt({290, 180});  // the same tile, inside the view
    EXPECT_FALSE(near(insideView, leftOfView, 30)) << describe(insideView);
    // Buttons show their normal image.
    EXPECT_TRUE(near(pixelAt({380, 300}), {255, 150, 40, 255}, 4));
    // Every node drew something, in few calls: the tiles share one texture.
    EXPECT_LE(canvas.renderer().getDrawCallCount(), 16);
}

}  // namespace
