/*
 * Builds and paints pieces of cake decoration. cakeSide and pouredIcing only return closed
 * outlines for the caller to paint, while the other functions paint straight onto the canvas, back
 * to front. Sizes are fractions of the given radius or rectangle, and line widths follow the line
 * argument, some with a lower limit for small pictures. Random placement comes from a Dice made
 * inside the call, so equal arguments give an equal shape.
 */
#include "tools/assetgen/FoodStyle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/Dice.h"
#include "tools/assetgen/Fill.h"
#include "tools/assetgen/Style.h"

namespace assetgen::food {
namespace {

constexpr double kPi = 3.14159265358979323846;

double radians(double degrees) {
    return degrees * kPi / 180.0;
}

}  // namespace

Path cakeSide(Point top, double rx, double ry, double height) {
    Path p;
    p.moveTo({top.x + rx, top.y});
    p.lineTo({top.x + rx, top.y + height});
    p.arc({top.x, top.y + height}, rx, ry, 0, 180);
    p.lineTo({top.x - rx, top.y});
    // Closing draws a straight edge through the centre of the top oval; a rounded top appears only
    // once the caller paints the oval over it.
    return p.close();
}

Path pouredIcing(Point top, double rx, double ry, double band, double drip, int drips,
                 unsigned seed) {
    struct Drip {
        double x, halfWidth, length;
    };
    std::vector<Drip> runs;
    Dice dice(seed);
    for (int i = 0; i < drips; ++i) {
        // Spaces the drips evenly and then nudges them: with 5 drips the first lies near -0.736
        // and the third near 0. The factor 0.92 keeps each centre within 0.96 of rx, even after
        // the nudge.
        const double u = ((i + 0.5) / drips * 2 - 1) * 0.92 + dice.between(-0.04, 0.04);
        // The dice are thrown in a fixed order, position, width, then length, so an added or moved
        // throw changes the icing of existing seeds.
        runs.push_back({top.x + u * rx, rx / drips * dice.between(0.45, 0.62),
                        drip * dice.between(0.45, 1.0)});
    }
    std::vector<Point> points;
    // The back of the oval, left to right over the top.
    for (int i = 0; i <= 24; ++i) {
        const double a = kPi + kPi * i / 24;
        points.push_back({top.x + rx * std::cos(a), top.y + ry * std::sin(a)});
    }
    // Down the right side, along the front with its drips, up the left side.
    const int front = 160;
    // The points are close enough to catch narrow drips: near the middle they lie about 0.02 of rx
    // apart, so a drip 0.2 of rx wide gets about ten.
    for (int i = 0; i <= front; ++i) {
        const double a = kPi * i / front;
        const double x = top.x + rx * std::cos(a);
        double hang = 0;
        // Each drip hangs as half an ellipse, and where two overlap the longer one counts rather
        // than their sum. The last factor shortens drips towards the sides: a length of 20 hangs
        // 20 at the front centre, but nears 7 at the edge, where the sine is 0. With no drips the
        // plain band remains.
        for (const Drip& d : runs) {
            const double off = (x - d.x) / d.halfWidth;
            if (std::fabs(off) < 1)
                hang = std::max(hang,
                                d.length * std::sqrt(1 - off * off) * (0.35 + 0.65 * std::sin(a)));
        }
        points.push_back({x, top.y + ry * std::sin(a) + band + hang});
    }
    return Path::smooth(points, true);
}

void dollop(Canvas& c, Point base, double r, const Colour& cream, double line) {
    const double x = base.x, y = base.y;
    Path p;
    p.moveTo({x - r, y});
    p.curveTo({x - r * 1.08, y - r * 0.75}, {x - r * 0.4, y - r * 0.85},
              {x - r * 0.18, y - r * 1.45});
    p.curveTo({x - r * 0.08, y - r * 1.62}, {x + r * 0.16, y - r * 1.55},
              {x + r * 0.22, y - r * 1.36});
    p.curveTo({x + r * 0.4, y - r * 0.9}, {x + r * 1.08, y - r * 0.78}, {x + r, y});
    // The foot sags about 0.21 of r below base, so the cream overlaps what it stands on.
    p.curveTo({x + r * 0.6, y + r * 0.28}, {x - r * 0.6, y + r * 0.28}, {x - r, y});
    p.close();
    style::body(c, p, cream, line);
    const Colour crease = cream.darker(0.16f);
    // The creases are painted over the finished body; the upper one is shorter and thinner,
    // following the narrowing swirl.
    c.stroke(Path()
                 .moveTo({x - r * 0.78, y - r * 0.3})
                 .quadTo({x, y + r * 0.05}, {x + r * 0.8, y - r * 0.42}),
             line * 0.7, crease);
    c.stroke(Path()
                 .moveTo({x - r * 0.45, y - r * 0.82})
                 .quadTo({x + r * 0.1, y - r * 0.55}, {x + r * 0.42, y - r * 0.95}),
             line * 0.6, crease);
    shine(c, {x - r * 0.35, y - r * 0.6}, r * 0.22, r * 0.16);
}

void strawberry(Canvas& c, const Rect& r, const Colour& berry, const Colour& leaf, double line) {
    Path p;
    // The left half mirrors the right: 0.76 pairs with 0.24, 0.96 with 0.04, 0.62 with 0.38. A
    // change to one side needs its partner changed too.
    p.moveTo({r.px(0.5), r.py(0.24)});
    p.curveTo({r.px(0.76), r.py(0.13)}, {r.px(1.0), r.py(0.2)}, {r.px(0.96), r.py(0.46)});
    p.curveTo({r.px(0.92), r.py(0.74)}, {r.px(0.62), r.py(0.99)}, {r.px(0.5), r.py(0.99)});
    p.curveTo({r.px(0.38), r.py(0.99)}, {r.px(0.08), r.py(0.74)}, {r.px(0.04), r.py(0.46)});
    p.curveTo({r.px(0.0), r.py(0.2)}, {r.px(0.24), r.py(0.13)}, {r.px(0.5), r.py(0.24)});
    p.close();
    c.fill(p, Fill::radial({r.px(0.5), r.py(0.5)}, r.w * 0.6, r.h * 0.6,
                           {{0.0, berry.lighter(0.3f)}, {0.55, berry}, {1.0, berry.darker(0.28f)}},
                           {-0.35, -0.3}));
    c.stroke(p, line, style::outlineColour(berry));
    // Seeds in staggered rows, narrowing with the berry towards its tip.
    const double seedW = r.w * 0.028, seedH = r.h * 0.042;
    for (int row = 0; row < 5; ++row) {
        const double fy = 0.4 + row * 0.12;
        // Half the row's width, shrinking with a square root to follow the rounded tip. At fy =
        // 0.64 it is 0.36 * sqrt(0.34 / 0.58), about 0.276.
        const double half = 0.36 * std::sqrt(std::max(0.0, (0.98 - fy) / 0.58));
        // Even rows get an even count and odd rows an odd one, which staggers them: row 2 has 2 *
        // 2 = 4 seeds, row 3 has 1 * 2 + 1 = 3.
        const int count = std::max(1, static_cast<int>(half / 0.12) * 2 + (row % 2));
        for (int i = 0; i < count; ++i) {
            // A single seed is centred, which also avoids dividing by count - 1 = 0.
            const double fx = count == 1 ? 0.5 : 0.5 - half + 2 * half * i / (count - 1);
            const Point s{r.px(fx), r.py(fy)};
            // A larger dark spot, set slightly higher, shows above the pale seed as a dent.
            c.fill(Path::ellipse({s.x, s.y - seedH * 0.3}, seedW * 1.3, seedH * 1.1),
                   berry.darker(0.22f));
            c.fill(Path::ellipse(s, seedW, seedH * 0.8), Colour::rgb(0xfff0a0));
        }
    }
    shine(c, {r.px(0.3), r.py(0.45)}, r.w * 0.09, r.h * 0.13, 0.8f);
    // The calyx: five rounded leaves lying on the shoulders, and a short stem.
    std::vector<Point> calyx;
    // Points alternate between leaf tips at full reach and notches at 0.32, every 36 degrees from
    // -72, so ten points make five leaves. The closed smooth path then rounds them.
    for (int i = 0; i < 10; ++i) {
        const double a = radians(-90 + 18 + i * 36);
        const double reach = i % 2 == 0 ? 1.0 : 0.32;
        calyx.push_back({r.px(0.5) + std::cos(a) * r.w * 0.34 * reach,
                         r.py(0.22) + std::sin(a) * r.h * 0.17 * reach});
    }
    Path leaves = Path::smooth(calyx, true);
    style::body(c, leaves, leaf, line * 0.85);
    c.stroke(Path()
                 .moveTo({r.px(0.5), r.py(0.2)})
                 .quadTo({r.px(0.5), r.py(0.06)}, {r.px(0.6), r.py(0.01)}),
             std::max(line * 1.6, r.w * 0.06), style::outlineColour(leaf));
    c.stroke(Path()
                 .moveTo({r.px(0.5), r.py(0.2)})
                 .quadTo({r.px(0.5), r.py(0.06)}, {r.px(0.6), r.py(0.01)}),
             std::max(line * 0.7, r.w * 0.03), leaf.lighter(0.1f));
}

void candle(Canvas& c, const Rect& stick, const Colour& colour, double line) {
    const Path body = Path::roundRect(stick, stick.w * 0.3);
    // No outline yet: it is stroked after the stripes, which would otherwise paint over its inner
    // half.
    style::body(c, body, colour, 0);
    c.pushClip(body);
    const double band = stick.w * 0.55;
    // Starts one width above the stick and runs one below it, so the slanting stripes leave no
    // bare ends. A stick 20 wide gets stripes 11 thick every 24.2. The width must be positive,
    // because the step is derived from it.
    for (double y = stick.y - stick.w; y < stick.y + stick.h + stick.w; y += band * 2.2) {
        c.fill(Path::polygon({{stick.x - 1, y + stick.w * 0.7},
                              {stick.x + stick.w + 1, y},
                              {stick.x + stick.w + 1, y + band},
                              {stick.x - 1, y + stick.w * 0.7 + band}}),
               Colour::rgb(0xffffff, 0.85f));
    }
    c.popClip();
    c.stroke(body, line, style::outlineColour(colour));
    const double cx = stick.px(0.5);
    const double wick = stick.w * 0.45;
    c.stroke(Path().moveTo({cx, stick.y}).lineTo({cx, stick.y - wick}), std::max(1.0, line * 0.8),
             Colour::rgb(0x4a3020));
    // The flame: a teardrop with a hot white core, in a soft glow.
    const double fh = stick.w * 1.9, fw = stick.w * 0.62;
    // The flame's foot sits 0.27 of the stick's width above its top and the wick ends at 0.45, so
    // the flame wraps the wick's end.
    const double base = stick.y - wick * 0.6;
    const Point mid{cx, base - fh * 0.45};
    // The glow reaches highest, about 3.03 stick widths above the stick, so a stick 20 wide needs
    // some 61 pixels of room over it.
    c.fill(Path::ellipse(mid, fw * 2.4, fh * 1.0),
           Fill::radial(mid, fw * 2.4, fh * 1.0,
                        {{0.0, Colour::rgb(0xffe070, 0.55f)}, {1.0, Colour::rgb(0xffb020, 0.0f)}}));
    Path flame;
    flame.moveTo({cx, base - fh});
    flame.curveTo({cx + fw * 0.5, base - fh * 0.6}, {cx + fw * 1.05, base - fh * 0.25}, {cx, base});
    flame.curveTo({cx - fw * 1.05, base - fh * 0.25}, {cx - fw * 0.5, base - fh * 0.6},
                  {cx, base - fh});
    flame.close();
    c.fill(flame, Fill::radial({cx, base - fh * 0.3}, fw, fh * 0.75,
                               {{0.0, Colour::rgb(0xfffbe0)},
                                {0.45, Colour::rgb(0xffd83a)},
                                {1.0, Colour::rgb(0xff8a1e)}}));
    c.stroke(flame, std::max(1.0, line * 0.6), Colour::rgb(0xe86a10));
}

void sprinkle(Canvas& c, Point p, double length, double degrees, const Colour& colour) {
    // p is the middle of the strand. Degrees turn clockwise from the horizontal, so 0 lies flat
    // and 90 stands upright.
    const double dx = std::cos(radians(degrees)) * length / 2;
    const double dy = std::sin(radians(degrees)) * length / 2;
    c.stroke(Path().moveTo({p.x - dx, p.y - dy}).lineTo({p.x + dx, p.y + dy}), length * 0.38,
             colour);
}

void shine(Canvas& c, Point centre, double rx, double ry, float strength) {
    // Opacity falls to nothing at the rim, so no edge shows. Centre and radii are those of the
    // highlight itself, so the caller must choose its place on the food.
    c.fill(Path::ellipse(centre, rx, ry), Fill::radial(centre, rx, ry,
                                                       {{0.0, Colour::rgb(0xffffff, strength)},
                                                        {1.0, Colour::rgb(0xffffff, 0.0f)}}));
}

}  // namespace assetgen::food
