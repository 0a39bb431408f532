/*
 * Draws sprites into a small canvas and checks single pixels against the colours of a
 * four-quadrant picture. The fixture writes that picture, sets up a view where one design unit is
 * one pixel, and runs a scene that the tests add sprites to. A test sets up a sprite, calls draw,
 * and then names a point of the sprite's content, which is mapped to a pixel through the node's
 * own transform. Pixels come from the last frame drawn, so a change needs another draw before it
 * can be checked. Some tests count draw commands or logged messages instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/render/FrameDraw.h"
#include "engine/render/RenderFixtures.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace rendertest;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

constexpr int kCanvasW = 200;
constexpr int kCanvasH = 160;

class SpriteTest : public AssetFolderTest {
  protected:
    void SetUp() override {
        AssetFolderTest::SetUp();
        // Each quadrant is 16x8 pixels: red top left, green top right, blue bottom left, white
        // bottom right.
        writeQuadrants("quads.png", 32, 16);
        useView(kCanvasW, kCanvasH, kCanvasW, kCanvasH);
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
    }

    // The scene becomes the owner. The returned pointer is good until the sprite is removed, so
    // the loops that clear the scene add a new one each time.
    Sprite* add(std::shared_ptr<Sprite> sprite) {
        return static_cast<Sprite*>(scene_->addChild(std::move(sprite)));
    }

    const Canvas& draw() {
        engine::drawDirectorFrame(canvas_.renderer());
        return canvas_;
    }

    // The pixel under a point of the sprite's content (design = pixels here, y flipped).
    void expectAt(const Sprite& sprite, Vec2 content, engine::Color4B colour) {
        Vec2 world = sprite.convertToWorldSpace(content);
        int x = static_cast<int>(std::floor(world.x));
        // World y points up and canvas rows count down. In the "upright" case content (8,12) lies
        // (-24,12) from the centre after scaling by 3, so it is at world (76,92) and pixel
        // (76,68).
        int y = static_cast<int>(std::floor(kCanvasH - world.y));
        SCOPED_TRACE("content (" + std::to_string(content.x) + ", " + std::to_string(content.y) +
                     ")");
        expectPixel(canvas_, x, y, colour);
    }

    std::shared_ptr<engine::Scene> scene_;
    Canvas canvas_{kCanvasW, kCanvasH};
};

// Whatever the transform, the image's quadrants are where the node's own transform
// puts them: the renderer applies the full affine map, anchor included.
TEST_F(SpriteTest, DrawsThroughTheNodesFullTransform) {
    struct Case {
        const char* name;
        float rotation, skewX, skewY, scaleX, scaleY;
        bool flipX, flipY;
        Vec2 anchor;
    };
    // The flips combined with turns, a mirrored scale and a corner anchor catch a renderer that
    // handles each property alone but composes them wrongly.
    const Case cases[] = {
        {"upright", 0, 0, 0, 3, 3, false, false, {0.5f, 0.5f}},
        {"rotated 90", 90, 0, 0, 3, 3, false, false, {0.5f, 0.5f}},
        {"rotated and skewed", 30, 15, -10, 3, 2.5f, false, false, {0.5f, 0.5f}},
        {"flipped x", 0, 0, 0, 3, 3, true, false, {0.5f, 0.5f}},
        {"flipped y, mirrored scale", 0, 0, 0, -3, 3, false, true, {0.5f, 0.5f}},
        {"corner anchor", 200, 0, 20, 2, 3, true, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's sprite must go, or it could show at the points checked next.
        scene_->removeAllChildren();
        Sprite* sprite = add(Sprite::create("quads.png"));
        sprite->setPosition(100, 80);
        sprite->setAnchorPoint(c.anchor);
        sprite->setRotation(c.rotation);
        sprite->setSkewX(c.skewX);
        sprite->setSkewY(c.skewY);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        draw();
        // Content space is y up: the image's top row is content y 8..16.
        float left = c.flipX ? 24.0f : 8.0f;
        // The points are the centres of the quadrants, 8 and 24 across, 4 and 12 up, as far as
        // possible from a colour edge. A flip moves the image inside the content box and leaves
        // the node's transform alone, so red is then expected on the other side.
        float right = c.flipX ? 8.0f : 24.0f;
        float top = c.flipY ? 4.0f : 12.0f;
        float bottom = c.flipY ? 12.0f : 4.0f;
        expectAt(*sprite, {left, top}, kRed);
        expectAt(*sprite, {right, top}, kGreen);
        expectAt(*sprite, {left, bottom}, kBlue);
        expectAt(*sprite, {right, bottom}, kWhite);
    }
}

TEST_F(SpriteTest, TextureRectShowsThatPartOnly) {
    auto texture = engine::TextureCache::getInstance().addImage("quads.png");
    // The rect counts from the image's top left with y down, so (16,8) is the start of the white
    // bottom-right quadrant.
    Sprite* sprite = add(Sprite::createWithTexture(texture, engine::Rect(16, 8, 16, 8)));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
    sprite->setPosition(100, 80);
    sprite->setScale(4);
    draw();
    // Two points near opposite corners and the middle, so a strip of a neighbouring quadrant would
    // be noticed.
    for (Vec2 p : {Vec2(2, 2), Vec2(14, 6), Vec2(8, 4)}) {
        expectAt(*sprite, p, kWhite);
    }
    // Same size, other corner: the sprite now shows the red top-left quadrant.
    sprite->setTextureRect(engine::Rect(0, 0, 16, 8));
    draw();
    expectAt(*sprite, {8, 4}, kRed);
}

TEST_F(SpriteTest, ChangingTheTextureKeepsPlaceShapeAndChildren) {
    // One colour and a different size, so both the picture and the new content size can be told
    // from the first texture.
    writePng(folder_.file("big.png"), 40, 20, [](int, int) { return kGreen; });
    Sprite* sprite = add(Sprite::create("quads.png"));
    sprite->setPosition(90, 70);
    sprite->setAnchorPoint({0.25f, 0.75f});
    sprite->setScale(1.5f, 2);
    sprite->setRotation(12);
    auto* child = sprite->addChild(Sprite::create("quads.png"));

    sprite->setTexture("big.png");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    EXPECT_EQ(sprite->getPosition(), Vec2(90, 70));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.25f, 0.75f));
    EXPECT_EQ(sprite->getScaleX(), 1.5f);
    EXPECT_EQ(sprite->getScaleY(), 2);
    EXPECT_EQ(sprite->getRotation(), 12);
    ASSERT_EQ(sprite->getChildrenCount(), 1u);
    EXPECT_EQ(sprite->getChildren()[0].get(), child);
    draw();
    // The middle of the new 40x20 content.
    expectAt(*sprite, {20, 10}, kGreen);

    // Setting the image it already shows changes nothing.
    auto before = sprite->getQuad();
    sprite->setTexture("big.png");
    // Exact comparison is fine here: the quad should be untouched, not computed again to nearly
    // the same values.
    EXPECT_EQ(sprite->getQuad().topRight.position, before.topRight.position);
    EXPECT_EQ(sprite->getQuad().topRight.uv, before.topRight.uv);

    // A missing file keeps the current image.
    LogRecorder log;
    sprite->setTexture("missing.png");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    EXPECT_EQ(log.count("texture.missing"), 1);
}

TEST_F(SpriteTest, MissingImageGivesAnEmptySpriteThatDrawsNothing) {
    LogRecorder log;
    Sprite* sprite = add(Sprite::create("nothing-here.png"));
    // A missing image still gives a usable node of size 0x0, so callers need not check for null.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    Sprite* framed = add(Sprite::createWithSpriteFrameName("no-frame.png"));
    EXPECT_EQ(framed->getTexture(), nullptr);
    // Each failed lookup reports once, under its own key.
    EXPECT_EQ(log.count("texture.missing"), 1);
    EXPECT_EQ(log.count("spriteFrame.missing"), 1);
    draw();
    // Both empty sprites are in the scene, so the zero shows that they were skipped when drawing.
    EXPECT_EQ(canvas_.renderer().getCommandCount(), 0u);
}

// A node scaled to 0 on either axis draws nothing, nor does anything under it; a
// transparent sprite draws nothing, while its opaque child still does.
TEST_F(SpriteTest, ScaleZeroHidesTheSubtreeTransparencyOnlyTheNode) {
    struct Case {
        const char* name;
        float scaleX, scaleY;
        std::uint8_t opacity;
        std::size_t expectedDraws;
    };
    // The sprites are a parent and one child. Opacity 0 on the parent still leaves one draw, so
    // opacity is not passed down, while a zero scale on one axis removes both.
    const Case cases[] = {
        {"flat in x", 0, 1, 255, 0},
        {"flat in y", 1, 0, 255, 0},
        {"transparent parent", 1, 1, 0, 1},
        {"plain", 1, 1, 255, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene_->removeAllChildren();
        Sprite* parent = add(Sprite::create("quads.png"));
        parent->setPosition(100, 80);
        parent->setScale(c.scaleX, c.scaleY);
        parent->setOpacity(c.opacity);
        auto child = Sprite::create("quads.png");
        child->setGlobalZOrder(1);  // a batch of its own
        parent->addChild(child);
        draw();
        // The child's global z keeps it out of the parent's batch, so the command count equals the
        // number of sprites drawn.
        EXPECT_EQ(canvas_.renderer().getCommandCount(), c.expectedDraws);
    }
}

TEST_F(SpriteTest, ColourOpacityAndStretching) {
    Sprite* tinted = add(Sprite::create("quads.png"));
    tinted->setPosition(50, 80);
    tinted->setScale(2);
    tinted->setColor({255, 0, 0});  // white quadrant shows red
    Sprite* faded = add(Sprite::create("quads.png"));
    faded->setPosition(150, 80);
    faded->setScale(2);
    // White at 128 of 255 over black gives 128 in each channel.
    faded->setOpacity(128);
    Sprite* stretched = add(Sprite::create("quads.png"));
    stretched->setAnchorPoint({0, 0});
    stretched->setPosition(0, 0);
    // The 32x16 picture is spread over 200x40, so each quadrant covers 100x20. (190,30) falls in
    // the top right and (10,10) in the bottom left.
    stretched->setContentSize({200, 40});
    draw();
    // (24,4) is the centre of the white quadrant, which takes on the tint unchanged.
    expectAt(*tinted, {24, 4}, kRed);
    expectAt(*faded, {24, 4}, {128, 128, 128, 255});
    expectAt(*stretched, {190, 30}, kGreen);  // top-right quadrant spread over the new size
    expectAt(*stretched, {10, 10}, kBlue);
}

}  // namespace
