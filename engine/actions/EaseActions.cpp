/*
 * Wraps an interval action so that it runs on eased time: update() sends t through applyEase() and
 * hands the result to the inner action. The wrapper owns the inner action, lasts as long as it
 * does, and passes starts and stops on to it. innerRunning_ pairs those calls: a start sets it, a
 * stop clears it, and update() does nothing while it is false. Clones and reversed copies go
 * through create() again, so they begin unstarted.
 */
#include "engine/actions/EaseActions.h"

#include "engine/base/Log.h"

namespace engine {

float applyEase(EaseCurve curve, float t, float period) {
    using namespace easing;
    switch (curve) {
        case EaseCurve::CubicIn:
            return cubicIn(t);
        case EaseCurve::CubicOut:
            return cubicOut(t);
        case EaseCurve::CubicInOut:
            return cubicInOut(t);
        case EaseCurve::QuinticIn:
            return quinticIn(t);
        case EaseCurve::QuinticOut:
            return quinticOut(t);
        case EaseCurve::QuinticInOut:
            return quinticInOut(t);
        case EaseCurve::SineIn:
            return sineIn(t);
        case EaseCurve::SineOut:
            return sineOut(t);
        case EaseCurve::SineInOut:
            return sineInOut(t);
        case EaseCurve::ExponentialIn:
            return exponentialIn(t);
        case EaseCurve::ExponentialOut:
            return exponentialOut(t);
        case EaseCurve::ExponentialInOut:
            return exponentialInOut(t);
        case EaseCurve::BounceIn:
            return bounceIn(t);
        case EaseCurve::BounceOut:
            return bounceOut(t);
        case EaseCurve::BounceInOut:
            return bounceInOut(t);
        case EaseCurve::ElasticIn:
            return elasticIn(t, period);
        case EaseCurve::ElasticOut:
            return elasticOut(t, period);
        case EaseCurve::ElasticInOut:
            return elasticInOut(t, period);
    }
    // Reached only by a value that is none of the enumerators; time then stays linear.
    return t;
}

EaseCurve reversedCurve(EaseCurve curve) {
    switch (curve) {
        case EaseCurve::CubicIn:
            return EaseCurve::CubicOut;
        case EaseCurve::CubicOut:
            return EaseCurve::CubicIn;
        case EaseCurve::QuinticIn:
            return EaseCurve::QuinticOut;
        case EaseCurve::QuinticOut:
            return EaseCurve::QuinticIn;
        case EaseCurve::SineIn:
            return EaseCurve::SineOut;
        case EaseCurve::SineOut:
            return EaseCurve::SineIn;
        case EaseCurve::ExponentialIn:
            return EaseCurve::ExponentialOut;
        case EaseCurve::ExponentialOut:
            return EaseCurve::ExponentialIn;
        case EaseCurve::BounceIn:
            return EaseCurve::BounceOut;
        case EaseCurve::BounceOut:
            return EaseCurve::BounceIn;
        case EaseCurve::ElasticIn:
            return EaseCurve::ElasticOut;
        case EaseCurve::ElasticOut:
            return EaseCurve::ElasticIn;
        // The in-out curves are their own mirror image, f(t) = 1 - f(1 - t), so a reversed action
        // keeps them.
        default:
            return curve;
    }
}

std::unique_ptr<ActionEase> ActionEase::create(EaseCurve curve,
                                               std::unique_ptr<ActionInterval> action,
                                               float period) {
    if (!action) {
        logEvent("action.empty", "ease: nothing to ease");
        return nullptr;
    }
    return std::unique_ptr<ActionEase>(new ActionEase(curve, std::move(action), period));
}

// The base class is initialised before the members, so the duration is read while inner still
// holds the action. create() has already turned away a null one.
ActionEase::ActionEase(EaseCurve curve, std::unique_ptr<ActionInterval> inner, float period)
    : ActionInterval(inner->getDuration()),
      curve_(curve),
      inner_(std::move(inner)),
      period_(period) {}

void ActionEase::startWithTarget(Node* target) {
    // Starting again in mid-run first stops the inner action, so it gets one stop for each start.
    if (innerRunning_) {
        inner_->stop();
    }
    ActionInterval::startWithTarget(target);
    innerRunning_ = true;
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (innerRunning_) {
        // Cleared before the call, so that a nested stop() does not stop the inner action twice.
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (innerRunning_) {
        // Not clamped: an elastic curve can hand the inner action a time below 0 or above 1.
        inner_->update(applyEase(curve_, t, period_));
    }
}

std::unique_ptr<FiniteTimeAction> ActionEase::clone() const {
    return create(curve_, narrowAction<ActionInterval>(inner_->clone()), period_);
}

std::unique_ptr<FiniteTimeAction> ActionEase::reverse() const {
    // Swapping the curve makes the reverse retrace the same motion. With CubicIn, the reverse at t
    // = 0.25 uses cubicOut(0.25) = 0.578, which is 1 - cubicIn(0.75), the point the forward run
    // had at 0.75.
    return create(reversedCurve(curve_), narrowAction<ActionInterval>(inner_->reverse()), period_);
}

}  // namespace engine
