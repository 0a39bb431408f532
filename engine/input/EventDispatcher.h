#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

class EventListener {
  public:
    enum class Type { TouchOneByOne, Keyboard };

    explicit EventListener(Type type) : type_(type) {}
    virtual ~EventListener() = default;
    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

  private:
    Type type_;
    bool enabled_ = true;
};

// One touch at a time: the listener claims a touch by returning true from onTouchBegan
// and then gets that touch's moves, end or cancel.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static std::shared_ptr<EventListenerTouchOneByOne> create() {
        return std::make_shared<EventListenerTouchOneByOne>();
    }
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    // A swallowing listener keeps the touches it claims from the listeners after it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

  private:
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
  public:
    static std::shared_ptr<EventListenerKeyboard> create() {
        return std::make_shared<EventListenerKeyboard>();
    }
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

// Routes touches and keys to listeners. Scene-graph listeners are ordered by their
// node's place in drawing order, topmost first (global z, then the tree walk); nodes of
// trees outside the running scene come after the scene's. Fixed-priority listeners with
// a negative priority come before them, positive after, lower values first. Listeners of
// a paused node, or of one not running, get nothing; hidden nodes still get touches (hit
// tests are the handlers' business). Adding or removing listeners from inside a handler
// is safe: a removed listener gets nothing more, an added one waits for the next event.
class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener,
                                                Node* node);
    // priority 0 is reserved for scene-graph listeners.
    void addEventListenerWithFixedPriority(std::shared_ptr<EventListener> listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node);
    void resumeEventListenersForTarget(Node* node);

    // While disabled (during scene fades) events are dropped.
    void setEnabled(bool enabled);
    bool isEnabled() const;

    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    // One finger: the desktop mouse, or a scripted touch.
    void dispatchTouch(TouchPhase phase, int touchId, Vec2 location);
    void dispatchKey(KeyCode key, bool pressed);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
