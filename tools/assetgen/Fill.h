#pragma once

#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Colour.h"

namespace assetgen {

// What the inside of a path (or a stroke) is painted with: one colour, or a linear or
// radial gradient through colour stops.
struct Fill {
    enum class Kind { Solid, Linear, Radial };
    struct Stop {
        double at;  // 0..1 along the gradient
        Colour colour;
    };

    Kind kind = Kind::Solid;
    Colour colour;
    std::vector<Stop> stops;
    Point from, to;  // linear: the ends
    Point centre;    // radial: the ellipse's centre and radii
    double rx = 0, ry = 0;
    Point focus;  // radial: where stop 0 sits, as fractions of the radii from the centre

    Fill(const Colour& c) : colour(c) {}  // NOLINT: a colour is a fill

    static Fill linear(Point from, Point to, const Colour& a, const Colour& b) {
        return linear(from, to, {{0, a}, {1, b}});
    }
    static Fill linear(Point from, Point to, std::vector<Stop> stops) {
        Fill f(stops.empty() ? Colour{} : stops.front().colour);
        f.kind = Kind::Linear;
        f.from = from;
        f.to = to;
        f.stops = std::move(stops);
        return f;
    }
    static Fill radial(Point centre, double rx, double ry, std::vector<Stop> stops,
                       Point focus = {}) {
        Fill f(stops.empty() ? Colour{} : stops.front().colour);
        f.kind = Kind::Radial;
        f.centre = centre;
        f.rx = rx;
        f.ry = ry;
        f.focus = focus;
        f.stops = std::move(stops);
        return f;
    }
};

}  // namespace assetgen
