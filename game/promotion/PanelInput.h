#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"

// Input pieces both promotion panels share.
namespace promotion {

// The device's back key, and backspace on a keyboard.
inline bool isBackKey(engine::KeyCode key) {
    return key == engine::KeyCode::Back || key == engine::KeyCode::Backspace;
}

// The panels' key listeners have this fixed priority.
inline constexpr int kKeyListenerPriority = 3;

// Registers a key listener with fixed priority for `panel`'s onKeyReleased. Such a listener is
// not tied to a node, so it holds the panel weakly and answers only while the panel is on
// screen.
template <class Panel>
std::shared_ptr<engine::EventListenerKeyboard> listenToKeys(Panel& panel,
                                                            engine::EventDispatcher& events) {
    auto listener = engine::EventListenerKeyboard::create();
    std::weak_ptr<engine::Node> weakPanel = panel.weak_from_this();
    listener->onKeyReleased = [weakPanel](engine::KeyCode key, engine::Event* event) {
        if (auto alive = weakPanel.lock(); alive && alive->isRunning()) {
            static_cast<Panel*>(alive.get())->onKeyReleased(key, event);
        }
    };
    events.addEventListenerWithFixedPriority(listener, kKeyListenerPriority);
    return listener;
}

// Registers `panel`'s own touch listener (one touch at a time, swallowing, touch began only)
// with scene-graph priority for the panel. The panels never claim a touch, so it still
// reaches the scene beneath.
template <class Panel>
std::shared_ptr<engine::EventListenerTouchOneByOne> listenToTouches(
    Panel& panel, engine::EventDispatcher& events) {
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&panel](engine::Touch* touch, engine::Event* event) {
        return panel.onTouchBegan(touch, event);
    };
    events.addEventListenerWithSceneGraphPriority(listener, &panel);
    return listener;
}

// True when `node` exists and its bounding box holds `worldPoint`.
inline bool hitsAt(const engine::Node* node, engine::Vec2 worldPoint) {
    if (node == nullptr) {
        return false;
    }
    const engine::Node* parent = node->getParent();
    const engine::Vec2 point = parent ? parent->convertToNodeSpace(worldPoint) : worldPoint;
    return node->getBoundingBox().containsPoint(point);
}

}  // namespace promotion
