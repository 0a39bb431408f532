/*
 * Compares the engine's easing curves, which map 0..1 to a share of the change, with reference
 * formulas that work in time, begin, change and duration. Each row of curveCases() pairs an engine
 * curve with its formula and goes through three parameterised tests: agreement with the formula,
 * exact end values, and the reversed curve. A last test checks the range that the in-out bounce
 * and elastic curves cover and the fallback for a zero period.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/actions/EaseActions.h"
#include "engine/actions/Easing.h"

namespace engine {
namespace {

// Robert Penner's equations in their original form: t = time, b = begin, c = change,
// d = duration. Evaluated with d != 1 and b, c != 0, 1 so that the comparison also checks
// how the engine's normalised curves relate to them.
namespace penner {

constexpr double kPi = std::numbers::pi;

double inCubic(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t + b;
}
double outCubic(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}
double inOutCubic(double t, double b, double c, double d) {
    // The assignment inside the condition leaves t running from 0 to 2, with the halves meeting at
    // 1. With d = 2, t = 1.5 stays 1.5, becomes -0.5 below, and gives c / 2 * 1.875 + b.
    if ((t /= d / 2) < 1) {
        return c / 2 * t * t * t + b;
    }
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}
double inQuint(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t * t * t + b;
}
double outQuint(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}
double inOutQuint(double t, double b, double c, double d) {
    if ((t /= d / 2) < 1) {
        return c / 2 * t * t * t * t * t + b;
    }
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}
double inSine(double t, double b, double c, double d) {
    return -c * std::cos(t / d * (kPi / 2)) + c + b;
}
double outSine(double t, double b, double c, double d) {
    return c * std::sin(t / d * (kPi / 2)) + b;
}
double inOutSine(double t, double b, double c, double d) {
    return -c / 2 * (std::cos(kPi * t / d) - 1) + b;
}
double inExpo(double t, double b, double c, double d) {
    // Without the special case the start would be off by c / 1024, as 2 to the power -10 isn't 0.
    return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b;
}
double outExpo(double t, double b, double c, double d) {
    return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b;
}
double inOutExpo(double t, double b, double c, double d) {
    if (t == 0) {
        return b;
    }
    if (t == d) {
        return b + c;
    }
    if ((t /= d / 2) < 1) {
        return c / 2 * std::pow(2, 10 * (t - 1)) + b;
    }
    // The decrement comes before t is used, so 1..2 becomes 0..1 and this half starts at c / 2 +
    // b, where the first half ends.
    return c / 2 * (-std::pow(2, -10 * --t) + 2) + b;
}
double outBounce(double t, double b, double c, double d) {
    // Four parabola pieces, each written around its own lowest point. 7.5625 is 2.75 squared, so
    // the first piece reaches c + b just at t = 1 / 2.75, and the later ones dip to 0.75, 0.9375
    // and 0.984375 of c between touches.
    if ((t /= d) < (1 / 2.75)) {
        return c * (7.5625 * t * t) + b;
    } else if (t < (2 / 2.75)) {
        t -= (1.5 / 2.75);
        return c * (7.5625 * t * t + .75) + b;
    } else if (t < (2.5 / 2.75)) {
        t -= (2.25 / 2.75);
        return c * (7.5625 * t * t + .9375) + b;
    }
    t -= (2.625 / 2.75);
    return c * (7.5625 * t * t + .984375) + b;
}
double inBounce(double t, double b, double c, double d) {
    // Bounce out read from the end and subtracted from c. The inner call gets 0 as its begin, so b
    // is added just once, here.
    return c - outBounce(d - t, 0, c, d) + b;
}
double inOutBounce(double t, double b, double c, double d) {
    if (t < d / 2) {
        return inBounce(t * 2, 0, c, d) * .5 + b;
    }
    return outBounce(t * 2 - d, 0, c, d) * .5 + c * .5 + b;
}
// Amplitude a = c (the usual call), period p in time units.
double inElastic(double t, double b, double c, double d, double p) {
    if (t == 0) {
        return b;
    }
    if ((t /= d) == 1) {
        return b + c;
    }
    const double a = c;
    const double s = p / 4;
    t -= 1;
    // t * d turns the fraction back into time units, the unit of p. The quarter-period shift s
    // makes the sine -1 where t is 0, so the curve closes in on c + b.
    return -(a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
}
double outElastic(double t, double b, double c, double d, double p) {
    if (t == 0) {
        return b;
    }
    if ((t /= d) == 1) {
        return b + c;
    }
    const double a = c;
    const double s = p / 4;
    return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b;
}
double inOutElastic(double t, double b, double c, double d, double p) {
    if (t == 0) {
        return b;
    }
    if ((t /= d / 2) == 2) {
        return b + c;
    }
    const double a = c;
    const double s = p / 4;
    if (t < 1) {
        t -= 1;
        return -.5 * (a * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
    }
    t -= 1;
    return a * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * .5 + c + b;
}

}  // namespace penner

constexpr double kB = 3, kC = 5, kD = 2;

// The name becomes part of the test's name, which must be unique and made of letters, digits or
// underscores, so a curve listed again with another period needs a name of its own.
struct CurveCase {
    const char* name;
    EaseCurve curve;
    float period;  // elastic only
    std::function<double(double t, double b, double c, double d, double p)> reference;
};

// Gives the four-argument references the five-argument shape of CurveCase::reference by dropping
// the period; the elastic ones have that shape already.
template <double (*F)(double, double, double, double)>
double plain(double t, double b, double c, double d, double /*p*/) {
    return F(t, b, c, d);
}

