// Buttons, panels, texts and the small particle textures.
#include <cmath>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Shapes.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Colour kWhite = Colour::rgb(0xffffff);

void arrow(Canvas& c, const Rect& r, double angleDeg, const Colour& col) {
    c.pushRotation(r.px(0.5), r.py(0.5), angleDeg);
    c.polygon({{r.px(0.15), r.py(0.4)},
               {r.px(0.52), r.py(0.4)},
               {r.px(0.52), r.py(0.15)},
               {r.px(0.9), r.py(0.5)},
               {r.px(0.52), r.py(0.85)},
               {r.px(0.52), r.py(0.6)},
               {r.px(0.15), r.py(0.6)}},
              col);
    c.popRotation();
}

void arc(Canvas& c, double cx, double cy, double radius, double fromDeg, double toDeg, double width,
         const Colour& col) {
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        double a0 = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180;
        double a1 = (fromDeg + (toDeg - fromDeg) * (i + 1) / steps) * kPi / 180;
        c.line({cx + radius * std::cos(a0), cy + radius * std::sin(a0)},
               {cx + radius * std::cos(a1), cy + radius * std::sin(a1)}, width, col);
    }
}

void icon(Canvas& c, const Rect& r, const std::string& name, const Colour& col) {
    double s = std::min(r.w, r.h);
    Rect q{r.px(0.5) - s / 2, r.py(0.5) - s / 2, s, s};
    if (name == "right")
        arrow(c, q, 0, col);
    if (name == "left")
        arrow(c, q, 180, col);
    if (name == "up")
        arrow(c, q, -90, col);
    if (name == "down")
        arrow(c, q, 90, col);
    if (name == "play") {
        c.polygon({{q.px(0.3), q.py(0.18)}, {q.px(0.85), q.py(0.5)}, {q.px(0.3), q.py(0.82)}}, col);
    }
    if (name == "home") {
        c.polygon({{q.px(0.5), q.py(0.12)}, {q.px(0.92), q.py(0.5)}, {q.px(0.08), q.py(0.5)}}, col);
        c.rect(q.sub(0.2, 0.48, 0.6, 0.4), col);
        c.rect(q.sub(0.42, 0.62, 0.16, 0.26), col.darker(0.5f));
    }
    if (name == "refresh") {
        arc(c, q.px(0.5), q.py(0.5), s * 0.3, -60, 220, s * 0.12, col);
        c.polygon({{q.px(0.62), q.py(0.1)}, {q.px(0.9), q.py(0.28)}, {q.px(0.6), q.py(0.42)}}, col);
    }
    if (name == "camera") {
        c.roundRect(q.sub(0.1, 0.28, 0.8, 0.55), s * 0.08, col);
        c.rect(q.sub(0.32, 0.18, 0.3, 0.14), col);
        c.circle(q.px(0.5), q.py(0.56), s * 0.17, col.darker(0.6f));
        c.circle(q.px(0.5), q.py(0.56), s * 0.1, col.lighter(0.3f));
    }
    if (name == "save") {
        arrow(c, q.sub(0.15, 0.05, 0.7, 0.7), 90, col);
        c.rect(q.sub(0.15, 0.78, 0.7, 0.1), col);
    }
    if (name == "cross") {
        c.line({q.px(0.25), q.py(0.25)}, {q.px(0.75), q.py(0.75)}, s * 0.14, col);
        c.line({q.px(0.75), q.py(0.25)}, {q.px(0.25), q.py(0.75)}, s * 0.14, col);
    }
    if (name == "power") {
        arc(c, q.px(0.5), q.py(0.55), s * 0.28, -50, 230, s * 0.11, col);
        c.line({q.px(0.5), q.py(0.15)}, {q.px(0.5), q.py(0.5)}, s * 0.11, col);
    }
}

void fill(Canvas& c, const Rect& r, const Look& look) {
    c.rect(r, look.colour);
}

void button(Canvas& c, const Rect& r, const Look& look) {
    double radius = std::min(r.w, r.h) / 2;
    c.roundRect(r, radius, look.colour.darker(0.4f));
    c.roundRect(r.inset(std::min(r.w, r.h) * 0.06), radius, look.colour);
    c.roundRect(r.sub(0.18, 0.1, 0.64, 0.3), radius, kWhite.withAlpha(0.25f));
    icon(c, r.inset(std::min(r.w, r.h) * 0.2), look.word("icon"), kWhite);
    if (!look.label.empty())
        label(c, look.label, r.sub(0.1, 0.7, 0.8, 0.25), kWhite, r.h * 0.2);
}

