// Objects of the party and the kitchen: oven, phone, boxes, balloons and decorations.
#include <cmath>

#include "tools/assetgen/Shapes.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Colour kWhite = Colour::rgb(0xffffff);
const Colour kDark = Colour::rgb(0x2a2a3a);

Colour rainbow(int i) {
    static const uint32_t kColours[6] = {0xff5a6a, 0xffa020, 0xffd84a,
                                         0x35b84b, 0x3f8ef5, 0xa05ad8};
    return Colour::rgb(kColours[((i % 6) + 6) % 6]);
}

void oven(Canvas& c, const Rect& r, const Look& look) {
    outlinedRoundRect(c, r.sub(0, 0.04, 1, 0.9), r.w * 0.05, look.colour, r.w * 0.012);
    c.rect(r.sub(0.03, 0.07, 0.94, 0.1), look.colour2);
    for (int i = 0; i < 4; ++i)
        c.circle(r.px(0.12 + i * 0.12), r.py(0.12), r.h * 0.03, look.colour);
    c.roundRect(r.sub(0.04, 0.2, 0.7, 0.66), r.w * 0.03, look.colour2.darker(0.3f));
    c.roundRect(r.sub(0.8, 0.2, 0.16, 0.66), r.w * 0.03, look.colour.darker(0.12f));
    label(c, "START", r.sub(0.8, 0.68, 0.16, 0.1), look.colour2, r.h * 0.05);
    c.rect(r.sub(0.06, 0.94, 0.1, 0.06), kDark);
    c.rect(r.sub(0.84, 0.94, 0.1, 0.06), kDark);
    label(c, look.label, r.sub(0.52, 0.07, 0.4, 0.1), kWhite, r.h * 0.07);
}

void ovenDoor(Canvas& c, const Rect& r, const Look& look) {
    c.roundRect(r, r.w * 0.05, look.colour);
    c.roundRect(r.sub(0.08, 0.16, 0.84, 0.76), r.w * 0.04, look.colour2.withAlpha(0.45f));
    c.rect(r.sub(0.15, 0.25, 0.3, 0.04), kWhite.withAlpha(0.5f));
    c.roundRect(r.sub(0.2, 0.03, 0.6, 0.07), r.h * 0.03, look.colour.lighter(0.4f));
}

void phone(Canvas& c, const Rect& r, const Look& look) {
    c.polygon({{r.px(0.15), r.py(0.35)},
               {r.px(0.85), r.py(0.35)},
               {r.px(0.98), r.py(0.95)},
               {r.px(0.02), r.py(0.95)}},
              look.colour);
    c.roundRect(r.sub(0.02, 0.12, 0.96, 0.2), r.h * 0.08, look.colour.darker(0.2f));
    c.circle(r.px(0.1), r.py(0.22), r.w * 0.12, look.colour.darker(0.2f));
    c.circle(r.px(0.9), r.py(0.22), r.w * 0.12, look.colour.darker(0.2f));
    c.circle(r.px(0.5), r.py(0.6), r.w * 0.22, kWhite);
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        c.circle(r.px(0.5) + r.w * 0.14 * std::cos(a), r.py(0.6) + r.w * 0.14 * std::sin(a),
                 r.w * 0.035, kDark);
    }
    if (!look.label.empty())
        label(c, look.label, r.sub(0.1, 0.0, 0.8, 0.12), look.colour, r.h * 0.12);
}

// The receiver held at the right ear of a face to its left. The scene turns the picture 40
// degrees back, so it is drawn turned 40 degrees on, off centre to the right: on screen it
// stands upright beside the head, its cups towards the face, clear of the screen's edge.
void handset(Canvas& c, const Rect& r, const Look& look) {
    const double cx = r.px(0.7);
    const double cy = r.py(0.5);
    c.pushRotation(r.px(0.5), r.py(0.5), 40);
    Rect grip{cx - r.w * 0.07, cy - r.h * 0.3, r.w * 0.14, r.h * 0.6};
    c.roundRect(grip, grip.w * 0.5, look.colour.darker(0.15f));
    c.ellipse(cx - r.w * 0.05, grip.y + r.h * 0.06, r.w * 0.13, r.h * 0.08, look.colour);
    c.ellipse(cx - r.w * 0.05, grip.y + grip.h - r.h * 0.06, r.w * 0.13, r.h * 0.08, look.colour);
    c.ellipse(cx - r.w * 0.1, grip.y + r.h * 0.06, r.w * 0.06, r.h * 0.04,
              look.colour.darker(0.4f));
    c.popRotation();
}