const std::vector<CurveCase>& curveCases() {
    static const std::vector<CurveCase> cases = {
        {"CubicIn", EaseCurve::CubicIn, 0, plain<penner::inCubic>},
        {"CubicOut", EaseCurve::CubicOut, 0, plain<penner::outCubic>},
        {"CubicInOut", EaseCurve::CubicInOut, 0, plain<penner::inOutCubic>},
        {"QuinticIn", EaseCurve::QuinticIn, 0, plain<penner::inQuint>},
        {"QuinticOut", EaseCurve::QuinticOut, 0, plain<penner::outQuint>},
        {"QuinticInOut", EaseCurve::QuinticInOut, 0, plain<penner::inOutQuint>},
        {"SineIn", EaseCurve::SineIn, 0, plain<penner::inSine>},
        {"SineOut", EaseCurve::SineOut, 0, plain<penner::outSine>},
        {"SineInOut", EaseCurve::SineInOut, 0, plain<penner::inOutSine>},
        {"ExponentialIn", EaseCurve::ExponentialIn, 0, plain<penner::inExpo>},
        {"ExponentialOut", EaseCurve::ExponentialOut, 0, plain<penner::outExpo>},
        {"ExponentialInOut", EaseCurve::ExponentialInOut, 0, plain<penner::inOutExpo>},
        {"BounceIn", EaseCurve::BounceIn, 0, plain<penner::inBounce>},
        {"BounceOut", EaseCurve::BounceOut, 0, plain<penner::outBounce>},
        {"BounceInOut", EaseCurve::BounceInOut, 0, plain<penner::inOutBounce>},
        {"ElasticIn", EaseCurve::ElasticIn, 0.3f, penner::inElastic},
        {"ElasticOut", EaseCurve::ElasticOut, 0.3f, penner::outElastic},
        {"ElasticInOut", EaseCurve::ElasticInOut, 0.3f, penner::inOutElastic},
        {"ElasticInPeriod45", EaseCurve::ElasticIn, 0.45f, penner::inElastic},
        {"ElasticOutPeriod45", EaseCurve::ElasticOut, 0.45f, penner::outElastic},
        // The coin's flight: period 1.5, as long as the whole move.
        {"ElasticInOutPeriod150", EaseCurve::ElasticInOut, 1.5f, penner::inOutElastic},
    };
    return cases;
}

class EasingCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EasingCurve, MatchesPennerReference) {
    const CurveCase& c = GetParam();
    std::vector<float> samples;
    for (int i = 0; i <= 100; ++i) {
        samples.push_back(static_cast<float>(i) / 100);
    }
    // Three of these lie just below 1 / 2.75, 2 / 2.75 and 2.5 / 2.75, where bounce out changes
    // from one parabola to the next.
    for (float t : {0.001f, 0.123f, 0.3636f, 0.7272f, 0.9090f, 0.999f}) {
        samples.push_back(t);
    }
    for (float t : samples) {
        // The reference runs in time 0..2 and from 3 to 8, and its result is mapped back to 0..1;
        // the period is in time units there, so it is scaled too. For CubicIn at t = 0.5 it gives
        // 3.625, and (3.625 - 3) / 5 = 0.125.
        const double expected = (c.reference(t * kD, kB, kC, kD, c.period * kD) - kB) / kC;
        EXPECT_NEAR(applyEase(c.curve, t, c.period), expected, 1e-6) << c.name << " at t=" << t;
    }
}

TEST_P(EasingCurve, EndsAreExact) {
    // An eased "to" action lands on its end value only if the curve gives exactly 1.
    const CurveCase& c = GetParam();
    EXPECT_EQ(applyEase(c.curve, 0.0f, c.period), 0.0f) << c.name;
    EXPECT_EQ(applyEase(c.curve, 1.0f, c.period), 1.0f) << c.name;
}

TEST_P(EasingCurve, ReversedCurveRunsBackwards) {
    const CurveCase& c = GetParam();
    const EaseCurve reversed = reversedCurve(c.curve);
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20;
        // Reversing gives the curve a half turn about its middle: for CubicIn at t = 0.5 the right
        // side is 1 - 0.125 = 0.875, which is CubicOut there.
        EXPECT_NEAR(applyEase(reversed, t, c.period), 1 - applyEase(c.curve, 1 - t, c.period), 1e-6)
            << c.name << " at t=" << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Penner, EasingCurve, ::testing::ValuesIn(curveCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Easing, ShapesTheGameRelies) {
    // Bounce never leaves 0..1 (a pulse under it never shrinks below its rest size);
    // elastic overshoots both ways.
    float bounceMin = 1, bounceMax = 0, elasticMin = 0, elasticMax = 1;
    // Both elastic extremes start at the curve's end values, 0 and 1, so only a sample outside
    // that range moves them.
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000;
        bounceMin = std::min(bounceMin, easing::bounceInOut(t));
        bounceMax = std::max(bounceMax, easing::bounceInOut(t));
        elasticMin = std::min(elasticMin, easing::elasticInOut(t));
        elasticMax = std::max(elasticMax, easing::elasticInOut(t));
    }
    EXPECT_GE(bounceMin, 0.0f);
    EXPECT_LE(bounceMax, 1.0f);
    EXPECT_LT(elasticMin, -0.05f);
    EXPECT_GT(elasticMax, 1.05f);
    // No period falls back to the classic one instead of dividing by zero.
    EXPECT_EQ(easing::elasticOut(0.2f, 0), easing::elasticOut(0.2f, 0.3f));
}

}  // namespace
}  // namespace engine
