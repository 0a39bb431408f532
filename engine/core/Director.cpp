/*
 * Drives the game one step at a time: mainLoop chooses the step length, and advance runs frame
 * hooks, scene changes, actions, timers and the fade. replaceScene only stores a request, which
 * applyPendingScene carries out at the two fixed points of a step, so a scene is not swapped out
 * from inside its own action or timer. During a fade running_ already holds the new scene and
 * transition_.out keeps the old one alive; a non-null out is what marks a fade in progress.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/View.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// A frame longer than this (a debugger stop, a suspended laptop) is clipped so the
// game does not jump ahead.
constexpr double kLongestFrame = 0.25;
}  // namespace

Director* Director::getInstance() {
    static Director director;
    return &director;
}

Director::Director()
    : actionManager_(std::make_unique<ActionManager>()),
      scheduler_(std::make_unique<Scheduler>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

void Director::setView(std::shared_ptr<View> view) {
    view_ = std::move(view);
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size(960, 640);
}

// Zero, negative and NaN intervals are ignored and the previous one stays.
void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) {
        interval_ = seconds;
    }
}

void Director::setClockMode(ClockMode mode) {
    clockMode_ = mode;
    // Forgets the last tick, so the first wall-clock step uses the fixed interval instead of the
    // time since some old tick.
    haveLastTick_ = false;
}

void Director::enter(Scene* scene) {
    // The observer is told after onEnter, so it sees a scene that has already been entered.
    scene->onEnter();
    if (sceneObserver_) {
        sceneObserver_(scene);
    }
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (!scene) {
        return;
    }
    // Only the very first scene is entered at once; later ones queue up as a replacement without a
    // fade.
    if (running_) {
        replaceScene(std::move(scene), 0);
        return;
    }
    running_ = std::move(scene);
    enter(running_.get());
    running_->onEnterTransitionDidFinish();
}

void Director::replaceScene(std::shared_ptr<Scene> scene, float fadeSeconds) {
    if (!scene) {
        return;
    }
    // There is one slot, so a second request before the first is applied replaces it, fade
    // included.
    pending_ = std::move(scene);
    pendingFade_ = std::max(0.0f, fadeSeconds);
}

Scene* Director::getVisibleScene() const {
    // The old scene shows for the first half of the fade and the new one from the midpoint, when
    // the screen is fully covered.
    if (transition_.out && transition_.elapsed < transition_.duration / 2) {
        return transition_.out.get();
    }
    return running_.get();
}

float Director::getFadeAmount() const {
    if (!transition_.out || transition_.duration <= 0) {
        return 0;
    }
    float half = transition_.duration / 2;
    float t = transition_.elapsed;
    // Rises to 1 at the midpoint and falls back to 0. For a 1 second fade, 0.25 s gives 0.5, 0.5 s
    // gives 1 and 0.75 s gives 0.5 again.
    float amount = t < half ? t / half : 1 - (t - half) / half;
    return std::clamp(amount, 0.0f, 1.0f);
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::startAnimation() {
    animating_ = true;
    // Without this, the time spent stopped would count as one long frame.
    haveLastTick_ = false;
}

void Director::mainLoop() {
    float dt = static_cast<float>(interval_);
    if (clockMode_ == ClockMode::WallClock) {
        auto now = std::chrono::steady_clock::now();
        // The first tick has nothing to measure from and takes the fixed interval. A 2 second gap
        // afterwards counts as 0.25.
        dt = haveLastTick_
                 ? static_cast<float>(std::min(
                       std::chrono::duration<double>(now - lastTick_).count(), kLongestFrame))
                 : static_cast<float>(interval_);
        lastTick_ = now;
        haveLastTick_ = true;
    }
    advance(dt);
}

void Director::advance(float dt) {
    // While stopped, nothing moves: hooks do not run, totals stay and a pending scene keeps
    // waiting.
    if (!animating_) {
        return;
    }
    // Copy: a hook may add or remove hooks.
    auto hooks = frameStartHooks_;
    for (auto& [id, hook] : hooks) {
        hook();
    }
    // Asked between steps: takes over before this step counts, so its fade counts from then.
    applyPendingScene();

    totalTime_ += dt;
    ++totalFrames_;
    if (clockObserver_) {
        clockObserver_();
    }
    // Timers started from here on, by the actions below among others, count from next step.
    scheduler_->beginStep();
    actionManager_->update(dt);
    scheduler_->update(dt);
    // A fade begun at the top of this step already counts this dt; one begun by the call below
    // starts counting with the next step.
    if (transition_.out) {
        transition_.elapsed += dt;
        if (transition_.elapsed >= transition_.duration) {
            finishTransition();
        }
    }
    // Picks up a scene requested by this step's actions or timers, so it is in place before the
    // next step.
    applyPendingScene();
}

void Director::applyPendingScene() {
    if (!pending_) {
        return;
    }
    // A new request during a fade ends that fade at once, so the older outgoing scene gets its
    // exit calls before transition_ is reused.
    if (transition_.out) {
        finishTransition();
    }
    std::shared_ptr<Scene> incoming = std::move(pending_);
    // Cleared before any scene callback below, so a replaceScene made from onEnter is kept as a
    // new request.
    pending_.reset();
    std::shared_ptr<Scene> outgoing = std::move(running_);
    running_ = incoming;
    if (outgoing) {
        outgoing->onExitTransitionDidStart();
    }
    // With a fade, the old scene's onExit and cleanup and the new one's onEnterTransitionDidFinish
    // wait for finishTransition. Without one, or with no old scene, everything happens here, and
    // the old scene has exited before the new one enters.
    if (pendingFade_ > 0 && outgoing) {
        transition_ = {outgoing, pendingFade_, 0};
        // Nothing can be pressed while the screen fades.
        eventDispatcher_->setEnabled(false);
        enter(running_.get());
        return;
    }
    if (outgoing) {
        outgoing->onExit();
        outgoing->cleanup();
        outgoing.reset();
    }
    enter(running_.get());
    running_->onEnterTransitionDidFinish();
}

void Director::finishTransition() {
    std::shared_ptr<Scene> outgoing = std::move(transition_.out);
    // The state is cleared before the callbacks, so they already see the fade as over; the local
    // pointer keeps the old scene alive until its cleanup is done.
    transition_ = {};
    eventDispatcher_->setEnabled(true);
    outgoing->onExit();
    outgoing->cleanup();
    outgoing.reset();
    if (running_) {
        running_->onEnterTransitionDidFinish();
    }
}

// The id is for removeFrameStartHook. A hook added by another hook first runs in the next step,
// since advance loops over a copy.
int Director::addFrameStartHook(std::function<void()> hook) {
    int id = nextHookId_++;
    frameStartHooks_.emplace_back(id, std::move(hook));
    return id;
}

// A hook removed while the hooks are running may still be called once more in that step, from the
// copy.
void Director::removeFrameStartHook(int id) {
    std::erase_if(frameStartHooks_, [id](const auto& entry) { return entry.first == id; });
}

void Director::reset() {
    // Dropped first, so a waiting scene is never entered. The view, interval, clock mode and frame
    // hooks are left as they are.
    pending_.reset();
    if (transition_.out) {
        auto out = std::move(transition_.out);
        transition_ = {};
        // This scene had its onExitTransitionDidStart when the fade began, so only the last two
        // calls remain; the running scene below gets all three.
        out->onExit();
        out->cleanup();
    }
    if (running_) {
        auto scene = std::move(running_);
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
    // Emptied after the scenes have exited, so whatever their exit callbacks add is cleared too.
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    sceneObserver_ = nullptr;
    clockObserver_ = nullptr;
    animating_ = true;
    ended_ = false;
    totalTime_ = 0;
    totalFrames_ = 0;
    haveLastTick_ = false;
}

}  // namespace engine
