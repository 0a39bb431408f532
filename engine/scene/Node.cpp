/*
 * Implements the scene tree: child ownership and order, transforms between node, parent and world
 * space, the enter and exit walks, and drawing. Children come and go through attach and detach,
 * which maintain parent_, bump the order generation and, under a running parent, drive the child's
 * lifecycle. Sorting is lazy: changes set childrenDirty_, and getChildren, onEnter and visit sort
 * before relying on the order. Actions, timers and listeners live in managers reached through the
 * Director, with the node as their target, so cleanup and the destructor have to remove them
 * there.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"

namespace engine {
namespace {

std::uint64_t nextArrival = 1;
std::uint64_t treeOrderGeneration = 1;

ActionManager& actions() {
    return *Director::getInstance()->getActionManager();
}
Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
EventDispatcher& events() {
    return *Director::getInstance()->getEventDispatcher();
}

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Children go first so their clean-up still sees this node as their parent's past.
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
    children_.clear();
    // A node can be destroyed without cleanup, for example after removal with cleanup false. The
    // managers were given a plain pointer to it as target, so its entries must go before the
    // memory does.
    actions().removeAllActionsFromTarget(this);
    scheduler().unscheduleAllForTarget(this);
    events().removeEventListenersForTarget(this);
}

std::shared_ptr<Node> Node::create() {
    return makeNode<Node>();
}

std::uint64_t Node::orderGeneration() {
    return treeOrderGeneration;
}

void Node::setPosition(Vec2 p) {
    position_ = p;
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
}

void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_) {
        return;
    }
    localZ_ = z;
    // It is the parent's list that is now out of order, so the flag goes there. A node without a
    // parent needs no mark, since attach sets the flag when it is added.
    if (parent_) {
        parent_->childrenDirty_ = true;
    }
    ++treeOrderGeneration;
}

void Node::setGlobalZOrder(float z) {
    if (z == globalZ_) {
        return;
    }
    globalZ_ = z;
    ++treeOrderGeneration;
}

Node* Node::addChild(std::shared_ptr<Node> child) {
    // Read before the move below empties the pointer. A child added without an explicit z keeps
    // the one it already has.
    int z = child ? child->localZ_ : 0;
    return addChild(std::move(child), z);
}

Node* Node::addChild(std::shared_ptr<Node> child, int localZ) {
    // Null and the node itself are refused with a null result, which the tag and name overloads
    // check before they touch the child.
    if (!child || child.get() == this) {
        return nullptr;
    }
    Node* raw = child.get();
    attach(std::move(child), localZ);
    return raw;
}

Node* Node::addChild(std::shared_ptr<Node> child, int localZ, int tag) {
    Node* raw = addChild(std::move(child), localZ);
    if (raw) {
        raw->setTag(tag);
    }
    return raw;
}

Node* Node::addChild(std::shared_ptr<Node> child, int localZ, std::string name) {
    Node* raw = addChild(std::move(child), localZ);
    if (raw) {
        raw->setName(std::move(name));
    }
    return raw;
}

void Node::attach(std::shared_ptr<Node> child, int localZ) {
    if (child->parent_) {
        // Re-parenting keeps the node alive through the move.
        auto keep = child;
        // Passing false lets the child keep its actions, timers and listeners through the move. If
        // it was running, its exit pauses them and entering a running new parent resumes them.
        child->parent_->removeChild(child.get(), false);
    }
    child->parent_ = this;
    child->localZ_ = localZ;
    // A child that is removed and added again gets a fresh number and moves behind its equals in
    // the list: with A, B, C all at z 0, re-adding A gives B, C, A, so A is drawn last.
    child->arrival_ = nextArrival++;
    children_.push_back(child);
    childrenDirty_ = true;
    ++treeOrderGeneration;
    // The child is fully linked before these calls, so its handlers can already use its parent and
    // world transform. Under a parent that is not running, the child waits for that parent's own
    // onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detach(std::size_t index, bool cleanupChild) {
    std::shared_ptr<Node> child = children_[index];
    // Out of the list before any call-back runs: an exit handler may change the siblings
    // (which would move the index) or remove the same child again.
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    // Erasing one entry keeps the others in order, so childrenDirty_ is left alone, but caches
    // built on the drawing order still have to notice the change.
    ++treeOrderGeneration;
    // A child not entered yet (its parent is still entering the children before it) gets
    // no exit, and neither does one whose parent is already exiting them all.
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanupChild) {
        child->cleanup();
    }
    // Cleared last, so the exit handlers and cleanup above can still reach the old parent.
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it != children_.end()) {
        detach(static_cast<std::size_t>(it - children_.begin()), cleanupChild);
    }
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanupChild);
    }
}

void Node::removeChildByName(std::string_view name, bool cleanupChild) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanupChild);
    }
}

void Node::removeAllChildren(bool cleanupChild) {
    // The list is tested afresh on each pass because an exit handler may add or remove children;
    // one added meanwhile is removed too.
    while (!children_.empty()) {
        detach(children_.size() - 1, cleanupChild);
    }
}

void Node::removeFromParent(bool cleanupChild) {
    if (parent_) {
        parent_->removeChild(this, cleanupChild);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) {
        return;
    }
    // Arrival numbers settle equal z values. Children with z 2, 0, 0 and arrivals 1, 2, 3 end up
    // in arrival order 2, 3, 1.
    std::stable_sort(children_.begin(), children_.end(), [](const auto& l, const auto& r) {
        return l->localZ_ != r->localZ_ ? l->localZ_ < r->localZ_ : l->arrival_ < r->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<std::shared_ptr<Node>>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

AffineTransform Node::getNodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    float x = position_.x;
    float y = position_.y;
    if (ignoreAnchor_) {
        // The position names the bottom-left corner; scaling and rotation still turn
        // about the anchor point.
        x += anchor.x;
        y += anchor.y;
    }
    // Clockwise rotation in a y-up space.
    float r = radians(rotation_);
    float cr = std::cos(r);
    float sr = std::sin(r);
    // At 90 degrees cr is 0 and sr is 1, which turns the point (1, 0) into (0, -1), a clockwise
    // quarter turn with y pointing up.
    AffineTransform rotate{cr, -sr, sr, cr, 0, 0};
    AffineTransform skew{1, std::tan(radians(skewY_)), std::tan(radians(skewX_)), 1, 0, 0};
    AffineTransform scale = AffineTransform::scaling(scaleX_, scaleY_);
    // Applied from right to left: the anchor moves to the origin, then scale, skew and rotation
    // act about it, then the result moves to the position. With size 100x50, anchor (0.5, 0.5),
    // position (200, 100) and scale 2, the corner (0, 0) goes to (-50, -25), then (-100, -50), and
    // lands at (100, 50).
    return AffineTransform::translation(x, y) * rotate * skew * scale *
           AffineTransform::translation(-anchor.x, -anchor.y);
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // Each ancestor multiplies from the left, so its transform acts after those of the nodes
        // below it.
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    Rect content(0, 0, contentSize_.width, contentSize_.height);
    return getNodeToParentTransform().apply(content);
}

Action* Node::runAction(std::unique_ptr<Action> action) {
    // An action given to a node that is not running starts paused, and the resume in onEnter sets
    // it going. Timers and scheduleUpdate pass the same flag.
    return actions().addAction(std::move(action), this, !running_);
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(TimerCallback callback, std::string key, float interval, int repeat,
                    float delay) {
    scheduler().schedule(std::move(callback), this, std::move(key), interval, repeat, delay,
                         !running_);
}

void Node::scheduleOnce(TimerCallback callback, std::string key, float delay) {
    // Repeat 0 means a single call, so only the delay determines when it comes.
    schedule(std::move(callback), std::move(key), 0, 0, delay);
}

void Node::unschedule(std::string_view key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(std::string_view key) const {
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    scheduler().scheduleUpdate(this, !running_);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::onEnter() {
    // Set before the walk, so a child added by a handler during it is entered at once by attach.
    // That child is not in the copied list and is not entered a second time from here.
    running_ = true;
    resume();
    sortChildrenIfNeeded();
    // Copy: a child's onEnter may add or remove siblings.
    auto children = children_;
    for (auto& child : children) {
        // The copy keeps a removed sibling alive, but it no longer belongs to this node and must
        // not be entered. The other lifecycle walks make the same check.
        if (child->parent_ == this) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    auto children = children_;
    for (auto& child : children) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    auto children = children_;
    for (auto& child : children) {
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    // Cleared before the children exit, so a child added by an exit handler is not entered under a
    // node that is leaving.
    running_ = false;
    pause();
    auto children = children_;
    for (auto& child : children) {
        if (child->parent_ == this) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    events().removeEventListenersForTarget(this);
    auto children = children_;
    for (auto& child : children) {
        child->cleanup();
    }
}

void Node::pause() {
    actions().pauseTarget(this);
    scheduler().pauseTarget(this);
    events().pauseEventListenersForTarget(this);
}

void Node::resume() {
    actions().resumeTarget(this);
    scheduler().resumeTarget(this);
    events().resumeEventListenersForTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // At scale 0 the node and everything under it collapse to a line: nothing to draw.
    if (!visible_ || scaleX_ == 0 || scaleY_ == 0) {
        return;
    }
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    sortChildrenIfNeeded();
    // Children with negative z are drawn before their parent, the rest after it.
    std::size_t i = 0;
    // This split depends on the sort above, which puts all negative z values first. With children
    // at -1, 0 and 3, the loop draws -1 and stops; the node draws itself, and the second loop
    // carries on from the same index with 0 and 3.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) {
        children_[i]->visit(renderer, toWorld);
    }
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, toWorld);
    }
}

}  // namespace engine
