// Cakes, their layers and toppings, and the kitchen's ingredients.
#include <cmath>

#include "tools/assetgen/Shapes.h"

namespace assetgen {
namespace {

const Colour kWhite = Colour::rgb(0xffffff);
const Colour kCream = Colour::rgb(0xfff4e6);

// Drips along the lower edge of a band of icing.
void drips(Canvas& c, const Rect& band, const Colour& colour, int count) {
    c.roundRect(band, band.h * 0.4, colour);
    for (int i = 0; i < count; ++i) {
        double x = band.px((i + 0.5) / count);
        double len = band.h * (0.35 + 0.3 * ((i * 7) % 3) / 2.0);
        c.roundRect({x - band.w / count * 0.3, band.y + band.h * 0.5, band.w / count * 0.6,
                     band.h * 0.5 + len},
                    band.w / count * 0.3, colour);
    }
}

void candlesOn(Canvas& c, const Rect& r, int count, const Colour& stick, const Colour& flame) {
    for (int i = 0; i < count; ++i) {
        double x = r.px((i + 0.5) / count);
        Rect body{x - r.w * 0.05, r.py(0.4), r.w * 0.1, r.h * 0.6};
        c.rect(body, stick);
        for (int s = 0; s < 3; ++s) {
            c.rect({body.x, body.y + body.h * (0.15 + s * 0.3), body.w, body.h * 0.1}, kWhite);
        }
        c.glow(x, r.py(0.22), r.w * 0.09, r.h * 0.22, flame.withAlpha(0.6f));
        c.ellipse(x, r.py(0.25), r.w * 0.035, r.h * 0.14, flame);
    }
}

void cake(Canvas& c, const Rect& area, const Look& look) {
    Rect r = area;
    int candles = look.word("candles").empty() ? 0 : std::stoi(look.word("candles"));
    if (candles > 0) {
        candlesOn(c, area.sub(0.2, 0, 0.6, 0.3), candles, Colour::rgb(0x8fd3ff),
                  Colour::rgb(0xffb020));
        r = area.sub(0, 0.28, 1, 0.72);
    }
    Colour sponge = look.colour;
    Colour icing = look.colour2;
    c.ellipse(r.px(0.5), r.py(0.94), r.w * 0.5, r.h * 0.06, sponge.darker(0.3f));
    c.rect(r.sub(0, 0.2, 1, 0.74), sponge);
    c.rect(r.sub(0, 0.58, 1, 0.08), icing);
    c.rect(r.sub(0, 0.2, 0.06, 0.74), sponge.darker(0.12f));
    c.rect(r.sub(0.94, 0.2, 0.06, 0.74), sponge.darker(0.12f));
    drips(c, r.sub(0, 0.06, 1, 0.22), icing, 9);
    c.ellipse(r.px(0.5), r.py(0.1), r.w * 0.5, r.h * 0.09, icing.lighter(0.3f));
    if (!look.label.empty()) {
        label(c, look.label, r.sub(0.15, 0.66, 0.7, 0.26), sponge.darker(0.65f), r.h * 0.2);
    }
}

void tier(Canvas& c, const Rect& r, const Look& look) {
    Look lower = look;
    lower.label.clear();
    lower.colour2 = kCream;
    cake(c, r.sub(0, 0.45, 1, 0.55), lower);
    cake(c, r.sub(0.2, 0.05, 0.6, 0.45), lower);
}

void slice(Canvas& c, const Rect& r, const Look& look) {
    c.polygon({{r.px(0.02), r.py(0.98)}, {r.px(0.98), r.py(0.98)}, {r.px(0.98), r.py(0.25)}},
              look.colour);
    c.polygon({{r.px(0.35), r.py(0.72)},
               {r.px(0.98), r.py(0.72)},
               {r.px(0.98), r.py(0.6)},
               {r.px(0.5), r.py(0.6)}},
              look.colour2);
    c.polygon({{r.px(0.02), r.py(0.98)},
               {r.px(0.98), r.py(0.25)},
               {r.px(0.98), r.py(0.1)},
               {r.px(0.0), r.py(0.85)}},
              look.colour2);
    c.circle(r.px(0.85), r.py(0.14), r.h * 0.12, Colour::rgb(0xe8323c));
}

// Icing poured over a round cake: an oval top as wide as the cake, so no edge of the sponge
// shows beside it, and drips running down the side.
void frosting(Canvas& c, const Rect& r, const Look& look) {
    const double topY = r.py(0.17);
    drips(c, {r.x, topY, r.w, r.py(0.6) - topY}, look.colour, 10);
    c.ellipse(r.px(0.5), topY, r.w * 0.5, r.h * 0.17, look.colour);
    c.ellipse(r.px(0.5), topY, r.w * 0.44, r.h * 0.12, kWhite.withAlpha(0.5f));
}

void piping(Canvas& c, const Rect& r, const Look& look) {
    const int count = std::max(3, static_cast<int>(r.w / r.h * 1.3));
    // The outer blobs and the blobs' feet stay inside the picture.
    const double rad = std::min(r.w / count * 0.5, r.h * 0.42);
    for (int i = 0; i < count; ++i) {
        double x = r.px((i + 0.5) / count);
        c.circle(x, r.py(0.58), rad, look.colour2);
        c.circle(x, r.py(0.5), rad * 0.8, look.colour);
        c.circle(x, r.py(0.3), rad * 0.45, look.colour);
        c.circle(x - rad * 0.25, r.py(0.35), rad * 0.18, kWhite.withAlpha(0.7f));
    }
}

void strawberry(Canvas& c, const Rect& r, const Look& look) {
    c.polygon({{r.px(0.1), r.py(0.35)}, {r.px(0.9), r.py(0.35)}, {r.px(0.5), r.py(0.98)}},
              look.colour);
    c.ellipse(r.px(0.5), r.py(0.4), r.w * 0.4, r.h * 0.2, look.colour);
    Dice dice(7);
    for (int i = 0; i < 12; ++i) {
        double fy = dice.between(0.35, 0.75);
        double half = 0.38 * (0.98 - fy) / 0.63;
        c.ellipse(r.px(0.5 + dice.between(-half, half)), r.py(fy), r.w * 0.02, r.h * 0.03,
                  Colour::rgb(0xffe070));
    }
    star(c, r.px(0.5), r.py(0.25), r.w * 0.3, r.w * 0.1, 5, 36, look.colour2);
}

// The topping of the strawberry the child puts on the cake: three of them side by side.
void strawberries(Canvas& c, const Rect& r, const Look& look) {
    for (double fx : {0.0, 0.34, 0.68}) {
        strawberry(c, r.sub(fx, 0.06, 0.32, 0.92), look);
    }
}

void plate(Canvas& c, const Rect& r, const Look& look) {
    c.ellipse(r.px(0.5), r.py(0.54), r.w * 0.5, r.h * 0.46, look.colour2.darker(0.2f));
    c.ellipse(r.px(0.5), r.py(0.5), r.w * 0.5, r.h * 0.46, look.colour2);
    c.ellipse(r.px(0.5), r.py(0.5), r.w * 0.46, r.h * 0.4, look.colour);
    c.ellipse(r.px(0.5), r.py(0.5), r.w * 0.36, r.h * 0.28, look.colour.darker(0.05f));
}

void bowl(Canvas& c, const Rect& r, const Look& look) {
    c.paint(
        r.sub(0, 0.25, 1, 0.75),
        [&](double x, double y) {
            double dx = (x - r.px(0.5)) / (r.w * 0.5);
            double dy = (y - r.py(0.25)) / (r.h * 0.75);
            return dx * dx + dy * dy <= 1.0;
        },
        look.colour);
    c.ellipse(r.px(0.5), r.py(0.25), r.w * 0.5, r.h * 0.14, look.colour2);
    c.ellipse(r.px(0.5), r.py(0.26), r.w * 0.44, r.h * 0.1, look.colour2.darker(0.3f));
    if (!look.label.empty()) {
        label(c, look.label, r.sub(0.25, 0.5, 0.5, 0.3), look.colour.darker(0.6f), r.h * 0.2);
    }
}

void egg(Canvas& c, const Rect& r, const Look& look) {
    c.ellipse(r.px(0.5), r.py(0.58), r.w * 0.46, r.h * 0.4, look.colour.darker(0.25f));
    c.ellipse(r.px(0.5), r.py(0.42), r.w * 0.36, r.h * 0.38, look.colour.darker(0.25f));
    c.ellipse(r.px(0.5), r.py(0.58), r.w * 0.43, r.h * 0.37, look.colour);
    c.ellipse(r.px(0.5), r.py(0.42), r.w * 0.33, r.h * 0.35, look.colour);
    c.ellipse(r.px(0.36), r.py(0.35), r.w * 0.08, r.h * 0.12, kWhite.withAlpha(0.7f));
}

void crackedEgg(Canvas& c, const Rect& r, const Look& look) {
    egg(c, r.sub(0.1, 0, 0.8, 1), look);
    const double xs[7] = {0.15, 0.28, 0.4, 0.52, 0.64, 0.76, 0.86};
    for (int i = 0; i + 1 < 7; ++i) {
        c.line({r.px(xs[i]), r.py(i % 2 ? 0.42 : 0.55)},
               {r.px(xs[i + 1]), r.py(i % 2 ? 0.55 : 0.42)}, r.h * 0.04, look.colour.darker(0.6f));
    }
}

void openEgg(Canvas& c, const Rect& r, const Look& look) {
    c.pushRotation(r.px(0.22), r.py(0.4), -30);
    c.paint(
        r.sub(0.02, 0.1, 0.4, 0.4),
        [&](double x, double y) {
            double dx = (x - r.px(0.22)) / (r.w * 0.2);
            double dy = (y - r.py(0.3)) / (r.h * 0.3);
            return dx * dx + dy * dy <= 1.0 && y > r.py(0.3);
        },
        look.colour.darker(0.1f));
    c.popRotation();
    c.pushRotation(r.px(0.78), r.py(0.4), 30);
    c.paint(
        r.sub(0.58, 0.1, 0.4, 0.4),
        [&](double x, double y) {
            double dx = (x - r.px(0.78)) / (r.w * 0.2);
            double dy = (y - r.py(0.3)) / (r.h * 0.3);
            return dx * dx + dy * dy <= 1.0 && y > r.py(0.3);
        },
        look.colour.darker(0.1f));
    c.popRotation();
    c.ellipse(r.px(0.5), r.py(0.72), r.w * 0.16, r.h * 0.22, look.colour2);
}

void yolk(Canvas& c, const Rect& r, const Look& look) {
    c.ellipse(r.px(0.5), r.py(0.55), r.w * 0.48, r.h * 0.42, look.colour);
    c.circle(r.px(0.5), r.py(0.5), r.h * 0.3, look.colour2);
    c.circle(r.px(0.44), r.py(0.4), r.h * 0.08, kWhite.withAlpha(0.7f));
}

void sack(Canvas& c, const Rect& r, const Look& look) {
    c.polygon({{r.px(0.3), r.py(0.02)},
               {r.px(0.7), r.py(0.02)},
               {r.px(0.6), r.py(0.16)},
               {r.px(0.4), r.py(0.16)}},
              look.colour.darker(0.1f));
    outlinedRoundRect(c, r.sub(0.08, 0.14, 0.84, 0.84), r.w * 0.15, look.colour, r.w * 0.03);
    c.rect(r.sub(0.08, 0.45, 0.84, 0.26), look.colour2);
    label(c, look.label, r.sub(0.1, 0.46, 0.8, 0.24), kWhite, r.h * 0.15);
}

void bag(Canvas& c, const Rect& r, const Look& look) {
    if (look.word("tilt") != "right") {
        sack(c, r, look);
        return;
    }
    Rect upright = r.sub(0.2, 0.12, 0.6, 0.76);
    Look plain = look;
    plain.label.clear();
    c.pushRotation(r.px(0.5), r.py(0.5), 125);
    sack(c, upright, plain);
    c.popRotation();
    label(c, look.label, r.sub(0.2, 0.38, 0.6, 0.2), look.colour2.darker(0.3f), r.h * 0.1);
}

void pile(Canvas& c, const Rect& r, const Look& look) {
    c.paint(
        r,
        [&](double x, double y) {
            double dx = (x - r.px(0.5)) / (r.w * 0.5);
            double dy = (y - r.py(1)) / r.h;
            return dx * dx + dy * dy <= 1.0;
        },
        look.colour);
    Dice dice(3);
    for (int i = 0; i < 10; ++i) {
        c.circle(r.px(dice.between(0.25, 0.75)), r.py(dice.between(0.5, 0.9)), r.h * 0.05,
                 look.colour2);
    }
}

void bottleUpright(Canvas& c, const Rect& r, const Look& look) {
    c.rect(r.sub(0.4, 0, 0.2, 0.1), look.colour2.darker(0.4f));
    c.rect(r.sub(0.38, 0.08, 0.24, 0.2), look.colour.lighter(0.3f));
    outlinedRoundRect(c, r.sub(0.15, 0.25, 0.7, 0.74), r.w * 0.15, look.colour, r.w * 0.03);
    c.rect(r.sub(0.15, 0.5, 0.7, 0.25), look.colour2);
    label(c, look.label, r.sub(0.17, 0.51, 0.66, 0.23), look.colour.darker(0.5f), r.h * 0.2);
}

void bottle(Canvas& c, const Rect& r, const Look& look) {
    if (look.word("tilt") != "left") {
        bottleUpright(c, r, look);
        return;
    }
    double upW = r.h * 0.9;
    double upH = r.w * 0.96;
    Rect upright{r.px(0.5) - upW / 2, r.py(0.5) - upH / 2, upW, upH};
    Look plain = look;
    plain.label.clear();
    c.pushRotation(r.px(0.5), r.py(0.5), -96);
    bottleUpright(c, upright, plain);
    c.popRotation();
    label(c, look.label, r.sub(0.3, 0.3, 0.4, 0.4), look.colour.darker(0.5f), r.h * 0.25);
}

void carton(Canvas& c, const Rect& r, const Look& look) {
    Rect up = r;
    bool tilted = look.word("tilt") == "right";
    if (tilted) {
        double w = r.h * 0.85;
        double h = r.w * 0.92;
        up = {r.px(0.5) - w / 2, r.py(0.5) - h / 2, w, h};
        c.pushRotation(r.px(0.5), r.py(0.5), 90);
    }
    c.polygon({{up.px(0.1), up.py(0.25)}, {up.px(0.5), up.py(0.05)}, {up.px(0.9), up.py(0.25)}},
              look.colour2);
    c.rect(up.sub(0.42, 0, 0.16, 0.1), look.colour2.darker(0.2f));
    outlinedRoundRect(c, up.sub(0.1, 0.24, 0.8, 0.75), up.w * 0.05, look.colour, up.w * 0.03);
    c.rect(up.sub(0.1, 0.5, 0.8, 0.22), look.colour2);
    if (tilted)
        c.popRotation();
    Rect text = tilted ? r.sub(0.25, 0.3, 0.45, 0.4) : up.sub(0.12, 0.5, 0.76, 0.22);
    label(c, look.label, text, kWhite, r.h * 0.22);
}

void puddle(Canvas& c, const Rect& r, const Look& look) {
    c.ellipse(r.px(0.5), r.py(0.5), r.w * 0.5, r.h * 0.48, look.colour);
    c.ellipse(r.px(0.4), r.py(0.38), r.w * 0.22, r.h * 0.12, kWhite.withAlpha(0.45f));
}

// A round cake seen a little from above: straight sides, a flat top, a line of filling.
void sponge(Canvas& c, const Rect& r, const Look& look) {
    const Rect side = r.sub(0.06, 0.3, 0.88, 0.56);
    c.ellipse(side.px(0.5), side.y + side.h, side.w / 2, r.h * 0.12, look.colour2);
    c.rect(side, look.colour2);
    c.rect(side.sub(0.02, 0, 0.96, 0.94), look.colour);
    c.rect(side.sub(0.02, 0.46, 0.96, 0.14), look.colour2.lighter(0.35f));
    c.ellipse(side.px(0.5), side.y, side.w / 2, r.h * 0.2, look.colour2);
    c.ellipse(side.px(0.5), side.y, side.w / 2 - r.w * 0.015, r.h * 0.18,
              look.colour.lighter(0.25f));
}

// A cake stand: the plate the cake sits on, and a foot down to the bottom of the picture.
void tray(Canvas& c, const Rect& r, const Look& look) {
    c.roundRect(r.sub(0.34, 0.82, 0.32, 0.18), r.h * 0.08, look.colour.darker(0.15f));
    c.rect(r.sub(0.45, 0.6, 0.1, 0.3), look.colour.darker(0.1f));
    c.roundRect(r.sub(0, 0.44, 1, 0.24), r.h * 0.12, look.colour);
    c.rect(r.sub(0.04, 0.44, 0.92, 0.08), look.colour.lighter(0.4f));
}

void board(Canvas& c, const Rect& r, const Look& look) {
    c.ellipse(r.px(0.5), r.py(0.6), r.w * 0.5, r.h * 0.4, look.colour2);
    c.ellipse(r.px(0.5), r.py(0.45), r.w * 0.5, r.h * 0.4, look.colour);
}

// At least three pearls; in a box too narrow for three at full height they shrink so the
// outer ones stay inside it.
void pearls(Canvas& c, const Rect& r, const Look& look) {
    const int count = std::max(3, static_cast<int>(r.w / (r.h * 0.8)));
    const double size = std::min(r.h, r.w / count / 0.84);
    for (int i = 0; i < count; ++i) {
        double x = r.px((i + 0.5) / count);
        c.circle(x, r.py(0.5), size * 0.42, look.colour2);
        c.circle(x, r.py(0.5) - size * 0.02, size * 0.36, look.colour);
        c.circle(x - size * 0.1, r.py(0.5) - size * 0.14, size * 0.1, kWhite);
    }
}

void chocolate(Canvas& c, const Rect& r, const Look& look) {
    c.roundRect(r.sub(0, 0.35, 1, 0.65), r.h * 0.25, look.colour);
    const int count = 10;
    for (int i = 0; i < count; ++i) {
        c.circle(r.px((i + 0.5) / count), r.py(0.38), r.w / count * 0.42, look.colour);
        c.circle(r.px((i + 0.5) / count), r.py(0.33), r.w / count * 0.2, look.colour2);
    }
}

void topper(Canvas& c, const Rect& r, const Look& look) {
    c.rect(r.sub(0.2, 0.55, 0.05, 0.45), Colour::rgb(0x8a5a30));
    c.rect(r.sub(0.75, 0.55, 0.05, 0.45), Colour::rgb(0x8a5a30));
    outlinedRoundRect(c, r.sub(0, 0, 1, 0.64), r.h * 0.15, look.colour, r.h * 0.04);
    label(c, look.label, r.sub(0.04, 0.04, 0.92, 0.56), look.colour2.darker(0.2f), r.h * 0.3);
}

void cakebox(Canvas& c, const Rect& r, const Look& look) {
    outlinedRoundRect(c, r.sub(0.02, 0.15, 0.96, 0.83), r.w * 0.04, look.colour, r.w * 0.02);
    c.rect(r.sub(0.45, 0.15, 0.1, 0.83), look.colour2);
    c.ellipse(r.px(0.4), r.py(0.12), r.w * 0.12, r.h * 0.1, look.colour2);
    c.ellipse(r.px(0.6), r.py(0.12), r.w * 0.12, r.h * 0.1, look.colour2);
    c.roundRect(r.sub(0.1, 0.62, 0.8, 0.26), r.h * 0.06, kWhite);
    label(c, look.label, r.sub(0.1, 0.62, 0.8, 0.26), look.colour2.darker(0.3f), r.h * 0.2);
}

void coin(Canvas& c, const Rect& r, const Look& look) {
    double turn = std::abs(std::cos(look.frame * 3.14159265358979 / 6));
    double rx = std::max(0.06, turn) * r.w * 0.46;
    c.ellipse(r.px(0.5), r.py(0.5), rx, r.h * 0.46, look.colour2);
    c.ellipse(r.px(0.5), r.py(0.5), rx * 0.82, r.h * 0.4, look.colour);
    if (turn > 0.4)
        star(c, r.px(0.5), r.py(0.5), rx * 0.5, rx * 0.22, 5, 0, look.colour2);
}

void basket(Canvas& c, const Rect& r, const Look& look) {
    for (int i = 0; i < 5; ++i) {
        c.circle(r.px(0.22 + i * 0.14), r.py(0.3 + (i % 2) * 0.06), r.h * 0.16, look.colour2);
        c.circle(r.px(0.22 + i * 0.14), r.py(0.3 + (i % 2) * 0.06), r.h * 0.1,
                 look.colour2.darker(0.2f));
    }
    c.polygon({{r.px(0.02), r.py(0.38)},
               {r.px(0.98), r.py(0.38)},
               {r.px(0.85), r.py(0.98)},
               {r.px(0.15), r.py(0.98)}},
              look.colour);
    for (int i = 1; i < 4; ++i) {
        c.rect({r.x, r.py(0.38 + i * 0.15), r.w, r.h * 0.03}, look.colour.darker(0.3f));
    }
}

void tube(Canvas& c, const Rect& r, const Look& look) {
    c.polygon({{r.px(0.05), r.py(0.05)},
               {r.px(0.95), r.py(0.05)},
               {r.px(0.6), r.py(0.8)},
               {r.px(0.4), r.py(0.8)}},
              look.colour);
    c.roundRect(r.sub(0.02, 0, 0.96, 0.1), r.h * 0.04, look.colour.darker(0.2f));
    c.polygon({{r.px(0.38), r.py(0.78)},
               {r.px(0.62), r.py(0.78)},
               {r.px(0.52), r.py(1)},
               {r.px(0.48), r.py(1)}},
              look.colour2);
    c.line({r.px(0.3), r.py(0.15)}, {r.px(0.45), r.py(0.6)}, r.w * 0.05, kWhite.withAlpha(0.5f));
}

}  // namespace

void addFoodShapes(ShapeTable& t) {
    t["cake"] = cake;
    t["tier"] = tier;
    t["slice"] = slice;
    t["frosting"] = frosting;
    t["piping"] = piping;
    t["strawberry"] = strawberry;
    t["strawberries"] = strawberries;
    t["plate"] = plate;
    t["bowl"] = bowl;
    t["egg"] = egg;
    t["cracked-egg"] = crackedEgg;
    t["open-egg"] = openEgg;
    t["yolk"] = yolk;
    t["bag"] = bag;
    t["pile"] = pile;
    t["bottle"] = bottle;
    t["carton"] = carton;
    t["puddle"] = puddle;
    t["sponge"] = sponge;
    t["tray"] = tray;
    t["board"] = board;
    t["pearls"] = pearls;
    t["chocolate"] = chocolate;
    t["topper"] = topper;
    t["cakebox"] = cakebox;
    t["coin"] = coin;
    t["basket"] = basket;
    t["tube"] = tube;
}

}  // namespace assetgen
