#pragma once

#include <memory>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times in a row. Each pass restarts the action from where
// the node is when the previous pass ends; time left over at the end of a pass is carried
// into the next, so a repeat never drifts and ends exactly at times * duration.
// Under an easing wrapper, time that runs back before the current pass holds that pass at
// its start: a finished pass is never run again.
class Repeat final : public ActionInterval {
  public:
    // A negative count means the largest count there is (practically without end).
    static std::unique_ptr<Repeat> create(std::unique_ptr<FiniteTimeAction> action, int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

    unsigned getTimes() const { return times_; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

  private:
    Repeat(std::unique_ptr<FiniteTimeAction> inner, unsigned times);
    bool advanceTo(unsigned pass);

    std::unique_ptr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned pass_ = 0;
    bool innerRunning_ = false;
};

// Restarts an action each time it ends, for ever; never done. The time left over at the
// end of a pass goes into the next one, so every pass boundary falls at an exact multiple
// of the action's duration, after any number of passes and whatever the frame times.
class RepeatForever final : public Action {
  public:
    static std::unique_ptr<RepeatForever> create(std::unique_ptr<ActionInterval> action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Without an inner action there is nothing to repeat: done at once.
    bool isDone() const override { return inner_ == nullptr; }

    std::unique_ptr<RepeatForever> clone() const;
    std::unique_ptr<RepeatForever> reverse() const;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    explicit RepeatForever(std::unique_ptr<ActionInterval> inner) : inner_(std::move(inner)) {}
    void restartInner();

    std::unique_ptr<ActionInterval> inner_;
    double elapsed_ = 0;  // seconds into the current pass
    bool innerRunning_ = false;
};

}  // namespace engine
