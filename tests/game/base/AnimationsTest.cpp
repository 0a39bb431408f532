/*
 * Runs each animation helper on a node in a live scene and samples the node as the harness steps
 * frames. Expected values come from counting frames at 30 a second, so a duration passed to a
 * helper fixes which frame shows a peak, a rest or a change of image. Looping effects are followed
 * over several cycles to catch drift. The remaining tests cover texture swaps, a child's
 * rectangle, scene changes and the stored touch setting.
 */
#include "game/base/Animations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/EaseActions.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/support/GameHarness.h"
#include "tests/support/RenderTestKit.h"

namespace {

using engine::Vec2;

class AnimationsTest : public gametest::SceneTest {
  protected:
    // The scene owns the nodes and the fixture keeps plain pointers to them, taken before the
    // scene is moved into the harness. The scene has to be running for the actions on its nodes to
    // advance.
    void SetUp() override {
        auto scene = engine::Scene::create();
        animations = static_cast<Animations*>(scene->addChild(engine::makeNode<Animations>()));
        target = animations->addChild(engine::Node::create());
        game.run(std::move(scene));
    }

    // A sprite on the running scene showing the image at `path`.
    engine::Sprite* addSprite(const std::string& path) {
        return static_cast<engine::Sprite*>(animations->addChild(engine::Sprite::create(path)));
    }

