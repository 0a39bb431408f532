#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class View;

// Runs the scene stack and the frame loop. One per process (getInstance); tests call
// reset() between cases.
//
// Game time (docs/game-time.md). The clock moves only in a step (advance): it stands at t
// between two steps and reads t + dt from the moment a step begins. So:
//   - Outside a step the time is t: launch, input, script commands, and the frame-start
//     hooks that hand over network, capture and audio answers. A scene replaced there takes
//     over before the step counts.
//   - A step first moves the clock to t + dt, then brings forward by dt every action, timer
//     and fade that existed before the step began. Whatever fires in the step happens at
//     t + dt; a scene replaced in it takes over at the end of the step.
//   - Whatever is started at a moment counts from that moment: its first dt comes in the
//     next step, never in the step that started it.
// A wait of d seconds started at t therefore ends in the step that reaches t + d, d / dt
// steps later, whatever started it; and a picture drawn between steps shows time t.
class Director {
  public:
    enum class ClockMode {
        WallClock,     // a real window: dt follows the wall clock
        FrameStepped,  // tests and scripted runs: every frame is exactly one interval
    };

    static Director* getInstance();

    ActionManager* getActionManager() const { return actionManager_.get(); }
    Scheduler* getScheduler() const { return scheduler_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    void setView(std::shared_ptr<View> view);
    View* getView() const { return view_.get(); }
    // The design area; 960 x 640 once the game has set its resolution.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    void setClockMode(ClockMode mode);
    ClockMode getClockMode() const { return clockMode_; }

    // The first scene: entered at once, no transition.
    void runWithScene(std::shared_ptr<Scene> scene);
    // The old scene fades to black over half the time, then the new one fades in.
    // fadeSeconds 0 replaces at once. Asked in a step, it takes effect at the end of that
    // step; asked between steps, before the next step counts.
    void replaceScene(std::shared_ptr<Scene> scene, float fadeSeconds);
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const { return transition_.out != nullptr; }
    // What is on screen now, and how much black covers it (0..1).
    Scene* getVisibleScene() const;
    float getFadeAmount() const;

    // Frame loop state: background stops it, foreground starts it again.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }

    // One turn of the frame loop: takes dt from the clock and advances if running.
    void mainLoop();
    // Advances the game by dt seconds, if the loop is running.
    void advance(float dt);
    double getTotalTime() const { return totalTime_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }

    // Called at the start of every frame that advances, before the clock moves (network,
    // capture and audio answers are handed over here). Returns an id for
    // removeFrameStartHook; hooks outlive reset().
    int addFrameStartHook(std::function<void()> hook);
    void removeFrameStartHook(int id);
    // Called as each step moves the clock, before anything of the step runs (the runner
    // stamps its trace from here); dropped by reset().
    void setClockObserver(std::function<void()> observer) { clockObserver_ = std::move(observer); }
    // Called whenever a scene becomes the running scene.
    void setSceneObserver(std::function<void(Scene*)> observer) {
        sceneObserver_ = std::move(observer);
    }

    // Asks the run loop to stop after this frame.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    // Drops every scene, action, timer and listener and starts the clock again from 0.
    void reset();

  private:
    Director();
    ~Director();

    struct Transition {
        std::shared_ptr<Scene> out;
        float duration = 0;
        float elapsed = 0;
    };

    void applyPendingScene();
    void finishTransition();
    void enter(Scene* scene);

    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::shared_ptr<View> view_;

    std::shared_ptr<Scene> running_;
    std::shared_ptr<Scene> pending_;
    float pendingFade_ = 0;
    Transition transition_;

    double interval_ = 1.0 / 60;
    ClockMode clockMode_ = ClockMode::FrameStepped;
    std::chrono::steady_clock::time_point lastTick_;
    bool haveLastTick_ = false;
    bool animating_ = true;
    bool ended_ = false;
    double totalTime_ = 0;
    std::uint64_t totalFrames_ = 0;
    std::vector<std::pair<int, std::function<void()>>> frameStartHooks_;
    int nextHookId_ = 1;
    std::function<void(Scene*)> sceneObserver_;
    std::function<void()> clockObserver_;
};

}  // namespace engine
