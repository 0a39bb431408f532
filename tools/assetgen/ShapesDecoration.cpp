// Sugar decorations that go onto a finished cake: a piped rose with its leaves, an iced
// heart and star biscuit with sprinkles, and a ribbon bow with hanging tails. Each has a
// white icing edge so it stands out on any cake colour.
#include <cmath>

#include "tools/assetgen/Shapes.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

const Colour kIcing = Colour::rgb(0xffffff);
const Colour kLeaf = Colour::rgb(0x4caf50);

// Coloured dots of sugar, at fixed places so the same picture comes out every time.
void sprinkles(Canvas& c, const Rect& r, double size) {
    static const double kSpots[][2] = {{0.38, 0.36}, {0.6, 0.33}, {0.5, 0.52}, {0.34, 0.58},
                                       {0.66, 0.55}, {0.47, 0.7}, {0.56, 0.42}};
    static const uint32_t kColours[] = {0xffffff, 0xffe14d, 0x6fd3ff, 0xb8f07a};
    int i = 0;
    for (const auto& spot : kSpots) {
        c.ellipse(r.px(spot[0]), r.py(spot[1]), size, size * 0.6, Colour::rgb(kColours[i++ % 4]));
    }
}

void leaf(Canvas& c, double cx, double cy, double length, double degrees) {
    c.pushRotation(cx, cy, degrees);
    c.ellipse(cx, cy, length, length * 0.38, kLeaf);
    c.line({cx - length * 0.8, cy}, {cx + length * 0.8, cy}, length * 0.08, kLeaf.darker(0.3f));
    c.popRotation();
}

// Petals in rings from the outside in, each ring darker, with a tight bud in the middle.
void sugarRose(Canvas& c, const Rect& r, const Look& look) {
    const double cx = r.px(0.5);
    const double cy = r.py(0.46);
    const double size = std::min(r.w, r.h);
    leaf(c, r.px(0.2), r.py(0.78), size * 0.2, -30);
    leaf(c, r.px(0.8), r.py(0.78), size * 0.2, 30);
    c.circle(cx, cy, size * 0.4, look.colour.darker(0.35f));
    const int rings = 3;
    for (int ring = 0; ring < rings; ++ring) {
        const double radius = size * (0.36 - ring * 0.1);
        const int petals = 7 - ring;
        const Colour petal = look.colour.lighter(0.25f - ring * 0.1f).darker(ring * 0.08f);
        for (int i = 0; i < petals; ++i) {
            const double a = (i + ring * 0.5) * 2 * kPi / petals;
            c.ellipse(cx + radius * 0.45 * std::cos(a), cy + radius * 0.45 * std::sin(a),
                      radius * 0.6, radius * 0.5, petal.darker(0.2f));
            c.ellipse(cx + radius * 0.42 * std::cos(a), cy + radius * 0.42 * std::sin(a),
                      radius * 0.52, radius * 0.42, petal);
        }
    }
    c.circle(cx, cy, size * 0.07, look.colour.darker(0.3f));
    c.ellipse(cx - size * 0.02, cy - size * 0.02, size * 0.04, size * 0.025,
              look.colour.lighter(0.5f));
}

void icedHeart(Canvas& c, const Rect& r, const Look& look) {
    heart(c, r.inset(r.w * 0.02), kIcing);
    heart(c, r.inset(r.w * 0.09), look.colour);
    c.ellipse(r.px(0.33), r.py(0.3), r.w * 0.08, r.h * 0.05, look.colour.lighter(0.45f));
    sprinkles(c, r, r.w * 0.025);
}

void icedStar(Canvas& c, const Rect& r, const Look& look) {
    const double cx = r.px(0.5);
    const double cy = r.py(0.53);
    const double outer = std::min(r.w, r.h) * 0.5;
    star(c, cx, cy, outer, outer * 0.5, 5, 0, kIcing);
    star(c, cx, cy, outer * 0.84, outer * 0.42, 5, 0, look.colour);
    star(c, cx, cy, outer * 0.4, outer * 0.2, 5, 0, look.colour.lighter(0.35f));
    sprinkles(c, r, r.w * 0.022);
}

// Two loops, a knot and two tails with notched ends; the tilted loops stay inside the picture.
void ribbonBow(Canvas& c, const Rect& r, const Look& look) {
    const Colour shade = look.colour.darker(0.25f);
    const double knotX = r.px(0.5);
    const double knotY = r.py(0.38);
    c.polygon({{knotX - r.w * 0.05, knotY},
               {r.px(0.22), r.py(0.98)},
               {r.px(0.3), r.py(0.88)},
               {r.px(0.38), r.py(0.98)},
               {knotX + r.w * 0.04, knotY}},
              shade);
    c.polygon({{knotX - r.w * 0.04, knotY},
               {r.px(0.62), r.py(0.98)},
               {r.px(0.7), r.py(0.88)},
               {r.px(0.78), r.py(0.98)},
               {knotX + r.w * 0.05, knotY}},
              shade);
    for (double side : {-1.0, 1.0}) {
        const double loopX = knotX + side * r.w * 0.25;
        c.pushRotation(loopX, knotY, side * -12);
        c.ellipse(loopX, knotY, r.w * 0.24, r.h * 0.22, kIcing);
        c.ellipse(loopX, knotY, r.w * 0.21, r.h * 0.19, look.colour);
        c.ellipse(loopX + side * r.w * 0.03, knotY, r.w * 0.1, r.h * 0.08, shade);
        c.popRotation();
    }
    c.ellipse(knotX, knotY, r.w * 0.09, r.h * 0.13, kIcing);
    c.ellipse(knotX, knotY, r.w * 0.07, r.h * 0.11, look.colour.lighter(0.15f));
}

}  // namespace

void addDecorationShapes(ShapeTable& t) {
    t["sugar-rose"] = sugarRose;
    t["iced-heart"] = icedHeart;
    t["iced-star"] = icedStar;
    t["ribbon-bow"] = ribbonBow;
}

}  // namespace assetgen