    Animations* animations = nullptr;
    engine::Node* target = nullptr;
};

// Scale of the pulse cycle delay t, to 1.1 in t, delay t, to 1.0 in t at cycle time u
// (0..1), with the curve over the whole cycle.
float pulseScaleAt(float u, engine::EaseCurve curve = engine::EaseCurve::BounceInOut) {
    // The curve bends the time of the whole cycle, not of each step, so the four equal steps are
    // looked up in eased time.
    const float eased = engine::applyEase(curve, u);
    // Turns eased time into a step number plus the fraction done. An eased value of 0.375 gives
    // 1.5, halfway up, so 1.05; 0.875 gives 3.5, halfway down, also 1.05. The clamp keeps a curve
    // that overshoots within the four steps.
    const float quarter = std::clamp(eased * 4, 0.0f, 4.0f);
    if (quarter < 1) {
        return 1.0f;
    }
    if (quarter < 2) {
        return 1.0f + 0.1f * (quarter - 1);
    }
    if (quarter < 3) {
        return 1.1f;
    }
    return 1.1f - 0.1f * (quarter - 3);
}

TEST_F(AnimationsTest, ScaleUpDownIsBackAtRestAfterEveryCycleAndEasesTheWholeCycle) {
    // Four steps of 0.15 s make the 0.6 s cycle, which is 18 frames.
    animations->scaleUpDown(target, 0.15f, 1.1f, 1.0f);
    constexpr int kCycleFrames = 18;  // 0.6 s
    for (int cycle = 0; cycle < 60; ++cycle) {
        // Frame 7 falls inside the eased cycle, where the scale depends on the curve. Frame 9 is
        // the midpoint with the scale at its peak, and frame 18 is back at rest. An error that
        // builds up would fail in a later cycle.
        game.frames(7);
        ASSERT_NEAR(target->getScale(), pulseScaleAt(7.0f / kCycleFrames), 2e-3) << cycle;
        game.frames(2);
        ASSERT_NEAR(target->getScale(), 1.1f, 1e-3) << cycle;
        game.frames(kCycleFrames - 9);
        ASSERT_NEAR(target->getScale(), 1.0f, 1e-3) << cycle;
    }
    // The loop is one repeating action; a count that grew would mean cycles were being stacked on
    // the node.
    EXPECT_EQ(target->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimationsTest, ScaleUpDownLittleStaysWithinItsScalesAndEasesTheWholeCycleBySine) {
    animations->scaleUpDownLittle(target, 0.15f, 1.1f, 1.0f);
    constexpr int kCycleFrames = 18;  // 0.6 s
    // Both start outside the range of the pulse, so the first sample replaces them.
    float lowest = 2;
    float highest = 0;
    for (int frame = 1; frame <= kCycleFrames * 5; ++frame) {
        game.frames(1);
        // The last frame of a cycle wraps to 0, which gives the same answer as 1 because the pulse
        // starts and ends at scale 1.0.
        const float u = static_cast<float>(frame % kCycleFrames) / kCycleFrames;
        ASSERT_NEAR(target->getScale(), pulseScaleAt(u, engine::EaseCurve::SineInOut), 2e-3)
            << frame;
        lowest = std::min(lowest, target->getScale());
        highest = std::max(highest, target->getScale());
    }
    EXPECT_NEAR(lowest, 1.0f, 1e-3);
    EXPECT_NEAR(highest, 1.1f, 1e-3);
    EXPECT_NEAR(target->getScale(), 1.0f, 1e-3);
}

TEST_F(AnimationsTest, ShakeNodeSwingsOutAndBackWithoutDrift) {
    target->setPosition(300, 200);
    animations->shakeNode(target, 7, 0, 0.25f);
    constexpr int kCycleFrames = 15;  // 0.5 s
    for (int cycle = 0; cycle < 200; ++cycle) {
        float furthest = 0;
        for (int frame = 0; frame < kCycleFrames; ++frame) {
            game.frames(1);
            // Only movement to the right counts, so a swing the other way leaves this at 0 and
            // fails the lower bound.
            furthest = std::max(furthest, target->getPositionX() - 300);
            ASSERT_FLOAT_EQ(target->getPositionY(), 200);
        }
        ASSERT_NEAR(target->getPositionX(), 300, 1e-3) << cycle;
        // The turn comes at 0.25 s, or 7.5 frames, so no frame lands on the full 7 units. At
        // constant speed the nearest frame shows 7 * 7 / 7.5 = 6.53, hence a bound just below
        // that.
        ASSERT_GT(furthest, 6.5f);
        ASSERT_LE(furthest, 7.0f + 1e-3f);
    }
}

TEST_F(AnimationsTest, EyeBlinkShowsTheLidsForTheirTimeEveryCycle) {
    // Starts hidden, so the first opaque reading has to come from the blink.
    target->setOpacity(0);
    animations->eyeBlink(target, 1.0f);
    for (int cycle = 0; cycle < 5; ++cycle) {
        // Samples at 0.1, 1.0 and 1.2 s into the cycle: shown, still shown, hidden. The four
        // advances add up to 6.1 s, so each pass samples the same points of the next cycle.
        game.advance(0.1);
        EXPECT_EQ(target->getOpacity(), 255) << cycle;
        game.advance(0.9);
        EXPECT_EQ(target->getOpacity(), 255) << cycle;
        game.advance(0.2);
        EXPECT_EQ(target->getOpacity(), 0) << cycle;
        game.advance(4.9);  // the cycle lasts 6.1 s
    }
}

// One playback and the images it should show. Forward passes after the first begin at image 1, so
// 0 doesn't return, while reverse passes count down from count - 1 to 0.
struct FrameCase {
    int count;
    bool reverse;
    int times;
    std::vector<int> shown;  // images in the order they appear, starting with the first one
};

class PlayAnimationTest : public AnimationsTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(PlayAnimationTest, ShowsTheNumberedImagesInOrderAndKeepsTheLast) {
    rendertest::ScratchFolder folder;
    for (int n = 0; n < 4; ++n) {
        rendertest::writePng(folder.file("anim" + std::to_string(n) + ".png"), 8 + n, 8,
                             [](int, int) {
                                 return engine::Color4B{255, 0, 0, 255};
                             });
    }
    const std::string prefix = folder.file("anim");
    engine::Sprite* sprite = addSprite(prefix + "0.png");
    auto number = [&] {
        const std::string& path = sprite->getTexture()->getPath();
        // The character before the four of ".png" is the image number, which works only for single
        // digits.
        return path[path.size() - 5] - '0';
    };

    const FrameCase& c = GetParam();
    animations->playAnimation(sprite, c.count, prefix, 0.1f, c.times, c.reverse);
    std::vector<int> shown{number()};
    // Each image lasts 0.1 s, or 3 frames, so sampling every frame misses none. The 2 s watched
    // exceed the longest case, six images in 0.6 s, and leave time to notice an extra one.
    for (int frame = 0; frame < 60; ++frame) {
        game.frames(1);
        if (number() != shown.back()) {
            shown.push_back(number());
        }
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Frames, PlayAnimationTest,
                         ::testing::Values(FrameCase{3, false, 1, {0, 1, 2}},
                                           FrameCase{3, true, 1, {0, 2, 1, 0}},
                                           FrameCase{4, false, 2, {0, 1, 2, 3, 1, 2, 3}},
                                           FrameCase{2, true, 2, {0, 1, 0, 1, 0}}));

TEST_F(AnimationsTest, ChangeTextureTakesTheImageAndItsSizeAndKeepsTheTransform) {
    rendertest::ScratchFolder folder;
    auto red = [](int, int) { return engine::Color4B{255, 0, 0, 255}; };
    rendertest::writePng(folder.file("a.png"), 40, 20, red);
    rendertest::writePng(folder.file("b.png"), 64, 32, red);
    engine::Sprite* sprite = addSprite(folder.file("a.png"));
    sprite->setPosition(100, 200);
    // With the anchor at the corner, the anchor offset is zero for any size, so the larger image
    // can't shift the transform compared below.
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(2, 3);
    sprite->setRotation(30);
    sprite->addChild(engine::Node::create());
    const engine::AffineTransform before = sprite->getNodeToParentTransform();

    animations->changeTexture(sprite, folder.file("b.png"));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(64, 32));
    EXPECT_EQ(sprite->getTexture()->getPath(), folder.file("b.png"));
    EXPECT_EQ(sprite->getNodeToParentTransform(), before);
    EXPECT_EQ(sprite->getChildrenCount(), 1u);

    // Comparing the texture's address shows that setting the same image again, or one that doesn't
    // exist, leaves the current texture in place.
    const engine::Texture* shown = sprite->getTexture().get();
    animations->changeTexture(sprite, folder.file("b.png"));
    EXPECT_EQ(sprite->getTexture().get(), shown);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(64, 32));

    animations->changeTexture(sprite, folder.file("missing.png"));
    EXPECT_EQ(sprite->getTexture().get(), shown);
}

struct RectCase {
    Vec2 parentPosition;
    Vec2 parentAnchor;
    float parentScale;
    Vec2 childPosition;
    Vec2 childAnchor;
    engine::Rect expected;
};

class ChildRectTest : public AnimationsTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(ChildRectTest, CarriesTheOriginIntoTheGrandparentAndKeepsTheSize) {
    const RectCase& c = GetParam();
    engine::Node* parent = animations->addChild(engine::Node::create());
    parent->setContentSize({100, 100});
    parent->setAnchorPoint(c.parentAnchor);
    parent->setPosition(c.parentPosition);
    parent->setScale(c.parentScale);
    engine::Node* child = parent->addChild(engine::Node::create());
    child->setContentSize({20, 10});
    child->setAnchorPoint(c.childAnchor);
    child->setPosition(c.childPosition);

