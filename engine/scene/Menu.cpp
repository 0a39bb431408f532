/*
 * Turns single touches into presses of the menu's child items. The listener made in onEnter feeds
 * onTouchBegan, onTouchMoved and onTouchEnded, which share two fields: trackedTouch_, the id of
 * the finger being followed, and pressed_, a weak reference to the item it began on. All three
 * hit-test through itemAt, so they agree on what lies under the finger. Cleaning up or disabling
 * the menu ends a press through cancelTrackedTouch, which clears both fields together.
 */
#include "engine/scene/Menu.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"

namespace engine {

namespace {

MenuItem* asItem(const std::shared_ptr<Node>& node) {
    return dynamic_cast<MenuItem*>(node.get());
}

}  // namespace

std::shared_ptr<Menu> Menu::createWithArray(std::vector<std::shared_ptr<MenuItem>> items) {
    auto menu = makeNode<Menu>();
    for (auto& item : items) {
        if (item) {
            menu->addChild(std::move(item));
        }
    }
    return menu;
}

void Menu::onEnter() {
    Node::onEnter();
    // A node can exit and enter again without cleanup, as re-parenting does. The first listener is
    // then still registered and Node::onEnter has resumed it, so making another would leave two on
    // one menu.
    if (listener_) {
        return;
    }
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { cancelTrackedTouch(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                          this);
}

void Menu::cleanup() {
    // Node::cleanup drops this node's listeners; the next onEnter makes a new one.
    cancelTrackedTouch();
    Node::cleanup();
    listener_.reset();
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        cancelTrackedTouch();
    }
}

bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const auto& children = getChildren();
    // Walks the drawing order backwards, so the item drawn last wins. If A and B overlap with the
    // same z and B was added later, B takes the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        MenuItem* item = asItem(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!enabled_ || isTrackingTouch() || !isShownOnScreen()) {
        return false;
    }
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) {
        return false;
    }
    trackedTouch_ = touch->getId();
    pressed_ = item->weak();
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (touch->getId() != trackedTouch_) {
        return;
    }
    auto pressed = pressed_.lock();
    auto* item = dynamic_cast<MenuItem*>(pressed.get());
    if (!item) {
        return;
    }
    // Comparing with itemAt, not just the item's own rectangle, makes the item lose its highlight
    // where another item covers it.
    const bool inside = itemAt(touch->getLocation()) == item;
    if (inside != item->isSelected()) {
        inside ? item->selected() : item->unselected();
    }
}

void Menu::onTouchEnded(Touch* touch) {
    if (touch->getId() != trackedTouch_) {
        return;
    }
    auto pressed = pressed_.lock();
    auto* item = dynamic_cast<MenuItem*>(pressed.get());
    // The tracking state is cleared before the callback can run, so a callback that disables or
    // cleans up the menu finds no press to cancel. The local shared pointer still holds the item.
    trackedTouch_ = kNoTouch;
    pressed_.reset();
    if (!item) {
        return;
    }
    item->unselected();
    if (enabled_ && itemAt(touch->getLocation()) == item) {
        // The callback may remove the menu; keep it until the call returns.
        auto keepAlive = shared();
        item->activate();
    }
}

void Menu::cancelTrackedTouch() {
    auto pressed = pressed_.lock();
    if (auto* item = dynamic_cast<MenuItem*>(pressed.get())) {
        item->unselected();
    }
    // Later moves and the end of this touch now fail the id check, so nothing is activated. This
    // relies on real touch ids differing from -1.
    trackedTouch_ = kNoTouch;
    pressed_.reset();
}

}  // namespace engine
