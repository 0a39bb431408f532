// Cakes, their creams and toppings, and what they stand on.
#include <cmath>

#include "tools/assetgen/FoodStyle.h"
#include "tools/assetgen/Shapes.h"
#include "tools/assetgen/ShapesIngredients.h"
#include "tools/assetgen/Style.h"

namespace assetgen {
namespace {

const Colour kWhite = Colour::rgb(0xffffff);
const Colour kCream = Colour::rgb(0xfff4e6);
const Colour kJam = Colour::rgb(0xe8323c);
const Colour kLeaf = Colour::rgb(0x3fa63f);
const Colour kBerry = Colour::rgb(0xe8323c);
constexpr uint32_t kSprinkles[] = {0xff5a8a, 0x6bb0ff, 0xffe45c, 0x7ed67e, 0xb98cf0, 0xffffff};

double numberWord(const Look& look, const std::string& key, double fallback) {
    const std::string& text = look.word(key);
    return text.empty() ? fallback : std::stod(text);
}

// The band of filling seen on the front of a round cake, between two front arcs.
Path frontBand(Point top, double rx, double ry, double y, double thickness) {
    Path p;
    p.arc({top.x, y}, rx, ry, 180, 0);
    p.arc({top.x, y + thickness}, rx, ry, 0, 180);
    return p.close();
}

// Darker at the left and right edges, so a straight side reads as round.
void roundness(Canvas& c, const Path& side, double left, double right) {
    c.fill(side, Fill::linear({left, 0}, {right, 0},
                              {{0.0, Colour::rgb(0x2a1a2a, 0.22f)},
                               {0.22, Colour::rgb(0x2a1a2a, 0.0f)},
                               {0.75, Colour::rgb(0x2a1a2a, 0.0f)},
                               {1.0, Colour::rgb(0x2a1a2a, 0.26f)}}));
}

struct RoundCake {
    Point top;  // centre of the top oval
    double rx, ry, height, line;
};

// Sponge, a cream filling and poured icing with drips; a ring of dollops on the back rim.
void roundCake(Canvas& c, const RoundCake& k, const Colour& sponge, const Colour& icing,
               unsigned seed) {
    const Path side = food::cakeSide(k.top, k.rx, k.ry, k.height);
    style::body(c, side, sponge, 0);
    c.fill(frontBand(k.top, k.rx, k.ry, k.top.y + k.height * 0.55, k.height * 0.11),
           kCream.mix(icing, 0.3f));
    c.fill(frontBand(k.top, k.rx, k.ry, k.top.y + k.height * 0.66, k.height * 0.05), kJam);
    roundness(c, side, k.top.x - k.rx, k.top.x + k.rx);
    c.stroke(side, k.line, style::outlineColour(sponge));
    const Path top = food::pouredIcing(k.top, k.rx * 1.03, k.ry * 1.03, k.height * 0.14,
                                       k.height * 0.3, 9, seed);
    style::body(c, top, icing, k.line);
    food::shine(c, {k.top.x - k.rx * 0.35, k.top.y - k.ry * 0.2}, k.rx * 0.3, k.ry * 0.4, 0.6f);
    Dice dice(seed);
    for (int i = 0; i < 14; ++i) {
        const double a = dice.between(0, 6.283);
        const double d = std::sqrt(dice.next()) * 0.75;
        food::sprinkle(c, {k.top.x + std::cos(a) * d * k.rx, k.top.y + std::sin(a) * d * k.ry},
                       k.rx * 0.09, dice.between(0, 180), Colour::rgb(kSprinkles[i % 6]));
    }
}

void cake(Canvas& c, const Rect& area, const Look& look) {
    const double line = style::outlineWidth(area);
    const int candles = static_cast<int>(numberWord(look, "candles", 0));
    const Rect r = candles > 0 ? area.sub(0, 0.3, 1, 0.7) : area;
    RoundCake k;
    k.rx = r.w * 0.46;
    k.ry = std::min(k.rx * 0.3, r.h * 0.17);
    k.top = {r.px(0.5), r.y + k.ry + line + r.h * 0.02};
    k.height = r.y + r.h - k.ry - line * 1.5 - k.top.y;
    k.line = line;
    style::groundShadow(c, k.top.x, k.top.y + k.height + k.ry * 0.3, k.rx * 1.05, k.ry * 0.8);
    roundCake(c, k, look.colour, look.colour2, 5);
    for (int i = 0; i < 7; ++i) {
        const double a = 3.14159265 * (1.1 + 0.8 * i / 6.0);
        food::dollop(c, {k.top.x + std::cos(a) * k.rx * 0.8, k.top.y + std::sin(a) * k.ry * 0.7},
                     k.rx * 0.11, kCream, line * 0.8);
    }
    for (int i = 0; i < candles; ++i) {
        const double x = k.top.x + k.rx * 0.5 * ((i + 0.5) / candles * 2 - 1);
        const double w = std::max(4.0, r.w * 0.055);
        const double h = area.h * 0.26;
        const double base = k.top.y + k.ry * (i % 2 == 0 ? 0.3 : 0.05);
        food::candle(c, {x - w / 2, base - h, w, h},
                     Colour::rgb(i % 3 == 0 ? 0x8fd3ff : (i % 3 == 1 ? 0xff8fb8 : 0xffe45c)),
                     line * 0.8);
    }
    if (candles == 0)
        food::strawberry(c, {k.top.x - k.rx * 0.2, k.top.y - k.ry * 1.6, k.rx * 0.4, k.ry * 1.9},
                         kBerry, kLeaf, line * 0.8);
}

// Two cakes, the smaller standing on the bigger: the tray's picture of a second tier.
void tier(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    const Colour icing = kCream;
    RoundCake low{{r.px(0.5), r.py(0.55)}, r.w * 0.46, r.h * 0.09, r.h * 0.33, line};
    style::groundShadow(c, low.top.x, low.top.y + low.height + low.ry * 0.3, low.rx * 1.05, low.ry);
    roundCake(c, low, look.colour, icing, 3);
    RoundCake up{{r.px(0.5), r.py(0.2)}, r.w * 0.3, r.h * 0.07, r.h * 0.3, line};
    roundCake(c, up, look.colour.mix(Colour::rgb(0xff9cc6), 0.4f), icing, 8);
}

// A wedge of cake on its side: three layers of sponge with cream between, icing on top,
// a dollop and a strawberry; its bottom on the bottom of the picture, where it stands.
void wedge(Canvas& c, const Rect& r, const Look& look, double line) {
    const Colour sponge = look.colour;
    const Colour icing = look.colour2;
    // The cut face (a triangle-ish wedge, point to the left) and the back side.
    const Point topBack{r.px(0.92), r.py(0.36)};
    const Point bottomBack{r.px(0.92), r.py(0.93)};
    const Point bottomTip{r.px(0.1), r.py(0.93)};
    Path face;
    face.moveTo({r.px(0.06), r.py(0.6)})
        .lineTo({r.px(0.78), r.py(0.36)})
        .lineTo({r.px(0.78), r.py(0.93)})
        .lineTo(bottomTip)
        .close();
    Path back;
    back.moveTo({r.px(0.78), r.py(0.36)})
        .lineTo(topBack)
        .lineTo(bottomBack)
        .lineTo({r.px(0.78), r.py(0.93)})
        .close();
    style::body(c, back, sponge.darker(0.12f), line);
    style::body(c, face, sponge, 0);
    c.pushClip(face);
    for (double f : {0.5, 0.72}) {
        c.fill(Path::rect({r.x, r.py(f), r.w, r.h * 0.07}), kCream.mix(icing, 0.3f));
        c.fill(Path::rect({r.x, r.py(f + 0.07), r.w, r.h * 0.025}), kJam);
    }
    c.popClip();
    c.stroke(face, line, style::outlineColour(sponge));
    // Icing over the top, hanging a little over the face.
    Path top;
    top.moveTo({r.px(0.03), r.py(0.6)})
        .lineTo({r.px(0.76), r.py(0.3)})
        .lineTo({r.px(0.95), r.py(0.31)})
        .lineTo({r.px(0.95), r.py(0.42)})
        .curveTo({r.px(0.9), r.py(0.5)}, {r.px(0.84), r.py(0.4)}, {r.px(0.78), r.py(0.44)})
        .curveTo({r.px(0.7), r.py(0.55)}, {r.px(0.62), r.py(0.45)}, {r.px(0.5), r.py(0.52)})
        .curveTo({r.px(0.42), r.py(0.6)}, {r.px(0.3), r.py(0.52)}, {r.px(0.2), r.py(0.6)})
        .curveTo({r.px(0.13), r.py(0.66)}, {r.px(0.05), r.py(0.68)}, {r.px(0.03), r.py(0.6)})
        .close();
    style::body(c, top, icing, line);
    food::dollop(c, {r.px(0.72), r.py(0.33)}, r.w * 0.1, icing, line * 0.8);
    food::strawberry(c, r.sub(0.74, 0.0, 0.2, 0.34), kBerry, kLeaf, line * 0.8);
}

// A slice served on a small plate, the plate's foot on the bottom of the picture.
void slice(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    const Colour china = Colour::rgb(0xffffff);
    const Colour rim = Colour::rgb(0x8fc8f0);
    style::groundShadow(c, r.px(0.5), r.py(0.93), r.w * 0.48, r.h * 0.07);
    const Path plate = Path::ellipse({r.px(0.5), r.py(0.88)}, r.w * 0.5 - line, r.h * 0.1);
    c.fill(plate, style::shade(rim, plate.bounds()));
    c.stroke(plate, line, style::outlineColour(rim));
    c.fill(Path::ellipse({r.px(0.5), r.py(0.875)}, r.w * 0.4, r.h * 0.065), china);
    wedge(c, r.sub(0.08, 0, 0.84, 0.9), look, line);
}

// Icing poured over a round cake: an oval top as wide as the cake and drips down its side.
// "top" and "rim" (fractions of the height) place the oval so it matches the cake under it.
void frosting(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    const double rim = numberWord(look, "rim", 0.17) * r.h;
    const Point top{r.px(0.5), r.y + numberWord(look, "top", 0.17) * r.h};
    const double rx = r.w * 0.5 - line;
    const double room = r.y + r.h - line - (top.y + rim);
    const Path icing = food::pouredIcing(top, rx, rim, room * 0.35, room * 0.6, 11, 17);
    style::body(c, icing, look.colour, line);
    food::shine(c, {top.x - rx * 0.3, top.y - rim * 0.2}, rx * 0.35, rim * 0.45, 0.55f);
}

// Cream piped in dollops: a straight row on the bottom of the picture, or with "ring" a
// ring round a cake's top edge, an oval ring × the picture's height tall centred "at" a
// fraction of its height, the back dollops first.
void piping(Canvas& c, const Rect& r, const Look& look) {
    const double ring = numberWord(look, "ring", 0) * r.h;
    const double line = style::outlineWidth({0, 0, r.w, std::min(r.h, 90.0)});
    const auto tint = [&](int i) {
        return i % 2 ? look.colour : look.colour.mix(look.colour2, 0.35f);
    };
    if (ring <= 0) {
        const int count = std::max(4, static_cast<int>(r.w / std::min(r.h, 60.0)));
        const double radius = std::min(r.w / count * 0.55, r.h * 0.36);
        const double rx = r.w * 0.5 - radius - line;
        for (int i = 0; i < count; ++i) {
            const double x = r.px(0.5) - rx + 2 * rx * i / (count - 1);
            food::dollop(c, {x, r.y + r.h - radius * 0.35 - line}, radius, tint(i), line);
        }
        return;
    }
    const int count = std::max(8, static_cast<int>(r.w / 34));
    const Point centre{r.px(0.5), r.y + numberWord(look, "at", 0.5) * r.h};
    // The back dollops' tips stay inside the picture.
    const double radius = std::min(r.w / count * 0.7, (centre.y - r.y - ring - line) / 1.65);
    const double rx = r.w * 0.5 - radius - line;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            const double a = 3.14159265 * (1.0 + 2.0 * (i + 0.5) / count);
            const double y = centre.y + std::sin(a) * ring;
            if ((std::sin(a) > 0) != (pass == 1))
                continue;
            food::dollop(c, {centre.x + std::cos(a) * rx, y}, radius, tint(i), line);
        }
    }
}