void pill(Canvas& c, const Rect& r, const Look& look) {
    c.roundRect(r, r.h / 2, look.colour.darker(0.4f));
    c.roundRect(r.inset(r.h * 0.07), r.h / 2, look.colour);
    c.roundRect(r.sub(0.08, 0.12, 0.84, 0.3), r.h / 2, kWhite.withAlpha(0.25f));
    label(c, look.label, r.inset(r.h * 0.12), look.ink, r.h * 0.5);
}

void tile(Canvas& c, const Rect& r, const Look& look) {
    if (const std::string& rope = look.word("hanger"); !rope.empty()) {
        // A length of rope as wide as the selection's line, from the picture's top edge down
        // behind the tile, so a tile shown smaller still meets the rope it hangs from.
        c.line({r.px(0.5), 0}, {r.px(0.5), r.y + r.h * 0.1}, 6, Colour::parse(rope));
    }
    double radius = std::min(r.w, r.h) * 0.18;
    c.roundRect(r, radius, look.colour.darker(0.35f));
    c.roundRect(r.inset(r.w * 0.05), radius, look.colour.lighter(0.55f));
    Look object = look;
    object.label.clear();
    // Above the label, a balloon's string would read as a stray letter.
    object.words["string"] = "no";
    drawShape(look.word("object"), c, r.sub(0.14, 0.1, 0.72, 0.6), object);
    if (!look.label.empty()) {
        // A set of tiles names one size ("labelpx") so a short label is not drawn larger.
        const double labelPx = std::stod(look.word("labelpx", "0"));
        label(c, look.label, r.sub(0.06, 0.71, 0.88, 0.24), look.colour.darker(0.7f),
              labelPx > 0 ? labelPx : r.h * 0.2);
    }
}

void slot(Canvas& c, const Rect& r, const Look& look) {
    double radius = std::min(r.w, r.h) * 0.18;
    c.roundRect(r, radius, look.colour2);
    c.roundRect(r.inset(r.w * 0.07), radius, look.colour.withAlpha(0.75f));
}

void panel(Canvas& c, const Rect& r, const Look& look) {
    double radius = std::min(r.w, r.h) * 0.1;
    c.roundRect(r, radius, look.colour2);
    c.roundRect(r.inset(std::min(r.w, r.h) * 0.035), radius, look.colour);
    if (look.label.empty())
        return;
    const std::string& frac = look.word("labelarea");
    double f[4] = {0, 0, 1, 1};
    if (!frac.empty())
        std::sscanf(frac.c_str(), "%lf,%lf,%lf,%lf", &f[0], &f[1], &f[2], &f[3]);
    Rect area = r.sub(f[0], f[1], f[2], f[3]);
    area = area.inset(std::min(area.w, area.h) * 0.1);
    label(c, look.label, area, look.ink, area.h * 0.6);
}

void bubble(Canvas& c, const Rect& r, const Look& look) {
    // The tail points down and to the right, where the speaker stands.
    Rect body = r.sub(0, 0, 1, 0.82);
    std::vector<Point> tail = {
        {r.px(0.64), r.py(0.7)}, {r.px(0.8), r.py(0.7)}, {r.px(0.9), r.py(1)}};
    c.polygon(tail, look.colour2);
    c.roundRect(body, body.h * 0.3, look.colour2);
    c.roundRect(body.inset(r.h * 0.03), body.h * 0.3, look.colour);
    c.polygon({{r.px(0.67), r.py(0.7)}, {r.px(0.78), r.py(0.7)}, {r.px(0.86), r.py(0.93)}},
              look.colour);
}

void text(Canvas& c, const Rect& r, const Look& look) {
    label(c, look.label, r, look.ink, r.h * 0.45);
    if (look.yes("underline"))
        c.rect(r.sub(0.06, 0.86, 0.88, 0.05), look.ink);
}

void word(Canvas& c, const Rect& r, const Look& look) {
    Colour outline = look.colour;
    c.text(look.label, r.inset(r.h * 0.06), look.ink, r.h * 0.8, &outline);
}

void digit(Canvas& c, const Rect& r, const Look& look) {
    Look d = look;
    d.label = std::to_string(look.frame);
    word(c, r, d);
}

void bar(Canvas& c, const Rect& r, const Look& look) {
    c.roundRect(r, r.h / 2, look.colour);
    c.roundRect(r.sub(0.02, 0.15, 0.96, 0.3), r.h / 4, look.colour2.withAlpha(0.8f));
}

void barFrame(Canvas& c, const Rect& r, const Look& look) {
    double b = r.h * 0.2;
    double radius = r.h / 2;
    Rect inner = r.inset(b);
    c.paint(
        r,
        [&](double x, double y) {
            auto inRound = [](const Rect& q, double rad, double px, double py) {
                double dx = std::max({q.x + rad - px, 0.0, px - (q.x + q.w - rad)});
                double dy = std::max({q.y + rad - py, 0.0, py - (q.y + q.h - rad)});
                return dx * dx + dy * dy <= rad * rad;
            };
            return inRound(r, radius, x, y) && !inRound(inner, radius - b, x, y);
        },
        look.colour2);
}

