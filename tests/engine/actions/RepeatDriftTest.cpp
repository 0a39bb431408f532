#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ActionFixture.h"
#include "engine/actions/Actions.h"

namespace engine::test {
namespace {

// The game's pulsing prompt: bounce ease in-out over the whole cycle of
// delay t, scale to s1, delay t, scale to s2.
std::unique_ptr<RepeatForever> pulse(float t, float s1, float s2) {
    return RepeatForever::create(
        EaseBounceInOut::create(Sequence::create(DelayTime::create(t), ScaleTo::create(t, s1),
                                                 DelayTime::create(t), ScaleTo::create(t, s2))));
}

// The game's shake: there and back by (dx, dy), t each way.
std::unique_ptr<RepeatForever> shake(float dx, float dy, float t) {
    return RepeatForever::create(
        Sequence::create(MoveBy::create(t, {dx, dy}), MoveBy::create(t, {-dx, -dy})));
}

// Frame times that add up to nothing in particular.
const std::vector<float> kIrregular = {0.031f, 0.047f, 0.0123f, 0.05f, 0.0234f, 0.0333f, 0.019f};

TEST_F(ActionTest, PulseIsBackAtRestScaleEveryCycleForAThousandCycles) {
    node->runAction(pulse(0.15f, 1.1f, 1.0f));
    // 18 frames of 1/30 s make one 0.6 s cycle.
    for (int cycle = 1; cycle <= 1000; ++cycle) {
        frames(9);
        ASSERT_NEAR(node->getScale(), 1.1f, 1e-5f) << "top of cycle " << cycle;
        frames(9);
        ASSERT_EQ(node->getScale(), 1.0f) << "end of cycle " << cycle;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, PulseRestsExactlyWithIrregularFrames) {
    // While the eased time is inside one of the two pauses the scale is exactly the value
    // the step before it landed on: 1.0 in the first, 1.1 in the second.
    auto action = pulse(0.15f, 1.1f, 1.0f);
    const double cycle = action->getInnerAction()->getDuration();
    node->runAction(std::move(action));
    double time = 0;
    int checkedLow = 0, checkedHigh = 0;
    for (int frame = 0; time < 1000 * cycle; ++frame) {
        const float dt = kIrregular[frame % kIrregular.size()];
        time += dt;
        actions().update(dt);
        const float phase = static_cast<float>(std::fmod(time, cycle) / cycle);
        const float eased = applyEase(EaseCurve::BounceInOut, phase);
        if (eased > 0.001f && eased < 0.249f) {
            ASSERT_EQ(node->getScale(), 1.0f) << "at " << time;
            ++checkedLow;
        } else if (eased > 0.501f && eased < 0.749f) {
            ASSERT_EQ(node->getScale(), 1.1f) << "at " << time;
            ++checkedHigh;
        }
    }
    EXPECT_GT(checkedLow, 1000);
    EXPECT_GT(checkedHigh, 1000);
}

TEST_F(ActionTest, ShakeDoesNotDrift) {
    const Vec2 home(480.3f, 320.7f);
    node->setPosition(home);
    node->runAction(shake(7, 0, 0.25f));
    // Frames that add up exactly to the cycle, so every check falls on a boundary.
    const float dt = 1.0f / 32;
    frames(16, dt);
    const Vec2 afterOne = node->getPosition();
    EXPECT_NEAR(afterOne.x, home.x, 1e-4f);
    EXPECT_EQ(afterOne.y, home.y);
    for (int cycle = 2; cycle <= 1000; ++cycle) {
        frames(16, dt);
        ASSERT_EQ(node->getPosition(), afterOne) << "cycle " << cycle;
    }
}

TEST_F(ActionTest, ShakeFollowsItsPathWithIrregularFrames) {
    const Vec2 home(480.3f, 320.7f);
    node->setPosition(home);
    node->runAction(shake(7, -3, 0.25f));
    double time = 0;
    for (int frame = 0; time < 500; ++frame) {
        const float dt = kIrregular[frame % kIrregular.size()];
        time += dt;
        actions().update(dt);
        const double phase = std::fmod(time, 0.5) / 0.25;  // 0..2: out, then back
        const double out = phase < 1 ? phase : 2 - phase;
        ASSERT_NEAR(node->getPositionX(), home.x + 7 * out, 1e-3) << "at " << time;
        ASSERT_NEAR(node->getPositionY(), home.y - 3 * out, 1e-3) << "at " << time;
    }
}

TEST_F(ActionTest, RepeatForeverRestartsItsActionFromWhereTheNodeIs) {
    // Each pass starts anew: a MoveBy repeated goes on and on, carrying leftover time.
    node->runAction(RepeatForever::create(MoveBy::create(0.1f, {1, 0})));
    frames(1, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 2.5f, 1e-5f);
    frames(30, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 77.5f, 1e-3f);
}

TEST_F(ActionTest, RepeatForeverRunsAgainAfterStopping) {
    auto action = pulse(0.15f, 1.1f, 1.0f);
    auto again = action->clone();
    node->runAction(std::move(action));
    frames(9);
    node->stopAllActions();
    EXPECT_NEAR(node->getScale(), 1.1f, 1e-5f);
    node->setScale(1);
    node->runAction(std::move(again));
    frames(9);
    EXPECT_NEAR(node->getScale(), 1.1f, 1e-5f);
    frames(9);
    EXPECT_EQ(node->getScale(), 1.0f);
}

TEST_F(ActionTest, TwoPulsesOnOneNodeRunTogether) {
    // Nothing replaces a running loop: both step, so the caller stops one first.
    node->runAction(pulse(0.15f, 1.1f, 1.0f));
    node->runAction(pulse(0.15f, 1.1f, 1.0f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    frames(18);
    EXPECT_EQ(node->getScale(), 1.0f);
}

}  // namespace
}  // namespace engine::test