void strawberry(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    food::strawberry(c, r.inset(line), look.colour, look.colour2, line);
}

// Three strawberries side by side standing on the bottom of the picture, where they sit on
// the cake top.
void strawberries(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth({0, 0, r.w, std::min(r.h, 90.0)});
    const double h = std::min(r.h - line * 2, r.w * 0.36);
    const double w = h * 0.9;
    const double y = r.y + r.h - h - line;
    for (double fx : {0.22, 0.78, 0.5}) {
        const double dy = fx == 0.5 ? h * 0.08 : 0;
        style::groundShadow(c, r.px(fx), y + h + dy - h * 0.04, w * 0.45, h * 0.08);
        food::strawberry(c, {r.px(fx) - w / 2, y + dy - h * 0.04, w, h}, look.colour, look.colour2,
                         line);
    }
}

// A round plate seen from above and a little in front: rim, well and a soft shine.
void plate(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth({0, 0, r.w, std::min(r.h, 160.0)});
    const Point centre{r.px(0.5), r.py(0.48)};
    const double rx = r.w * 0.5 - line, ry = r.h * 0.46 - line;
    c.fill(Path::ellipse({centre.x, centre.y + ry * 0.1}, rx, ry), look.colour2.darker(0.2f));
    const Path rim = Path::ellipse(centre, rx, ry);
    c.fill(rim, Fill::linear({0, r.y}, {0, r.y + r.h},
                             {{0.0, look.colour2.lighter(0.3f)}, {1.0, look.colour2}}));
    c.stroke(rim, line, style::outlineColour(look.colour2));
    const Path well = Path::ellipse({centre.x, centre.y + ry * 0.04}, rx * 0.82, ry * 0.72);
    c.fill(well,
           Fill::radial({centre.x, centre.y}, rx * 0.82, ry * 0.72,
                        {{0.0, look.colour}, {0.8, look.colour}, {1.0, look.colour.darker(0.1f)}},
                        {-0.2, -0.3}));
    c.stroke(well, line * 0.6, look.colour2.darker(0.1f));
    food::shine(c, {centre.x - rx * 0.45, centre.y - ry * 0.55}, rx * 0.2, ry * 0.12, 0.7f);
}