void giftbox(Canvas& c, const Rect& r, const Look& look) {
    bool open = look.yes("open");
    if (open) {
        c.rect(r.sub(0.05, 0.18, 0.9, 0.2), look.colour.darker(0.45f));
    } else {
        c.roundRect(r.sub(0.02, 0.18, 0.96, 0.18), r.h * 0.03, look.colour.darker(0.1f));
        c.ellipse(r.px(0.38), r.py(0.12), r.w * 0.14, r.h * 0.09, look.colour2);
        c.ellipse(r.px(0.62), r.py(0.12), r.w * 0.14, r.h * 0.09, look.colour2);
    }
    outlinedRoundRect(c, r.sub(0.05, 0.32, 0.9, 0.66), r.w * 0.03, look.colour, r.w * 0.015);
    c.rect(r.sub(0.44, open ? 0.32 : 0.18, 0.12, open ? 0.66 : 0.8), look.colour2);
    if (look.yes("letters")) {
        // A letter slot and a stamped envelope on the front: the box the post comes in.
        c.roundRect(r.sub(0.12, 0.42, 0.24, 0.05), r.h * 0.02, look.colour.darker(0.55f));
        Rect envelope = r.sub(0.1, 0.58, 0.28, 0.26);
        c.rect(envelope, kWhite);
        c.polygon({{envelope.x, envelope.y},
                   {envelope.px(0.5), envelope.py(0.55)},
                   {envelope.px(1), envelope.y}},
                  look.colour2.darker(0.1f));
        c.rect(envelope.sub(0.74, 0.1, 0.18, 0.22), look.colour.darker(0.3f));
    }
}

void card(Canvas& c, const Rect& r, const Look& look) {
    if (look.yes("open")) {
        outlinedRoundRect(c, r.sub(0, 0, 0.5, 1), r.w * 0.03, look.colour, r.w * 0.01);
        outlinedRoundRect(c, r.sub(0.5, 0, 0.5, 1), r.w * 0.03, look.colour2, r.w * 0.01);
        for (int i = 0; i < 3; ++i) {
            c.ellipse(r.px(0.14 + i * 0.11), r.py(0.38 - (i % 2) * 0.08), r.w * 0.05, r.h * 0.1,
                      rainbow(i * 2));
            c.line({r.px(0.14 + i * 0.11), r.py(0.48)}, {r.px(0.25), r.py(0.8)}, r.w * 0.005,
                   kDark);
        }
        label(c, look.label, r.sub(0.54, 0.2, 0.42, 0.6), look.colour.darker(0.4f), r.h * 0.16);
        return;
    }
    outlinedRoundRect(c, r, r.w * 0.06, look.colour, r.w * 0.02);
    c.polygon({{r.px(0.04), r.py(0.06)}, {r.px(0.5), r.py(0.55)}, {r.px(0.96), r.py(0.06)}},
              look.colour.darker(0.15f));
    heart(c, r.sub(0.38, 0.35, 0.24, 0.3), Colour::rgb(0xe8323c));
    label(c, look.label, r.sub(0.1, 0.68, 0.8, 0.26), kWhite, r.h * 0.22);
}

// A round dial with a needle, so the barrel reads as a pump and not as a bottle.
void pressureGauge(Canvas& c, double cx, double cy, double radius) {
    c.circle(cx, cy, radius, kDark);
    c.circle(cx, cy, radius * 0.84, kWhite);
    for (int i = 0; i <= 4; ++i) {
        const double a = kPi * (0.75 + i * 0.375);
        c.line({cx + radius * 0.62 * std::cos(a), cy + radius * 0.62 * std::sin(a)},
               {cx + radius * 0.8 * std::cos(a), cy + radius * 0.8 * std::sin(a)}, radius * 0.08,
               kDark);
    }
    const double needle = kPi * 1.7;
    c.line({cx, cy}, {cx + radius * 0.68 * std::cos(needle), cy + radius * 0.68 * std::sin(needle)},
           radius * 0.1, Colour::rgb(0xe8323c));
    c.circle(cx, cy, radius * 0.12, kDark);
}

