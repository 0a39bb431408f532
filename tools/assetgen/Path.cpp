/*
 * Builds vector outlines as a list of move, line, curve and close steps. The step methods return
 * the path itself so that calls can be chained, and they share current_, the last end point, and
 * open_, which tells whether a subpath is under way. Arcs and smooth lines become cubic curves,
 * and the ready-made shapes are put together from the same steps. Y grows downward, so 90 degrees
 * points down.
 */
#include "tools/assetgen/Path.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

Path& Path::moveTo(Point p) {
    steps_.push_back({Op::Move, {p, {}, {}}});
    current_ = p;
    open_ = true;
    return *this;
}

Path& Path::lineTo(Point p) {
    if (!open_)
        return moveTo(p);
    steps_.push_back({Op::Line, {p, {}, {}}});
    current_ = p;
    return *this;
}

Path& Path::curveTo(Point c1, Point c2, Point end) {
    if (!open_)
        moveTo(c1);
    steps_.push_back({Op::Curve, {c1, c2, end}});
    current_ = end;
    return *this;
}

Path& Path::quadTo(Point control, Point end) {
    Point from = current_;
    // Raises the quadratic to the same curve as a cubic: from (0,0) with control (3,3) and end
    // (6,0), the control points are (2,2) and (4,2).
    Point c1{from.x + (control.x - from.x) * 2.0 / 3.0, from.y + (control.y - from.y) * 2.0 / 3.0};
    Point c2{end.x + (control.x - end.x) * 2.0 / 3.0, end.y + (control.y - end.y) * 2.0 / 3.0};
    return curveTo(c1, c2, end);
}

Path& Path::arc(Point centre, double rx, double ry, double fromDeg, double toDeg) {
    auto at = [&](double a) {
        return Point{centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)};
    };
    double a0 = fromDeg * kPi / 180.0;
    double a1 = toDeg * kPi / 180.0;
    // On an open path the arc is joined by a straight line; roundRect gets its sides this way.
    if (open_)
        lineTo(at(a0));
    else
        moveTo(at(a0));
    // Quarter turns or less, each a cubic with the usual tangent length.
    int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(a1 - a0) / (kPi / 2) - 1e-9)));
    // A full turn gives 4 pieces and 100 degrees gives 2 of 50. Subtracting 1e-9 keeps rounding
    // from adding a piece, and the minimum of 1 avoids dividing by zero on an empty sweep.
    double step = (a1 - a0) / pieces;
    // For a quarter turn k is about 0.5523. A backward sweep makes step and k negative, which
    // keeps the tangents pointing along the travel.
    double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < pieces; ++i) {
        double s = a0 + step * i;
        double e = s + step;
        Point p0 = at(s);
        Point p1 = at(e);
        curveTo({p0.x - k * rx * std::sin(s), p0.y + k * ry * std::cos(s)},
                {p1.x + k * rx * std::sin(e), p1.y - k * ry * std::cos(e)}, p1);
    }
    return *this;
}

Path& Path::close() {
    // A second close adds nothing, so polygon with no points stays empty.
    if (open_)
        steps_.push_back({Op::Close, {}});
    open_ = false;
    return *this;
}

Path& Path::append(const Path& other) {
    // Drawing goes on from where other ended; its even-odd setting is not taken over.
    steps_.insert(steps_.end(), other.steps_.begin(), other.steps_.end());
    current_ = other.current_;
    open_ = other.open_;
    return *this;
}

Path& Path::evenOdd() {
    evenOdd_ = true;
    return *this;
}

Path Path::rect(const Rect& r) {
    return polygon({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
}

Path Path::roundRect(const Rect& r, double radius) {
    // At most half the shorter side: a 100 by 40 rectangle with radius 30 gets 20.
    radius = std::clamp(radius, 0.0, std::min(r.w, r.h) / 2);
    if (radius <= 0)
        return rect(r);
    Path p;
    double l = r.x + radius, t = r.y + radius, rr = r.x + r.w - radius, b = r.y + r.h - radius;
    p.arc({rr, t}, radius, radius, -90, 0);
    p.arc({rr, b}, radius, radius, 0, 90);
    p.arc({l, b}, radius, radius, 90, 180);
    p.arc({l, t}, radius, radius, 180, 270);
    return p.close();
}

Path Path::ellipse(Point centre, double rx, double ry) {
    Path p;
    if (rx > 0 && ry > 0)
        p.arc(centre, rx, ry, 0, 360).close();
    return p;
}

Path Path::polygon(const std::vector<Point>& points) {
    Path p;
    for (const Point& q : points)
        p.lineTo(q);
    return p.close();
}

Path Path::smooth(const std::vector<Point>& points, bool closed) {
    Path p;
    size_t n = points.size();
    if (n < 3)
        return closed ? polygon(points) : (n == 2 ? Path().moveTo(points[0]).lineTo(points[1]) : p);
    auto at = [&](long i) {
        // A closed curve wraps round. The second modulo handles index -1, since % keeps the sign:
        // with 4 points, (-1 % 4 + 4) % 4 is 3.
        if (closed)
            return points[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) %
                                              static_cast<long>(n))];
        return points[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    p.moveTo(points[0]);
    long segments = static_cast<long>(closed ? n : n - 1);
    for (long i = 0; i < segments; ++i) {
        Point a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
        // The tangent at a point follows the line between its neighbours. With a (0,0), b (6,0)
        // and c (12,6), the first control point is (8,1).
        p.curveTo({b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6},
                  {c.x - (d.x - b.x) / 6, c.y - (d.y - b.y) / 6}, c);
    }
    if (closed)
        p.close();
    return p;
}

Path Path::star(Point centre, double outer, double inner, int points, double rotationDeg) {
    std::vector<Point> q;
    for (int i = 0; i < points * 2; ++i) {
        // Minus 90 puts the first outer tip at the top; 5 points give 10 corners 36 degrees apart.
        double a = (rotationDeg - 90.0) * kPi / 180.0 + i * kPi / points;
        double r = i % 2 == 0 ? outer : inner;
        q.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return polygon(q);
}

Path Path::heart(const Rect& r) {
    // Two lobes meeting in a dip at the top, curving down to a point.
    Path p;
    p.moveTo({r.px(0.5), r.py(0.25)});
    p.curveTo({r.px(0.5), r.py(0.0)}, {r.px(0.0), r.py(-0.02)}, {r.px(0.02), r.py(0.33)});
    p.curveTo({r.px(0.04), r.py(0.62)}, {r.px(0.38), r.py(0.8)}, {r.px(0.5), r.py(1.0)});
    p.curveTo({r.px(0.62), r.py(0.8)}, {r.px(0.96), r.py(0.62)}, {r.px(0.98), r.py(0.33)});
    p.curveTo({r.px(1.0), r.py(-0.02)}, {r.px(0.5), r.py(0.0)}, {r.px(0.5), r.py(0.25)});
    return p.close();
}

Rect Path::bounds() const {
    if (steps_.empty())
        return {};
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const Step& s : steps_) {
        // Curves count their control points, so the box may be larger than the drawn outline but
        // does not cut it.
        int count = s.op == Op::Curve ? 3 : (s.op == Op::Close ? 0 : 1);
        for (int i = 0; i < count; ++i) {
            minX = std::min(minX, s.p[i].x);
            minY = std::min(minY, s.p[i].y);
            maxX = std::max(maxX, s.p[i].x);
            maxY = std::max(maxY, s.p[i].y);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace assetgen
