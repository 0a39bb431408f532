/*
 * Delivers touches and keys to registered listeners in one flat, cached order that is rebuilt when
 * listeners, node order or the running scene change. A touch's beginning is offered down that
 * order and the listeners that accept it are stored as claimers; its later phases go straight to
 * them. Keys have no claims and walk the order for every press and release. Handlers may change
 * registrations or touches while a dispatch runs, so dispatches work on their own references and
 * copies and check each entry again just before calling it.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/DrawingOrder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// One registration, shared by the lists, the cached order and the claimers of touches. Setting
// `removed` here therefore reaches a dispatch that already holds the entry. canReceive() tests
// that flag before it touches the raw node pointer, so a node whose listeners were removed before
// it was destroyed is not read.
struct Entry {
    std::shared_ptr<EventListener> listener;
    Node* node = nullptr;  // null for fixed-priority listeners
    int priority = 0;
    bool paused = false;
    bool removed = false;

    bool canReceive() const {
        return !removed && !paused && listener->isEnabled() && (!node || node->isRunning());
    }
};

using EntryPtr = std::shared_ptr<Entry>;
using EntryList = std::vector<EntryPtr>;

// A touch in progress with the listeners that accepted it, in the order they did.
struct ActiveTouch {
    Touch touch;
    EntryList claimers;
};

}  // namespace

struct EventDispatcher::Impl {
    EntryList fixed;       // kept sorted by priority, then arrival
    EntryList sceneGraph;  // arrival order
    std::unordered_map<const EventListener*, EntryPtr> byListener;
    std::unordered_map<const Node*, EntryList> byNode;
    bool enabled = true;

    // Every listener in dispatch order. A dispatch holds its own reference, so a rebuild
    // from inside a handler leaves the list being walked intact.
    std::shared_ptr<const EntryList> order;
    // The node order counter and the scene that `order` was built for; a difference in either
    // makes the cached list stale.
    std::uint64_t orderGeneration = 0;
    const Scene* orderScene = nullptr;

    std::vector<ActiveTouch> touches;

    void add(const EntryPtr& entry);
    void remove(const EntryPtr& entry);
    std::shared_ptr<const EntryList> dispatchOrder();
    void rebuildOrder(const Scene* scene);
    ActiveTouch* findTouch(int id);
    void dropTouch(int id);
    void began(int id, Vec2 location);
    void follow(TouchPhase phase, int id, Vec2 location);
};

void EventDispatcher::Impl::add(const EntryPtr& entry) {
    byListener[entry->listener.get()] = entry;
    if (entry->node) {
        sceneGraph.push_back(entry);
        byNode[entry->node].push_back(entry);
    } else {
        // upper_bound puts a new entry behind those of equal priority: into -1, 2, 2 a new 2 goes
        // last and a new 1 goes right after the -1.
        auto at = std::upper_bound(
            fixed.begin(), fixed.end(), entry,
            [](const EntryPtr& l, const EntryPtr& r) { return l->priority < r->priority; });
        fixed.insert(at, entry);
    }
    order.reset();
}

// The caller has to pass a reference to its own EntryPtr, not to one inside these containers,
// because the erasures below would destroy it while it is still in use.
void EventDispatcher::Impl::remove(const EntryPtr& entry) {
    entry->removed = true;
    byListener.erase(entry->listener.get());
    auto drop = [&entry](EntryList& list) { std::erase(list, entry); };
    if (entry->node) {
        drop(sceneGraph);
        auto it = byNode.find(entry->node);
        if (it != byNode.end()) {
            drop(it->second);
            if (it->second.empty()) {
                byNode.erase(it);
            }
        }
    } else {
        drop(fixed);
    }
    order.reset();
}

std::shared_ptr<const EntryList> EventDispatcher::Impl::dispatchOrder() {
    const Scene* scene = Director::getInstance()->getRunningScene();
    if (!order || orderGeneration != Node::orderGeneration() || orderScene != scene) {
        rebuildOrder(scene);
    }
    return order;
}

// Fixed listeners below zero come first, then the scene-graph ones from topmost down, then the
// positive ones. With fixed priorities -5 and 3 and node A drawn over node B, the list is -5, A,
// B, 3. Paused and disabled entries are included, since canReceive() decides at delivery; changing
// those states needs no rebuild.
void EventDispatcher::Impl::rebuildOrder(const Scene* scene) {
    DrawingOrder drawing(scene);
    std::vector<std::pair<DrawingOrder::Place, EntryPtr>> placed;
    placed.reserve(sceneGraph.size());
    for (const auto& entry : sceneGraph) {
        placed.emplace_back(drawing.placeOf(entry->node), entry);
    }
    // Stable, so several listeners on the same node keep their arrival order.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& l, const auto& r) {
        return DrawingOrder::isAbove(l.first, r.first);
    });

    auto list = std::make_shared<EntryList>();
    list->reserve(fixed.size() + placed.size());
    auto firstPositive =
        std::find_if(fixed.begin(), fixed.end(), [](const EntryPtr& e) { return e->priority > 0; });
    list->insert(list->end(), fixed.begin(), firstPositive);
    for (auto& [place, entry] : placed) {
        list->push_back(std::move(entry));
    }
    list->insert(list->end(), firstPositive, fixed.end());
    order = std::move(list);
    orderGeneration = Node::orderGeneration();
    orderScene = scene;
}

// The pointer goes into the vector and is valid just until a touch is added or dropped. Look it up
// again after running handlers.
ActiveTouch* EventDispatcher::Impl::findTouch(int id) {
    auto it = std::find_if(touches.begin(), touches.end(),
                           [id](const ActiveTouch& t) { return t.touch.getId() == id; });
    return it == touches.end() ? nullptr : &*it;
}

void EventDispatcher::Impl::dropTouch(int id) {
    std::erase_if(touches, [id](const ActiveTouch& t) { return t.touch.getId() == id; });
}

void EventDispatcher::Impl::began(int id, Vec2 location) {
    if (findTouch(id)) {
        // The end of the earlier touch was lost; its claimers must not wait for it for ever.
        follow(TouchPhase::Cancelled, id, location);
    }
    // Registered before any handler runs, so a handler that ends or cancels this touch finds it.
    touches.push_back({Touch(id, location), {}});
    // Handlers may start other touches; work on a copy and store the claims at the end.
    Touch touch(id, location);
    EntryList claimers;
    Event event(Event::Type::Touch);
    auto listeners = dispatchOrder();
    // Offers the touch down the order. If A claims without swallowing and B claims with
    // swallowing, both become claimers and C behind them is not asked. Stopping the event also
    // ends the walk, but whether that listener becomes a claimer still depends on its return
    // value.
    for (const auto& entry : *listeners) {
        if (entry->listener->getType() != EventListener::Type::TouchOneByOne ||
            !entry->canReceive()) {
            continue;
        }
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*entry->listener);
        if (!listener.onTouchBegan || !listener.onTouchBegan(&touch, &event)) {
            if (event.isStopped()) {
                break;
            }
            continue;
        }
        claimers.push_back(entry);
        if (listener.isSwallowTouches() || event.isStopped()) {
            break;
        }
    }
    // The touch may have been dropped by a handler meanwhile; its claims are then discarded.
    if (ActiveTouch* active = findTouch(id)) {
        active->claimers = std::move(claimers);
    }
}

// Sends a move, end or cancel to the claimers of a touch. An id with no touch in progress is
// ignored, for instance a mouse move without a press.
void EventDispatcher::Impl::follow(TouchPhase phase, int id, Vec2 location) {
    ActiveTouch* active = findTouch(id);
    if (!active) {
        return;
    }
    active->touch.moveTo(location);
    Touch touch = active->touch;
    EntryList claimers = active->claimers;
    // A finished touch is dropped before its handlers run, so one of them can begin a new touch
    // with the same id. The copies above keep this dispatch going.
    if (phase != TouchPhase::Moved) {
        dropTouch(id);
    }
    Event event(Event::Type::Touch);
    for (const auto& entry : claimers) {
        if (!entry->canReceive()) {
            continue;
        }
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*entry->listener);
        const auto& handler = phase == TouchPhase::Moved   ? listener.onTouchMoved
                              : phase == TouchPhase::Ended ? listener.onTouchEnded
                                                           : listener.onTouchCancelled;
        if (handler) {
            handler(&touch, &event);
        }
        if (event.isStopped()) {
            break;
        }
    }
    // `active` may dangle after the handlers, hence the new lookup. The handlers got a pointer to
    // the copy, so the copy is stored back with whatever they changed in it.
    if (phase == TouchPhase::Moved) {
        if (ActiveTouch* still = findTouch(id)) {
            still->touch = touch;
        }
    }
}

EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}

EventDispatcher::~EventDispatcher() {
    for (const auto& [listener, entry] : impl_->byListener) {
        entry->removed = true;
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(
    std::shared_ptr<EventListener> listener, Node* node) {
    if (!listener || !node) {
        logEvent("events.refused", "scene-graph listener needs a listener and a node");
        return;
    }
    // byListener holds one entry per listener, so a listener can be registered just once at a
    // time, in either kind of priority.
    if (impl_->byListener.contains(listener.get())) {
        logEvent("events.refused", "listener is already registered");
        return;
    }
    auto entry = std::make_shared<Entry>();
    entry->listener = std::move(listener);
    entry->node = node;
    impl_->add(entry);
}

void EventDispatcher::addEventListenerWithFixedPriority(std::shared_ptr<EventListener> listener,
                                                        int priority) {
    if (!listener) {
        logEvent("events.refused", "fixed-priority listener is null");
        return;
    }
    // rebuildOrder() splits the fixed list at the first priority above zero, so a 0 would end up
    // in front of the scene-graph listeners.
    if (priority == 0) {
        logEvent("events.refused", "fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    if (impl_->byListener.contains(listener.get())) {
        logEvent("events.refused", "listener is already registered");
        return;
    }
    auto entry = std::make_shared<Entry>();
    entry->listener = std::move(listener);
    entry->priority = priority;
    impl_->add(entry);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = impl_->byListener.find(listener);
    if (it != impl_->byListener.end()) {
        EntryPtr entry = it->second;
        impl_->remove(entry);
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    auto it = impl_->byNode.find(node);
    if (it == impl_->byNode.end()) {
        return;
    }
    // A copy, because remove() shrinks the node's list and erases it from the map once it is
    // empty.
    EntryList entries = it->second;
    for (const auto& entry : entries) {
        impl_->remove(entry);
    }
}

// The flags are set before the lists are cleared because a running dispatch keeps its own
// references to the entries. Touches in progress are forgotten as well, so their later moves and
// ends reach nobody.
void EventDispatcher::removeAllEventListeners() {
    for (const auto& [listener, entry] : impl_->byListener) {
        entry->removed = true;
    }
    impl_->byListener.clear();
    impl_->byNode.clear();
    impl_->fixed.clear();
    impl_->sceneGraph.clear();
    impl_->touches.clear();
    impl_->order.reset();
}

// Marks the listeners the node has right now; one added later starts unpaused, and child nodes are
// not touched. Claims survive the pause, so a touch still down goes on after the resume.
void EventDispatcher::pauseEventListenersForTarget(Node* node) {
    auto it = impl_->byNode.find(node);
    if (it != impl_->byNode.end()) {
        for (const auto& entry : it->second) {
            entry->paused = true;
        }
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
    auto it = impl_->byNode.find(node);
    if (it != impl_->byNode.end()) {
        for (const auto& entry : it->second) {
            entry->paused = false;
        }
    }
}

// Touches in progress keep their claimers while input is off. If a touch at x 10 moves to 20 while
// disabled and to 35 once enabled again, the claimers get one move with a delta of 25.
void EventDispatcher::setEnabled(bool enabled) {
    impl_->enabled = enabled;
}

bool EventDispatcher::isEnabled() const {
    return impl_->enabled;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 location) {
    if (!impl_->enabled) {
        // A touch that ends while input is off is forgotten, so a later touch with the
        // same id starts clean.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            impl_->dropTouch(touchId);
        }
        return;
    }
    if (phase == TouchPhase::Began) {
        impl_->began(touchId, location);
    } else {
        impl_->follow(phase, touchId, location);
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!impl_->enabled) {
        return;
    }
    Event event(Event::Type::Keyboard);
    auto listeners = impl_->dispatchOrder();
    for (const auto& entry : *listeners) {
        if (entry->listener->getType() != EventListener::Type::Keyboard || !entry->canReceive()) {
            continue;
        }
        // The type check above is what makes this cast valid.
        auto& listener = static_cast<EventListenerKeyboard&>(*entry->listener);
        const auto& handler = pressed ? listener.onKeyPressed : listener.onKeyReleased;
        if (handler) {
            handler(key, &event);
        }
        // Tested even when the listener has no handler for this direction; stopping is the one way
        // to keep a key from the listeners further down.
        if (event.isStopped()) {
            break;
        }
    }
}

}  // namespace engine
