/*
 * Computes the easing curves as plain functions of t, with no state. The work is done in double
 * and rounded to float once at the end. An "in" curve starts slowly, its "out" partner is the same
 * shape turned by half a turn, and an in-out curve joins a half-size copy of each at t = 0.5.
 */
#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {
namespace {

constexpr double kPi = std::numbers::pi;

float narrow(double value) {
    return static_cast<float>(value);
}

// Penner's fallback: no period means the classic one.
double periodOrDefault(float period) {
    // The elastic curves divide by the period, so it must not be zero. A NaN also fails this test
    // and gets the default.
    return period > 0 ? period : kDefaultElasticPeriod;
}

}  // namespace

float cubicIn(float t) {
    const double x = t;
    return narrow(x * x * x);
}

float cubicOut(float t) {
    // Shifted to run from -1 to 0, so the cube rises to 0 and adding 1 lands on 1: t = 0.5 gives
    // -0.125 + 1 = 0.875.
    const double x = t - 1.0;
    return narrow(x * x * x + 1);
}

float cubicInOut(float t) {
    double x = 2.0 * t;
    if (x < 1) {
        return narrow(0.5 * x * x * x);
    }
    // The second half also runs from -1 to 0: t = 0.75 gives x = -0.5 and 0.5 * (-0.125 + 2) =
    // 0.9375.
    x -= 2;
    return narrow(0.5 * (x * x * x + 2));
}

float quinticIn(float t) {
    const double x = t;
    return narrow(x * x * x * x * x);
}

float quinticOut(float t) {
    const double x = t - 1.0;
    return narrow(x * x * x * x * x + 1);
}

float quinticInOut(float t) {
    double x = 2.0 * t;
    if (x < 1) {
        return narrow(0.5 * x * x * x * x * x);
    }
    x -= 2;
    return narrow(0.5 * (x * x * x * x * x + 2));
}

float sineIn(float t) {
    return narrow(1 - std::cos(t * kPi / 2));
}

float sineOut(float t) {
    return narrow(std::sin(t * kPi / 2));
}

float sineInOut(float t) {
    return narrow(-0.5 * (std::cos(kPi * t) - 1));
}

float exponentialIn(float t) {
    // The power alone gives 1/1024 at t = 0, not 0, so the start is a case of its own.
    return t == 0 ? 0.0f : narrow(std::exp2(10.0 * (t - 1.0)));
}

float exponentialOut(float t) {
    return t == 1 ? 1.0f : narrow(1 - std::exp2(-10.0 * t));
}

float exponentialInOut(float t) {
    if (t == 0 || t == 1) {
        return t;
    }
    const double x = 2.0 * t;
    if (x < 1) {
        return narrow(0.5 * std::exp2(10 * (x - 1)));
    }
    return narrow(0.5 * (2 - std::exp2(-10 * (x - 1))));
}

float bounceOut(float t) {
    // Four parabolic arcs, each lower than the last, the last one landing on 1.
    double x = t;
    // 7.5625 is 2.75 squared, so the first arc reaches 1 just at t = 1/2.75. Each later arc is
    // centred on its own low point: t = 0.5 falls in the second and gives 0.015625 + 0.75 =
    // 0.765625.
    if (x < 1 / 2.75) {
        return narrow(7.5625 * x * x);
    }
    if (x < 2 / 2.75) {
        x -= 1.5 / 2.75;
        return narrow(7.5625 * x * x + 0.75);
    }
    if (x < 2.5 / 2.75) {
        x -= 2.25 / 2.75;
        return narrow(7.5625 * x * x + 0.9375);
    }
    x -= 2.625 / 2.75;
    return narrow(7.5625 * x * x + 0.984375);
}

float bounceIn(float t) {
    // In float, so that bounceOut(1) rounding to 1 gives exactly 0 here.
    return 1.0f - bounceOut(1.0f - t);
}

float bounceInOut(float t) {
    if (t < 0.5f) {
        return 0.5f * bounceIn(2 * t);
    }
    return 0.5f * bounceOut(2 * t - 1) + 0.5f;
}

float elasticIn(float t, float period) {
    if (t == 0 || t == 1) {
        return t;
    }
    const double p = periodOrDefault(period);
    // A quarter period of shift makes the sine -1 at x = 0, so the curve meets 1 at t = 1.
    const double s = p / 4;
    const double x = t - 1.0;
    return narrow(-std::exp2(10 * x) * std::sin((x - s) * 2 * kPi / p));
}

float elasticOut(float t, float period) {
    if (t == 0 || t == 1) {
        return t;
    }
    const double p = periodOrDefault(period);
    const double s = p / 4;
    const double x = t;
    return narrow(std::exp2(-10 * x) * std::sin((x - s) * 2 * kPi / p) + 1);
}

float elasticInOut(float t, float period) {
    if (t == 0 || t == 1) {
        return t;
    }
    const double p = periodOrDefault(period);
    const double s = p / 4;
    // x runs from -1 to 1 and both formulas give 0.5 at x = 0, so the halves join without a jump.
    // The period is measured in x, so one swing takes half as much of t.
    const double x = 2.0 * t - 1;
    if (x < 0) {
        return narrow(-0.5 * std::exp2(10 * x) * std::sin((x - s) * 2 * kPi / p));
    }
    return narrow(0.5 * std::exp2(-10 * x) * std::sin((x - s) * 2 * kPi / p) + 1);
}

}  // namespace engine::easing
