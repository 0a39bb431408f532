/*
 * Actions that fade a node's opacity or tint its colour over a duration. create() fixes the goal
 * or the deltas, startWithTarget() reads the node's present value, and update() mixes the two by
 * t. The start value belongs to a single run, so an update needs a start before it, and clones do
 * not carry it over.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

// Opacity and colour over time. Values are interpolated in floats and rounded to the
// nearest step; eased times outside 0..1 are clamped to the channel's 0..255.

class FadeTo : public ActionInterval {
  public:
    static std::unique_ptr<FadeTo> create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;

  protected:
    // Protected rather than private, so that FadeIn and FadeOut can fix the goal at 255 and 0.
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

  private:
    std::uint8_t end_;
    // Replaced by the node's own opacity at each start; 255 only fills the time before that.
    std::uint8_t start_ = 255;
};

// To full opacity (255).
class FadeIn final : public FadeTo {
  public:
    static std::unique_ptr<FadeIn> create(float duration);
    // Overridden so that the copy is still a FadeIn and keeps its reverse(); the inherited clone()
    // would return a plain FadeTo.
    std::unique_ptr<FiniteTimeAction> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

  private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// To full transparency (0).
class FadeOut final : public FadeTo {
  public:
    static std::unique_ptr<FadeOut> create(float duration);
    // As in FadeIn, this keeps the copy's type and with it the way back.
    std::unique_ptr<FiniteTimeAction> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

  private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo final : public ActionInterval {
  public:
    static std::unique_ptr<TintTo> create(float duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;

  private:
    TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}
    Color3B end_;
    // The node's colour when the run began; update() blends from here, not from the colour last
    // shown.
    Color3B start_;
};

// Adds the deltas (each -255..255) to the node's colour channels.
class TintBy final : public ActionInterval {
  public:
    // Signed 16-bit deltas, as the range -255..255 fits neither kind of 8-bit integer.
    static std::unique_ptr<TintBy> create(float duration, std::int16_t deltaRed,
                                          std::int16_t deltaGreen, std::int16_t deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

  private:
    TintBy(float duration, std::int16_t dr, std::int16_t dg, std::int16_t db)
        : ActionInterval(duration), deltaRed_(dr), deltaGreen_(dg), deltaBlue_(db) {}
    std::int16_t deltaRed_, deltaGreen_, deltaBlue_;
    // The deltas are added to this colour, so calling update() twice with the same t does not add
    // them twice.
    Color3B start_;
};

}  // namespace engine