// A round cake seen a little from above: straight sides, a flat baked top, a line of filling.
void sponge(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    RoundCake k;
    k.rx = r.w * 0.44;
    k.ry = r.h * 0.18;
    k.top = {r.px(0.5), r.py(0.3)};
    k.height = r.h * 0.56;
    const Path side = food::cakeSide(k.top, k.rx, k.ry, k.height);
    style::body(c, side, look.colour2, 0);
    c.fill(frontBand(k.top, k.rx, k.ry, k.top.y + k.height * 0.42, k.height * 0.14),
           look.colour.lighter(0.35f));
    roundness(c, side, k.top.x - k.rx, k.top.x + k.rx);
    c.stroke(side, line, style::outlineColour(look.colour2));
    const Path top = Path::ellipse(k.top, k.rx, k.ry);
    c.fill(top,
           Fill::radial(k.top, k.rx, k.ry,
                        {{0.0, look.colour.lighter(0.3f)}, {0.7, look.colour}, {1.0, look.colour2}},
                        {-0.2, -0.2}));
    c.stroke(top, line, style::outlineColour(look.colour2));
    // Little baked cracks on the crust.
    for (double fx : {-0.4, 0.05, 0.35}) {
        c.stroke(Path()
                     .moveTo({k.top.x + k.rx * fx, k.top.y - k.ry * 0.1})
                     .quadTo({k.top.x + k.rx * (fx + 0.1), k.top.y + k.ry * 0.2},
                             {k.top.x + k.rx * (fx + 0.2), k.top.y}),
                 line * 0.6, look.colour2.darker(0.1f));
    }
}

