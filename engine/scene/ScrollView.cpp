/*
 * Moves an inner container along x under three drivers that must not fight: a finger, a tagged
 * AutoScroll action, and the glide and spring-back in update(). Touch callbacks move the container
 * at once and add up the distance, which update() turns into a speed that carries on after
 * release. A new touch, scroll or jump first stops the running action and clears the speed.
 * update() leaves the position alone while a finger is down or an action runs.
 */
#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Menu.h"

namespace engine {

namespace {

// Finds the running scroll among the view's actions, so other actions on the view should not use
// this tag.
constexpr int kAutoScrollTag = 0x5C0011;
// Glide after release: speed falls by e every 1/kFriction seconds.
constexpr float kFriction = 4;
// Past an end the glide brakes this much harder.
constexpr float kOverscrollFriction = 24;
// Spring back to an end: the remaining distance falls by e every 1/kSpring seconds.
constexpr float kSpring = 12;
// Below this (points per second) a glide has ended.
constexpr float kStopSpeed = 10;
// Closer than this (points) a spring-back has arrived.
constexpr float kArrived = 0.5F;
// Dragged past an end, the content follows the finger at this fraction of its moves.
constexpr float kOverscrollResistance = 0.5F;

// Moves the inner container's x from where it is to a target over time.
class AutoScroll final : public ActionInterval {
  public:
    AutoScroll(float duration, float targetX, bool attenuated)
        : ActionInterval(duration), to_(targetX), attenuated_(attenuated) {}

    // The start position is read here and not in the constructor, so the move begins where the
    // container is when the action starts. A target that is not a ScrollView leaves view_ null and
    // update() does nothing.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        view_ = dynamic_cast<ScrollView*>(target);
        from_ = view_ ? view_->getInnerContainerPosition().x : to_;
    }

    void update(float t) override {
        if (!view_) {
            return;
        }
        // Attenuated: fast at first, slowing to a stop (cubic ease-out).
        const float u = 1 - t;
        // Halfway through the time u is 0.5 and eased is 0.875, so seven eighths of the way is
        // already covered.
        const float eased = attenuated_ ? 1 - u * u * u : t;
        // y is read afresh at each step, so a vertical change made meanwhile is kept.
        const Vec2 p = view_->getInnerContainerPosition();
        view_->setInnerContainerPosition({from_ + (to_ - from_) * eased, p.y});
    }

    std::unique_ptr<FiniteTimeAction> clone() const override {
        return std::make_unique<AutoScroll>(getDuration(), to_, attenuated_);
    }