    EXPECT_EQ(animations->getChildRect(parent, child), c.expected);
}

// The second case scales the child's offset but not its size: 100 + 2 * 10 = 120 and 50 + 2 * 10 =
// 70, still 20x10. In the third, the parent's corner is at (150, 50) and the child's is 50 - 10 =
// 40 and 50 - 5 = 45 from it, giving (190, 95).
INSTANTIATE_TEST_SUITE_P(
    Rects, ChildRectTest,
    ::testing::Values(RectCase{{100, 50}, {0, 0}, 1, {0, 0}, {0, 0}, {100, 50, 20, 10}},
                      RectCase{{100, 50}, {0, 0}, 2, {10, 10}, {0, 0}, {120, 70, 20, 10}},
                      RectCase{
                          {200, 100}, {0.5f, 0.5f}, 1, {50, 50}, {0.5f, 0.5f}, {190, 95, 20, 10}}));

TEST_F(AnimationsTest, RunSceneFadesToTheNewSceneInHalfASecond) {
    auto next = engine::Scene::create();
    next->setName("next");
    animations->runScene(next);
    game.frames(1);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(game.runningSceneName(), "next");
    EXPECT_TRUE(director->isInTransition());
    // With the frame before it this reaches about 0.46 s, just inside the half second; the next
    // 0.1 s goes past it.
    game.advance(0.43);
    EXPECT_TRUE(director->isInTransition());
    game.advance(0.1);
    EXPECT_FALSE(director->isInTransition());
}

TEST_F(AnimationsTest, SceneTouchSwitchWritesTheTouchState) {
    animations->disableSceneTouch();
    // The fallback is the opposite of the expected value in both checks, so a key that was never
    // written fails.
    EXPECT_FALSE(game.settings().getBoolForKey("touchState", true));
    animations->enableSceneTouch();
    EXPECT_TRUE(game.settings().getBoolForKey("touchState", false));
}

}  // namespace