// A cake stand: the plate the cake sits on, and a foot down to the bottom of the picture.
void tray(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth({0, 0, r.w, 60});
    style::groundShadow(c, r.px(0.5), r.py(0.95), r.w * 0.2, r.h * 0.08);
    Path foot;
    foot.moveTo({r.px(0.44), r.py(0.6)})
        .lineTo({r.px(0.56), r.py(0.6)})
        .curveTo({r.px(0.56), r.py(0.8)}, {r.px(0.66), r.py(0.82)}, {r.px(0.66), r.py(0.95)})
        .lineTo({r.px(0.34), r.py(0.95)})
        .curveTo({r.px(0.34), r.py(0.82)}, {r.px(0.44), r.py(0.8)}, {r.px(0.44), r.py(0.6)})
        .close();
    style::body(c, foot, look.colour.darker(0.1f), line);
    const Path plateTop = Path::roundRect(r.sub(0.01, 0.4, 0.98, 0.28), r.h * 0.14);
    style::body(c, plateTop, look.colour.lighter(0.15f), line);
    c.fill(Path::roundRect(r.sub(0.06, 0.44, 0.88, 0.07), r.h * 0.035),
           Colour::rgb(0xffffff, 0.5f));
}

// The thin board under a tier: an oval slab with a golden edge.
void board(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth({0, 0, r.w, 60});
    const Point centre{r.px(0.5), r.py(0.42)};
    const double rx = r.w * 0.5 - line, ry = r.h * 0.36;
    const Path edge = food::cakeSide(centre, rx, ry, r.h * 0.16);
    style::body(c, edge, look.colour2, line);
    const Path top = Path::ellipse(centre, rx, ry);
    style::body(c, top, look.colour, line);
    c.stroke(Path::ellipse(centre, rx * 0.9, ry * 0.78), line * 0.5, look.colour.lighter(0.4f));
}

