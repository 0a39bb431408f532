/*
 * Checks that what a child taps in the game's scenes is large enough, on screen and not
 * overlapping, and that scenes draw their pictures in the right place. The layout tests turn
 * tables of picture names and positions into bounding boxes by way of real sprites and compare
 * those boxes with each other and with the screen. The drawing test loads preview scenes from
 * text, renders them without a window and reads single pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Director.h"
#include "engine/render/FrameDraw.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/RenderTestKit.h"
#include "tests/engine/assets/EnginePackFixture.h"
#include "tools/assetgen/PreviewScene.h"

namespace {

using assets_test::EnginePackTest;
using engine::Rect;

// The position goes to a sprite as it is, so it names the sprite's anchor point rather than a
// corner. image is not owned and has to stay alive as long as the target is used.
struct Target {
    const char* image;
    float x, y;
    float scale = 1;
};

// What a child can tap at one moment of a scene, at the positions the scenes give.
struct TapMoment {
    const char* name;
    // Targets shown at the same time. Overlap is tested just within one moment, so pictures that
    // share a place at different times, as tailor/2.png at (897, 393) and tailor/6.png at (897,
    // 373), belong in separate moments.
    std::vector<Target> targets;
};

// The positions are written out here, not read from the scenes, so a button moved in a scene has
// to be moved here as well for the test to mean anything.
const std::vector<TapMoment>& moments() {
    static const std::vector<TapMoment> kMoments = {
        {"card: waiting for the card",
         {{"back_btn.png", 70, 560},
          {"next_btn.png", 170, 560},
          {"shave1/cardInBox.png", 97, 185.5}}},
        {"card: the phone rings",
         {{"back_btn.png", 70, 560}, {"next_btn.png", 170, 560}, {"shave1/btn.png", 108, 439}}},
        {"mixing: the ingredient column",
         {{"back_btn.png", 772, 80},
          {"next_btn.png", 872, 80},
          {"bath/buttons/0.png", 60, 548.5},
          {"bath/buttons/1.png", 61.5, 437.5},
          {"bath/buttons/2.png", 60, 319},
          {"bath/buttons/3.png", 61.5, 212.5},
          {"bath/buttons/4.png", 61.5, 95.5}}},
        {"mixing: the oven",
         {{"back_btn.png", 772, 80},
          {"next_btn.png", 872, 80},
          {"bath/buttons/5.png", 60, 319},
          {"bath/oven/button  (1).png", 614, 183}}},
        {"layering: the tray",
         {{"back_btn.png", 255, 560},
          {"next_btn.png", 705, 560},
          {"shave2/0.png", 73.5, 539.5},
          {"shave2/1.png", 72, 419.5},
          {"shave2/2.png", 72, 296.5},
          {"shave2/btnTube.png", 72, 175},
          {"shave2/strawberry.png", 70.5, 64}}},
        {"second tier: the tray",
         {{"back_btn.png", 200, 540},
          {"next_btn.png", 215, 440},
          {"shave3/buttons/0.png", 73.5, 539.5},
          {"shave3/buttons/1.png", 72, 419.5},
          {"shave3/buttons/2.png", 72, 296.5},
          {"shave3/buttons/3.png", 72, 175},
          {"shave3/buttons/4.png", 72, 59.5}}},
        {"decoration: the buttons",
         {{"back_btn.png", 200, 530},
          {"next_btn.png", 200, 400},
          {"tailor/deco btn (1).png", 69, 536.5},
          {"tailor/deco btn (2).png", 69, 416.5}}},
        // The tray shows its decorations at half size.
        {"decoration: the first tray",
         {{"back_btn.png", 200, 530},
          {"next_btn.png", 200, 400},
          {"tailor/1.png", 900, 484, 0.5},
          {"tailor/2.png", 897, 393, 0.5},
          {"tailor/3.png", 895.5, 329, 0.5},
          {"tailor/4.png", 915, 226.5, 0.5},
          {"tailor/5.png", 897, 114, 0.5}}},
        {"decoration: the two made later",
         {{"tailor/6.png", 897, 373, 0.5}, {"tailor/7.png", 900, 137, 0.5}}},
        {"decoration: the second tray",
         {{"tailor/deco btn (2).png", 69, 416.5},
          {"tailor/top candless  (2).png", 897, 373, 0.5},
          {"tailor/last.png", 930, 237, 0.5}}},
        {"balloons: the pump",
         {{"back_btn.png", 150, 560},
          {"next_btn.png", 870, 560},
          {"eating/machine.png", 435, 167}}},
        {"delivery: the phone",
         {{"back_btn.png", 90, 540}, {"next_btn.png", 525, 540}, {"shave1/btn.png", 60, 414}}},
        {"party: the buttons",
         {{"Dress2/decor/buttons/0.png", 58, 70},
          {"Dress2/decor/buttons/1.png", 178, 70},
          {"Dress2/decor/buttons/2.png", 292, 70},
          {"Dress2/decor/buttons/3.png", 414, 70},
          {"Dress2/decor/buttons/4.png", 519, 70},
          {"Dress/back.png", 540, 540},
          {"Dress/home.png", 640, 540},
          {"Dress/refresh.png", 740, 540},
          {"Dress/camera.png", 700, 420}}},
        {"selection: home and next", {{"back_btn.png", 80, 60}, {"next_btn.png", 880, 60}}},
        {"snapshot: home and save", {{"Dress/home.png", 644, 110}, {"Dress/save.png", 344, 110}}},
    };
    return kMoments;
}

// Smaller than this, a child's fingertip covers the whole target.
constexpr float kFingerPoints = 60;

// The comparisons are strict: boxes that merely share an edge, such as 0..60 and 60..120, don't
// overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

bool onScreen(const Rect& r) {
    return r.origin.x >= 0 && r.origin.y >= 0 && r.origin.x + r.size.width <= 960 &&
           r.origin.y + r.size.height <= 640;
}

class ActivityPlacement : public EnginePackTest {
  protected:
    // render() leaves its scene with the shared director, so the director is reset first, before
    // the base fixture is torn down.
    void TearDown() override {
        engine::Director::getInstance()->reset();
        EnginePackTest::TearDown();
    }

    // Builds a real sprite just to measure it, so the box follows the picture's own size and the
    // scale. At scale 0.5 a tray picture needs 120 points on its shorter side to reach
    // kFingerPoints.
    static Rect boxOf(const Target& t) {
        auto sprite = engine::Sprite::create(t.image);
        sprite->setPosition(t.x, t.y);
        sprite->setScale(t.scale);
        return sprite->getBoundingBox();
    }

    // The preview scene of tools/previews as engine sprites, drawn headless.
    std::unique_ptr<rendertest::Canvas> render(const std::string& preview) {
        auto scene = engine::Scene::create();
        for (const assetgen::Placement& p : assetgen::loadPreviewScene(
                 assets_test::sourceFolder() + "/tools/previews/" + preview + ".txt")) {
            auto* sprite = scene->addChild(engine::Sprite::create(p.path));
            sprite->setAnchorPoint({static_cast<float>(p.anchorX), static_cast<float>(p.anchorY)});
            sprite->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
            sprite->setScaleX(static_cast<float>(p.scaleX));
            sprite->setScaleY(static_cast<float>(p.scaleY));
        }
        // View and canvas have the same size, so one design point is one pixel; at() depends on
        // that.
        rendertest::useView(960, 640);
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->advance(1.0F / 30);
        auto canvas = std::make_unique<rendertest::Canvas>(960, 640);
        engine::drawDirectorFrame(canvas->renderer());
        // Pictures are written just when the variable is set, one per preview, such as
        // card-waiting.png; a failed save then fails the test.
        if (const char* folder = std::getenv("FROSTA_RENDER_SNAPSHOT_DIR")) {
            EXPECT_TRUE(canvas->savePng(std::string(folder) + "/" + preview + ".png"));
        }
        return canvas;
    }

    // Pixel at a design point (origin bottom-left) of a 960 x 640 canvas.
    static engine::Color4B at(const rendertest::Canvas& canvas, int x, int y) {
        // Canvas rows count from the top: y = 0 is row 639 and y = 639 is row 0, so y = 640 would
        // fall outside.
        return canvas.pixel(x, 639 - y);
    }
};

TEST_F(ActivityPlacement, TapTargetsAreFingerSizedOnScreenAndApart) {
    for (const TapMoment& m : moments()) {
        SCOPED_TRACE(m.name);
        std::vector<Rect> boxes;
        for (const Target& t : m.targets)
            boxes.push_back(boxOf(t));
        for (size_t i = 0; i < boxes.size(); ++i) {
            const char* name = m.targets[i].image;
            EXPECT_GE(std::min(boxes[i].size.width, boxes[i].size.height), kFingerPoints) << name;
            EXPECT_TRUE(onScreen(boxes[i])) << name;
            // Starting at i + 1 compares each pair once and no box with itself; seven targets make
            // 21 pairs.
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(overlap(boxes[i], boxes[j])) << name << " and " << m.targets[j].image;
            }
        }
    }
}

// The picker's panel rests at (900, 320); its arrows and three thumbnails sit at the
// offsets the picker computes from the panel's size, one 170-point step apart.
TEST_F(ActivityPlacement, PickerThumbnailsFitTheirStepAndTheScreen) {
    auto panel = engine::Sprite::create("shave2/grid.png");
    engine::Size size = panel->getContentSize();
    // Works back from the panel's centre to its corner using the real picture size. arrowX comes
    // out at 900 whatever the width, while the heights below do depend on the picture.
    float left = 900 - size.width / 2;
    float bottom = 320 - size.height / 2;
    float arrowX = left + size.width * 0.5F;
    std::vector<Target> targets = {
        {"shave2/up_btn.png", arrowX, bottom + size.height - 25},
        {"shave2/down-btn.png", arrowX, bottom + size.height * 0.015F + 17}};
    for (const char* folder : {"shave2/cake/t", "shave3/cake/t"}) {
        SCOPED_TRACE(folder);
        std::vector<Rect> boxes = {boxOf(targets[0]), boxOf(targets[1])};
        // Runs parallel to boxes, index for index, so failures can name the box; add to both
        // together.
        std::vector<std::string> names = {"up", "down"};
        for (int i = 0; i < 3; ++i) {
            std::string image = std::string(folder) + std::to_string(10 + i) + ".png";
            // The centres lie 110, 280 and 450 points below the panel's top, so a thumbnail taller
            // than 170 would run into its neighbour. The pointer from c_str() is needed only until
            // boxOf returns.
            boxes.push_back(
                boxOf({image.c_str(), arrowX + 3, bottom + size.height - 110 - 170.0F * i}));
            names.push_back(image);
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(onScreen(boxes[i])) << names[i];
            // Arrows and thumbnails have a lower limit here, 40 points instead of kFingerPoints.
            EXPECT_GE(std::min(boxes[i].size.width, boxes[i].size.height), 40.0F) << names[i];
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(overlap(boxes[i], boxes[j])) << names[i] << " and " << names[j];
            }
        }
    }
}

// The first two activities drawn through the engine from the pack, headless; set
// FROSTA_RENDER_SNAPSHOT_DIR to keep the pictures.
TEST_F(ActivityPlacement, FirstActivitiesDrawTheirObjectsWhereTheScenesPutThem) {
    auto card = render("card-waiting");
    engine::Color4B cardPink = at(*card, 97, 200);
    // Two channels are bounded instead of naming a colour: strong red with green held below 190
    // means that neither plain white nor black can pass.
    EXPECT_GT(cardPink.r, 200);
    EXPECT_LT(cardPink.g, 190) << rendertest::describe(cardPink);
    engine::Color4B shirt = at(*card, 765, 180);
    EXPECT_TRUE(rendertest::near(shirt, {255, 143, 176, 255}, 12)) << rendertest::describe(shirt);

    auto mixing = render("mixing-pour");
    engine::Color4B bowl = at(*mixing, 424, 130);
    EXPECT_GT(bowl.b, 200);
    EXPECT_LT(bowl.r, 170) << rendertest::describe(bowl);
    engine::Color4B juice = at(*mixing, 815, 520);
    EXPECT_GT(juice.r, 200);
    EXPECT_LT(juice.b, 120) << rendertest::describe(juice);

    auto oven = render("mixing-oven");
    // This point is 25 points to the right of the oven button's position in moments(), at the same
    // height. Green must be clearly above red.
    engine::Color4B start = at(*oven, 639, 183);
    EXPECT_GT(start.g, 150);
    EXPECT_LT(start.r, 120) << "the lit start button: " << rendertest::describe(start);
}

}  // namespace
