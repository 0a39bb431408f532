// The upper tier's cake layers: a cake whose sponge carries one of twelve patterns, so
// each layer of the picker reads as its own even at thumbnail size.
#include <cmath>
#include <vector>

#include "tools/assetgen/FoodStyle.h"
#include "tools/assetgen/Shapes.h"
#include "tools/assetgen/Style.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A pattern covers the side of a cake (the box `area`, already clipped to the side) with
// shapes of the accent colour, measured in units of `unit` pixels from the box's top-left
// corner so each layer reads the same at any size.
using Pattern = void (*)(Canvas& c, const Rect& area, double unit, const Colour& ink);

// Calls draw for the centre of every cell of size cell (in units) that touches the area.
template <typename Draw>
void eachCell(const Rect& area, double unit, double cell, Draw draw) {
    const double step = cell * unit;
    for (double y = area.y + step / 2 - step; y < area.y + area.h + step; y += step)
        for (double x = area.x + step / 2 - step; x < area.x + area.w + step; x += step)
            draw(Point{x, y}, step);
}

void stripes(Canvas& c, const Rect& area, double unit, const Colour& ink) {
    for (double y = area.y; y < area.y + area.h; y += unit / 3)
        c.fill(Path::rect({area.x, y, area.w, unit * 0.15}), ink);
}

void dots(Canvas& c, const Rect& area, double unit, const Colour& ink) {
    eachCell(area, unit, 0.5, [&](Point p, double s) { c.fill(Path::circle(p, s * 0.3), ink); });
}

void hearts(Canvas& c, const Rect& area, double unit, const Colour& ink) {
    eachCell(area, unit, 0.6, [&](Point p, double s) {
        c.fill(Path::heart({p.x - s * 0.32, p.y - s * 0.3, s * 0.64, s * 0.6}), ink);
    });
}

void stars(Canvas& c, const Rect& area, double unit, const Colour& ink) {
    eachCell(area, unit, 0.6,
             [&](Point p, double s) { c.fill(Path::star(p, s * 0.4, s * 0.18, 5, 0), ink); });
}

void checks(Canvas& c, const Rect& area, double unit, const Colour& ink) {
    const double s = unit / 3;
    for (int row = 0; row * s < area.h; ++row)
        for (int col = row % 2; col * s < area.w; col += 2)
            c.fill(Path::rect({area.x + col * s, area.y + row * s, s, s}), ink);
}

void zigzag(Canvas& c, const Rect& area, double unit, const Colour& ink) {
    for (double v = 0.3; v * unit < area.h; v += 0.8) {
        Path line;
        for (double u = 0; u * unit < area.w + unit; u += 0.2)
            line.lineTo({area.x + u * unit, area.y + unit * (v + (std::lround(u * 5) % 2) * 0.3)});
        c.stroke(line, unit * 0.2, ink, Cap::Butt);
    }
}

void bars(Canvas& c, const Rect& area, double unit, const Colour& ink) {
    for (double x = area.x; x < area.x + area.w; x += unit / 3)
        c.fill(Path::rect({x, area.y, unit * 0.12, area.h}), ink);
}

void sprinkles(Canvas& c, const Rect& area, double unit, const Colour& ink) {
    int n = 0;
    eachCell(area, unit, 0.34, [&](Point p, double s) {
        const double a = ((n++ * 7) % 6) * kPi / 6;
        const Point d{std::cos(a) * s * 0.3, std::sin(a) * s * 0.3};
        c.stroke(Path().moveTo({p.x - d.x, p.y - d.y}).lineTo({p.x + d.x, p.y + d.y}), s * 0.18,
                 ink);
    });
}

void rings(Canvas& c, const Rect& area, double unit, const Colour& ink) {
    eachCell(area, unit, 0.8, [&](Point p, double s) {
        c.fill(Path::circle(p, s * 0.1), ink);
        c.stroke(Path::circle(p, s * 0.27), s * 0.09, ink);
    });
}

