// The twelve cakes of the cake picker: bare round sponges, ready for their cream, each of
// its own flavour (sponge colour, fillings and what is baked in), so they read apart on
// the plate and as thumbnails.
#include <cmath>

#include "tools/assetgen/Shapes.h"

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

// Small things scattered over the side of the sponge, away from its edges.
void scatter(Canvas& c, const Rect& side, unsigned seed, int count, double size,
             const Colour& colour, bool round) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const double x = side.px(dice.between(0.06, 0.94));
        const double y = side.py(dice.between(0.08, 0.92));
        if (round) {
            c.circle(x, y, size, colour);
            c.circle(x - size * 0.3, y - size * 0.3, size * 0.3, Colour::rgb(0xffffff, 0.6f));
        } else {
            c.ellipse(x, y, size * 1.1, size * 0.7, colour);
        }
    }
}

void sprinkles(Canvas& c, const Rect& side, const Colour& colour) {
    Dice dice(5);
    for (int i = 0; i < 40; ++i) {
        const double x = side.px(dice.between(0.05, 0.95));
        const double y = side.py(dice.between(0.1, 0.9));
        const double angle = dice.between(0, 3.14159);
        const double len = side.h * 0.06;
        const Colour tint = i % 3 == 0 ? Colour::rgb(0xffffff) : colour;
        c.line({x - len * std::cos(angle), y - len * std::sin(angle)},
               {x + len * std::cos(angle), y + len * std::sin(angle)}, side.h * 0.035, tint);
    }
}

void marble(Canvas& c, const Rect& side, const Colour& colour) {
    c.paint(
        side,
        [&side](double x, double y) {
            const double u = (x - side.x) / side.h;
            const double v = (y - side.y) / side.h;
            return std::fabs(std::sin(u * 5 + 2.2 * std::sin(v * 6))) < 0.28;
        },
        colour);
}

void orangeSlices(Canvas& c, const Rect& side, const Colour& colour) {
    for (int i = 0; i < 4; ++i) {
        const double x = side.px(0.14 + i * 0.24);
        const double y = side.py(i % 2 == 0 ? 0.3 : 0.7);
        const double r = side.h * 0.16;
        c.circle(x, y, r, colour);
        c.circle(x, y, r * 0.8, Colour::rgb(0xffd27a));
        for (int s = 0; s < 6; ++s) {
            const double a = s * 3.14159 / 3;
            c.line({x, y}, {x + r * 0.8 * std::cos(a), y + r * 0.8 * std::sin(a)}, r * 0.1, colour);
        }
    }
}

void drizzle(Canvas& c, const Rect& side, const Colour& colour) {
    // Runs of caramel from the top edge, of different lengths.
    for (int i = 0; i < 9; ++i) {
        const double x = side.px((i + 0.5) / 9);
        const double len = side.h * (0.25 + 0.2 * ((i * 5) % 3));
        c.roundRect({x - side.w * 0.018, side.y, side.w * 0.036, len}, side.w * 0.018, colour);
        c.circle(x, side.y + len, side.w * 0.026, colour);
    }
}

void layeredCake(Canvas& c, const Rect& r, const Look& look) {
    const int slot = ((look.frame - 1) % 12 + 12) % 12;
    const Flavour& flavour = kFlavours[slot];
    const Colour sponge = Colour::rgb(flavour.sponge);
    const Colour filling = Colour::rgb(flavour.filling);
    const Colour accent = Colour::rgb(flavour.accent);
    const double topY = r.py(0.1);
    const double bottomY = r.py(0.88);
    const double rimRy = r.h * 0.1;
    const Rect side{r.x, topY, r.w, bottomY - topY};

    c.ellipse(r.px(0.5), bottomY, r.w * 0.5, rimRy, sponge.darker(0.3f));
    if (flavour.bakedIn == BakedIn::rainbow) {
        const int bands = 6;
        for (int b = 0; b < bands; ++b) {
            c.rect(side.sub(0, b / double(bands), 1, 1.0 / bands + 0.01), Colour::rgb(kRainbow[b]));
        }
    } else {
        c.rect(side, sponge);
    }
    switch (flavour.bakedIn) {
        case BakedIn::chips:
            scatter(c, side, 11 + slot, 26, side.h * 0.035, accent, false);
            break;
        case BakedIn::berries:
            scatter(c, side, 3 + slot, 16, side.h * 0.055, accent, true);
            break;
        case BakedIn::marble:
            marble(c, side, accent);
            break;
        case BakedIn::slices:
            orangeSlices(c, side, accent);
            break;
        case BakedIn::drizzle:
            drizzle(c, side, accent);
            break;
        case BakedIn::sprinkles:
            sprinkles(c, side, accent);
            break;
        case BakedIn::nothing:
        case BakedIn::rainbow:
            break;
    }
    // The fillings lie between equal slabs of sponge.
    const int slabs = flavour.fillings + 1;
    for (int f = 1; f <= flavour.fillings; ++f) {
        const double y = topY + side.h * f / slabs;
        c.rect({r.x, y - side.h * 0.035, r.w, side.h * 0.07}, filling);
    }
    // Rounded sides and the cut top of the sponge.
    c.rect(side.sub(0, 0, 0.05, 1), sponge.darker(0.15f).withAlpha(0.6f));
    c.rect(side.sub(0.95, 0, 0.05, 1), sponge.darker(0.15f).withAlpha(0.6f));
    const Colour top = flavour.bakedIn == BakedIn::rainbow ? Colour::rgb(kRainbow[0]) : sponge;
    c.ellipse(r.px(0.5), topY, r.w * 0.5, rimRy, top.lighter(0.25f));
    c.ellipse(r.px(0.5), topY, r.w * 0.42, rimRy * 0.7, top.lighter(0.4f));
    if (!look.label.empty()) {
        const Colour outline = Colour::rgb(0xffffff);
        c.text(look.label, side.sub(0.3, 0.62, 0.4, 0.34), sponge.darker(0.6f), side.h * 0.3,
               &outline);
    }
}

}  // namespace

void addLayeringShapes(ShapeTable& t) {
    t["layered-cake"] = layeredCake;
}

}  // namespace assetgen
