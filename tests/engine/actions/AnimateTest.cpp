/*
 * Checks which image a sprite shows as animations play, alone and inside sequences and repeats.
 * Each test starts an action on a sprite in the running scene, steps the director by 0.05 s at a
 * time and compares the recorded frame indexes with a list worked out by hand. Textures are
 * recognised by identity, so every frame needs a texture of its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/RepeatActions.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Animate;
using engine::Animation;
using engine::Director;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Texture;

std::shared_ptr<Texture> pixel(std::uint8_t shade) {
    const std::uint8_t rgba[4] = {shade, shade, shade, 255};
    return Texture::createFromRgba(1, 1, rgba, "frame");
}

class AnimateTest : public ::testing::Test {
  protected:
    // The scene has to be running before the tests step time, since they go through the director
    // and not the action manager. The scene owns the sprite; sprite_ only points at it.
    void SetUp() override {
        for (std::uint8_t i = 0; i < 4; ++i) {
            textures_.push_back(pixel(static_cast<std::uint8_t>(i * 60)));
            frames_.push_back(SpriteFrame::createWithTexture(textures_.back()));
        }
        scene_ = engine::Scene::create();
        Director::getInstance()->runWithScene(scene_);
        sprite_ = static_cast<Sprite*>(scene_->addChild(Sprite::createWithTexture(textures_[0])));
    }
    void TearDown() override { Director::getInstance()->reset(); }

    // Which frame the sprite shows: 0..3, or -1 for something else.
    int shown() const {
        for (std::size_t i = 0; i < textures_.size(); ++i) {
            if (sprite_->getTexture() == textures_[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Steps whole frames of 1/20 s and records the frame shown after each.
    std::vector<int> run(int steps) {
        std::vector<int> seen;
        for (int i = 0; i < steps; ++i) {
            // Time moves before the frame is recorded, so the first entry is the image at 0.05 s
            // and not the one at the start.
            Director::getInstance()->advance(0.05f);
            seen.push_back(shown());
        }
        return seen;
    }

    std::vector<std::shared_ptr<Texture>> textures_;
    std::vector<std::shared_ptr<SpriteFrame>> frames_;
    std::shared_ptr<engine::Scene> scene_;
    Sprite* sprite_ = nullptr;
};

// Frame i shows from i * delay on; the last frame stays when the animation is over.
TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndKeepsTheLast) {
    // With a delay of 0.1 the steps fall at 0.05, 0.1, 0.15 and 0.2 s, which show frames 1, 2, 2
    // and 3. A step that lands exactly on a boundary already shows the next frame.
    struct Case {
        const char* name;
        std::vector<int> frames;
        float delay;
        int loops;
        std::vector<int> expected;  // after each 0.05 s step
    };
    const Case cases[] = {
        {"three frames", {1, 2, 3}, 0.1f, 1, {1, 2, 2, 3, 3, 3, 3, 3}},
        {"two loops", {1, 2}, 0.05f, 2, {2, 1, 2, 2, 2}},
        {"one frame per step", {3, 2, 1}, 0.05f, 1, {2, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its last frame on the sprite, so each case begins again from
        // texture 0.
        sprite_->setTexture(textures_[0]);
        std::vector<std::shared_ptr<SpriteFrame>> frames;
        for (int i : c.frames) {
            frames.push_back(frames_[static_cast<std::size_t>(i)]);
        }
        auto animation = Animation::create(frames, c.delay, c.loops);
        EXPECT_FLOAT_EQ(animation->getDuration(), static_cast<float>(c.frames.size()) * c.delay *
                                                      static_cast<float>(c.loops));
        sprite_->runAction(Animate::create(animation));
        EXPECT_EQ(run(static_cast<int>(c.expected.size())), c.expected);
        // Every case steps past its duration, so the action must have ended while its last frame
        // stayed.
        EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(AnimateTest, RestoresTheOriginalImageOnlyWhenAsked) {
    auto animation = Animation::create({frames_[1], frames_[2]}, 0.05f);
    animation->setRestoreOriginalFrame(true);
    sprite_->runAction(Animate::create(animation));
    // The animation lasts 0.1 s and this steps 0.2 s, well past the moment of restoring.
    run(4);
    EXPECT_EQ(shown(), 0);
}

// Inside a container the animation is driven by update(t) alone.
TEST_F(AnimateTest, PlaysInsideASequenceAndReversed) {
    auto forward = Animate::create(Animation::create({frames_[1], frames_[2], frames_[3]}, 0.05f));
    // Has to come before the sequence is built, because forward is moved into it.
    auto backward = forward->reverse();
    sprite_->runAction(engine::Sequence::create(std::move(forward), std::move(backward)));
    // Each half lasts three steps; a step lands on the frame its time falls in.
    EXPECT_EQ(run(7), (std::vector<int>{2, 3, 3, 2, 1, 1, 1}));
}

// Played N times it ends on its last frame; repeated for ever it cycles without drift.
TEST_F(AnimateTest, RepeatsEndOnTheLastFrameAndCycleForEver) {
    auto twice = Animation::create({frames_[1], frames_[2], frames_[3]}, 0.05f);
    sprite_->runAction(engine::Repeat::create(Animate::create(twice), 2));
    // At 0.15 s the second round starts with frame 1. At 0.3 s the repeat is over and must stay on
    // 3 instead of wrapping round to 1.
    EXPECT_EQ(run(8), (std::vector<int>{2, 3, 1, 2, 3, 3, 3, 3}));
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);

    auto turn = Animation::create({frames_[0], frames_[1], frames_[2]}, 0.05f);
    sprite_->runAction(engine::RepeatForever::create(Animate::create(turn)));
    // 300 steps are 100 rounds of three frames. Comparing each step with the one three earlier
    // reveals a timing error that builds up over the rounds.
    std::vector<int> seen = run(300);
    for (std::size_t i = 3; i < seen.size(); ++i) {
        ASSERT_EQ(seen[i], seen[i - 3]) << "step " << i;
    }
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 1u);
}

// The action must still run out on a plain node, so that it does not linger in the manager.
TEST_F(AnimateTest, DoesNothingOnANodeThatIsNotASprite) {
    auto* node = scene_->addChild(engine::Node::create());
    node->runAction(Animate::create(Animation::create({frames_[1]}, 0.05f)));
    run(3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
