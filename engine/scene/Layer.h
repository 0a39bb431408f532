#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace engine {

class Touch;
class Event;
enum class KeyCode : int;

// A full-screen node that scenes use as their content root. Touch and key handling is
// registered explicitly with the event dispatcher; the virtual handlers are the usual
// targets for those listeners.
class Layer : public Node {
  public:
    static std::shared_ptr<Layer> create() { return makeNode<Layer>(); }
    bool init() override;

    virtual bool onTouchBegan(Touch* /*touch*/, Event* /*event*/) { return false; }
    virtual void onTouchMoved(Touch* /*touch*/, Event* /*event*/) {}
    virtual void onTouchEnded(Touch* /*touch*/, Event* /*event*/) {}
    virtual void onTouchCancelled(Touch* /*touch*/, Event* /*event*/) {}
    virtual void onKeyReleased(KeyCode /*key*/, Event* /*event*/) {}
};

}  // namespace engine
