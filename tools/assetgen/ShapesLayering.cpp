// The twelve cakes of the cake picker: bare round sponges, ready for their cream, each of
// its own flavour (sponge colour, fillings and what is baked in), so they read apart on
// the plate and as thumbnails.
#include <cmath>
#include <vector>

#include "tools/assetgen/FoodStyle.h"
#include "tools/assetgen/Shapes.h"
#include "tools/assetgen/Style.h"

namespace assetgen {
namespace {

enum class BakedIn { nothing, chips, berries, marble, rainbow, slices, drizzle, sprinkles };

struct Flavour {
    uint32_t sponge;
    uint32_t filling;
    int fillings;
    BakedIn bakedIn;
    uint32_t accent;
};

// Item numbers 1 to 12, in picker order.
constexpr Flavour kFlavours[12] = {
    {0xf6d58e, 0xd8323c, 2, BakedIn::nothing, 0},           // vanilla with jam
    {0x6b3a1e, 0xfff4e6, 2, BakedIn::chips, 0x2a1408},      // chocolate chip
    {0xf7a8c0, 0xfff4e6, 1, BakedIn::berries, 0xe8323c},    // strawberry
    {0xffe45c, 0xffffff, 3, BakedIn::nothing, 0},           // lemon
    {0x9cc46a, 0xfff4e6, 2, BakedIn::sprinkles, 0x4a7a2a},  // matcha
    {0xb3202c, 0xffffff, 2, BakedIn::nothing, 0},           // red velvet
    {0xc9b8f0, 0xfff4e6, 1, BakedIn::berries, 0x3b3f9e},    // blueberry
    {0xd39b4a, 0xfff0d0, 1, BakedIn::drizzle, 0x8a4a12},    // caramel
    {0xf6e2b0, 0x6b3a1e, 1, BakedIn::marble, 0x7a4422},     // marble
    {0xff6b6b, 0xffffff, 5, BakedIn::rainbow, 0},           // rainbow
    {0xffa64d, 0xfff4e6, 2, BakedIn::slices, 0xff7a00},     // orange
    {0x9de0c8, 0x3a2010, 2, BakedIn::chips, 0x3a2010},      // mint chocolate chip
};

constexpr uint32_t kRainbow[6] = {0xff6b6b, 0xffa64d, 0xffe45c, 0x7ed67e, 0x6bb0ff, 0xb98cf0};
constexpr double kPi = 3.14159265358979323846;

// The band seen on the front of the cake between two front arcs of its oval.
Path frontBand(Point top, double rx, double ry, double y, double thickness) {
    Path p;
    p.arc({top.x, y}, rx, ry, 180, 0);
    p.arc({top.x, y + thickness}, rx, ry, 0, 180);
    return p.close();
}

// Small things scattered over the side of the sponge, away from its edges.
void scatter(Canvas& c, const Rect& side, unsigned seed, int count, double size,
             const Colour& colour, bool round) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const Point p{side.px(dice.between(0.06, 0.94)), side.py(dice.between(0.1, 0.95))};
        if (round) {
            style::body(c, Path::circle(p, size), colour, std::max(1.0, size * 0.2));
            food::shine(c, {p.x - size * 0.3, p.y - size * 0.3}, size * 0.35, size * 0.3, 0.8f);
        } else {
            style::body(c, Path::ellipse(p, size * 1.1, size * 0.8), colour, 0);
        }
    }
}

void sprinkles(Canvas& c, const Rect& side, const Colour& colour) {
    Dice dice(5);
    for (int i = 0; i < 44; ++i) {
        const Point p{side.px(dice.between(0.04, 0.96)), side.py(dice.between(0.1, 0.95))};
        const Colour tint = i % 3 == 0 ? Colour::rgb(0xffffff) : colour;
        food::sprinkle(c, p, side.h * 0.1, dice.between(0, 180), tint);
    }
}

// Swirls of a second batter through the sponge.
void marble(Canvas& c, const Rect& side, const Colour& colour) {
    for (int k = 0; k < 4; ++k) {
        std::vector<Point> wave;
        for (int i = 0; i <= 12; ++i) {
            const double u = i / 12.0;
            wave.push_back(
                {side.px(u), side.py(0.18 + k * 0.24 + 0.08 * std::sin(u * 9 + k * 2.1))});
        }
        c.stroke(Path::smooth(wave, false), side.h * 0.07, colour.withAlpha(0.85f));
    }
}