  private:
    ScrollView* view_ = nullptr;
    float from_ = 0;
    float to_;
    bool attenuated_;
};

// Searches the whole subtree, menus inside menus included. The id check leaves a menu alone that
// is tracking another finger.
void cancelMenuTouches(Node& node, int touchId) {
    for (const auto& child : node.getChildren()) {
        if (auto* menu = dynamic_cast<Menu*>(child.get());
            menu && menu->getTrackedTouchId() == touchId) {
            menu->cancelTrackedTouch();
        }
        cancelMenuTouches(*child, touchId);
    }
}

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(Size viewSize, Size innerSize) {
    auto view = makeNode<ScrollView>();
    view->setContentSize(viewSize);
    // Must follow setContentSize(), because the container is widened to the view's width as it
    // stands at this call.
    view->setInnerContainerSize(innerSize);
    return view;
}

bool ScrollView::init() {
    auto inner = Node::create();
    inner->setAnchorPoint({0, 0});
    // The Node:: call is needed: this class's own addChild() forwards to inner_, which is still
    // null here.
    inner_ = Node::addChild(std::move(inner), 0);
    // Drawn after all the content, so its listener comes before the content's menus.
    touchCatcher_ = Node::addChild(Node::create(), std::numeric_limits<int>::max());
    return true;
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    // inner_ is null until init() has run, and the size may be set before that.
    if (inner_) {
        setInnerContainerPosition(getInnerContainerPosition());
    }
}

void ScrollView::setInnerContainerSize(Size size) {
    // The container is never narrower than the view.
    inner_->setContentSize({std::max(size.width, getContentSize().width), size.height});
    setInnerContainerPosition(getInnerContainerPosition());
}

Size ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    inner_->setPosition(position);
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

Node* ScrollView::addChild(std::shared_ptr<Node> child) {
    return inner_->addChild(std::move(child));
}
Node* ScrollView::addChild(std::shared_ptr<Node> child, int localZ) {
    return inner_->addChild(std::move(child), localZ);
}
Node* ScrollView::addChild(std::shared_ptr<Node> child, int localZ, int tag) {
    return inner_->addChild(std::move(child), localZ, tag);
}
Node* ScrollView::addChild(std::shared_ptr<Node> child, int localZ, std::string name) {
    return inner_->addChild(std::move(child), localZ, std::move(name));
}

float ScrollView::rightBound() const {
    // A view 300 wide on a container 800 wide gives -500. The min keeps the result at or below 0
    // when the view is the wider one, which std::clamp in clampToBounds() relies on.
    return std::min(0.0F, getContentSize().width - inner_->getContentSize().width);
}

bool ScrollView::outOfBounds() const {
    const float x = getInnerContainerPosition().x;
    return x > leftBound() || x < rightBound();
}

float ScrollView::clampToBounds(float x) const {
    return std::clamp(x, rightBound(), leftBound());
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    scrollToPercentHorizontal(0, seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated) {
    scrollToPercentHorizontal(100, seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    stopAutoScroll();
    // update() does not reduce the speed while the action runs, so an old glide would resume after
    // it.
    velocity_ = 0;
    // With a right bound of -500, 25 percent is x = -125. The target is fixed here and does not
    // follow a later change of size.
    const float target = rightBound() * std::clamp(percent, 0.0F, 100.0F) / 100;
    auto action = std::make_unique<AutoScroll>(std::max(seconds, 0.0F), target, attenuated);
    action->setTag(kAutoScrollTag);
    runAction(std::move(action));
}

void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0);
}

void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    velocity_ = 0;
    const Vec2 p = getInnerContainerPosition();
    setInnerContainerPosition({rightBound() * std::clamp(percent, 0.0F, 100.0F) / 100, p.y});
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float right = rightBound();
    // Dragged past an end, the value leaves 0..100: x = 50 with a right bound of -500 gives -10.
    // Content that fits the view reports 0 and avoids a division by zero.
    return right < 0 ? getInnerContainerPosition().x / right * 100 : 0;
}

bool ScrollView::isAutoScrolling() const {
    return getActionByTag(kAutoScrollTag) != nullptr;
}

void ScrollView::stopAutoScroll() {
    stopActionByTag(kAutoScrollTag);
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) {
        // Later moves of the forgotten finger no longer match touch_ and are ignored.
        touch_ = kNoTouch;
        dragging_ = false;
    }
}

void ScrollView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
    listen();
}

void ScrollView::listen() {
    // A second onEnter() without a cleanup() between must not register a second listener.
    if (listener_) {
        return;
    }
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch*, Event*) { onTouchEnded(); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchEnded(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener_, touchCatcher_);
}

void ScrollView::cleanup() {
    Node::cleanup();
    // Lets listen() register a new listener when the view is entered again.
    listener_.reset();
    touch_ = kNoTouch;
    dragging_ = false;
}

