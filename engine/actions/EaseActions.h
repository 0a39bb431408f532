#pragma once

#include <memory>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Easing.h"

namespace engine {

enum class EaseCurve {
    CubicIn,
    CubicOut,
    CubicInOut,
    QuinticIn,
    QuinticOut,
    QuinticInOut,
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
};

// The curve's value at t; period only matters for the elastic curves.
float applyEase(EaseCurve curve, float t, float period = easing::kDefaultElasticPeriod);
// In and out swap; in-out stays.
EaseCurve reversedCurve(EaseCurve curve);

// Runs an action on eased time. The curve spans the whole inner action: wrapping a
// sequence eases the whole cycle, not each of its steps.
class ActionEase final : public ActionInterval {
  public:
    // Without an inner action: logged, returns nothing.
    static std::unique_ptr<ActionEase> create(EaseCurve curve,
                                              std::unique_ptr<ActionInterval> action,
                                              float period = easing::kDefaultElasticPeriod);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;
    // The reversed inner action under the reversed curve.
    std::unique_ptr<FiniteTimeAction> reverse() const override;

    EaseCurve getCurve() const { return curve_; }
    float getPeriod() const { return period_; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    ActionEase(EaseCurve curve, std::unique_ptr<ActionInterval> inner, float period);

    EaseCurve curve_;
    std::unique_ptr<ActionInterval> inner_;
    float period_;
    bool innerRunning_ = false;
};

// Named wrappers, e.g. EaseBounceInOut::create(Sequence::create(...)).
template <EaseCurve Curve>
struct Ease {
    static std::unique_ptr<ActionEase> create(std::unique_ptr<ActionInterval> action) {
        return ActionEase::create(Curve, std::move(action));
    }
};

template <EaseCurve Curve>
struct ElasticEase {
    static std::unique_ptr<ActionEase> create(std::unique_ptr<ActionInterval> action,
                                              float period = easing::kDefaultElasticPeriod) {
        return ActionEase::create(Curve, std::move(action), period);
    }
};

using EaseCubicActionIn = Ease<EaseCurve::CubicIn>;
using EaseCubicActionOut = Ease<EaseCurve::CubicOut>;
using EaseCubicActionInOut = Ease<EaseCurve::CubicInOut>;
using EaseQuinticActionIn = Ease<EaseCurve::QuinticIn>;
using EaseQuinticActionOut = Ease<EaseCurve::QuinticOut>;
using EaseQuinticActionInOut = Ease<EaseCurve::QuinticInOut>;
using EaseSineIn = Ease<EaseCurve::SineIn>;
using EaseSineOut = Ease<EaseCurve::SineOut>;
using EaseSineInOut = Ease<EaseCurve::SineInOut>;
using EaseExponentialIn = Ease<EaseCurve::ExponentialIn>;
using EaseExponentialOut = Ease<EaseCurve::ExponentialOut>;
using EaseExponentialInOut = Ease<EaseCurve::ExponentialInOut>;
using EaseBounceIn = Ease<EaseCurve::BounceIn>;
using EaseBounceOut = Ease<EaseCurve::BounceOut>;
using EaseBounceInOut = Ease<EaseCurve::BounceInOut>;
using EaseElasticIn = ElasticEase<EaseCurve::ElasticIn>;
using EaseElasticOut = ElasticEase<EaseCurve::ElasticOut>;
using EaseElasticInOut = ElasticEase<EaseCurve::ElasticInOut>;

}  // namespace engine