void diamonds(Canvas& c, const Rect& area, double unit, const Colour& ink) {
    eachCell(area, unit, 0.5, [&](Point p, double s) {
        const double d = s * 0.3;
        c.fill(Path::polygon({{p.x, p.y - d}, {p.x + d, p.y}, {p.x, p.y + d}, {p.x - d, p.y}}),
               ink);
    });
}

void crosses(Canvas& c, const Rect& area, double unit, const Colour& ink) {
    eachCell(area, unit, 0.5, [&](Point p, double s) {
        c.fill(Path::rect({p.x - s * 0.3, p.y - s * 0.1, s * 0.6, s * 0.2}), ink);
        c.fill(Path::rect({p.x - s * 0.1, p.y - s * 0.3, s * 0.2, s * 0.6}), ink);
    });
}

void waves(Canvas& c, const Rect& area, double unit, const Colour& ink) {
    for (int k = 0; (k * 0.5) * unit < area.h + unit; ++k) {
        std::vector<Point> wave;
        for (double u = 0; u * unit < area.w + unit * 0.2; u += 0.1)
            wave.push_back({area.x + u * unit,
                            area.y + unit * (k + 0.5 - 0.12 * std::sin(u * 2 * kPi * 1.5)) / 2});
        c.stroke(Path::smooth(wave, false), unit * 0.18, ink);
    }
}

constexpr Pattern kPatterns[12] = {stripes, dots,      hearts, stars,    checks,  zigzag,
                                   bars,    sprinkles, rings,  diamonds, crosses, waves};

// The pattern and its colour for item `number` (1 to 12) over the side of a cake. The
// colour is a palette colour seven places on, which never has the sponge's hue.
void paintPattern(Canvas& c, const Path& side, const Rect& area, double unit, int number) {
    const int slot = ((number - 1) % 12 + 12) % 12;
    c.pushClip(side);
    kPatterns[slot](c, area, unit, paletteColour(slot + 7).darker(0.25f));
    c.popClip();
}

// A round cake of the layer's colour with the pattern over its sponge, a stripe of cream
// round its middle and a bare cut top, so the cream and piping the child adds go on it.
// No label: the pattern is what tells the layers apart. Its foot lies on the middle of
// the tier's board.
void layer(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    const Point top{r.px(0.5), r.py(0.1)};
    const double rx = r.w * 0.5 - line;
    const double ry = r.h * 0.09;
    const double height = r.py(0.867) - top.y;
    const Path side = food::cakeSide(top, rx, ry, height);
    style::body(c, side, look.colour, 0);
    paintPattern(c, side, {top.x - rx, top.y, rx * 2, height + ry}, height * 0.62, look.frame);
    Path band;
    const double y = top.y + height * 0.46;
    band.arc({top.x, y}, rx, ry, 180, 0);
    band.arc({top.x, y + height * 0.1}, rx, ry, 0, 180);
    band.close();
    c.fill(band, style::shade(look.colour2, band.bounds()));
    c.stroke(band, line * 0.5, style::outlineColour(look.colour2).withAlpha(0.6f));
    c.fill(side, Fill::linear({r.x, 0}, {r.x + r.w, 0},
                              {{0.0, Colour::rgb(0x2a1a2a, 0.24f)},
                               {0.2, Colour::rgb(0x2a1a2a, 0.0f)},
                               {0.75, Colour::rgb(0x2a1a2a, 0.0f)},
                               {1.0, Colour::rgb(0x2a1a2a, 0.28f)}}));
    c.stroke(side, line, style::outlineColour(look.colour));
    const Path cut = Path::ellipse(top, rx, ry);
    c.fill(cut, Fill::radial(top, rx, ry,
                             {{0.0, look.colour.lighter(0.45f)},
                              {0.75, look.colour.lighter(0.25f)},
                              {1.0, look.colour}},
                             {-0.2, -0.3}));
    c.stroke(cut, line, style::outlineColour(look.colour));
}

}  // namespace

void addSecondTierShapes(ShapeTable& t) {
    t["layer"] = layer;
}

}  // namespace assetgen