void pump(Canvas& c, const Rect& r, const Look& look) {
    c.line({r.px(0.25), r.py(0.88)}, {r.px(0.8), r.py(0.88)}, r.h * 0.05, kDark);
    c.line({r.px(0.8), r.py(0.88)}, {r.px(0.81), r.py(0.06)}, r.h * 0.05, kDark);
    c.roundRect(r.sub(0.77, 0.0, 0.08, 0.1), r.w * 0.02, look.colour2);
    c.roundRect(r.sub(0.05, 0.86, 0.5, 0.14), r.h * 0.04, look.colour2);
    c.rect(r.sub(0.27, 0.08, 0.06, 0.2), Colour::rgb(0x9a9aa8));
    c.roundRect(r.sub(0.1, 0.04, 0.4, 0.08), r.h * 0.04, look.colour2.darker(0.2f));
    outlinedRoundRect(c, r.sub(0.18, 0.26, 0.24, 0.62), r.w * 0.04, look.colour, r.w * 0.008);
    c.rect(r.sub(0.21, 0.3, 0.03, 0.52), look.colour.lighter(0.35f));
    pressureGauge(c, r.px(0.3), r.py(0.47), r.w * 0.075);
}

void balloon(Canvas& c, const Rect& r, const Look& look) {
    if (look.word("string") != "no") {
        c.line({r.px(0.5), r.py(0.86)}, {r.px(0.45), r.py(0.93)}, r.w * 0.02, kDark);
        c.line({r.px(0.45), r.py(0.93)}, {r.px(0.5), r.py(1.0)}, r.w * 0.02, kDark);
    }
    c.polygon({{r.px(0.5), r.py(0.78)}, {r.px(0.57), r.py(0.87)}, {r.px(0.43), r.py(0.87)}},
              look.colour.darker(0.2f));
    c.ellipse(r.px(0.5), r.py(0.4), r.w * 0.48, r.h * 0.39, look.colour.darker(0.15f));
    c.ellipse(r.px(0.5), r.py(0.39), r.w * 0.45, r.h * 0.37, look.colour);
    c.ellipse(r.px(0.33), r.py(0.22), r.w * 0.1, r.h * 0.08, kWhite.withAlpha(0.6f));
}

void shred(Canvas& c, const Rect& r, const Look& look) {
    Dice dice(static_cast<unsigned>(look.frame) + 11);
    std::vector<Point> p;
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * kPi / 7;
        double rad = dice.between(0.25, 0.48);
        p.push_back({r.px(0.5) + r.w * rad * std::cos(a), r.py(0.5) + r.h * rad * std::sin(a)});
    }
    c.polygon(p, look.colour);
}

void flower(Canvas& c, const Rect& r, const Look& look) {
    for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3;
        c.circle(r.px(0.5) + r.w * 0.26 * std::cos(a), r.py(0.5) + r.h * 0.26 * std::sin(a),
                 r.w * 0.2, look.colour);
    }
    c.circle(r.px(0.5), r.py(0.5), r.w * 0.17, look.colour2);
}

void bow(Canvas& c, const Rect& r, const Look& look) {
    c.polygon({{r.px(0.5), r.py(0.5)}, {r.px(0.02), r.py(0.1)}, {r.px(0.02), r.py(0.9)}},
              look.colour);
    c.polygon({{r.px(0.5), r.py(0.5)}, {r.px(0.98), r.py(0.1)}, {r.px(0.98), r.py(0.9)}},
              look.colour);
    c.circle(r.px(0.5), r.py(0.5), r.h * 0.2, look.colour.darker(0.25f));
}

void butterfly(Canvas& c, const Rect& r, const Look& look) {
    c.ellipse(r.px(0.27), r.py(0.32), r.w * 0.24, r.h * 0.28, look.colour);
    c.ellipse(r.px(0.73), r.py(0.32), r.w * 0.24, r.h * 0.28, look.colour);
    c.ellipse(r.px(0.32), r.py(0.72), r.w * 0.16, r.h * 0.2, look.colour.darker(0.15f));
    c.ellipse(r.px(0.68), r.py(0.72), r.w * 0.16, r.h * 0.2, look.colour.darker(0.15f));
    c.circle(r.px(0.27), r.py(0.32), r.h * 0.1, look.colour2);
    c.circle(r.px(0.73), r.py(0.32), r.h * 0.1, look.colour2);
    c.ellipse(r.px(0.5), r.py(0.5), r.w * 0.05, r.h * 0.4, kDark);
}

void candles(Canvas& c, const Rect& r, const Look& look) {
    for (int i = 0; i < 4; ++i) {
        double x = r.px(0.17 + i * 0.22);
        Rect stick{x - r.w * 0.06, r.py(0.38), r.w * 0.12, r.h * 0.6};
        c.rect(stick, i % 2 ? look.colour : rainbow(i));
        for (int s = 0; s < 3; ++s) {
            c.rect({stick.x, stick.y + stick.h * (0.15 + s * 0.3), stick.w, stick.h * 0.1}, kWhite);
        }
        c.glow(x, r.py(0.2), r.w * 0.1, r.h * 0.2, look.colour2.withAlpha(0.6f));
        c.ellipse(x, r.py(0.24), r.w * 0.04, r.h * 0.12, look.colour2);
    }
}