void orangeSlices(Canvas& c, const Rect& side, const Colour& colour) {
    for (int i = 0; i < 4; ++i) {
        const Point p{side.px(0.14 + i * 0.24), side.py(i % 2 == 0 ? 0.32 : 0.72)};
        const double r = side.h * 0.15;
        style::body(c, Path::circle(p, r), colour, std::max(1.0, r * 0.1));
        c.fill(Path::circle(p, r * 0.8), Colour::rgb(0xffd27a));
        for (int s = 0; s < 6; ++s) {
            const double a = s * kPi / 3;
            c.stroke(
                Path().moveTo(p).lineTo({p.x + r * 0.8 * std::cos(a), p.y + r * 0.8 * std::sin(a)}),
                r * 0.1, colour);
        }
    }
}

// Runs of caramel from the top edge, of different lengths, each ending in a round drop.
void drizzle(Canvas& c, const Rect& side, const Colour& colour) {
    for (int i = 0; i < 9; ++i) {
        const double x = side.px((i + 0.5) / 9);
        const double len = side.h * (0.25 + 0.2 * ((i * 5) % 3));
        Path run;
        run.moveTo({x - side.w * 0.018, side.y})
            .lineTo({x - side.w * 0.018, side.y + len})
            .arc({x, side.y + len}, side.w * 0.026, side.w * 0.026, 180, 0)
            .lineTo({x + side.w * 0.018, side.y})
            .close();
        style::body(c, run, colour, 0);
    }
}

void layeredCake(Canvas& c, const Rect& r, const Look& look) {
    const int slot = ((look.frame - 1) % 12 + 12) % 12;
    const Flavour& flavour = kFlavours[slot];
    const Colour sponge = Colour::rgb(flavour.sponge);
    const Colour filling = Colour::rgb(flavour.filling);
    const Colour accent = Colour::rgb(flavour.accent);
    const double line = style::outlineWidth(r);
    const Point top{r.px(0.5), r.py(0.1)};
    const double rx = r.w * 0.5 - line;
    const double ry = r.h * 0.1;
    const double height = r.py(0.88) - top.y;
    const Rect area{r.x, top.y, r.w, height + ry};
    const Path side = food::cakeSide(top, rx, ry, height);

    style::body(c, side, sponge, 0);
    c.pushClip(side);
    if (flavour.bakedIn == BakedIn::rainbow) {
        const int bands = 6;
        for (int b = 0; b < bands; ++b) {
            c.fill(frontBand(top, rx, ry, top.y - ry + (height + ry) * b / bands,
                             (height + ry) / bands + 1),
                   Colour::rgb(kRainbow[b]));
        }
    }
    switch (flavour.bakedIn) {
        case BakedIn::chips:
            scatter(c, area, 11 + slot, 30, area.h * 0.03, accent, false);
            break;
        case BakedIn::berries:
            scatter(c, area, 3 + slot, 18, area.h * 0.045, accent, true);
            break;
        case BakedIn::marble:
            marble(c, area, accent);
            break;
        case BakedIn::slices:
            orangeSlices(c, area, accent);
            break;
        case BakedIn::drizzle:
            drizzle(c, area, accent);
            break;
        case BakedIn::sprinkles:
            sprinkles(c, area, accent);
            break;
        case BakedIn::nothing:
        case BakedIn::rainbow:
            break;
    }
    // The fillings lie between equal slabs of sponge, curving round the front.
    const int slabs = flavour.fillings + 1;
    for (int f = 1; f <= flavour.fillings; ++f) {
        const double y = top.y + height * f / slabs - height * 0.035;
        const Path band = frontBand(top, rx, ry, y, height * 0.07);
        c.fill(band, style::shade(filling, band.bounds()));
        c.stroke(band, line * 0.5, style::outlineColour(filling).withAlpha(0.6f));
    }
    c.popClip();
    c.fill(side, Fill::linear({r.x, 0}, {r.x + r.w, 0},
                              {{0.0, Colour::rgb(0x2a1a2a, 0.24f)},
                               {0.2, Colour::rgb(0x2a1a2a, 0.0f)},
                               {0.75, Colour::rgb(0x2a1a2a, 0.0f)},
                               {1.0, Colour::rgb(0x2a1a2a, 0.28f)}}));
    c.stroke(side, line, style::outlineColour(sponge));
    // The cut top of the sponge, soft and crumbly, waiting for its cream.
    const Colour crumb = flavour.bakedIn == BakedIn::rainbow ? Colour::rgb(kRainbow[0]) : sponge;
    const Path cut = Path::ellipse(top, rx, ry);
    c.fill(cut,
           Fill::radial(top, rx, ry,
                        {{0.0, crumb.lighter(0.4f)}, {0.75, crumb.lighter(0.22f)}, {1.0, crumb}},
                        {-0.2, -0.3}));
    c.stroke(cut, line, style::outlineColour(sponge));
}

}  // namespace

void addLayeringShapes(ShapeTable& t) {
    t["layered-cake"] = layeredCake;
}

}  // namespace assetgen
