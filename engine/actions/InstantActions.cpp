/*
 * Node changes that take no time: the whole effect happens in update(), whatever t is. Show, Hide,
 * Place and RemoveSelf use target_ unchecked, so they must be started on a node before they are
 * updated. Nothing about the node's earlier state is recorded; clone() and, where there is one,
 * reverse() work only from the values given at creation.
 */
#include "engine/actions/InstantActions.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

Sprite* spriteToFlip(Node* target) {
    // The cast gives null for another kind of node and for a null target alike, and both are
    // logged.
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) {
        logEvent("action.flip.notSprite", "flip action on a node that is not a sprite: ignored");
    }
    return sprite;
}

}  // namespace

// --- Show, Hide

std::unique_ptr<Show> Show::create() {
    // The constructor is private, which std::make_unique could not reach, hence the plain new.
    return std::unique_ptr<Show>(new Show());
}

void Show::update(float /*t*/) {
    target_->setVisible(true);
}

std::unique_ptr<FiniteTimeAction> Show::clone() const {
    return create();
}

std::unique_ptr<FiniteTimeAction> Show::reverse() const {
    // The opposite action, not an undo: a node that was visible before Show ran is hidden by the
    // reverse.
    return Hide::create();
}

std::unique_ptr<Hide> Hide::create() {
    return std::unique_ptr<Hide>(new Hide());
}

void Hide::update(float /*t*/) {
    target_->setVisible(false);
}

std::unique_ptr<FiniteTimeAction> Hide::clone() const {
    return create();
}

std::unique_ptr<FiniteTimeAction> Hide::reverse() const {
    return Show::create();
}

// --- FlipX, FlipY

std::unique_ptr<FlipX> FlipX::create(bool flipped) {
    return std::unique_ptr<FlipX>(new FlipX(flipped));
}

void FlipX::update(float /*t*/) {
    if (Sprite* sprite = spriteToFlip(target_)) {
        sprite->setFlippedX(flipped_);
    }
}

std::unique_ptr<FiniteTimeAction> FlipX::clone() const {
    return create(flipped_);
}

std::unique_ptr<FiniteTimeAction> FlipX::reverse() const {
    // Sets the opposite flag rather than the sprite's earlier one: the reverse of FlipX(true)
    // always leaves the sprite unflipped.
    return create(!flipped_);
}

std::unique_ptr<FlipY> FlipY::create(bool flipped) {
    return std::unique_ptr<FlipY>(new FlipY(flipped));
}

void FlipY::update(float /*t*/) {
    if (Sprite* sprite = spriteToFlip(target_)) {
        sprite->setFlippedY(flipped_);
    }
}

std::unique_ptr<FiniteTimeAction> FlipY::clone() const {
    return create(flipped_);
}

std::unique_ptr<FiniteTimeAction> FlipY::reverse() const {
    return create(!flipped_);
}

// --- Place

std::unique_ptr<Place> Place::create(Vec2 position) {
    return std::unique_ptr<Place>(new Place(position));
}

void Place::update(float /*t*/) {
    target_->setPosition(position_);
}

std::unique_ptr<FiniteTimeAction> Place::clone() const {
    return create(position_);
}

// --- CallFunc

std::unique_ptr<CallFunc> CallFunc::create(std::function<void()> function) {
    return std::unique_ptr<CallFunc>(new CallFunc(std::move(function)));
}

void CallFunc::update(float /*t*/) {
    // The action manager keeps a stopped action alive until the end of the frame, so
    // the function may destroy the node (and so stop this action) while it runs.
    if (function_) {
        // Keep this the last statement: once the function returns, the node behind target_ may be
        // gone.
        function_();
    }
}

std::unique_ptr<FiniteTimeAction> CallFunc::clone() const {
    // Copies the function object. Values it captured are duplicated, while captured pointers and
    // references still lead to the same objects.
    return create(function_);
}

// --- RemoveSelf

std::unique_ptr<RemoveSelf> RemoveSelf::create() {
    return std::unique_ptr<RemoveSelf>(new RemoveSelf());
}

void RemoveSelf::update(float /*t*/) {
    // Nothing may use target_ after this call, since losing its parent can end the node's life.
    target_->removeFromParent(true);
}

std::unique_ptr<FiniteTimeAction> RemoveSelf::clone() const {
    return create();
}

}  // namespace engine