void bunting(Canvas& c, const Rect& r, const Look& look) {
    c.line({r.px(0), r.py(0.08)}, {r.px(1), r.py(0.08)}, r.h * 0.04, kDark);
    std::string letters = look.label;
    int count = letters.empty() ? 7 : static_cast<int>(letters.size());
    for (int i = 0; i < count; ++i) {
        double x0 = r.px(static_cast<double>(i) / count);
        double x1 = r.px(static_cast<double>(i + 1) / count);
        Colour flag = i % 2 ? look.colour2 : look.colour;
        if (letters.empty() || letters[i] != ' ') {
            c.polygon({{x0 + 1, r.py(0.08)}, {x1 - 1, r.py(0.08)}, {(x0 + x1) / 2, r.py(0.98)}},
                      flag);
        }
        if (!letters.empty() && letters[i] != ' ') {
            c.text(std::string(1, letters[i]), {x0, r.py(0.12), x1 - x0, r.h * 0.45}, kWhite,
                   r.h * 0.4);
        }
    }
}

void presents(Canvas& c, const Rect& r, const Look& look) {
    Look a = look;
    a.label.clear();
    giftbox(c, r.sub(0, 0.3, 0.6, 0.7), a);
    a.colour = look.colour2;
    a.colour2 = Colour::rgb(0xffd84a);
    giftbox(c, r.sub(0.5, 0.45, 0.5, 0.55), a);
}

void balloons(Canvas& c, const Rect& r, const Look& look) {
    const Colour colours[3] = {look.colour, look.colour2, Colour::rgb(0xffd84a)};
    const double xs[3] = {0.25, 0.75, 0.5};
    for (int i = 0; i < 3; ++i) {
        c.line({r.px(xs[i]), r.py(0.45)}, {r.px(0.5), r.py(1)}, r.w * 0.015, kDark);
    }
    for (int i = 0; i < 3; ++i) {
        Look one = look;
        one.colour = colours[i];
        balloon(c, r.sub(xs[i] - 0.25, i == 2 ? 0.1 : 0, 0.5, 0.55), one);
    }
}

void confetti(Canvas& c, const Rect& r, const Look&) {
    Dice dice(5);
    for (int i = 0; i < 70; ++i) {
        double x = r.px(dice.between(0.03, 0.97));
        double y = r.py(dice.between(0.03, 0.97));
        double s = r.w * dice.between(0.01, 0.022);
        c.pushRotation(x, y, dice.between(0, 180));
        c.rect({x - s, y - s * 0.5, s * 2, s}, rainbow(i));
        c.popRotation();
    }
}

void knife(Canvas& c, const Rect& r, const Look& look) {
    c.polygon({{r.px(0.0), r.py(0.5)}, {r.px(0.6), r.py(0.15)}, {r.px(0.6), r.py(0.75)}},
              look.colour);
    c.rect(r.sub(0.05, 0.5, 0.55, 0.06), look.colour.darker(0.2f));
    c.roundRect(r.sub(0.58, 0.2, 0.42, 0.5), r.h * 0.2, look.colour2);
}

void table(Canvas& c, const Rect& r, const Look& look) {
    c.rect(r.sub(0.08, 0.6, 0.06, 0.4), Colour::rgb(0x8a5a30));
    c.rect(r.sub(0.86, 0.6, 0.06, 0.4), Colour::rgb(0x8a5a30));
    c.ellipse(r.px(0.5), r.py(0.22), r.w * 0.5, r.h * 0.2, look.colour.darker(0.05f));
    c.rect(r.sub(0, 0.22, 1, 0.42), look.colour);
    for (int i = 0; i < 10; ++i) {
        c.circle(r.px((i + 0.5) / 10), r.py(0.64), r.w * 0.05, look.colour2);
    }
}

}  // namespace

void addThingShapes(ShapeTable& t) {
    t["oven"] = oven;
    t["oven-door"] = ovenDoor;
    t["phone"] = phone;
    t["handset"] = handset;
    t["giftbox"] = giftbox;
    t["card"] = card;
    t["pump"] = pump;
    t["balloon"] = balloon;
    t["shred"] = shred;
    t["flower"] = flower;
    t["bow"] = bow;
    t["butterfly"] = butterfly;
    t["candles"] = candles;
    t["bunting"] = bunting;
    t["presents"] = presents;
    t["balloons"] = balloons;
    t["confetti"] = confetti;
    t["knife"] = knife;
    t["table"] = table;
}

}  // namespace assetgen
