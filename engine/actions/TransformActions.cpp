/*
 * Changes a node's position, scale, rotation and skew over time. Starting an action records the
 * node's current value, and each update computes the new value from that record and t, not from
 * the previous frame's result, so uneven frame times add no drift. startWithTarget must therefore
 * run before update, and running it again begins a new pass from wherever the node is then. MoveBy
 * and BezierBy also remember the last position they wrote, so that they can take in moves made by
 * others. A clone carries the duration and settings only, without the recorded start.
 */
#include "engine/actions/TransformActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// std::lerp is exact at both ends, so an action lands on its end value at t = 1.
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t)};
}

}  // namespace

Vec2 cubicBezierPoint(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, float t) {
    // The weights are the cubic Bernstein polynomials, which sum to 1. At t = 0.5 they are 0.125,
    // 0.375, 0.375 and 0.125, so the control points pull the curve without it passing through them
    // in general.
    const float u = 1 - t;
    const float w0 = u * u * u;
    const float w1 = 3 * u * u * t;
    const float w2 = 3 * u * t * t;
    const float w3 = t * t * t;
    return {w0 * p0.x + w1 * c1.x + w2 * c2.x + w3 * p3.x,
            w0 * p0.y + w1 * c1.y + w2 * c2.y + w3 * p3.y};
}

// --- MoveTo

std::unique_ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    // The constructor is private, so std::make_unique cannot reach it; the same holds for the
    // other create functions.
    return std::unique_ptr<MoveTo>(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start and not in create, so an action that waits in a queue begins from where
    // the node has got to by then.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    target_->setPosition(lerp(start_, end_, t));
}

std::unique_ptr<FiniteTimeAction> MoveTo::clone() const {
    return create(getDuration(), end_);
}

// --- MoveBy

std::unique_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return std::unique_ptr<MoveBy>(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin at the node's position, so the first update finds no outside movement unless
    // something moved the node in between.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Whatever moved the node since our last update moves our path with it.
    start_ += target_->getPosition() - previous_;
    // With start (0,0) and delta (10,0), t = 0.5 gives (5,0). If other code then sets (5,3), the
    // next update shifts start_ to (0,3), and t = 1 lands on (10,3). previous_ must hold exactly
    // what is written to the node, or the difference would be counted as an outside move.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

std::unique_ptr<FiniteTimeAction> MoveBy::clone() const {
    return create(getDuration(), delta_);
}

std::unique_ptr<FiniteTimeAction> MoveBy::reverse() const {
    return create(getDuration(), -delta_);
}

// --- ScaleTo

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return std::unique_ptr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(std::lerp(startX_, endX_, t), std::lerp(startY_, endY_, t));
}

std::unique_ptr<FiniteTimeAction> ScaleTo::clone() const {
    return create(getDuration(), endX_, endY_);
}

// --- ScaleBy

std::unique_ptr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

std::unique_ptr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return std::unique_ptr<ScaleBy>(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    // The factor applies to the scale at the start, and the path to it is linear: scale 2 with
    // factor 3 passes 4 at t = 0.5 and ends at 6.
    target_->setScale(std::lerp(startX_, startX_ * factorX_, t),
                      std::lerp(startY_, startY_ * factorY_, t));
}

std::unique_ptr<FiniteTimeAction> ScaleBy::clone() const {
    return create(getDuration(), factorX_, factorY_);
}

std::unique_ptr<FiniteTimeAction> ScaleBy::reverse() const {
    // Undoing a multiplication takes the reciprocal, not the negative: factor 4 reverses to 0.25,
    // so 2 goes to 8 and back to 2.
    auto inverse = [](float f) { return f != 0 ? 1 / f : 1.0f; };
    return create(getDuration(), inverse(factorX_), inverse(factorY_));
}

// --- RotateTo

std::unique_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return std::unique_ptr<RotateTo>(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The remainder lies within -180 to 180, which picks the shorter turn. From 350 to 10 the
    // plain difference is -340, but the remainder is 20, so the node turns through 360 to 370, the
    // same direction as 10.
    turn_ = std::remainder(end_ - start_, 360.0f);
}

