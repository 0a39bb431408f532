#pragma once

#include <vector>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// An outline made of straight lines and cubic Bézier curves, in output pixels. Built once,
// then filled, stroked or shadowed by the canvas as often as needed.
class Path {
  public:
    enum class Op { Move, Line, Curve, Close };
    struct Step {
        Op op;
        Point p[3];  // Move, Line: p[0]; Curve: two control points and the end
    };

    Path& moveTo(Point p);
    Path& lineTo(Point p);
    Path& curveTo(Point c1, Point c2, Point end);
    // A quadratic curve, raised to the cubic it equals.
    Path& quadTo(Point control, Point end);
    // Part of an ellipse, clockwise from fromDeg to toDeg (0 is to the right, 90 down);
    // joins the current point with a line first when there is one.
    Path& arc(Point centre, double rx, double ry, double fromDeg, double toDeg);
    Path& close();
    // Adds the other path's outlines to this one (with evenOdd, an inner one cuts a hole).
    Path& append(const Path& other);
    // Fill with the even-odd rule instead of non-zero winding (holes from inner loops).
    Path& evenOdd();

    static Path rect(const Rect& r);
    static Path roundRect(const Rect& r, double radius);
    static Path ellipse(Point centre, double rx, double ry);
    static Path circle(Point centre, double r) { return ellipse(centre, r, r); }
    static Path polygon(const std::vector<Point>& points);
    // A smooth curve through every point (Catmull-Rom turned into Béziers); closed, it
    // runs from the last point back to the first just as smoothly.
    static Path smooth(const std::vector<Point>& points, bool closed);
    static Path star(Point centre, double outer, double inner, int points, double rotationDeg);
    static Path heart(const Rect& r);

    const std::vector<Step>& steps() const { return steps_; }
    bool isEvenOdd() const { return evenOdd_; }
    bool empty() const { return steps_.empty(); }
    // The box of every point and control point: never smaller than what is drawn.
    Rect bounds() const;

  private:
    std::vector<Step> steps_;
    Point current_{};
    bool open_ = false;
    bool evenOdd_ = false;
};

}  // namespace assetgen
