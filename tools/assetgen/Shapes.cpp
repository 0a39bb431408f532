/*
 * Gathers the named drawing functions into one table and calls them by name, and holds the small
 * drawing helpers that several shapes use. The table is filled once, group by group, on first use
 * and is read-only afterwards.
 */
#include "tools/assetgen/Shapes.h"

#include <cmath>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

const ShapeTable& shapes() {
    static const ShapeTable table = [] {
        ShapeTable t;
        addUiShapes(t);
        addFoodShapes(t);
        addPeopleShapes(t);
        addThingShapes(t);
        addSceneShapes(t);
        addSecondTierShapes(t);
        addLayeringShapes(t);
        addDecorationShapes(t);
        return t;
    }();
    return table;
}

void drawShape(const std::string& name, Canvas& canvas, const Rect& box, const Look& look) {
    auto it = shapes().find(name);
    if (it == shapes().end())
        throw std::out_of_range("unknown shape \"" + name + "\"");
    it->second(canvas, box, look);
}

void outlinedEllipse(Canvas& c, double cx, double cy, double rx, double ry, const Colour& fill,
                     double border) {
    // The dark ellipse goes first and the smaller fill covers its middle, leaving a ring border
    // wide.
    c.ellipse(cx, cy, rx, ry, fill.darker(0.45f));
    c.ellipse(cx, cy, rx - border, ry - border, fill);
}

void outlinedRoundRect(Canvas& c, const Rect& r, double radius, const Colour& fill, double border) {
    c.roundRect(r, radius, fill.darker(0.45f));
    // Reducing the radius by the border keeps the corner ring even; it stops at 0 when the border
    // is the larger.
    c.roundRect(r.inset(border), std::max(0.0, radius - border), fill);
}

void star(Canvas& c, double cx, double cy, double outer, double inner, int points,
          double rotationDeg, const Colour& colour) {
    std::vector<Point> p;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and alternates outer and inner corners: 5 points give 10 corners, 36
        // degrees apart.
        double a = (rotationDeg - 90.0) * kPi / 180.0 + i * kPi / points;
        double r = i % 2 == 0 ? outer : inner;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    c.polygon(p, colour);
}

void heart(Canvas& c, const Rect& r, const Colour& colour) {
    std::vector<Point> p;
    for (int i = 0; i < 64; ++i) {
        double t = i * 2 * kPi / 64;
        double x = 16 * std::pow(std::sin(t), 3);
        double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve's x runs from -16 to 16, so it spans 0.03 to 0.97 of the box. At t = 0, y is
        // 5, the notch at about 0.31 of the height; at half a turn y is -17, the tip at about 1.0.
        p.push_back({r.px(0.5 + x / 34.0), r.py(0.47 - y / 32.0)});
    }
    c.polygon(p, colour);
}

void label(Canvas& c, const std::string& text, const Rect& box, const Colour& ink, double maxPx) {
    c.text(text, box, ink, maxPx);
}

}  // namespace assetgen