void RotateTo::update(float t) {
    // start_ + turn_ and end_ are the same direction; landing on end_ keeps the value the
    // caller asked for instead of an equivalent one.
    target_->setRotation(t == 1 ? end_ : std::lerp(start_, start_ + turn_, t));
}

std::unique_ptr<FiniteTimeAction> RotateTo::clone() const {
    return create(getDuration(), end_);
}

// --- RotateBy

std::unique_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return std::unique_ptr<RotateBy>(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not reduced to one turn, so 720 spins the node round twice. The value comes
    // from start_ alone, so a rotation set elsewhere during the run is overwritten.
    target_->setRotation(std::lerp(start_, start_ + angle_, t));
}

std::unique_ptr<FiniteTimeAction> RotateBy::clone() const {
    return create(getDuration(), angle_);
}

std::unique_ptr<FiniteTimeAction> RotateBy::reverse() const {
    return create(getDuration(), -angle_);
}

// --- SkewTo

std::unique_ptr<SkewTo> SkewTo::create(float duration, float skewX, float skewY) {
    return std::unique_ptr<SkewTo>(new SkewTo(duration, skewX, skewY));
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Skew is kept as a Vec2 so that both axes share one lerp; x and y here are angles, not a
    // position.
    start_ = {target->getSkewX(), target->getSkewY()};
}

void SkewTo::update(float t) {
    const Vec2 skew = lerp(start_, end_, t);
    target_->setSkewX(skew.x);
    target_->setSkewY(skew.y);
}

std::unique_ptr<FiniteTimeAction> SkewTo::clone() const {
    return create(getDuration(), end_.x, end_.y);
}

// --- SkewBy

std::unique_ptr<SkewBy> SkewBy::create(float duration, float deltaX, float deltaY) {
    return std::unique_ptr<SkewBy>(new SkewBy(duration, deltaX, deltaY));
}

void SkewBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = {target->getSkewX(), target->getSkewY()};
}

void SkewBy::update(float t) {
    const Vec2 skew = lerp(start_, start_ + delta_, t);
    target_->setSkewX(skew.x);
    target_->setSkewY(skew.y);
}

std::unique_ptr<FiniteTimeAction> SkewBy::clone() const {
    return create(getDuration(), delta_.x, delta_.y);
}

std::unique_ptr<FiniteTimeAction> SkewBy::reverse() const {
    return create(getDuration(), -delta_.x, -delta_.y);
}

// --- BezierTo

std::unique_ptr<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
    return std::unique_ptr<BezierTo>(new BezierTo(duration, config));
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    // The curve begins at the recorded position, while both control points and the end stay fixed,
    // so its shape depends on where the node was at the start.
    target_->setPosition(cubicBezierPoint(start_, config_.controlPoint1, config_.controlPoint2,
                                          config_.endPosition, t));
}

std::unique_ptr<FiniteTimeAction> BezierTo::clone() const {
    return create(getDuration(), config_);
}

// --- BezierBy

std::unique_ptr<BezierBy> BezierBy::create(float duration, const BezierConfig& config) {
    return std::unique_ptr<BezierBy>(new BezierBy(duration, config));
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    // Shifts the whole curve by any outside movement since the last update, as MoveBy does with
    // its line.
    start_ += target_->getPosition() - previous_;
    // The curve is evaluated from the origin because its points are offsets; start_ then places it
    // in the parent's space.
    previous_ = start_ + cubicBezierPoint({}, config_.controlPoint1, config_.controlPoint2,
                                          config_.endPosition, t);
    target_->setPosition(previous_);
}

std::unique_ptr<FiniteTimeAction> BezierBy::clone() const {
    return create(getDuration(), config_);
}

std::unique_ptr<FiniteTimeAction> BezierBy::reverse() const {
    // The same curve walked backwards, from where this one ends.
    const Vec2 end = config_.endPosition;
    // The control points swap places and every point is measured from the old end. Offsets (2,5),
    // (8,5), (10,0) become (-2,5), (-8,5), (-10,0).
    return create(getDuration(), {config_.controlPoint2 - end, config_.controlPoint1 - end, -end});
}

}  // namespace engine
