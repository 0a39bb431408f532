#pragma once

#include <memory>

#include "engine/actions/ActionInterval.h"

namespace engine {

class ProgressTimer;

// Moves a ProgressTimer's percentage from where it is to `percentage` (0..100).
// On a node that is not a ProgressTimer it does nothing.
class ProgressTo final : public ActionInterval {
  public:
    static std::unique_ptr<ProgressTo> create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;

  private:
    ProgressTo(float duration, float percentage) : ActionInterval(duration), to_(percentage) {}
    ProgressTimer* timer_ = nullptr;
    float from_ = 0;
    float to_;
};

// From one percentage to another, whatever the bar shows at the start.
class ProgressFromTo final : public ActionInterval {
  public:
    static std::unique_ptr<ProgressFromTo> create(float duration, float fromPercentage,
                                                  float toPercentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

  private:
    ProgressFromTo(float duration, float from, float to)
        : ActionInterval(duration), from_(from), to_(to) {}
    ProgressTimer* timer_ = nullptr;
    float from_;
    float to_;
};

}  // namespace engine
