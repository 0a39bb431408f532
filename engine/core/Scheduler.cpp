/*
 * Steps one-off functions, node updates and timers forward by dt, in that order, within update().
 * Since the callbacks may add or remove entries, a removal during update() just nulls the target,
 * which keeps indexes and Timer pointers valid until sweep() deletes the nulls at the end.
 * Additions made after beginStep() or during update() are marked to wait for the next step.
 * Targets are raw pointers, so a node has to be unscheduled before it is destroyed.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void Scheduler::schedule(Callback callback, Node* target, std::string key, float interval,
                         int repeat, float delay, bool paused) {
    if (!target || !callback) {
        return;
    }
    // Has to run before the key is moved into the new timer. During update() the replaced timer
    // stays in the list with a null target until the sweep.
    unschedule(key, target);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = std::move(key);
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->startsNextStep = stepping_ || updating_;
    timers_.push_back(std::move(timer));
    // Pausing works per target, so this also holds back the target's other timers and its update
    // call. Passing false does not lift an existing pause.
    if (paused) {
        paused_.insert(target);
    }
}

void Scheduler::unschedule(std::string_view key, const Node* target) {
    for (auto& timer : timers_) {
        if (timer->target == target && timer->key == key) {
            timer->target = nullptr;
        }
    }
    sweep();
}

bool Scheduler::isScheduled(std::string_view key, const Node* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& timer) {
        return timer->target == target && timer->key == key;
    });
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->target = nullptr;
        }
    }
    unscheduleUpdate(target);
    // The pause goes too, so whatever is scheduled for this target later starts unpaused unless it
    // asks otherwise.
    paused_.erase(target);
    sweep();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) {
        timer->target = nullptr;
    }
    std::fill(updateTargets_.begin(), updateTargets_.end(), nullptr);
    updatesFromNextStep_.clear();
    paused_.clear();
    sweep();
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    if (!target ||
        std::find(updateTargets_.begin(), updateTargets_.end(), target) != updateTargets_.end()) {
        return;
    }
    updateTargets_.push_back(target);
    if (stepping_ || updating_) {
        updatesFromNextStep_.insert(target);
    }
    if (paused) {
        paused_.insert(target);
    }
}

void Scheduler::unscheduleUpdate(const Node* target) {
    std::replace(updateTargets_.begin(), updateTargets_.end(), const_cast<Node*>(target),
                 static_cast<Node*>(nullptr));
    updatesFromNextStep_.erase(target);
    sweep();
}

void Scheduler::pauseTarget(const Node* target) {
    paused_.insert(target);
}

void Scheduler::resumeTarget(const Node* target) {
    paused_.erase(target);
}

bool Scheduler::isTargetPaused(const Node* target) const {
    return paused_.contains(target);
}

void Scheduler::performInNextFrame(std::function<void()> fn) {
    nextFrame_.push_back(std::move(fn));
}

void Scheduler::update(float dt) {
    updating_ = true;

    // Taken out of the member first, so a function that queues another one leaves it for the next
    // update() instead of growing the list being walked.
    auto pending = std::move(nextFrame_);
    nextFrame_.clear();
    for (auto& fn : pending) {
        fn();
    }

    // Walk by index up to a fixed count: a callback may append to the vector and reallocate it,
    // which would invalidate iterators.
    const std::size_t updateCount = updateTargets_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        Node* target = updateTargets_[i];
        if (target && !paused_.contains(target) && !updatesFromNextStep_.contains(target)) {
            target->update(dt);
        }
    }

    // Timers added during this step start counting next step.
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* timer = timers_[i].get();
        if (!timer->target || timer->startsNextStep || paused_.contains(timer->target)) {
            continue;
        }
        timer->elapsed += dt;
        // Fire as often as the elapsed time allows, so a long frame does not lose calls.
        while (timer->target) {
            // The delay is due before the first call, the interval after it. With both at 0.25 and
            // dt 1, elapsed runs 1, 0.75, 0.5, 0.25, 0 and the timer fires four times; a remainder
            // carries over to the next step.
            const double due = timer->waitingForDelay ? timer->delay : timer->interval;
            if (timer->elapsed < due) {
                break;
            }
            timer->elapsed -= due;
            timer->waitingForDelay = false;
            // Tested before the count goes up: with repeat 2 the call made at timesExecuted 2, the
            // third, is the last.
            const bool last =
                timer->repeat != kRepeatForever && timer->timesExecuted >= timer->repeat;
            ++timer->timesExecuted;
            // Copy: the callback may unschedule (and so clear) its own timer.
            Callback callback = timer->callback;
            const float firedDt = due > 0 ? static_cast<float>(due) : dt;
            // Cleared before the call, so inside its last callback the timer no longer counts as
            // scheduled and the same key can be scheduled afresh.
            if (last) {
                timer->target = nullptr;
            }
            callback(firedDt);
            if (timer->interval <= 0) {
                break;  // an every-frame timer fires once a frame, its first call included
            }
        }
    }

    // Has to be off before sweep(), which otherwise returns without deleting anything.
    updating_ = false;
    stepping_ = false;
    for (auto& timer : timers_) {
        timer->startsNextStep = false;
    }
    updatesFromNextStep_.clear();
    sweep();
}

void Scheduler::sweep() {
    if (updating_) {
        return;
    }
    std::erase_if(timers_, [](const auto& timer) { return timer->target == nullptr; });
    std::erase(updateTargets_, nullptr);
}

}  // namespace engine
