#pragma once

#include <memory>
#include <vector>

#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

// Holds menu items and presses them. A press is a touch that begins on an enabled item
// and lifts inside the same item; the item shows selected while the finger is on it.
// The menu's listener has scene-graph priority and swallows the touches it claims, and
// it claims only touches that begin on an enabled, visible item while the menu is
// enabled and it and all its ancestors are visible. Items are placed in the menu's
// space; the menu itself sits at (0, 0) unless moved.
class Menu : public Node {
  public:
    template <class... Items>
    static std::shared_ptr<Menu> create(std::shared_ptr<Items>... items) {
        return createWithArray({std::shared_ptr<MenuItem>(std::move(items))...});
    }
    static std::shared_ptr<Menu> createWithArray(std::vector<std::shared_ptr<MenuItem>> items);

    void onEnter() override;
    void cleanup() override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Forgets the touch being tracked without pressing anything (a scroll view that
    // takes over a drag calls this).
    void cancelTrackedTouch();
    bool isTrackingTouch() const { return trackedTouch_ != kNoTouch; }
    int getTrackedTouchId() const { return trackedTouch_; }

    // The topmost enabled, visible item under a world point, or null.
    MenuItem* itemAt(Vec2 worldPoint) const;

  private:
    static constexpr int kNoTouch = -1;

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    bool isShownOnScreen() const;

    std::shared_ptr<EventListenerTouchOneByOne> listener_;
    std::weak_ptr<Node> pressed_;
    int trackedTouch_ = kNoTouch;
    bool enabled_ = true;
};

}  // namespace engine
