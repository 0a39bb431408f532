// The characters: heads and bodies in parts, eyelids and mouths that blink and talk.
#include <cmath>

#include "tools/assetgen/Shapes.h"

namespace assetgen {
namespace {

const Colour kWhite = Colour::rgb(0xffffff);
const Colour kDark = Colour::rgb(0x2a2a3a);
const Colour kCheek = Colour::rgb(0xff9aa8, 0.6f);

Colour hairColour(const Look& look, const Colour& fallback) {
    const std::string& hair = look.word("hair");
    return hair.size() == 7 && hair[0] == '#' ? Colour::parse(hair) : fallback;
}

void openEyes(Canvas& c, double lx, double rx, double y, double size) {
    for (double x : {lx, rx}) {
        c.ellipse(x, y, size, size * 1.15, kWhite);
        c.circle(x + size * 0.1, y + size * 0.1, size * 0.6, kDark);
        c.circle(x - size * 0.1, y - size * 0.15, size * 0.2, kWhite);
    }
}

void smile(Canvas& c, double cx, double cy, double w, const Colour& colour) {
    c.line({cx - w / 2, cy - w * 0.1}, {cx, cy + w * 0.12}, w * 0.12, colour);
    c.line({cx, cy + w * 0.12}, {cx + w / 2, cy - w * 0.1}, w * 0.12, colour);
}

// The face sits low in the picture so that the separate eyelid and mouth pictures line up
// with it; the hair or the chef's hat fills the top.
void head(Canvas& c, const Rect& r, const Look& look) {
    const Colour& skin = look.colour;
    double cx = r.px(0.5);
    if (look.word("hair") == "chef") {
        for (double fx : {0.25, 0.5, 0.75})
            c.circle(r.px(fx), r.py(0.14), r.w * 0.2, look.colour2.darker(0.05f));
        c.circle(r.px(0.5), r.py(0.1), r.w * 0.22, look.colour2);
        c.rect(r.sub(0.17, 0.16, 0.66, 0.16), look.colour2);
        c.rect(r.sub(0.17, 0.28, 0.66, 0.05), look.colour2.darker(0.15f));
    }
    c.ellipse(r.px(0.1), r.py(0.66), r.w * 0.08, r.h * 0.07, skin.darker(0.1f));
    c.ellipse(r.px(0.9), r.py(0.66), r.w * 0.08, r.h * 0.07, skin.darker(0.1f));
    c.ellipse(cx, r.py(0.66), r.w * 0.43, r.h * 0.33, skin.darker(0.2f));
    c.ellipse(cx, r.py(0.66), r.w * 0.41, r.h * 0.315, skin);
    if (look.word("hair") == "kid") {
        Colour hair = look.colour2;
        c.paint(
            r.sub(0.05, 0.2, 0.9, 0.3),
            [&](double x, double y) {
                double dx = (x - cx) / (r.w * 0.44);
                double dy = (y - r.py(0.52)) / (r.h * 0.28);
                return dx * dx + dy * dy <= 1.0 && y < r.py(0.47);
            },
            hair);
        for (double fx : {0.3, 0.45, 0.6, 0.72})
            c.circle(r.px(fx), r.py(0.27), r.w * 0.09, hair);
    }
    openEyes(c, r.px(0.38), r.px(0.62), r.py(0.545), r.w * 0.065);
    c.circle(r.px(0.24), r.py(0.7), r.w * 0.07, kCheek);
    c.circle(r.px(0.76), r.py(0.7), r.w * 0.07, kCheek);
    c.ellipse(cx, r.py(0.68), r.w * 0.04, r.h * 0.03, skin.darker(0.25f));
    smile(c, cx, r.py(0.81), r.w * 0.18, Colour::rgb(0xb03040));
}

void body(Canvas& c, const Rect& r, const Look& look) {
    const Colour skin = Colour::rgb(0xffd7b0);
    c.rect(r.sub(0.42, 0, 0.16, 0.12), skin);
    c.rect(r.sub(0.28, 0.72, 0.18, 0.28), look.colour2);
    c.rect(r.sub(0.54, 0.72, 0.18, 0.28), look.colour2);
    c.ellipse(r.px(0.37), r.py(0.98), r.w * 0.13, r.h * 0.03, kDark);
    c.ellipse(r.px(0.63), r.py(0.98), r.w * 0.13, r.h * 0.03, kDark);
    c.roundRect(r.sub(0.02, 0.12, 0.2, 0.5), r.w * 0.1, look.colour.darker(0.08f));
    c.roundRect(r.sub(0.78, 0.12, 0.2, 0.5), r.w * 0.1, look.colour.darker(0.08f));
    c.circle(r.px(0.12), r.py(0.64), r.w * 0.08, skin);
    c.circle(r.px(0.88), r.py(0.64), r.w * 0.08, skin);
    outlinedRoundRect(c, r.sub(0.18, 0.08, 0.64, 0.68), r.w * 0.14, look.colour, r.w * 0.015);
    c.polygon({{r.px(0.38), r.py(0.08)}, {r.px(0.62), r.py(0.08)}, {r.px(0.5), r.py(0.2)}}, skin);
    if (look.yes("apron")) {
        // A bib apron in the second colour, with a pocket, over the jacket.
        c.roundRect(r.sub(0.3, 0.22, 0.4, 0.52), r.w * 0.06, look.colour2);
        c.roundRect(r.sub(0.38, 0.5, 0.24, 0.12), r.w * 0.03, look.colour2.darker(0.18f));
        c.line({r.px(0.3), r.py(0.24)}, {r.px(0.38), r.py(0.09)}, r.w * 0.025, look.colour2);
        c.line({r.px(0.7), r.py(0.24)}, {r.px(0.62), r.py(0.09)}, r.w * 0.025, look.colour2);
    }
}

void eyelids(Canvas& c, const Rect& r, const Look& look) {
    for (double fx : {0.25, 0.75}) {
        c.ellipse(r.px(fx), r.py(0.5), r.w * 0.22, r.h * 0.45, look.colour);
        c.line({r.px(fx - 0.18), r.py(0.62)}, {r.px(fx + 0.18), r.py(0.62)}, r.h * 0.14, kDark);
    }
}

void lips(Canvas& c, const Rect& r, const Look& look) {
    c.ellipse(r.px(0.5), r.py(0.5), r.w * 0.48, r.h * 0.46, look.colour.darker(0.3f));
    c.ellipse(r.px(0.5), r.py(0.5), r.w * 0.42, r.h * 0.36, Colour::rgb(0x6a1020));
    c.rect(r.sub(0.25, 0.18, 0.5, 0.16), kWhite);
    c.ellipse(r.px(0.5), r.py(0.72), r.w * 0.22, r.h * 0.16, Colour::rgb(0xff6f80));
}

void mouth(Canvas& c, const Rect& r, const Look& look) {
    c.ellipse(r.px(0.5), r.py(0.5), r.w * 0.46, r.h * 0.46, look.colour.darker(0.2f));
    c.ellipse(r.px(0.5), r.py(0.5), r.w * 0.38, r.h * 0.36, Colour::rgb(0x5a0a18));
    c.ellipse(r.px(0.5), r.py(0.7), r.w * 0.2, r.h * 0.14, Colour::rgb(0xff6f80));
}

void hand(Canvas& c, const Rect& r, const Look& look) {
    Colour edge = look.colour.darker(0.4f);
    c.roundRect(r.sub(0.38, 0.38, 0.24, 0.62), r.w * 0.12, edge);
    c.roundRect(r.sub(0.41, 0.4, 0.18, 0.57), r.w * 0.09, look.colour);
    c.roundRect(r.sub(0.1, 0.0, 0.8, 0.5), r.w * 0.2, edge);
    c.roundRect(r.sub(0.13, 0.03, 0.74, 0.44), r.w * 0.18, look.colour);
    for (int i = 1; i < 4; ++i) {
        c.rect({r.px(0.13 + i * 0.185), r.py(0.1), r.w * 0.03, r.h * 0.2}, edge);
    }
}

void mitten(Canvas& c, const Rect& r, const Look& look) {
    c.ellipse(r.px(0.55), r.py(0.55), r.w * 0.42, r.h * 0.4, look.colour.darker(0.3f));
    c.ellipse(r.px(0.55), r.py(0.55), r.w * 0.38, r.h * 0.35, look.colour);
    c.ellipse(r.px(0.18), r.py(0.4), r.w * 0.14, r.h * 0.2, look.colour);
}

void kid(Canvas& c, const Rect& r, const Look& look) {
    const Colour& skin = look.colour;
    Colour hair = hairColour(look, Colour::rgb(0x5a3a1a));
    double headR = r.w * 0.33;
    double headY = r.py(0) + headR * 1.05;
    c.roundRect(r.sub(0.1, 0.18, 0.8, 0.5), r.w * 0.25, look.colour2);
    c.roundRect(r.sub(0.0, 0.2, 0.2, 0.3), r.w * 0.1, look.colour2.darker(0.1f));
    c.roundRect(r.sub(0.8, 0.2, 0.2, 0.3), r.w * 0.1, look.colour2.darker(0.1f));
    c.rect(r.sub(0.22, 0.66, 0.22, 0.34), Colour::rgb(0x3a4a8a));
    c.rect(r.sub(0.56, 0.66, 0.22, 0.34), Colour::rgb(0x3a4a8a));
    c.circle(r.px(0.5), headY, headR, skin.darker(0.2f));
    c.circle(r.px(0.5), headY, headR * 0.95, skin);
    c.paint(
        {r.px(0.5) - headR, headY - headR, headR * 2, headR},
        [&](double x, double y) {
            double dx = x - r.px(0.5);
            double dy = y - headY;
            return dx * dx + dy * dy <= headR * headR && y < headY - headR * 0.7;
        },
        hair);
    openEyes(c, r.px(0.4), r.px(0.6), r.py(0.07), r.w * 0.06);
    c.circle(r.px(0.28), r.py(0.11), r.w * 0.06, kCheek);
    c.circle(r.px(0.72), r.py(0.11), r.w * 0.06, kCheek);
    smile(c, r.px(0.5), r.py(0.133), r.w * 0.2, Colour::rgb(0xb03040));
}

// A small brown parcel with its tape on a yellow disc: the courier's sign.
void parcelBadge(Canvas& c, double cx, double cy, double radius) {
    c.circle(cx, cy, radius, Colour::rgb(0xffd84a));
    const Rect box{cx - radius * 0.55, cy - radius * 0.45, radius * 1.1, radius * 0.9};
    c.rect(box, Colour::rgb(0xb07a3a));
    c.rect(box.sub(0.42, 0, 0.16, 1), Colour::rgb(0xf0d8a8));
    c.rect(box.sub(0, 0, 1, 0.12), Colour::rgb(0x8a5a28));
}

// A courier in a green uniform and cap, stepping in from the right: the near arm reaches
// under the parcel the scene puts in front of him, the far arm hangs at his side, where the
// scene puts his hand.
void deliveryMan(Canvas& c, const Rect& r, const Look& look) {
    const Colour& skin = look.colour;
    const Colour& uniform = look.colour2;
    const Colour trousers = Colour::rgb(0x3a4a8a);
    c.rect(r.sub(0.52, 0.8, 0.1, 0.17), trousers);
    c.rect(r.sub(0.68, 0.8, 0.1, 0.17), trousers);
    c.ellipse(r.px(0.55), r.py(0.975), r.w * 0.075, r.h * 0.022, kDark);
    c.ellipse(r.px(0.71), r.py(0.975), r.w * 0.075, r.h * 0.022, kDark);
    c.line({r.px(0.5), r.py(0.4)}, {r.px(0.37), r.py(0.6)}, r.w * 0.08, uniform.darker(0.1f));
    c.ellipse(r.px(0.35), r.py(0.615), r.w * 0.07, r.h * 0.026, skin.darker(0.2f));
    c.ellipse(r.px(0.35), r.py(0.615), r.w * 0.062, r.h * 0.02, skin);
    c.line({r.px(0.8), r.py(0.4)}, {r.px(0.83), r.py(0.62)}, r.w * 0.08, uniform.darker(0.1f));
    outlinedRoundRect(c, r.sub(0.45, 0.33, 0.4, 0.5), r.w * 0.08, uniform, r.w * 0.01);
    parcelBadge(c, r.px(0.74), r.py(0.43), r.w * 0.055);
    c.circle(r.px(0.75), r.py(0.2), r.w * 0.17, skin.darker(0.2f));
    c.circle(r.px(0.75), r.py(0.2), r.w * 0.16, skin);
    c.ellipse(r.px(0.75), r.py(0.1), r.w * 0.18, r.h * 0.04, uniform.darker(0.2f));
    c.rect(r.sub(0.6, 0.06, 0.3, 0.05), uniform.darker(0.2f));
    parcelBadge(c, r.px(0.75), r.py(0.085), r.w * 0.03);
    openEyes(c, r.px(0.71), r.px(0.8), r.py(0.185), r.w * 0.025);
    smile(c, r.px(0.755), r.py(0.25), r.w * 0.07, Colour::rgb(0xb03040));
}

void penguin(Canvas& c, const Rect& r, const Look& look) {
    c.ellipse(r.px(0.35), r.py(0.95), r.w * 0.15, r.h * 0.05, look.colour2);
    c.ellipse(r.px(0.65), r.py(0.95), r.w * 0.15, r.h * 0.05, look.colour2);
    c.ellipse(r.px(0.5), r.py(0.58), r.w * 0.42, r.h * 0.38, look.colour);
    c.ellipse(r.px(0.5), r.py(0.64), r.w * 0.3, r.h * 0.3, kWhite);
    c.circle(r.px(0.5), r.py(0.25), r.w * 0.3, look.colour);
    openEyes(c, r.px(0.4), r.px(0.6), r.py(0.22), r.w * 0.06);
    c.polygon({{r.px(0.42), r.py(0.31)}, {r.px(0.58), r.py(0.31)}, {r.px(0.5), r.py(0.38)}},
              look.colour2);
    c.polygon({{r.px(0.35), r.py(0.02)}, {r.px(0.65), r.py(0.02)}, {r.px(0.5), r.py(-0.1)}},
              Colour::rgb(0xff5a8a));
}

void note(Canvas& c, const Rect& r, const Look& look) {
    double lift = 0.08 * look.frame;
    c.pushRotation(r.px(0.5), r.py(0.5), -10.0 + 10.0 * look.frame);
    c.ellipse(r.px(0.32), r.py(0.75 - lift), r.w * 0.16, r.h * 0.11, look.colour);
    c.ellipse(r.px(0.72), r.py(0.65 - lift), r.w * 0.16, r.h * 0.11, look.colour);
    c.rect(r.sub(0.44, 0.2 - lift, 0.06, 0.55), look.colour);
    c.rect(r.sub(0.84, 0.1 - lift, 0.06, 0.55), look.colour);
    c.polygon({{r.px(0.44), r.py(0.2 - lift)},
               {r.px(0.9), r.py(0.1 - lift)},
               {r.px(0.9), r.py(0.2 - lift)},
               {r.px(0.44), r.py(0.3 - lift)}},
              look.colour);
    c.popRotation();
}

}  // namespace

void addPeopleShapes(ShapeTable& t) {
    t["head"] = head;
    t["body"] = body;
    t["eyelids"] = eyelids;
    t["lips"] = lips;
    t["mouth"] = mouth;
    t["hand"] = hand;
    t["mitten"] = mitten;
    t["kid"] = kid;
    t["delivery-man"] = deliveryMan;
    t["penguin"] = penguin;
    t["note"] = note;
}

}  // namespace assetgen
