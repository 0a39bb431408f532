/*
 * Runs several finite actions on one node under a single normalised time, end to end or side by
 * side. Each container scales t by total_ to get seconds and converts those to a local t for its
 * children, which it drives through startWithTarget(), update() and stop(). A sequence remembers
 * its place in current_ and moves it with advanceTo() and rewindTo(), while a spawn updates its
 * members on each call.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Moves the actions out of the caller's vector and records each duration now; a later
// setDuration() on a child does not change the container's timing.
template <class Entry>
std::vector<Entry> collect(std::vector<std::unique_ptr<FiniteTimeAction>>& actions,
                           std::string_view what) {
    std::vector<Entry> entries;
    entries.reserve(actions.size());
    for (auto& action : actions) {
        if (!action) {
            logEvent("action.empty", std::string(what) + ": an empty action was skipped");
            continue;
        }
        Entry entry;
        entry.duration = action->getDuration();
        entry.action = std::move(action);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

// --- Sequence

std::unique_ptr<Sequence> Sequence::create(std::vector<std::unique_ptr<FiniteTimeAction>> actions) {
    std::vector<Step> steps = collect<Step>(actions, "sequence");
    // Each step starts where the durations before it end: 1, 0 and 2 give starts 0, 1 and 1 and a
    // total of 3.
    double total = 0;
    for (Step& step : steps) {
        step.start = total;
        total += step.duration;
    }
    return std::unique_ptr<Sequence>(new Sequence(std::move(steps), total));
}

// The base stores the duration as a float; total_ keeps the double sum, so t = 1 maps to exactly
// the sum the starts were built from.
Sequence::Sequence(std::vector<Step> steps, double total)
    : ActionInterval(static_cast<float>(total)), steps_(std::move(steps)), total_(total) {}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Steps left over from an earlier run are stopped here. The new run starts each one when it is
    // reached, so it can capture the state its predecessor left.
    for (Step& step : steps_) {
        if (step.started) {
            step.action->stop();
            step.started = false;
        }
    }
    // No step has been entered yet, so the first update() goes through advanceTo().
    current_ = -1;
}

void Sequence::stop() {
    for (Step& step : steps_) {
        if (step.started) {
            // Cleared before the call, so a stop() that re-enters from the child does not stop it
            // twice.
            step.started = false;
            step.action->stop();
        }
    }
    ActionInterval::stop();
}

int Sequence::indexAt(double time) const {
    // The last step that has begun; points at the same time as the start of the next
    // step count as passed.
    const double clamped = std::max(time, 0.0);
    // Needs the starts in ascending order. With starts 0, 1 and 1, time 0.5 gives index 0 and time
    // 1 gives index 2, leaving the point at index 1 for advanceTo() to apply on the way.
    auto after =
        std::upper_bound(steps_.begin(), steps_.end(), clamped,
                         [](double value, const Step& step) { return value < step.start; });
    return std::max(0, static_cast<int>(after - steps_.begin()) - 1);
}

// Finishes the current step, then enters the steps up to index, so a long frame skips no end
// state. With durations 1, 0 and 2, going from 0.9 s to 1.5 s completes step 0, starts and applies
// step 1 and starts step 2, which update() then sets to 0.25. Returns false if a child stopped the
// sequence.
bool Sequence::advanceTo(int index) {
    if (current_ >= 0 && steps_[current_].duration > 0) {
        steps_[current_].action->update(1);
        if (isStopped()) {
            return false;
        }
    }
    for (int i = current_ + 1; i <= index; ++i) {
        Step& step = steps_[i];
        current_ = i;
        // The flag survives a rewind, so moving forward again neither restarts a step nor applies
        // a point a second time.
        const bool firstVisit = !step.started;
        if (firstVisit) {
            step.started = true;
            step.action->startWithTarget(target_);
        }
        const bool point = step.duration <= 0;
        // The interval at index itself is left out, as update() gives it its local time.
        if ((point && firstVisit) || (!point && i < index)) {
            step.action->update(1);
            if (isStopped()) {
                return false;
            }
        }
    }
    return true;
}

// Puts the intervals it leaves back to their start state, last one first; points are not undone.
// The steps stay started.
bool Sequence::rewindTo(int index) {
    for (int i = current_; i > index; --i) {
        current_ = i - 1;
        if (steps_[i].duration > 0) {
            steps_[i].action->update(0);
            if (isStopped()) {
                return false;
            }
        }
    }
    return true;
}

// Needs a positive duration. Overshoot passes through at the outer ends and is cut between steps:
// with durations 1 and 2, t = 1.1 is 3.3 s and gives the last step 1.15.
float Sequence::localTime(int index, double time) const {
    const Step& step = steps_[index];
    double local = (time - step.start) / step.duration;
    if (step.start > 0) {
        local = std::max(local, 0.0);
    }
    if (index + 1 < static_cast<int>(steps_.size())) {
        local = std::min(local, 1.0);
    }
    return static_cast<float>(local);
}

void Sequence::update(float t) {
    if (steps_.empty()) {
        return;
    }
    const double time = static_cast<double>(t) * total_;
    // If all steps are points, total_ and the starts are 0, so the first update applies them all
    // in order.
    const int index = indexAt(time);
    if (index > current_ && !advanceTo(index)) {
        return;
    }
    if (index < current_ && !rewindTo(index)) {
        return;
    }
    // A point was already applied when it was entered, and localTime() would divide by its zero
    // duration.
    if (steps_[current_].duration > 0) {
        steps_[current_].action->update(localTime(current_, time));
    }
}

std::unique_ptr<FiniteTimeAction> Sequence::clone() const {
    std::vector<std::unique_ptr<FiniteTimeAction>> copies;
    copies.reserve(steps_.size());
    for (const Step& step : steps_) {
        copies.push_back(step.action->clone());
    }
    return create(std::move(copies));
}

std::unique_ptr<FiniteTimeAction> Sequence::reverse() const {
    std::vector<std::unique_ptr<FiniteTimeAction>> reversed;
    reversed.reserve(steps_.size());
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        reversed.push_back(it->action->reverse());
    }
    return create(std::move(reversed));
}

// --- Spawn

std::unique_ptr<Spawn> Spawn::create(std::vector<std::unique_ptr<FiniteTimeAction>> actions) {
    std::vector<Member> members = collect<Member>(actions, "spawn");
    double total = 0;
    for (const Member& member : members) {
        total = std::max(total, member.duration);
    }
    return std::unique_ptr<Spawn>(new Spawn(std::move(members), total));
}

Spawn::Spawn(std::vector<Member> members, double total)
    : ActionInterval(static_cast<float>(total)), members_(std::move(members)), total_(total) {}

void Spawn::startWithTarget(Node* target) {
    // Must come before the base start, because stop() clears the target.
    if (running_) {
        stop();
    }
    ActionInterval::startWithTarget(target);
    running_ = true;
    for (Member& member : members_) {
        member.applied = false;
        member.action->startWithTarget(target);
    }
}

void Spawn::stop() {
    if (running_) {
        running_ = false;
        for (Member& member : members_) {
            member.action->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double time = static_cast<double>(t) * total_;
    for (Member& member : members_) {
        // Members without duration are applied on the first update, whatever t is, and once per
        // run.
        if (member.duration <= 0) {
            if (member.applied) {
                continue;
            }
            member.applied = true;
            member.action->update(1);
        } else {
            // With members of 1 s and 4 s, t = 0.5 is 2 s: the first is held at 1 and the second
            // gets 0.5.
            double local = time / member.duration;
            // Shorter members hold their end while the longest one goes on (or overshoots).
            if (member.duration < total_) {
                local = std::min(local, 1.0);
            }
            member.action->update(static_cast<float>(local));
        }
        if (isStopped()) {
            return;
        }
    }
}

std::unique_ptr<FiniteTimeAction> Spawn::clone() const {
    std::vector<std::unique_ptr<FiniteTimeAction>> copies;
    copies.reserve(members_.size());
    for (const Member& member : members_) {
        copies.push_back(member.action->clone());
    }
    return create(std::move(copies));
}

// The reversed members start together as well, so a 1 s member beside a 4 s one again plays in the
// first second.
std::unique_ptr<FiniteTimeAction> Spawn::reverse() const {
    std::vector<std::unique_ptr<FiniteTimeAction>> reversed;
    reversed.reserve(members_.size());
    for (const Member& member : members_) {
        reversed.push_back(member.action->reverse());
    }
    return create(std::move(reversed));
}

}  // namespace engine
