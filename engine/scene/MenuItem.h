#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Node.h"

namespace engine {

// Something a Menu can press: it is selected while a finger holds it and activated
// when the finger lifts inside it. The menu does the touch handling.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(Node* sender)>;

    MenuItem();

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Calls the callback with this item, if the item is enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The area that takes presses, in the parent's (the menu's) space.
    Rect rect() const { return getBoundingBox(); }

  private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
