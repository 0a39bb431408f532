#pragma once

#include <functional>
#include <memory>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Actions that take no time. Inside a sequence each one runs exactly once per pass of
// the sequence, the first time the sequence's time reaches it.

class Show final : public ActionInstant {
  public:
    static std::unique_ptr<Show> create();
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

  private:
    Show() = default;
};

class Hide final : public ActionInstant {
  public:
    static std::unique_ptr<Hide> create();
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

  private:
    Hide() = default;
};

// Flips a Sprite's image; on any other node it logs and does nothing.
class FlipX final : public ActionInstant {
  public:
    static std::unique_ptr<FlipX> create(bool flipped);
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

  private:
    explicit FlipX(bool flipped) : flipped_(flipped) {}
    bool flipped_;
};

class FlipY final : public ActionInstant {
  public:
    static std::unique_ptr<FlipY> create(bool flipped);
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

  private:
    explicit FlipY(bool flipped) : flipped_(flipped) {}
    bool flipped_;
};

class Place final : public ActionInstant {
  public:
    static std::unique_ptr<Place> create(Vec2 position);
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;

  private:
    explicit Place(Vec2 position) : position_(position) {}
    Vec2 position_;
};

// Calls a function. The function may stop the node's actions, run new ones, or remove
// and destroy the node itself; the action that called it then ends quietly.
class CallFunc final : public ActionInstant {
  public:
    static std::unique_ptr<CallFunc> create(std::function<void()> function);
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;

  private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    std::function<void()> function_;
};

// Removes the node from its parent, stopping its actions and timers.
class RemoveSelf final : public ActionInstant {
  public:
    static std::unique_ptr<RemoveSelf> create();
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;

  private:
    RemoveSelf() = default;
};

}  // namespace engine
