/*
 * step() adds up frame times and hands update() the share of the duration that has passed;
 * isDone() compares the same counter, so an action is finished on the step that passed 1.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

ActionInterval::ActionInterval(float duration) {
    setDuration(std::max(0.0f, duration));
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += std::max(0.0f, dt);
    const double duration = getDuration();
    // A zero duration gives 1 without dividing; with duration 2, elapsed 0.5 gives 0.25 and
    // elapsed 2.3 gives 1.
    const double t = duration > 0 ? std::min(1.0, elapsed_ / duration) : 1.0;
    update(static_cast<float>(t));
}

bool ActionInterval::isDone() const {
    return elapsed_ >= getDuration();
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float /*dt*/) {
    done_ = true;
    update(1);
}

std::unique_ptr<DelayTime> DelayTime::create(float duration) {
    return std::unique_ptr<DelayTime>(new DelayTime(duration));
}

std::unique_ptr<FiniteTimeAction> DelayTime::clone() const {
    return create(getDuration());
}

}  // namespace engine
