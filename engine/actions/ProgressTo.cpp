/*
 * Drives a progress bar's percentage over time. Both actions look up the bar once in
 * startWithTarget() and keep the pointer for update(), which does nothing when the node was of
 * another type. ProgressTo also reads its starting percentage there, while ProgressFromTo has both
 * ends from creation.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"

namespace engine {

namespace {

ProgressTimer* timerOf(Node* target) {
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // A null target gives null without a log entry; only a real node of the wrong type is
    // reported.
    if (target && !timer) {
        logEvent("action.wrong_target",
                 "a progress action runs on a node that is not a progress bar");
    }
    return timer;
}

}  // namespace

std::unique_ptr<ProgressTo> ProgressTo::create(float duration, float percentage) {
    return std::unique_ptr<ProgressTo>(new ProgressTo(duration, percentage));
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    timer_ = timerOf(target);
    from_ = timer_ ? timer_->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    if (timer_) {
        // Linear and not clamped here: from 20 to 80, t = 0.25 gives 35 and an eased t = 1.1 gives
        // 86.
        timer_->setPercentage(from_ + (to_ - from_) * t);
    }
}

std::unique_ptr<FiniteTimeAction> ProgressTo::clone() const {
    return create(getDuration(), to_);
}

std::unique_ptr<ProgressFromTo> ProgressFromTo::create(float duration, float fromPercentage,
                                                       float toPercentage) {
    return std::unique_ptr<ProgressFromTo>(
        new ProgressFromTo(duration, fromPercentage, toPercentage));
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The bar is not moved yet; it jumps to from_ with the first update near t = 0.
    timer_ = timerOf(target);
}

void ProgressFromTo::update(float t) {
    if (timer_) {
        timer_->setPercentage(from_ + (to_ - from_) * t);
    }
}

std::unique_ptr<FiniteTimeAction> ProgressFromTo::clone() const {
    return create(getDuration(), from_, to_);
}

std::unique_ptr<FiniteTimeAction> ProgressFromTo::reverse() const {
    return create(getDuration(), to_, from_);
}

}  // namespace engine
