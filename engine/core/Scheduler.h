#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class Node;

// Per-target timers, stepped once per frame after the actions. Timers of a paused target
// keep their elapsed time and go on from there when it resumes.
class Scheduler {
  public:
    using Callback = std::function<void(float dt)>;
    static constexpr int kRepeatForever = -1;

    // interval 0 fires every frame. repeat = kRepeatForever or the number of extra calls
    // after the first. The first call comes once `delay` has passed, later ones every
    // `interval`. Scheduling a key the target already has replaces that timer.
    void schedule(Callback callback, Node* target, std::string key, float interval, int repeat,
                  float delay, bool paused);
    void unschedule(std::string_view key, const Node* target);
    bool isScheduled(std::string_view key, const Node* target) const;
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();

    // Calls target->update(dt) every frame, before the timers.
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(const Node* target);

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    // Runs `fn` on the next frame, whatever is paused; for work handed over from
    // other threads or from inside a dispatch.
    void performInNextFrame(std::function<void()> fn);

    // Marks the start of a frame's step: timers and updates added from now until the end of
    // update() (by the actions stepped before it, say) first count in the next step.
    void beginStep() { stepping_ = true; }
    void update(float dt);

  private:
    struct Timer {
        Node* target = nullptr;  // null = removed, swept after the frame
        std::string key;
        Callback callback;
        float interval = 0;
        int repeat = kRepeatForever;
        float delay = 0;
        double elapsed = 0;
        int timesExecuted = 0;
        bool waitingForDelay = true;
        bool startsNextStep = false;  // added during this step
    };

    void sweep();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<Node*> updateTargets_;  // null = removed
    std::unordered_set<const Node*> updatesFromNextStep_;
    std::unordered_set<const Node*> paused_;
    std::vector<std::function<void()>> nextFrame_;
    bool updating_ = false;
    bool stepping_ = false;
};

}  // namespace engine
