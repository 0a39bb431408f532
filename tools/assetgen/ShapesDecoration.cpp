// Sugar decorations that go onto a finished cake: a piped rose with its leaves, an iced
// heart and star biscuit with sprinkles, a ribbon bow with hanging tails and the birthday
// candles. Each is outlined and shaded so it stands out on any cake colour.
#include <cmath>
#include <vector>

#include "tools/assetgen/FoodStyle.h"
#include "tools/assetgen/Shapes.h"
#include "tools/assetgen/Style.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

const Colour kIcing = Colour::rgb(0xffffff);
const Colour kLeaf = Colour::rgb(0x4caf50);
const Colour kBiscuit = Colour::rgb(0xe8b070);
constexpr uint32_t kSprinkles[] = {0xffffff, 0xffe14d, 0x6fd3ff, 0xb8f07a, 0xff8fc0};

// Sugar strands at fixed places so the same picture comes out every time.
void sprinkles(Canvas& c, const Rect& r, double length) {
    // Each row is the place across, the place down (both fractions of the box) and the strand's
    // angle in degrees.
    static const double kSpots[][3] = {{0.38, 0.38, 20},  {0.6, 0.34, 120}, {0.5, 0.52, 60},
                                       {0.34, 0.58, 150}, {0.66, 0.55, 30}, {0.47, 0.7, 100},
                                       {0.57, 0.44, 170}};
    int i = 0;
    for (const auto& spot : kSpots) {
        // Seven spots share five colours, so the last two strands repeat the first two colours.
        food::sprinkle(c, {r.px(spot[0]), r.py(spot[1])}, length, spot[2],
                       Colour::rgb(kSprinkles[i++ % 5]));
    }
}

// A pointed leaf from base, length long, turned by degrees (0 points right).
void leaf(Canvas& c, Point base, double length, double degrees, double line) {
    // The leaf is built pointing right, and the rotation about its base turns it. The matching pop
    // at the end is needed, or whatever is drawn next would be turned too.
    c.pushRotation(base.x, base.y, degrees);
    Path p;
    // Two mirrored curves run out to the tip and back. Their control points lie up to 0.36 of the
    // length off the axis, but the curves themselves reach only about 0.25, so the leaf is about
    // half as wide as it is long.
    p.moveTo(base)
        .curveTo({base.x + length * 0.3, base.y - length * 0.36},
                 {base.x + length * 0.75, base.y - length * 0.3}, {base.x + length, base.y})
        .curveTo({base.x + length * 0.75, base.y + length * 0.3},
                 {base.x + length * 0.3, base.y + length * 0.36}, base)
        .close();
    style::body(c, p, kLeaf, line);
    // The middle vein stops at 0.8 of the length, short of the tip.
    style::inkLine(c, Path().moveTo(base).lineTo({base.x + length * 0.8, base.y}), kLeaf,
                   line * 0.6);
    c.popRotation();
}

// Piped petals in two rings round a tight spiral bud, on two leaves.
void sugarRose(Canvas& c, const Rect& r, const Look& look) {
    // Sizes come from the shorter side, so the rose keeps its proportions in a box that is not
    // square.
    const double size = std::min(r.w, r.h);
    const double line = style::outlineWidth(r);
    const Point centre{r.px(0.5), r.py(0.46)};
    // The drawing order makes the layers: leaves, outer petals, inner petals, bud, spiral, shine.
    // Each covers part of the one before, so the leaves' bases vanish under the petals.
    leaf(c, {centre.x - size * 0.1, centre.y + size * 0.2}, size * 0.4, 160, line);
    leaf(c, {centre.x + size * 0.1, centre.y + size * 0.2}, size * 0.4, 20, line);
    const Colour outer = look.colour.darker(0.06f);
    for (int i = 0; i < 6; ++i) {
        const double a = i * 60.0 + 15;
        const Point p{centre.x + std::cos(a * kPi / 180) * size * 0.2,
                      centre.y + std::sin(a * kPi / 180) * size * 0.18};
        // The pivot is the petal's own centre, so this tilts the oval without moving it off the
        // ring.
        c.pushRotation(p.x, p.y, a + 90);
        style::body(c, Path::ellipse(p, size * 0.19, size * 0.15), outer, line);
        c.popRotation();
    }
    // Four smaller, lighter petals at half the outer ring's distance overlap the inner ends of the
    // six.
    for (int i = 0; i < 4; ++i) {
        const double a = i * 90.0 + 50;
        const Point p{centre.x + std::cos(a * kPi / 180) * size * 0.1,
                      centre.y + std::sin(a * kPi / 180) * size * 0.09};
        c.pushRotation(p.x, p.y, a + 90);
        style::body(c, Path::ellipse(p, size * 0.16, size * 0.12), look.colour.lighter(0.08f),
                    line);
        c.popRotation();
    }
    style::body(c, Path::circle(centre, size * 0.13), look.colour.lighter(0.15f), line);
    std::vector<Point> spiral;
    // Fifteen points whose angle and distance both grow with t: the line starts at the centre and
    // makes 1.6 turns, ending at 0.11 of the size, inside the bud's radius of 0.13.
    for (int i = 0; i <= 14; ++i) {
        const double t = i / 14.0;
        const double a = t * 3.2 * kPi;
        spiral.push_back(
            {centre.x + std::cos(a) * size * 0.11 * t, centre.y + std::sin(a) * size * 0.1 * t});
    }
    style::inkLine(c, Path::smooth(spiral, false), look.colour, line * 0.8);
    food::shine(c, {centre.x - size * 0.14, centre.y - size * 0.14}, size * 0.08, size * 0.05);
}