bool ScrollView::isShownOnScreen() const {
    // A hidden ancestor hides the view while the view's own flag stays true, so the whole parent
    // chain is checked.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // One finger at a time: a second touch is refused until the first has ended.
    if (!touchEnabled_ || touch_ != kNoTouch || !isShownOnScreen()) {
        return false;
    }
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect({0, 0}, getContentSize()).containsPoint(local)) {
        return false;
    }
    // A finger on the strip holds it where it is.
    stopAutoScroll();
    velocity_ = 0;
    movedSinceFrame_ = 0;
    touch_ = touch->getId();
    dragging_ = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch->getId() != touch_) {
        return;
    }
    // Measured in the view's space and not the container's, since the container itself moves with
    // the drag.
    const Vec2 now = convertToNodeSpace(touch->getLocation());
    if (!dragging_) {
        const Vec2 start = convertToNodeSpace(touch->getStartLocation());
        // Straight-line distance in both directions: 6 across and 8 down is exactly 10 and does
        // not yet count as a drag.
        if (now.distance(start) <= kDragThreshold) {
            return;
        }
        dragging_ = true;
        takeOverTouch();
    }
    const Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    // Just the latest step is applied, so the distance wandered before the threshold is not made
    // up in a jump.
    moveBy(now.x - before.x);
}

void ScrollView::takeOverTouch() {
    cancelMenuTouches(*inner_, touch_);
}

void ScrollView::moveBy(float dx) {
    Vec2 p = getInnerContainerPosition();
    // Resistance depends on the position before the move: at x = 30 a move of 10 leads to 35,
    // while the step that first crosses an end counts in full.
    float x = p.x + (outOfBounds() ? dx * kOverscrollResistance : dx);
    if (!bounce_) {
        x = clampToBounds(x);
    }
    // Counts what the container moved, not the finger, so pushing against an end without bounce
    // builds up no speed.
    movedSinceFrame_ += x - p.x;
    setInnerContainerPosition({x, p.y});
}

void ScrollView::onTouchEnded() {
    if (touch_ == kNoTouch) {
        return;
    }
    touch_ = kNoTouch;
    // A tap or switched-off inertia leaves no glide; otherwise the speed last worked out by
    // update() carries on.
    if (!dragging_ || !inertia_) {
        velocity_ = 0;
    }
    dragging_ = false;
}

void ScrollView::update(float dt) {
    if (dt <= 0) {
        return;
    }
    if (dragging_) {
        // Smoothed finger speed, so the glide after release matches the last moves.
        velocity_ = 0.5F * velocity_ + 0.5F * (movedSinceFrame_ / dt);
        movedSinceFrame_ = 0;
        return;
    }
    movedSinceFrame_ = 0;
    if (touch_ != kNoTouch || isAutoScrolling()) {
        return;
    }
    Vec2 p = getInnerContainerPosition();
    if (velocity_ != 0) {
        p.x += velocity_ * dt;
        const bool past = p.x > leftBound() || p.x < rightBound();
        if (past && !bounce_) {
            p.x = clampToBounds(p.x);
            velocity_ = 0;
        } else {
            // The exponential makes the braking depend on elapsed time and not on the number of
            // frames: after 0.25 s of normal friction about 37 percent of the speed is left.
            velocity_ *= std::exp(-(past ? kOverscrollFriction : kFriction) * dt);
            if (std::abs(velocity_) < kStopSpeed) {
                velocity_ = 0;
            }
        }
        setInnerContainerPosition(p);
        // While the glide lasts the spring waits; once it has stopped, the spring-back starts in
        // this same update.
        if (velocity_ != 0) {
            return;
        }
    }
    if (outOfBounds()) {
        const float bound = clampToBounds(p.x);
        const float x = bound + (p.x - bound) * std::exp(-kSpring * dt);
        // The distance shrinks by a factor and would hardly ever reach zero, so the last half
        // point is snapped. Otherwise outOfBounds() and isGliding() would stay true for long.
        setInnerContainerPosition({std::abs(x - bound) < kArrived ? bound : x, p.y});
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) {
        return;
    }
    if (!clipping_) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // The clip has to be popped after the children are drawn, or it would also cut whatever is
    // drawn next.
    renderer.pushClip(toWorld.apply(Rect({0, 0}, getContentSize())));
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
}

}  // namespace engine