void glowShape(Canvas& c, const Rect& r, const Look& look) {
    c.glow(r.px(0.5), r.py(0.5), r.w / 2, r.h / 2, look.colour);
}

void dot(Canvas& c, const Rect& r, const Look& look) {
    c.glow(r.px(0.5), r.py(0.5), r.w / 2, r.h / 2, look.colour);
    c.circle(r.px(0.5), r.py(0.5), r.w * 0.28, look.colour.withAlpha(0.8f));
}

void starShape(Canvas& c, const Rect& r, const Look& look) {
    star(c, r.px(0.5), r.py(0.53), std::min(r.w, r.h) * 0.48, std::min(r.w, r.h) * 0.2, 5, 0,
         look.colour);
    if (!look.label.empty())
        label(c, look.label, r.sub(0.25, 0.4, 0.5, 0.3), look.ink, r.h * 0.2);
}

void heartShape(Canvas& c, const Rect& r, const Look& look) {
    heart(c, r, look.colour);
    c.ellipse(r.px(0.32), r.py(0.3), r.w * 0.08, r.h * 0.06, kWhite.withAlpha(0.5f));
}

void sparkle(Canvas& c, const Rect& r, const Look& look) {
    c.glow(r.px(0.5), r.py(0.5), r.w * 0.45, r.h * 0.45, look.colour.withAlpha(0.7f));
    star(c, r.px(0.5), r.py(0.5), r.w * 0.5, r.w * 0.09, 4, 0, look.colour);
}

void candy(Canvas& c, const Rect& r, const Look& look) {
    c.polygon({{r.px(0.3), r.py(0.5)}, {r.px(0.02), r.py(0.2)}, {r.px(0.02), r.py(0.8)}},
              look.colour.darker(0.1f));
    c.polygon({{r.px(0.7), r.py(0.5)}, {r.px(0.98), r.py(0.2)}, {r.px(0.98), r.py(0.8)}},
              look.colour.darker(0.1f));
    c.ellipse(r.px(0.5), r.py(0.5), r.w * 0.26, r.h * 0.26, look.colour);
    c.line({r.px(0.4), r.py(0.3)}, {r.px(0.55), r.py(0.72)}, r.w * 0.06, look.colour2);
}

void line(Canvas& c, const Rect& r, const Look& look) {
    c.line({r.px(0.5), r.py(0)}, {r.px(0.5), r.py(1)}, r.w * 0.5, look.colour);
}

void photoFrame(Canvas& c, const Rect& r, const Look& look) {
    double b = r.h * 0.06;
    c.rect(r.sub(0, 0, 1, 0.06), look.colour);
    c.rect(r.sub(0, 0.94, 1, 0.06), look.colour);
    c.rect(r.sub(0, 0, b / r.w, 1), look.colour);
    c.rect(r.sub(1 - b / r.w, 0, b / r.w, 1), look.colour);
    for (int i = 0; i < 24; ++i) {
        double t = (i + 0.5) / 24;
        c.circle(r.px(t), r.py(0.03), b * 0.3, look.colour2);
        c.circle(r.px(t), r.py(0.97), b * 0.3, look.colour2);
    }
    label(c, "Party photo", r.sub(0.35, 0.945, 0.3, 0.05), look.colour2.darker(0.4f), b * 0.7);
}

void newFrame(Canvas& c, const Rect& r, const Look& look) {
    Rect ring = r.sub(0.03, 0.1, 0.94, 0.88);
    double b = ring.w * 0.07;
    c.paint(
        ring,
        [&](double x, double y) {
            return x < ring.x + b || x > ring.x + ring.w - b || y < ring.y + b ||
                   y > ring.y + ring.h - b;
        },
        look.colour);
    c.roundRect(r.sub(0.22, 0, 0.56, 0.2), r.h * 0.06, look.colour);
    label(c, look.label, r.sub(0.22, 0, 0.56, 0.2), look.ink, r.h * 0.15);
}

void iconGrid(Canvas& c, const Rect& r, const Look& look) {
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            int n = row * 2 + col + 1;
            Rect cell = r.sub(col * 0.5, row * 0.5, 0.5, 0.5).inset(r.w * 0.02);
            Colour colour = paletteColour(n * 3);
            outlinedRoundRect(c, cell, cell.w * 0.2, colour, cell.w * 0.04);
            star(c, cell.px(0.5), cell.py(0.4), cell.w * 0.25, cell.w * 0.11, 5, 0, kWhite);
            label(c, expandNumber(look.label, n), cell.sub(0.08, 0.7, 0.84, 0.22),
                  colour.darker(0.7f), cell.h * 0.16);
        }
    }
}

