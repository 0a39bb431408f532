#pragma once

#include <memory>

namespace engine {

class Node;

// Base of every action. An action runs on one target node, is stepped by the
// ActionManager once per frame with the frame's time, and is destroyed when done,
// when stopped, or with its node.
class Action {
  public:
    static constexpr int kInvalidTag = -1;

    virtual ~Action() = default;
    Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    virtual void startWithTarget(Node* target);
    // Called when the action is removed before or after finishing.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies the state at normalised time t (0 = start, 1 = end; easing may leave 0..1).
    virtual void update(float /*t*/) {}

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

  private:
    int tag_ = kInvalidTag;
};

// An action with a fixed duration (instant actions have duration 0).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    // A fresh copy, not started; containers use it to repeat and reverse.
    virtual std::unique_ptr<FiniteTimeAction> clone() const = 0;
    // The action that undoes this one, not started. Actions without a meaningful
    // reverse return a clone.
    virtual std::unique_ptr<FiniteTimeAction> reverse() const { return clone(); }

  protected:
    float duration_ = 0;
};

}  // namespace engine