// At least three pearls; in a box too narrow for three at full height they shrink so the
// outer ones stay inside it.
void pearls(Canvas& c, const Rect& r, const Look& look) {
    const int count = std::max(3, static_cast<int>(r.w / (r.h * 0.8)));
    const double size = std::min(r.h, r.w / count / 0.84);
    const double line = std::max(1.0, size * 0.05);
    for (int i = 0; i < count; ++i) {
        const Point p{r.px((i + 0.5) / count), r.py(0.5)};
        const Path pearl = Path::circle(p, size * 0.4);
        c.fill(pearl, Fill::radial(p, size * 0.4, size * 0.4,
                                   {{0.0, kWhite}, {0.5, look.colour}, {1.0, look.colour2}},
                                   {-0.35, -0.4}));
        c.stroke(pearl, line, style::outlineColour(look.colour2).withAlpha(0.7f));
        food::shine(c, {p.x - size * 0.13, p.y - size * 0.15}, size * 0.12, size * 0.09, 0.9f);
    }
}

// A ring of chocolate round the cake's foot: a rope of round truffles.
void chocolate(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth({0, 0, r.w, 60});
    const int count = std::max(6, static_cast<int>(r.w / (r.h * 0.85)));
    const double rad = std::min(r.h * 0.42, r.w / count * 0.55);
    const Path band =
        Path::roundRect({r.x + line, r.py(0.45), r.w - 2 * line, r.h * 0.5 - line}, r.h * 0.2);
    style::body(c, band, look.colour.darker(0.15f), line);
    for (int i = 0; i < count; ++i) {
        const Point p{r.px((i + 0.5) / count), r.py(0.5)};
        const Path ball = Path::circle(p, rad);
        c.fill(ball, Fill::radial(p, rad, rad,
                                  {{0.0, look.colour2.lighter(0.2f)},
                                   {0.6, look.colour},
                                   {1.0, look.colour.darker(0.3f)}},
                                  {-0.3, -0.4}));
        c.stroke(ball, line, style::outlineColour(look.colour));
        food::shine(c, {p.x - rad * 0.35, p.y - rad * 0.4}, rad * 0.3, rad * 0.2, 0.6f);
    }
}