void promo(Canvas& c, const Rect& r, const Look& look) {
    outlinedRoundRect(c, r, r.h * 0.08, look.colour, r.h * 0.02);
    c.roundRect(r.sub(0.05, 0.06, 0.9, 0.56), r.h * 0.06, look.colour.lighter(0.2f));
    star(c, r.px(0.5), r.py(0.34), r.h * 0.24, r.h * 0.1, 5, 0, look.colour2);
    Colour outline = look.colour.darker(0.5f);
    c.text(look.label, r.sub(0.08, 0.66, 0.84, 0.24), kWhite, r.h * 0.14, &outline);
}

void logo(Canvas& c, const Rect& r, const Look& look) {
    outlinedEllipse(c, r.px(0.5), r.py(0.5), r.w * 0.48, r.h * 0.48, look.colour2, r.w * 0.03);
    c.circle(r.px(0.5), r.py(0.5), r.w * 0.38, look.colour);
    Colour outline = look.colour2.darker(0.3f);
    c.text(look.label, r.sub(0.2, 0.2, 0.6, 0.6), kWhite, r.h * 0.5, &outline);
}

void ribbon(Canvas& c, const Rect& r, const Look& look) {
    c.polygon({{r.px(0), r.py(0.3)},
               {r.px(0.16), r.py(0.3)},
               {r.px(0.16), r.py(0.9)},
               {r.px(0), r.py(0.9)},
               {r.px(0.06), r.py(0.6)}},
              look.colour2);
    c.polygon({{r.px(1), r.py(0.3)},
               {r.px(0.84), r.py(0.3)},
               {r.px(0.84), r.py(0.9)},
               {r.px(1), r.py(0.9)},
               {r.px(0.94), r.py(0.6)}},
              look.colour2);
    c.roundRect(r.sub(0.1, 0.12, 0.8, 0.66), r.h * 0.1, look.colour);
    c.rect(r.sub(0.12, 0.18, 0.76, 0.05), kWhite.withAlpha(0.35f));
}

void plaque(Canvas& c, const Rect& r, const Look& look) {
    Look band = look;
    band.colour = look.colour2;
    band.colour2 = look.colour2.darker(0.3f);
    ribbon(c, r, band);
    c.roundRect(r.sub(0.14, 0.2, 0.72, 0.5), r.h * 0.1, look.colour);
    label(c, look.label, r.sub(0.15, 0.2, 0.7, 0.5), look.colour2.darker(0.2f), r.h * 0.4);
}

void ringOfDots(Canvas& c, const Rect& r, const Look& look) {
    const int count = 28;
    for (int i = 0; i < count; ++i) {
        double a = i * 2 * kPi / count;
        bool lit = (i + look.frame) % 2 == 0;
        c.circle(r.px(0.5) + r.w * 0.46 * std::cos(a), r.py(0.5) + r.h * 0.44 * std::sin(a),
                 r.h * (lit ? 0.05 : 0.035), lit ? look.colour : look.colour2);
    }
}

void ringOfStars(Canvas& c, const Rect& r, const Look& look) {
    const int count = 8;
    for (int i = 0; i < count; ++i) {
        double a = (i * 45.0 + look.frame * 45.0 / 7) * kPi / 180;
        double size = r.w * (0.05 + 0.03 * ((i + look.frame) % 3));
        star(c, r.px(0.5) + r.w * 0.44 * std::cos(a), r.py(0.5) + r.h * 0.44 * std::sin(a), size,
             size * 0.45, 5, look.frame * 10.0, look.colour);
    }
}

}  // namespace

void addUiShapes(ShapeTable& t) {
    t["fill"] = fill;
    t["button"] = button;
    t["pill"] = pill;
    t["tile"] = tile;
    t["slot"] = slot;
    t["panel"] = panel;
    t["bubble"] = bubble;
    t["text"] = text;
    t["word"] = word;
    t["digit"] = digit;
    t["bar"] = bar;
    t["bar-frame"] = barFrame;
    t["glow"] = glowShape;
    t["dot"] = dot;
    t["star"] = starShape;
    t["heart"] = heartShape;
    t["sparkle"] = sparkle;
    t["candy"] = candy;
    t["line"] = line;
    t["photo-frame"] = photoFrame;
    t["new-frame"] = newFrame;
    t["icon-grid"] = iconGrid;
    t["promo"] = promo;
    t["logo"] = logo;
    t["ribbon"] = ribbon;
    t["plaque"] = plaque;
    t["ring-of-dots"] = ringOfDots;
    t["ring-of-stars"] = ringOfStars;
}

}  // namespace assetgen
