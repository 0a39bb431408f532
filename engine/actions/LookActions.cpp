/*
 * Computes a node's opacity and colour for a given t. startWithTarget() records the value the node
 * has at that moment, and update() blends from this record to the goal. Since no frame builds on
 * the one before, rounding errors do not add up and t may jump or run backwards. The channel maths
 * is shared by the fades and the tints through channel() and blend().
 */
#include "engine/actions/LookActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

std::uint8_t channel(float from, float to, float t) {
    // Clamped before the cast, as a value above 255 would not fit the byte. From 200 to 255 at t =
    // 1.2 the blend gives 266, which becomes 255.
    const float value = std::clamp(std::lerp(from, to, t), 0.0f, 255.0f);
    return static_cast<std::uint8_t>(std::lround(value));
}

// The goals are floats because a tint by deltas can aim below 0 or above 255.
Color3B blend(Color3B from, float toRed, float toGreen, float toBlue, float t) {
    return {channel(from.r, toRed, t), channel(from.g, toGreen, t), channel(from.b, toBlue, t)};
}

}  // namespace

// --- FadeTo, FadeIn, FadeOut

std::unique_ptr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return std::unique_ptr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at every start, so a fade that is run again begins at the opacity the node has by then.
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    target_->setOpacity(channel(start_, end_, t));
}

std::unique_ptr<FiniteTimeAction> FadeTo::clone() const {
    return create(getDuration(), end_);
}

std::unique_ptr<FadeIn> FadeIn::create(float duration) {
    return std::unique_ptr<FadeIn>(new FadeIn(duration));
}

std::unique_ptr<FiniteTimeAction> FadeIn::clone() const {
    return create(getDuration());
}

std::unique_ptr<FiniteTimeAction> FadeIn::reverse() const {
    // Fades to 0 from whatever opacity the node has when the reverse starts.
    return FadeOut::create(getDuration());
}

std::unique_ptr<FadeOut> FadeOut::create(float duration) {
    return std::unique_ptr<FadeOut>(new FadeOut(duration));
}

std::unique_ptr<FiniteTimeAction> FadeOut::clone() const {
    return create(getDuration());
}

std::unique_ptr<FiniteTimeAction> FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

// --- TintTo

std::unique_ptr<TintTo> TintTo::create(float duration, Color3B color) {
    return std::unique_ptr<TintTo>(new TintTo(duration, color));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    target_->setColor(blend(start_, end_.r, end_.g, end_.b, t));
}

std::unique_ptr<FiniteTimeAction> TintTo::clone() const {
    return create(getDuration(), end_);
}

// --- TintBy

std::unique_ptr<TintBy> TintBy::create(float duration, std::int16_t deltaRed,
                                       std::int16_t deltaGreen, std::int16_t deltaBlue) {
    return std::unique_ptr<TintBy>(new TintBy(duration, deltaRed, deltaGreen, deltaBlue));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    // The goal is left unclamped, so a channel may reach its limit early: 200 with a delta of 100
    // aims at 300, shows 250 at t = 0.5 and stays at 255 from about t = 0.55.
    target_->setColor(blend(start_, static_cast<float>(start_.r + deltaRed_),
                            static_cast<float>(start_.g + deltaGreen_),
                            static_cast<float>(start_.b + deltaBlue_), t));
}

std::unique_ptr<FiniteTimeAction> TintBy::clone() const {
    return create(getDuration(), deltaRed_, deltaGreen_, deltaBlue_);
}

std::unique_ptr<FiniteTimeAction> TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts. The reverse subtracts the full deltas
    // even where the forward run was cut off at a limit: 200 + 100 shows 255, and the reverse
    // leads to 155.
    return create(getDuration(), static_cast<std::int16_t>(-deltaRed_),
                  static_cast<std::int16_t>(-deltaGreen_), static_cast<std::int16_t>(-deltaBlue_));
}

}  // namespace engine
