#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

// A horizontal strip: a view of a given size (the node's content size) onto an inner
// container that is wider. Dragging moves the container; after release it glides on and
// slows down; dragged past an end it springs back. Content is clipped to the view.
//
// Touches: the view's listener sits just above its own content in the dispatch order and
// does not swallow, so a menu inside still sees a tap and presses its button. Once a
// drag goes further than kDragThreshold, the view takes the touch over and the menus
// inside forget it, so a drag never presses a button.
//
// Inner container x runs from 0 (left end shown) to viewWidth - innerWidth (right end).
class ScrollView : public Node {
  public:
    // Points a finger may wander before a touch counts as a drag.
    static constexpr float kDragThreshold = 10;

    static std::shared_ptr<ScrollView> create(Size viewSize, Size innerSize);
    bool init() override;

    // The view's size.
    void setContentSize(Size size) override;
    Node* getInnerContainer() const { return inner_; }
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const;

    // Content goes into the inner container.
    Node* addChild(std::shared_ptr<Node> child);
    Node* addChild(std::shared_ptr<Node> child, int localZ);
    Node* addChild(std::shared_ptr<Node> child, int localZ, int tag);
    Node* addChild(std::shared_ptr<Node> child, int localZ, std::string name);

    // Glide to an end (or a place) in `seconds`; attenuated slows down towards the end,
    // otherwise the speed is even. Runs as an action on the scroll view, so stopping the
    // view's actions stops it where it is. A touch on the view stops it too.
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    // 0 = left end, 100 = right end.
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentHorizontal(float percent);
    float getScrolledPercentHorizontal() const;
    bool isAutoScrolling() const;
    // Moving on after a release or springing back from an end.
    bool isGliding() const { return velocity_ != 0 || outOfBounds(); }
    bool isDragging() const { return dragging_; }

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    void onEnter() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    // Container x at the left and right ends (right <= left).
    float leftBound() const { return 0; }
    float rightBound() const;

  private:
    static constexpr int kNoTouch = -1;

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded();
    void takeOverTouch();
    void moveBy(float dx);
    bool outOfBounds() const;
    float clampToBounds(float x) const;
    bool isShownOnScreen() const;
    void stopAutoScroll();
    void listen();

    Node* inner_ = nullptr;
    Node* touchCatcher_ = nullptr;
    std::shared_ptr<EventListenerTouchOneByOne> listener_;
    int touch_ = kNoTouch;
    bool dragging_ = false;
    float movedSinceFrame_ = 0;  // points dragged since the last update
    float velocity_ = 0;         // points per second along x
    bool bounce_ = true;
    bool inertia_ = true;
    bool touchEnabled_ = true;
    bool clipping_ = true;
};

}  // namespace engine
