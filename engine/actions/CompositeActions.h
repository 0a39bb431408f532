#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions one after another. Each child starts when the one before it ends, so it
// picks up the node where the previous child left it.
//
// Under an easing wrapper the sequence's time may jump, run backwards and leave 0..1.
// update(t) then:
//   - going forward, finishes every child it passes (update(1)) and starts each child
//     the first time it is reached;
//   - going backward, rewinds the children it passes (update(0)) and restarts none;
//   - runs every zero-duration child (call-backs, show/hide, zero-time moves) exactly
//     once per pass, the first time the time reaches it, however often the time later
//     crosses that point;
//   - lets only the first child see t < 0 and only the last child t > 1, so overshoot
//     curves overshoot at the ends of the whole sequence.
class Sequence final : public ActionInterval {
  public:
    template <class... A>
    requires(std::derived_from<A, FiniteTimeAction>&&...) static std::unique_ptr<Sequence> create(
        std::unique_ptr<A>... actions) {
        std::vector<std::unique_ptr<FiniteTimeAction>> list;
        list.reserve(sizeof...(A));
        (list.push_back(std::move(actions)), ...);
        return create(std::move(list));
    }
    // Empty entries are logged and skipped.
    static std::unique_ptr<Sequence> create(std::vector<std::unique_ptr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;
    // The reversed children in reverse order.
    std::unique_ptr<FiniteTimeAction> reverse() const override;

  private:
    struct Step {
        std::unique_ptr<FiniteTimeAction> action;
        double start = 0;     // seconds from the sequence's start
        double duration = 0;  // 0 = a point: applied once per pass
        bool started = false;
    };

    explicit Sequence(std::vector<Step> steps, double total);
    int indexAt(double time) const;
    bool advanceTo(int index);
    bool rewindTo(int index);
    float localTime(int index, double time) const;

    std::vector<Step> steps_;
    double total_;
    int current_ = -1;  // the step the time is in; -1 before the first update
};

// Runs actions side by side, all starting together; lasts as long as the longest.
// Zero-duration children run once per pass, on the first update.
class Spawn final : public ActionInterval {
  public:
    template <class... A>
    requires(std::derived_from<A, FiniteTimeAction>&&...) static std::unique_ptr<Spawn> create(
        std::unique_ptr<A>... actions) {
        std::vector<std::unique_ptr<FiniteTimeAction>> list;
        list.reserve(sizeof...(A));
        (list.push_back(std::move(actions)), ...);
        return create(std::move(list));
    }
    // Empty entries are logged and skipped.
    static std::unique_ptr<Spawn> create(std::vector<std::unique_ptr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

  private:
    struct Member {
        std::unique_ptr<FiniteTimeAction> action;
        double duration = 0;
        bool applied = false;  // for zero-duration members
    };

    Spawn(std::vector<Member> members, double total);

    std::vector<Member> members_;
    double total_;
    bool running_ = false;
};

}  // namespace engine