// The sign on top of the cake: a rounded board high on two sticks, with its words; below
// the sign, between the sticks, the birthday candles have room.
void topper(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    const Colour stick = Colour::rgb(0xc8904a);
    for (double fx : {0.26, 0.74}) {
        style::body(c, Path::roundRect(r.sub(fx - 0.022, 0.4, 0.044, 0.59), r.w * 0.02), stick,
                    line);
    }
    const Rect board = r.sub(0.1, 0, 0.8, 0.52).inset(line);
    const Path sign = Path::roundRect(board, board.h * 0.3);
    style::raised(c, sign, look.colour, line);
    style::gloss(c, board, 0.45f);
    label(c, look.label, board.sub(0.06, 0.08, 0.88, 0.84), look.colour2.darker(0.2f), r.h * 0.24);
}

// A cake box with a ribbon and a bow on top, and a cake drawn on its label.
void cakebox(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    style::groundShadow(c, r.px(0.5), r.py(0.96), r.w * 0.46, r.h * 0.05);
    const Rect box = r.sub(0.04, 0.2, 0.92, 0.76);
    style::raised(c, Path::roundRect(box, r.w * 0.05), look.colour, line);
    c.fill(Path::rect({box.x, box.y, box.w, box.h * 0.16}), look.colour.darker(0.06f));
    c.stroke(Path::roundRect(box, r.w * 0.05), line, style::outlineColour(look.colour2));
    style::body(c, Path::rect({r.px(0.45), box.y, r.w * 0.1, box.h}), look.colour2, line * 0.7);
    for (double side : {-1.0, 1.0}) {
        Path loop;
        const Point knot{r.px(0.5), r.py(0.18)};
        loop.moveTo(knot)
            .curveTo({knot.x + side * r.w * 0.05, knot.y - r.h * 0.2},
                     {knot.x + side * r.w * 0.26, knot.y - r.h * 0.14},
                     {knot.x + side * r.w * 0.2, knot.y})
            .curveTo({knot.x + side * r.w * 0.16, knot.y + r.h * 0.06},
                     {knot.x + side * r.w * 0.06, knot.y + r.h * 0.03}, knot)
            .close();
        style::body(c, loop, look.colour2, line * 0.8);
    }
    style::body(c, Path::ellipse({r.px(0.5), r.py(0.18)}, r.w * 0.05, r.h * 0.05), look.colour2,
                line * 0.8);
    const Rect tag = r.sub(0.14, 0.5, 0.26, 0.36);
    style::body(c, Path::roundRect(tag, tag.w * 0.2), kWhite, line * 0.7);
    Look inside;
    inside.colour = Colour::rgb(0xf7c98b);
    inside.colour2 = Colour::rgb(0xff9cc6);
    cake(c, tag.inset(tag.w * 0.08), inside);
}

void coin(Canvas& c, const Rect& r, const Look& look) {
    const double turn = std::abs(std::cos(look.frame * 3.14159265358979 / 6));
    const double rx = std::max(0.06, turn) * r.w * 0.44;
    const double line = style::outlineWidth(r);
    const Point centre{r.px(0.5), r.py(0.5)};
    const Path edge = Path::ellipse(centre, rx, r.h * 0.44);
    c.fill(edge, look.colour2);
    c.stroke(edge, line, style::outlineColour(look.colour2));
    const Path face = Path::ellipse(centre, rx * 0.8, r.h * 0.36);
    c.fill(face,
           Fill::radial(centre, rx * 0.8, r.h * 0.36,
                        {{0.0, look.colour.lighter(0.4f)}, {1.0, look.colour}}, {-0.3, -0.4}));
    if (turn > 0.4)
        style::body(c, Path::star(centre, rx * 0.5, rx * 0.22, 5, 0), look.colour2, line * 0.6);
    food::shine(c, {centre.x - rx * 0.35, centre.y - r.h * 0.2}, rx * 0.25, r.h * 0.1, 0.7f);
}

