/*
 * Runs an inner action again and again, a fixed number of times or without end. Repeat is an
 * interval whose t is split into passes, while RepeatForever has no end and counts seconds in
 * step(). Between passes both finish the inner action with update(1), stop it and start it again,
 * so a new pass begins from the node as the last one left it. The inner action may stop the repeat
 * from within update(), so both check for that before restarting.
 */
#include "engine/actions/RepeatActions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace engine {

// --- Repeat

std::unique_ptr<Repeat> Repeat::create(std::unique_ptr<FiniteTimeAction> action, int times) {
    if (!action) {
        logEvent("action.empty", "repeat: nothing to repeat");
        return nullptr;
    }
    // A negative count means the largest unsigned number of passes, in practice without end.
    unsigned count =
        times < 0 ? std::numeric_limits<unsigned>::max() : static_cast<unsigned>(times);
    if (times < 0 && action->getDuration() <= 0) {
        // Billions of passes that take no time would all run in one frame.
        logEvent("action.repeat.instant",
                 "repeat without end of an action that takes no time: runs once");
        count = 1;
    }
    return std::unique_ptr<Repeat>(new Repeat(std::move(action), count));
}

Repeat::Repeat(std::unique_ptr<FiniteTimeAction> inner, unsigned times)
    : ActionInterval(inner->getDuration() * static_cast<float>(times)),
      inner_(std::move(inner)),
      times_(times) {}

void Repeat::startWithTarget(Node* target) {
    if (innerRunning_) {
        inner_->stop();
    }
    ActionInterval::startWithTarget(target);
    pass_ = 0;
    // With zero passes the inner action is not started and update() returns at once, which also
    // keeps times_ - 1 below from wrapping round.
    innerRunning_ = times_ > 0;
    if (innerRunning_) {
        inner_->startWithTarget(target);
    }
}

void Repeat::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

// Completes the passes up to the given one, even when a single frame skips several. Returns false
// if the inner action stopped this repeat, and the caller must then leave it alone.
bool Repeat::advanceTo(unsigned pass) {
    while (pass_ < pass) {
        inner_->update(1);
        if (isStopped()) {
            return false;
        }
        inner_->stop();
        ++pass_;
        inner_->startWithTarget(target_);
    }
    return true;
}

void Repeat::update(float t) {
    if (!innerRunning_) {
        return;
    }
    // Counted in passes; t = 1 gives exactly times_, so the last pass ends at exactly 1.
    const double progress = static_cast<double>(t) * times_;
    // The cap keeps t = 1 in the last pass: with 3 passes, progress 3 gives pass 2 and a local
    // time of 1, not a fourth pass.
    const double whole = std::clamp(std::floor(progress), 0.0, static_cast<double>(times_ - 1));
    // Passes are not undone when eased time runs backwards.
    const unsigned pass = std::max(pass_, static_cast<unsigned>(whole));
    if (!advanceTo(pass)) {
        return;
    }
    double local = progress - pass_;
    // Only the first pass may see a time below 0 and only the last one above 1. In pass 1,
    // progress falling back to 0.8 gives -0.2, which is held at 0.
    if (pass_ > 0) {
        local = std::max(local, 0.0);
    }
    if (pass_ + 1 < times_) {
        local = std::min(local, 1.0);
    }
    inner_->update(static_cast<float>(local));
}

std::unique_ptr<FiniteTimeAction> Repeat::clone() const {
    // Calls the constructor directly, as create() takes an int and an endless count would not fit.
    return std::unique_ptr<Repeat>(new Repeat(inner_->clone(), times_));
}

std::unique_ptr<FiniteTimeAction> Repeat::reverse() const {
    return std::unique_ptr<Repeat>(new Repeat(inner_->reverse(), times_));
}

// --- RepeatForever

std::unique_ptr<RepeatForever> RepeatForever::create(std::unique_ptr<ActionInterval> action) {
    if (!action) {
        logEvent("action.empty", "repeat forever: nothing to repeat");
    }
    // Unlike Repeat::create(), this returns an object even without an inner action; its step()
    // then does nothing.
    return std::unique_ptr<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* target) {
    if (innerRunning_) {
        inner_->stop();
    }
    Action::startWithTarget(target);
    elapsed_ = 0;
    innerRunning_ = inner_ != nullptr;
    if (innerRunning_) {
        inner_->startWithTarget(target);
    }
}

void RepeatForever::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::restartInner() {
    inner_->stop();
    inner_->startWithTarget(target_);
}

void RepeatForever::step(float dt) {
    if (!innerRunning_) {
        return;
    }
    const double duration = inner_->getDuration();
    if (duration <= 0) {
        // An action that takes no time runs once a frame.
        inner_->update(1);
        if (target_) {
            restartInner();
        }
        return;
    }
    // A negative dt counts as 0, so the time does not run backwards.
    elapsed_ += std::max(0.0f, dt);
    // A long frame can hold several passes: with a duration of 0.5 and dt = 1.2 from zero, two
    // passes finish and the third is updated to 0.2 / 0.5 = 0.4. Carrying the remainder over keeps
    // the rhythm independent of frame length.
    while (elapsed_ >= duration) {
        inner_->update(1);
        if (!target_) {
            return;  // stopped from inside the pass
        }
        elapsed_ -= duration;
        restartInner();
    }
    inner_->update(static_cast<float>(elapsed_ / duration));
}

std::unique_ptr<RepeatForever> RepeatForever::clone() const {
    return create(inner_ ? narrowAction<ActionInterval>(inner_->clone()) : nullptr);
}

std::unique_ptr<RepeatForever> RepeatForever::reverse() const {
    // Each pass is reversed, while the endless loop stays the same; a missing inner action stays
    // missing.
    return create(inner_ ? narrowAction<ActionInterval>(inner_->reverse()) : nullptr);
}

}  // namespace engine
