#pragma once

#include <memory>

#include "engine/actions/Action.h"

namespace engine {

// An action that runs over `duration` seconds. Standing alone on a node it is stepped by
// dt and turns its elapsed time into the normalised time t = elapsed / duration (0..1,
// exactly 1 on the step that finishes it). Inside a container or an easing wrapper it is
// never stepped: the container calls update(t) directly, and t may then run backwards or
// leave 0..1 (bounce and elastic curves do both).
//
// To write a new interval action (frame animation, progress bar fill, ...):
//   - construct the base with the duration in seconds;
//   - override startWithTarget (call the base first) to capture the start state;
//   - override update(t) to apply the state at t; update(1) must leave the exact end state;
//   - implement clone() and, where it means something, reverse().
// The action may be restarted with startWithTarget at any time (repeats do that).
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds since the start, as counted by step().
    double getElapsed() const { return elapsed_; }

  protected:
    explicit ActionInterval(float duration);
    // True once stop() has run; containers check it after every call-out, because a
    // call-back may stop them (or destroy their node) from inside update().
    bool isStopped() const { return target_ == nullptr; }

  private:
    double elapsed_ = 0;
};

// An action that takes no time; applied once, with update(1).
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

  private:
    bool done_ = false;
};

// Nothing happens for `duration` seconds.
class DelayTime final : public ActionInterval {
  public:
    static std::unique_ptr<DelayTime> create(float duration);
    std::unique_ptr<FiniteTimeAction> clone() const override;

  private:
    using ActionInterval::ActionInterval;
};

// Narrows a clone or reverse back to the type it was made from (clone() keeps the
// dynamic type, so the cast only fails for a broken action class).
template <class T>
std::unique_ptr<T> narrowAction(std::unique_ptr<FiniteTimeAction> action) {
    if (auto* narrowed = dynamic_cast<T*>(action.get())) {
        action.release();
        return std::unique_ptr<T>(narrowed);
    }
    return nullptr;
}

}  // namespace engine