// A woven basket heaped with coins.
void basket(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    for (int i = 0; i < 5; ++i) {
        const Point p{r.px(0.22 + i * 0.14), r.py(0.32 + (i % 2) * 0.06)};
        const Path coinShape = Path::ellipse(p, r.h * 0.15, r.h * 0.13);
        style::body(c, coinShape, look.colour2, line * 0.8);
        c.stroke(Path::ellipse(p, r.h * 0.09, r.h * 0.07), line * 0.5, look.colour2.darker(0.2f));
    }
    Path body;
    body.moveTo({r.px(0.03), r.py(0.4)})
        .lineTo({r.px(0.97), r.py(0.4)})
        .curveTo({r.px(0.94), r.py(0.75)}, {r.px(0.86), r.py(0.97)}, {r.px(0.78), r.py(0.97)})
        .lineTo({r.px(0.22), r.py(0.97)})
        .curveTo({r.px(0.14), r.py(0.97)}, {r.px(0.06), r.py(0.75)}, {r.px(0.03), r.py(0.4)})
        .close();
    style::body(c, body, look.colour, line);
    c.pushClip(body);
    for (int i = 1; i < 4; ++i) {
        c.stroke(
            Path().moveTo({r.x, r.py(0.4 + i * 0.14)}).lineTo({r.x + r.w, r.py(0.4 + i * 0.14)}),
            line * 0.7, look.colour.darker(0.25f));
    }
    c.popClip();
    style::body(c, Path::roundRect(r.sub(0.0, 0.36, 1.0, 0.1), r.h * 0.05),
                look.colour.lighter(0.1f), line);
}

// A piping bag: a soft cone twisted shut at the top, a metal nozzle at the bottom.
void tube(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    Path bag;
    bag.moveTo({r.px(0.18), r.py(0.12)})
        .curveTo({r.px(0.02), r.py(0.3)}, {r.px(0.2), r.py(0.55)}, {r.px(0.4), r.py(0.8)})
        .lineTo({r.px(0.6), r.py(0.8)})
        .curveTo({r.px(0.8), r.py(0.55)}, {r.px(0.98), r.py(0.3)}, {r.px(0.82), r.py(0.12)})
        .close();
    style::body(c, bag, look.colour, line);
    c.stroke(Path()
                 .moveTo({r.px(0.3), r.py(0.2)})
                 .quadTo({r.px(0.3), r.py(0.5)}, {r.px(0.44), r.py(0.72)}),
             r.w * 0.06, Colour::rgb(0xffffff, 0.5f));
    // The twist at the top.
    Path twist;
    twist.moveTo({r.px(0.2), r.py(0.13)})
        .lineTo({r.px(0.8), r.py(0.13)})
        .lineTo({r.px(0.62), r.py(0.02)})
        .lineTo({r.px(0.38), r.py(0.02)})
        .close();
    style::body(c, twist, look.colour.darker(0.12f), line);
    Path nozzle;
    nozzle.moveTo({r.px(0.36), r.py(0.78)})
        .lineTo({r.px(0.64), r.py(0.78)})
        .lineTo({r.px(0.54), r.py(0.985)})
        .lineTo({r.px(0.46), r.py(0.985)})
        .close();
    style::body(c, nozzle, look.colour2, line);
    c.stroke(Path().moveTo({r.px(0.4), r.py(0.85)}).lineTo({r.px(0.6), r.py(0.85)}), line * 0.6,
             look.colour2.darker(0.3f));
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
    addIngredientShapes(t);
}

}  // namespace assetgen
