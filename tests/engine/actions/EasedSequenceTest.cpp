#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/actions/Actions.h"

namespace engine::test {
namespace {

const std::vector<EaseCurve>& allCurves() {
    static const std::vector<EaseCurve> curves = {
        EaseCurve::CubicIn,       EaseCurve::CubicOut,       EaseCurve::CubicInOut,
        EaseCurve::QuinticIn,     EaseCurve::QuinticOut,     EaseCurve::QuinticInOut,
        EaseCurve::SineIn,        EaseCurve::SineOut,        EaseCurve::SineInOut,
        EaseCurve::ExponentialIn, EaseCurve::ExponentialOut, EaseCurve::ExponentialInOut,
        EaseCurve::BounceIn,      EaseCurve::BounceOut,      EaseCurve::BounceInOut,
        EaseCurve::ElasticIn,     EaseCurve::ElasticOut,     EaseCurve::ElasticInOut,
    };
    return curves;
}

class EasedSequence : public ActionTest, public ::testing::WithParamInterface<EaseCurve> {};

TEST_P(EasedSequence, OneCurveSpansTheWholeSequence) {
    // Three moves at the same speed under one curve move like one 200-point move under it.
    // The step boundaries at 0.1 and 0.9 are where bounce and elastic turn back, so time
    // crosses them backwards and overshoots past both ends.
    const EaseCurve curve = GetParam();
    node->runAction(ActionEase::create(
        curve, Sequence::create(MoveBy::create(0.1f, {20, 0}), MoveBy::create(0.8f, {160, 0}),
                                MoveBy::create(0.1f, {20, 0}))));
    const float dt = 1.0f / 120;
    double time = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        time += dt;
        actions().update(dt);
        const float t = static_cast<float>(std::min(time, 1.0));
        ASSERT_NEAR(node->getPositionX(), 200 * applyEase(curve, t), 2e-3) << "frame " << frame;
    }
    EXPECT_EQ(node->getPositionX(), 200);
}

TEST_P(EasedSequence, CallbacksRunOncePerPassHoweverOftenTheCurveCrossesThem) {
    // Bounce and elastic cross points near 0 and near 1 several times; each call-back
    // still runs once per pass, the first time the eased time reaches it.
    const EaseCurve curve = GetParam();
    int nearStart = 0;
    int nearEnd = 0;
    int atEnd = 0;
    int firstFrame = 0;
    int frame = 0;
    node->runAction(RepeatForever::create(ActionEase::create(
        curve, Sequence::create(DelayTime::create(0.02f), CallFunc::create([&] {
                                    if (nearStart++ == 0) {
                                        firstFrame = frame;
                                    }
                                }),
                                DelayTime::create(0.96f), CallFunc::create([&] { ++nearEnd; }),
                                DelayTime::create(0.02f), CallFunc::create([&] { ++atEnd; })))));
    const float dt = 1.0f / 240;
    for (frame = 1; frame <= 240; ++frame) {
        actions().update(dt);
    }
    EXPECT_EQ(nearStart, 1);
    EXPECT_EQ(nearEnd, 1);
    EXPECT_EQ(atEnd, 1);
    // The first frame whose eased time reached 0.02.
    for (int f = 1; f < firstFrame; ++f) {
        EXPECT_LT(applyEase(curve, static_cast<float>(f * double(dt))), 0.02f) << "frame " << f;
    }
    EXPECT_GE(applyEase(curve, static_cast<float>(firstFrame * double(dt))), 0.02f);

    for (frame = 241; frame <= 240 * 5; ++frame) {
        actions().update(dt);
    }
    EXPECT_EQ(nearStart, 5);
    EXPECT_EQ(nearEnd, 5);
    EXPECT_EQ(atEnd, 5);
}

std::string curveName(EaseCurve curve) {
    static const char* const names[] = {
        "CubicIn",        "CubicOut",         "CubicInOut",   "QuinticIn", "QuinticOut",
        "QuinticInOut",   "SineIn",           "SineOut",      "SineInOut", "ExponentialIn",
        "ExponentialOut", "ExponentialInOut", "BounceIn",     "BounceOut", "BounceInOut",
        "ElasticIn",      "ElasticOut",       "ElasticInOut",
    };
    return names[static_cast<int>(curve)];
}

INSTANTIATE_TEST_SUITE_P(Actions, EasedSequence, ::testing::ValuesIn(allCurves()),
                         [](const auto& param) { return curveName(param.param); });

TEST_F(ActionTest, EasedSpawnRunsItsCallbackOnceAtTheStart) {
    // The popup: fade and scale together under one curve, a call-back at the start.
    int shows = 0;
    node->setOpacity(0);
    node->setScale(0.9f);
    node->runAction(
        EaseElasticInOut::create(Spawn::create(FadeIn::create(0.4f), ScaleTo::create(0.4f, 1.0f),
                                               CallFunc::create([&shows] { ++shows; }))));
    frames(1);
    EXPECT_EQ(shows, 1);
    frames(20);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getScale(), 1.0f);
}

TEST_F(ActionTest, RepeatUnderACurveNeverRunsAFinishedPassAgain) {
    // Elastic runs time back across pass boundaries; a finished pass stays finished and
    // its call-back ran once.
    int passes = 0;
    node->runAction(EaseElasticOut::create(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, {1, 0}), CallFunc::create([&passes] { ++passes; })),
        4)));
    frames(60, 1.0f / 120);
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(node->getPositionX(), 4);
}

}  // namespace
}  // namespace engine::test
