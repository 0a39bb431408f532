// The upper tier's cake layers: a cake whose sponge carries one of twelve patterns, so
// each layer of the picker reads as its own even at thumbnail size.
#include <cmath>

#include "tools/assetgen/Shapes.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A pattern answers, for a point of the band in units of the band's height (u across,
// v down, both from the band's top-left corner), whether the accent colour covers it.
using Pattern = bool (*)(double u, double v);

double fraction(double x) {
    return x - std::floor(x);
}

// Distance from the centre of the cell of size `cell` the point lies in, in cells.
void cellOffset(double u, double v, double cell, double& dx, double& dy) {
    dx = fraction(u / cell) - 0.5;
    dy = fraction(v / cell) - 0.5;
}

bool stripes(double, double v) {
    return fraction(v * 3) < 0.45;
}

bool dots(double u, double v) {
    double dx, dy;
    cellOffset(u, v, 0.5, dx, dy);
    return dx * dx + dy * dy < 0.09;
}

bool hearts(double u, double v) {
    double dx, dy;
    cellOffset(u, v, 0.6, dx, dy);
    const double x = dx * 3.2;
    const double y = -dy * 3.2 + 0.25;
    const double a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y < 0;
}

bool stars(double u, double v) {
    double dx, dy;
    cellOffset(u, v, 0.6, dx, dy);
    const double angle = std::atan2(dy, dx) + kPi / 2;
    const double spike = std::fabs(std::cos(2.5 * angle));
    return std::hypot(dx, dy) < 0.18 + 0.22 * std::pow(spike, 3);
}

bool checks(double u, double v) {
    return (static_cast<int>(std::floor(u * 3)) + static_cast<int>(std::floor(v * 3))) % 2 == 0;
}

bool zigzag(double u, double v) {
    const double wave = std::fabs(fraction(u * 2.5) - 0.5) * 0.6;
    return std::fabs(v - 0.3 - wave) < 0.12;
}

bool bars(double u, double) {
    return fraction(u * 3) < 0.35;
}

bool sprinkles(double u, double v) {
    const int cellX = static_cast<int>(std::floor(u / 0.34));
    const int cellY = static_cast<int>(std::floor(v / 0.34));
    const double angle = ((cellX * 7 + cellY * 13) % 6) * kPi / 6;
    double dx, dy;
    cellOffset(u, v, 0.34, dx, dy);
    const double along = dx * std::cos(angle) + dy * std::sin(angle);
    const double across = -dx * std::sin(angle) + dy * std::cos(angle);
    return std::fabs(along) < 0.32 && std::fabs(across) < 0.09;
}

bool rings(double u, double v) {
    double dx, dy;
    cellOffset(u, v, 0.8, dx, dy);
    const double r = std::hypot(dx, dy);
    return r < 0.42 && fraction(r * 5) < 0.5;
}

bool diamonds(double u, double v) {
    double dx, dy;
    cellOffset(u, v, 0.5, dx, dy);
    return std::fabs(dx) + std::fabs(dy) < 0.3;
}

bool crosses(double u, double v) {
    double dx, dy;
    cellOffset(u, v, 0.5, dx, dy);
    const double arm = 0.3;
    const double width = 0.1;
    return (std::fabs(dx) < arm && std::fabs(dy) < width) ||
           (std::fabs(dy) < arm && std::fabs(dx) < width);
}

bool waves(double u, double v) {
    return std::fabs(fraction(v * 2 + 0.12 * std::sin(u * 2 * kPi * 1.5)) - 0.5) < 0.18;
}

constexpr Pattern kPatterns[12] = {stripes, dots,      hearts, stars,    checks,  zigzag,
                                   bars,    sprinkles, rings,  diamonds, crosses, waves};

// The pattern and its colour for item `number` (1 to 12) on the part `area` of the sponge,
// measured from `origin` in units of `unit` pixels so the parts line up. The colour is a
// palette colour seven places on, which never has the sponge's hue.
void paintPattern(Canvas& c, const Rect& area, Point origin, double unit, int number) {
    const int slot = ((number - 1) % 12 + 12) % 12;
    const Pattern pattern = kPatterns[slot];
    const Colour accent = paletteColour(slot + 7).darker(0.25f);
    c.paint(
        area,
        [origin, unit, pattern](double x, double y) {
            return pattern((x - origin.x) / unit, (y - origin.y) / unit);
        },
        accent);
}

// The cake of the food shapes with the pattern over its sponge, above and below its
// stripe of cream. No label: the pattern is what tells the layers apart.
void layer(Canvas& c, const Rect& r, const Look& look) {
    Look plain = look;
    plain.label.clear();
    drawShape("cake", c, r, plain);
    const Rect sponge = r.sub(0.06, 0.42, 0.88, 0.5);
    const Point origin{sponge.x, sponge.y};
    paintPattern(c, r.sub(0.06, 0.42, 0.88, 0.16), origin, sponge.h, look.frame);
    paintPattern(c, r.sub(0.06, 0.66, 0.88, 0.26), origin, sponge.h, look.frame);
}

}  // namespace

void addSecondTierShapes(ShapeTable& t) {
    t["layer"] = layer;
}

}  // namespace assetgen