// A biscuit with a shiny coat of coloured icing and sprinkles on it.
void icedBiscuit(Canvas& c, const Rect& r, const Path& biscuit, const Path& icing,
                 const Colour& colour) {
    const double line = style::outlineWidth(r);
    // The icing must come after the biscuit and the sprinkles last, since each lies on top of the
    // one before.
    style::raised(c, biscuit, kBiscuit, line);
    style::body(c, icing, colour, line * 0.7);
    food::shine(c, {r.px(0.34), r.py(0.32)}, r.w * 0.12, r.h * 0.07, 0.7f);
    // Sprinkles are placed by the box and not by the icing's outline, so an icing shape has to
    // cover the middle of the box, about 0.34 to 0.66 across and 0.34 to 0.7 down.
    sprinkles(c, r, r.w * 0.09);
}

void icedHeart(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    // The icing is inset further than the biscuit, and the difference is the bare rim: in a box
    // 100 wide with a line of 3, the insets are 10 and 3.
    icedBiscuit(c, r, Path::heart(r.inset(line)), Path::heart(r.inset(r.w * 0.1)), look.colour);
}

void icedStar(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    const Point centre{r.px(0.5), r.py(0.53)};
    const double outer = std::min(r.w, r.h) * 0.5 - line;
    // Both stars share a centre. With outer 50, the biscuit's corners lie at 50 and 26 and the
    // icing's at 40 and 21, so the rim shows at tips and notches alike.
    icedBiscuit(c, r, Path::star(centre, outer, outer * 0.52, 5, 0),
                Path::star(centre, outer * 0.8, outer * 0.42, 5, 0), look.colour);
}

// Two loops, a knot and two tails with notched ends; the loops stay inside the picture.
void ribbonBow(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    const Colour shade = look.colour.darker(0.22f);
    const Point knot{r.px(0.5), r.py(0.38)};
    // Tails are drawn first and darker, so they read as hanging behind the loops and the knot. The
    // side factor of -1 or 1 mirrors each x offset.
    for (double side : {-1.0, 1.0}) {
        Path tail;
        // The top edge starts a little past the middle on the other side, so the two tails overlap
        // behind the knot. At the bottom, the point at 0.84 between two ends at 0.96 cuts the
        // notch.
        tail.moveTo({knot.x - side * r.w * 0.03, knot.y})
            .lineTo({knot.x + side * r.w * 0.06, knot.y})
            .lineTo({knot.x + side * r.w * 0.3, r.py(0.96) - line})
            .lineTo({knot.x + side * r.w * 0.2, r.py(0.84)})
            .lineTo({knot.x + side * r.w * 0.1, r.py(0.96) - line})
            .close();
        style::body(c, tail, shade, line);
    }
    for (double side : {-1.0, 1.0}) {
        Path loop;
        // Half the width less the outline, where the loop's two curves meet. The control points go
        // slightly beyond it but pull the curve only a hair past.
        const double far = r.w * 0.5 - line;
        // The upper control points lie above the box, the first at 0.38 - 0.5 = -0.12 of its
        // height, yet the curve itself peaks at about 0.04. Moving the knot up or raising these
        // factors would push the loop out of the picture.
        loop.moveTo(knot)
            .curveTo({knot.x + side * r.w * 0.12, knot.y - r.h * 0.5},
                     {knot.x + side * far * 1.05, knot.y - r.h * 0.4},
                     {knot.x + side * far, knot.y})
            .curveTo({knot.x + side * far * 1.02, knot.y + r.h * 0.36},
                     {knot.x + side * r.w * 0.12, knot.y + r.h * 0.3}, knot)
            .close();
        style::body(c, loop, look.colour, line);
        style::inkLine(c,
                       Path()
                           .moveTo({knot.x + side * r.w * 0.1, knot.y - r.h * 0.04})
                           .quadTo({knot.x + side * r.w * 0.26, knot.y - r.h * 0.18},
                                   {knot.x + side * r.w * 0.36, knot.y - r.h * 0.04}),
                       look.colour, line * 0.6);
    }
    // Drawn after the loops to cover the point where they and the tails meet; the offsets are half
    // the width and height, which centres it on the knot.
    style::body(c,
                Path::roundRect({knot.x - r.w * 0.08, knot.y - r.h * 0.14, r.w * 0.16, r.h * 0.28},
                                r.w * 0.06),
                look.colour.lighter(0.12f), line);
    food::shine(c, {knot.x - r.w * 0.22, knot.y - r.h * 0.14}, r.w * 0.08, r.h * 0.06, 0.7f);
}

// A row of striped birthday candles standing on the bottom of the box, flames lit.
void birthdayCandles(Canvas& c, const Rect& r, const Look& look) {
    static const uint32_t kColours[] = {0xff6b9a, 0x6bb0ff, 0xffd23f, 0x7ed67e};
    // Candles after the first index the colour table directly, so a higher count needs more
    // colours there.
    const int count = 4;
    const double line = std::max(1.2, r.w * 0.012);
    const double w = r.w / count * 0.34;
    const double h = r.h - w * 2.6 - line;
    for (int i = 0; i < count; ++i) {
        // The middle of each equal slot: 0.125, 0.375, 0.625 and 0.875 of the width.
        const double x = r.px((i + 0.5) / count);
        food::candle(c, {x - w / 2, r.y + r.h - h - line, w, h},
                     i == 0 ? look.colour : Colour::rgb(kColours[i]), line);
    }
}

}  // namespace

// Names must differ from those of the other groups: assigning to an existing key replaces its
// function, and shapes() adds this group last.
void addDecorationShapes(ShapeTable& t) {
    t["sugar-rose"] = sugarRose;
    t["iced-heart"] = icedHeart;
    t["iced-star"] = icedStar;
    t["ribbon-bow"] = ribbonBow;
    t["birthday-candles"] = birthdayCandles;
}

}  // namespace assetgen
