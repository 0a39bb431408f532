#pragma once

#include <memory>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Position, scale, rotation (degrees, clockwise) and skew (degrees) over time.
// "To" actions go from the node's value at their start to a fixed value and land on it
// exactly at t = 1. "By" actions go by an amount from wherever the node is at their start.

class MoveTo final : public ActionInterval {
  public:
    static std::unique_ptr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;

  private:
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}
    Vec2 start_;
    Vec2 end_;
};

// Moves add up: two MoveBy actions on one node at once (or a MoveBy and the caller's own
// setPosition) both take effect.
class MoveBy final : public ActionInterval {
  public:
    static std::unique_ptr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

  private:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

class ScaleTo final : public ActionInterval {
  public:
    static std::unique_ptr<ScaleTo> create(float duration, float scale);
    static std::unique_ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;

  private:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the node's scale by the factors.
class ScaleBy final : public ActionInterval {
  public:
    static std::unique_ptr<ScaleBy> create(float duration, float factor);
    static std::unique_ptr<ScaleBy> create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;
    // A zero factor has no inverse; its reverse scales by 1 (a no-op) rather than to infinity.
    std::unique_ptr<FiniteTimeAction> reverse() const override;

  private:
    ScaleBy(float duration, float fx, float fy)
        : ActionInterval(duration), factorX_(fx), factorY_(fy) {}
    float factorX_, factorY_;
    float startX_ = 1, startY_ = 1;
};

// Turns the short way round (at most 180 degrees) and ends with getRotation() == degrees.
class RotateTo final : public ActionInterval {
  public:
    static std::unique_ptr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;

  private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    float end_;
    float start_ = 0;
    float turn_ = 0;
};

class RotateBy final : public ActionInterval {
  public:
    static std::unique_ptr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

  private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), angle_(degrees) {}
    float angle_;
    float start_ = 0;
};

class SkewTo final : public ActionInterval {
  public:
    static std::unique_ptr<SkewTo> create(float duration, float skewX, float skewY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;

  private:
    SkewTo(float duration, float sx, float sy) : ActionInterval(duration), end_(sx, sy) {}
    Vec2 end_;
    Vec2 start_;
};

class SkewBy final : public ActionInterval {
  public:
    static std::unique_ptr<SkewBy> create(float duration, float deltaX, float deltaY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

  private:
    SkewBy(float duration, float dx, float dy) : ActionInterval(duration), delta_(dx, dy) {}
    Vec2 delta_;
    Vec2 start_;
};

// A cubic Bézier curve from the start point through two control points to the end point.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// The curve's points are absolute positions in the parent's space.
class BezierTo final : public ActionInterval {
  public:
    static std::unique_ptr<BezierTo> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;

  private:
    BezierTo(float duration, const BezierConfig& config)
        : ActionInterval(duration), config_(config) {}
    BezierConfig config_;
    Vec2 start_;
};

// The curve's points are offsets from the node's position at the start; like MoveBy,
// it adds up with other moves.
class BezierBy final : public ActionInterval {
  public:
    static std::unique_ptr<BezierBy> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

  private:
    BezierBy(float duration, const BezierConfig& config)
        : ActionInterval(duration), config_(config) {}
    BezierConfig config_;
    Vec2 start_;
    Vec2 previous_;
};

// The point at t of the cubic curve p0, c1, c2, p3; exactly p0 at 0 and p3 at 1.
Vec2 cubicBezierPoint(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, float t);

}  // namespace engine
