// The party's things: gift boxes, balloons and their pieces, decorations, the bunting and
// the table the children sit at.
#include "tools/assetgen/ShapesParty.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assetgen/Fill.h"
#include "tools/assetgen/Path.h"
#include "tools/assetgen/Style.h"

namespace assetgen {
namespace {

// Paints the party's pictures, one function per named shape, inside a given rectangle. The
// painters place their parts as fractions of that rectangle, read what they need from the Look and
// work from back to front, so later parts hide the ends and seams of earlier ones. Helpers such as
// closedBox, balloonBody and balloonString serve several painters, and bunting hands its rows to
// garland. Nothing is kept between calls, and the random painters seed their own Dice.
// addPartyShapes enters the painters in a table by name.
constexpr double kPi = 3.14159265358979323846;
const Colour kWhite = Colour::rgb(0xffffff);
const Colour kString = Colour::rgb(0x6a5060);

// The base line width for a picture. Helpers get it as ol instead of measuring their own
// rectangle, so the parts of one picture keep matching outlines.
double weight(const Rect& r) {
    return style::outlineWidth(r);
}

// ---- gift boxes -------------------------------------------------------------------------

// Two ribbon loops and a knot, centred at the bottom middle of r.
void ribbonBow(Canvas& c, const Rect& r, const Colour& colour, double ol) {
    Point knot{r.px(0.5), r.py(0.85)};
    // side is -1 for the left loop and 1 for the right, so one set of numbers gives a mirrored
    // pair. Each loop starts and ends at the knot.
    for (int side : {-1, 1}) {
        Path loop;
        loop.moveTo(knot);
        // Two control points lie at or above the top of r, but the curve goes only part of the way
        // towards them: halfway along it is at (0.85 - 0.15 + 0.62) / 8 = 0.165 of the height, so
        // the loop stays inside.
        loop.curveTo({knot.x + side * r.w * 0.1, r.py(-0.05)},
                     {knot.x + side * r.w * 0.55, r.py(0.0)},
                     {knot.x + side * r.w * 0.46, r.py(0.62)});
        loop.curveTo({knot.x + side * r.w * 0.4, r.py(0.95)},
                     {knot.x + side * r.w * 0.15, r.py(0.95)}, knot);
        style::body(c, loop.close(), colour, ol);
    }
    style::body(c, Path::ellipse(knot, r.w * 0.1, r.h * 0.18), colour.darker(0.08f), ol);
}

// The line width comes from the caller because presents draws two boxes of different sizes that
// need equally thick outlines.
void closedBox(Canvas& c, const Rect& r, const Colour& box, const Colour& ribbon, double ol) {
    Rect body = r.sub(0.07, 0.4, 0.86, 0.58);
    Rect lid = r.sub(0.02, 0.26, 0.96, 0.2);
    style::groundShadow(c, body.px(0.5), body.py(1.0), body.w * 0.55, r.h * 0.05);
    style::body(c, Path::roundRect(body, r.w * 0.04), box, ol);
    Rect band = body.sub(0.41, 0, 0.18, 1);
    // The ribbon has no outline and is as tall as the body, so it paints over the body's top and
    // bottom edge. The stroke after it brings the box outline back; the lid repeats the same
    // steps.
    style::body(c, Path::rect(band), ribbon, 0);
    c.stroke(Path::roundRect(body, r.w * 0.04), ol, style::outlineColour(box));
    style::body(c, Path::roundRect(lid, r.w * 0.04), box.lighter(0.08f), ol);
    // The ribbon fractions differ because the lid is wider than the body. Measured on r both start
    // at the same place: 0.07 + 0.41 * 0.86 and 0.02 + 0.42 * 0.96 are each about 0.423.
    Rect lidBand = lid.sub(0.42, 0, 0.16, 1);
    style::body(c, Path::rect(lidBand), ribbon, 0);
    c.stroke(Path::roundRect(lid, r.w * 0.04), ol, style::outlineColour(box));
    // The bow's knot is at 0.85 of its own rectangle, here 0.85 * 0.3 = 0.255 of r, just above the
    // lid's top edge at 0.26.
    ribbonBow(c, r.sub(0.22, 0.0, 0.56, 0.3), ribbon, ol);
    style::gloss(c, body, 0.35f);
}

// The box the post came in: open at the top, the dark inside behind its front.
void openBox(Canvas& c, const Rect& r, const Look& look, double ol) {
    Rect front = r.sub(0.05, 0.32, 0.9, 0.66);
    style::groundShadow(c, front.px(0.5), front.py(1.0), front.w * 0.55, r.h * 0.04);
    for (int side : {-1, 1}) {
        // Each flap hangs on one side of the front. Multiplying by side makes the outer corner
        // lean outwards and the inner corners reach back over the opening.
        double edge = side < 0 ? front.x : front.x + front.w;
        Path flap = Path::polygon({{edge, front.y},
                                   {edge + side * r.w * 0.04, r.py(0.14)},
                                   {edge - side * r.w * 0.3, r.py(0.1)},
                                   {edge - side * r.w * 0.32, front.y}});
        style::body(c, flap, look.colour.darker(0.12f), ol);
    }
    // The dark inside covers the lower part of the flaps, and the front, which starts at 0.32,
    // then covers the lower part of the inside. What is left from 0.2 to 0.32 reads as the
    // opening, so the three must stay in this order.
    style::body(c, Path::roundRect(r.sub(0.07, 0.2, 0.86, 0.2), r.w * 0.02),
                look.colour.darker(0.5f), ol);
    style::body(c, Path::roundRect(front, r.w * 0.03), look.colour, ol);
    Rect band = front.sub(0.43, 0, 0.14, 1);
    style::body(c, Path::rect(band), look.colour2, 0);
    c.stroke(Path::roundRect(front, r.w * 0.03), ol, style::outlineColour(look.colour));
    if (look.yes("letters")) {
        // A letter slot and a stamped envelope on the front: the box the post comes in.
        style::body(c, Path::roundRect(r.sub(0.12, 0.42, 0.24, 0.05), r.h * 0.02),
                    look.colour.darker(0.55f), 0);
        // The envelope ends at 0.38 of the width and the heart starts at 0.62, which keeps both
        // clear of the ribbon between 0.437 and 0.563.
        Rect env = r.sub(0.1, 0.58, 0.28, 0.26);
        style::body(c, Path::roundRect(env, r.w * 0.01), kWhite, ol * 0.7);
        style::inkLine(c,
                       Path()
                           .moveTo({env.x, env.y})
                           .lineTo({env.px(0.5), env.py(0.55)})
                           .lineTo({env.px(1), env.y}),
                       kWhite.darker(0.3f), ol * 0.6);
        style::body(c, Path::roundRect(env.sub(0.72, 0.1, 0.2, 0.26), 1), look.colour2.darker(0.1f),
                    0);
        style::body(c, Path::heart(r.sub(0.62, 0.52, 0.2, 0.22)), Colour::rgb(0xff5a6a), ol * 0.7);
    }
    style::gloss(c, front, 0.3f);
}

void giftbox(Canvas& c, const Rect& r, const Look& look) {
    if (look.yes("open")) {
        openBox(c, r, look, weight(r));
        return;
    }
    closedBox(c, r, look.colour, look.colour2, weight(r));
}

void presents(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r) * 0.8;
    // Both boxes reach down to 0.98 of the picture, so they stand on about the same ground. The
    // smaller one comes second and so stands in front where they overlap. The Look's two colours
    // go to the boxes, which is why the ribbons have fixed ones.
    closedBox(c, r.sub(0.0, 0.18, 0.58, 0.8), look.colour, Colour::rgb(0xffd84a), ol);
    closedBox(c, r.sub(0.5, 0.4, 0.48, 0.58), look.colour2, Colour::rgb(0xfff3f8), ol);
}

// ---- balloons -----------------------------------------------------------------------------

// A balloon's skin: round above, narrowing to its knot at the bottom.
Path balloonSkin(Point centre, double rx, double ry) {
    const double x = centre.x;
    const double y = centre.y;
    Path p;
    p.moveTo({x, y - ry});
    // The outline runs clockwise from the top, with ry as half the height. It is widest 0.08 ry
    // above the centre, and the control points on either side of that spot share its x, which
    // keeps the flanks smooth.
    p.curveTo({x + rx * 0.56, y - ry}, {x + rx, y - ry * 0.58}, {x + rx, y - ry * 0.08});
    p.curveTo({x + rx, y + ry * 0.45}, {x + rx * 0.4, y + ry * 0.88}, {x, y + ry});
    p.curveTo({x - rx * 0.4, y + ry * 0.88}, {x - rx, y + ry * 0.45}, {x - rx, y - ry * 0.08});
    p.curveTo({x - rx, y - ry * 0.58}, {x - rx * 0.56, y - ry}, {x, y - ry});
    return p.close();
}

// The knot's triangle spans 0.97 to 1.12 ry below the centre. Strings start at 1.1 ry, inside it,
// so a balloon must be painted after its string to hide where the string begins.
void balloonBody(Canvas& c, Point centre, double rx, double ry, const Colour& colour, double ol) {
    Path skin = balloonSkin(centre, rx, ry);
    c.fill(skin,
           Fill::radial(centre, rx * 1.15, ry * 1.15,
                        {{0.0, colour.lighter(0.5f)}, {0.45, colour}, {1.0, colour.darker(0.3f)}},
                        {-0.35, -0.45}));
    c.stroke(skin, ol, style::outlineColour(colour));
    Point knot{centre.x, centre.y + ry};
    style::body(c,
                Path::polygon({{knot.x - rx * 0.13, knot.y + ry * 0.12},
                               {knot.x + rx * 0.13, knot.y + ry * 0.12},
                               {knot.x, knot.y - ry * 0.03}}),
                colour.darker(0.1f), ol * 0.8);
    // The turn is about the highlight's own centre, so the ellipse tilts without moving. Without
    // the matching popRotation, whatever is drawn next would be tilted too.
    c.pushRotation(centre.x - rx * 0.42, centre.y - ry * 0.45, -35);
    Point shine{centre.x - rx * 0.42, centre.y - ry * 0.45};
    c.fill(Path::ellipse(shine, rx * 0.16, ry * 0.26),
           Fill::radial(shine, rx * 0.16, ry * 0.26,
                        {{0.0, Colour::rgb(0xffffff, 0.85f)}, {1.0, Colour::rgb(0xffffff, 0.1f)}}));
    c.popRotation();
}

// A thin string waving a little from a balloon's knot down to `to`.
void balloonString(Canvas& c, Point knot, Point to, double width) {
    double dy = to.y - knot.y;
    // The control points are pushed to opposite sides, which gives a gentle S. The push is 8 % of
    // the drop but at least 4 units: a drop of 100 gives 8, a drop of 30 gives 4 and not 2.4.
    double wave = std::max(4.0, dy * 0.08);
    c.stroke(Path().moveTo(knot).curveTo({knot.x - wave, knot.y + dy * 0.33},
                                         {to.x + wave, knot.y + dy * 0.66}, to),
             width, kString);
}

// lean=DEG tilts the balloon about the string's lower end, so a bunch fans out instead of
// piling up; the skin is sized by the picture's height, so balloons of any width match.
void balloon(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r);
    // Without a string the balloon is larger, and its knot ends at 0.84 + 0.12 * 0.4 = 0.888 of
    // the height. The lean word is not read in this case.
    if (look.word("string") == "no") {
        double ry = r.h * 0.4;
        double rx = std::min(r.w * 0.4, ry * 0.86);
        balloonBody(c, {r.px(0.5), r.py(0.44)}, rx, ry, look.colour, ol);
        return;
    }
    double ry = r.h * 0.34;
    double rx = std::min(r.w * 0.46, ry * 0.86);
    Point end{r.px(0.5), r.py(1.0) - ol};
    // The turn has to be in place before string and balloon are drawn so that they tilt as one
    // while end stays put. std::stod throws when the lean word does not begin with a number.
    c.pushRotation(end.x, end.y, std::stod(look.word("lean", "0")));
    Point centre{r.px(0.5), r.y + ry + r.h * 0.03};
    balloonString(c, {centre.x, centre.y + ry * 1.1}, end, std::max(1.5, ol * 0.5));
    balloonBody(c, centre, rx, ry, look.colour, ol);
    c.popRotation();
}

// A torn piece of a popped balloon.
void shred(Canvas& c, const Rect& r, const Look& look) {
    // The frame number picks the seed, so the frames of a burst show different scraps.
    Dice dice(static_cast<unsigned>(look.frame) + 11);
    std::vector<Point> p;
    for (int i = 0; i < 7; ++i) {
        // Seven corners stand about 0.9 radians apart and shift by at most 0.2 each. Neighbours
        // therefore keep almost 0.5 between them and stay in order, which the outline needs so as
        // not to cross itself.
        double a = i * 2 * kPi / 7 + dice.between(-0.2, 0.2);
        double rad = dice.between(0.22, 0.44);
        p.push_back({r.px(0.5) + r.w * rad * std::cos(a), r.py(0.5) + r.h * rad * std::sin(a)});
    }
    style::body(c, Path::smooth(p, true), look.colour, weight(r));
}

// Three balloons on strings tied together low down, the bunch leaning right: the party
// scene ties them behind the table, right of the third child.
void balloons(Canvas& c, const Rect& r, const Look& look) {
    const Colour colours[3] = {Colour::rgb(0xffd84a), look.colour, look.colour2};
    const Point centres[3] = {
        {r.px(0.45), r.py(0.4)}, {r.px(0.64), r.py(0.28)}, {r.px(0.82), r.py(0.44)}};
    // Both sides of the picture limit the size: at 200 by 300 units rx is the smaller of 40 and
    // 48.
    const double rx = std::min(r.w * 0.2, r.h * 0.16);
    const double ry = rx * 1.18;
    double ol = weight(r);
    Point tie{r.px(0.62), r.py(0.98)};
    // All strings are drawn before the first balloon, so a string passing behind a neighbour is
    // hidden by it. The circle at the tie later covers the spot where they come together.
    for (const Point& at : centres)
        balloonString(c, {at.x, at.y + ry * 1.1}, tie, std::max(1.5, ol * 0.45));
    for (int i = 0; i < 3; ++i)
        balloonBody(c, centres[i], rx, ry, colours[i], ol);
    style::body(c, Path::circle(tie, ol * 1.2), kString, 0);
}

// ---- flowers, butterflies, candles --------------------------------------------------

void flower(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r);
    Point centre{r.px(0.5), r.py(0.46)};
    for (int side : {-1, 1}) {
        Path leaf;
        Point base{centre.x, r.py(0.8)};
        leaf.moveTo(base);
        leaf.quadTo({centre.x + side * r.w * 0.42, r.py(0.72)},
                    {centre.x + side * r.w * 0.44, r.py(0.92)});
        leaf.quadTo({centre.x + side * r.w * 0.16, r.py(1.0)}, base);
        style::body(c, leaf.close(), Colour::rgb(0x5cc85a), ol);
    }
    double petal = std::min(r.w, r.h) * 0.2;
    for (int i = 0; i < 5; ++i) {
        // The first petal points straight up and the others follow every 72 degrees. Turning by
        // the angle plus 90 points each ellipse's long axis away from the centre: petal 0 at -90
        // turns by 0, petal 1 at -18 turns by 72.
        double a = -kPi / 2 + i * 2 * kPi / 5;
        Point at{centre.x + petal * 1.05 * std::cos(a), centre.y + petal * 1.05 * std::sin(a)};
        c.pushRotation(at.x, at.y, a * 180 / kPi + 90);
        style::body(c, Path::ellipse(at, petal * 0.8, petal * 1.05), look.colour, ol);
        c.popRotation();
    }
    Colour heart = Colour::rgb(0xffd84a);
    // The petals are centred 1.05 petal sizes out and reach 1.05 back, so their inner ends meet in
    // the middle. This disc hides those ends and must follow the loop.
    style::body(c, Path::circle(centre, petal * 0.72), heart, ol);
    style::gloss(c, {centre.x - petal * 0.7, centre.y - petal * 0.7, petal * 1.4, petal * 1.4},
                 0.6f);
}

void butterfly(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r);
    Point body{r.px(0.5), r.py(0.52)};
    // Every x offset is multiplied by side, so a change to one wing changes both. The lower wing
    // is painted over the root of the upper one, and the spots come after both.
    for (int side : {-1, 1}) {
        Path upper = Path::smooth({{body.x, body.y - r.h * 0.08},
                                   {body.x + side * r.w * 0.2, r.py(0.08)},
                                   {body.x + side * r.w * 0.46, r.py(0.12)},
                                   {body.x + side * r.w * 0.42, r.py(0.46)},
                                   {body.x + side * r.w * 0.06, body.y}},
                                  true);
        style::body(c, upper, look.colour, ol);
        Path lower = Path::smooth({{body.x, body.y},
                                   {body.x + side * r.w * 0.36, r.py(0.6)},
                                   {body.x + side * r.w * 0.34, r.py(0.88)},
                                   {body.x + side * r.w * 0.1, r.py(0.86)}},
                                  true);
        style::body(c, lower, look.colour.darker(0.12f), ol);
        style::body(c, Path::circle({body.x + side * r.w * 0.27, r.py(0.28)}, r.h * 0.08),
                    look.colour2, ol * 0.6);
        style::body(c, Path::circle({body.x + side * r.w * 0.2, r.py(0.72)}, r.h * 0.05),
                    look.colour2, ol * 0.6);
        style::inkLine(c,
                       Path()
                           .moveTo({body.x, r.py(0.22)})
                           .quadTo({body.x + side * r.w * 0.04, r.py(0.04)},
                                   {body.x + side * r.w * 0.12, r.py(0.03)}),
                       Colour::rgb(0x3a2a3a), ol * 0.7);
    }
    // The body covers the inner ends of the wings and the roots of the feelers, so it has to
    // follow the loop.
    style::body(
        c, Path::roundRect({body.x - r.w * 0.045, r.py(0.2), r.w * 0.09, r.h * 0.66}, r.w * 0.045),
        Colour::rgb(0x4a3a5a), ol * 0.8);
    style::gloss(c, r.sub(0.1, 0.05, 0.35, 0.4), 0.4f);
}

// A row of four striped candles, their flames lit.
void candles(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r) * 0.8;
    const double stickW = r.w * 0.12;
    for (int i = 0; i < 4; ++i) {
        // The centres fall at 0.14, 0.38, 0.62 and 0.86, so the row with its sticks of 0.12 runs
        // from 0.08 to 0.92 of the width.
        double x = r.px(0.14 + i * 0.24);
        Rect stick{x - stickW / 2, r.py(0.44), stickW, r.h * 0.55};
        // The second and fourth candle take look.colour; the first and third take party colours 0
        // and 4, lightened.
        Colour wax = i % 2 ? look.colour : partyColour(i * 2).lighter(0.2f);
        Path stickPath = Path::roundRect(stick, stickW * 0.25);
        style::body(c, stickPath, wax, 0);
        // The stripes run 2 units past the stick on either side and the clip cuts them to its
        // rounded shape. The outline waits until the clip is gone, as half of its width lies
        // outside the stick.
        c.pushClip(stickPath);
        for (int s = 0; s < 4; ++s) {
            double y = stick.y + stick.h * (s * 0.3 - 0.1);
            c.stroke(
                Path().moveTo({stick.x - 2, y + stickW * 0.5}).lineTo({stick.x + stick.w + 2, y}),
                stickW * 0.28, kWhite.withAlpha(0.85f), Cap::Butt);
        }
        c.popClip();
        c.stroke(stickPath, ol, style::outlineColour(wax));
        style::inkLine(c, Path().moveTo({x, stick.y}).lineTo({x, r.py(0.36)}), wax, ol);
        Point flame{x, r.py(0.22)};
        // The glow fades to fully clear at its rim, so the ellipse shows no edge.
        c.fill(Path::ellipse(flame, r.w * 0.1, r.h * 0.2),
               Fill::radial(
                   flame, r.w * 0.1, r.h * 0.2,
                   {{0.0, look.colour2.withAlpha(0.55f)}, {1.0, look.colour2.withAlpha(0.0f)}}));
        Path drop;
        drop.moveTo({x, r.py(0.04)});
        drop.curveTo({x + stickW * 0.2, r.py(0.14)}, {x + stickW * 0.55, r.py(0.24)},
                     {x, r.py(0.36)});
        drop.curveTo({x - stickW * 0.55, r.py(0.24)}, {x - stickW * 0.2, r.py(0.14)},
                     {x, r.py(0.04)});
        drop.close();
        c.fill(drop, Fill::radial({x, r.py(0.28)}, stickW * 0.5, r.h * 0.22,
                                  {{0.0, Colour::rgb(0xfff8d0)},
                                   {0.5, Colour::rgb(0xffd84a)},
                                   {1.0, look.colour2}}));
        c.stroke(drop, ol * 0.6, look.colour2.darker(0.25f));
    }
}

// ---- bunting ------------------------------------------------------------------------------

// The bunting hung on the party: one garland, or, for a label of two words, the first word
// on a short garland above the rest (firstrow: its width as a fraction of the picture).
void bunting(Canvas& c, const Rect& r, const Look& look) {
    const std::vector<Colour> colours = {look.colour, look.colour2};
    const std::string& text = look.label;
    if (text.empty()) {
        std::vector<Colour> rainbow;
        for (int i = 0; i < 5; ++i)
            rainbow.push_back(partyColour(i));
        garland(c, {r.px(0.02), r.py(0.2)}, {r.px(0.98), r.py(0.2)}, r.h * 0.18, r.h * 0.45,
                rainbow);
        return;
    }
    // Only the first space splits the label. Later ones stay in the second row, where garland
    // turns each into a gap: A BC D gives A above, and BC, a gap and D below.
    std::size_t space = text.find(' ');
    if (space == std::string::npos) {
        garland(c, {r.px(0.01), r.py(0.1)}, {r.px(0.99), r.py(0.1)}, r.h * 0.15, r.h * 0.7, colours,
                text);
        return;
    }
    // The word is used as the x of the first row's right end, and it must begin with a number or
    // std::stod throws.
    const double first = std::stod(look.word("firstrow", "0.5"));
    // The rows are kept apart by their heights: the first reaches down to 0.05 + 0.07 + 0.32 =
    // 0.44 at most, and the second hangs from 0.5 down to 0.95. The second row starts with the
    // other colour.
    garland(c, {r.px(0.01), r.py(0.05)}, {r.px(first), r.py(0.05)}, r.h * 0.07, r.h * 0.32, colours,
            text.substr(0, space));
    garland(c, {r.px(0.02), r.py(0.5)}, {r.px(0.99), r.py(0.5)}, r.h * 0.11, r.h * 0.34,
            {colours[1], colours[0]}, text.substr(space + 1));
}

// ---- confetti, knife, table ---------------------------------------------------------------

// Bright paper bits; clear=x,y,w,h (fractions) stays empty, where faces are.
void confetti(Canvas& c, const Rect& r, const Look& look) {
    // All zeros make an empty rectangle that no point lies inside, so without clear nothing is
    // left out. With clear=0.3,0.2,0.4,0.5 the bits keep away from 0.3 to 0.7 across and 0.2 to
    // 0.7 down.
    double f[4] = {0, 0, 0, 0};
    if (const std::string& clear = look.word("clear"); !clear.empty())
        std::sscanf(clear.c_str(), "%lf,%lf,%lf,%lf", &f[0], &f[1], &f[2], &f[3]);
    Rect keepOut = r.sub(f[0], f[1], f[2], f[3]);
    Dice dice(5);
    double ol = std::max(1.0, weight(r) * 0.35);
    for (int i = 0; i < 70; ++i) {
        // All the rolls come before the keep-out test, so a skipped bit uses up as many random
        // numbers as a drawn one. Changing clear therefore removes or restores bits without moving
        // the others.
        double x = r.px(dice.between(0.03, 0.97));
        double y = r.py(dice.between(0.03, 0.97));
        double s = r.w * dice.between(0.012, 0.024);
        double turn = dice.between(0, 180);
        if (x > keepOut.x && x < keepOut.x + keepOut.w && y > keepOut.y &&
            y < keepOut.y + keepOut.h)
            continue;
        Colour colour = partyColour(i);
        c.pushRotation(x, y, turn);
        // Shape goes by i % 3 and colour by i % 6, so each shape has two colours: the paper
        // strips, for example, are party colours 0 and 3.
        switch (i % 3) {
            case 0:
                style::body(c, Path::roundRect({x - s, y - s * 0.5, s * 2, s}, s * 0.3), colour,
                            ol);
                break;
            case 1:
                style::body(c, Path::circle({x, y}, s * 0.7), colour, ol);
                break;
            default:
                c.stroke(Path()
                             .moveTo({x - s * 1.4, y})
                             .curveTo({x - s * 0.7, y - s * 1.2}, {x + s * 0.2, y + s * 1.2},
                                      {x + s * 1.4, y}),
                         s * 0.55, colour);
                break;
        }
        c.popRotation();
    }
}

void knife(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r);
    Path blade;
    blade.moveTo({r.px(0.02), r.py(0.62)});
    blade.curveTo({r.px(0.2), r.py(0.2)}, {r.px(0.45), r.py(0.18)}, {r.px(0.6), r.py(0.22)});
    blade.lineTo({r.px(0.6), r.py(0.72)});
    blade.lineTo({r.px(0.1), r.py(0.72)});
    blade.close();
    c.fill(blade, Fill::linear({0, r.py(0.2)}, {0, r.py(0.72)},
                               {{0.0, look.colour.lighter(0.5f)},
                                {0.5, look.colour},
                                {1.0, look.colour.darker(0.2f)}}));
    c.stroke(blade, ol, style::outlineColour(look.colour));
    style::inkLine(c, Path().moveTo({r.px(0.16), r.py(0.5)}).lineTo({r.px(0.52), r.py(0.42)}),
                   look.colour.lighter(0.3f), ol * 0.5);
    // Blade and handle overlap between 0.58 and 0.6 of the width. The collar from 0.56 to 0.62
    // goes over both and hides the joint.
    Path handle = Path::roundRect(r.sub(0.58, 0.16, 0.4, 0.66), r.h * 0.3);
    style::body(c, handle, look.colour2, ol);
    // A metal collar where the blade meets the handle.
    style::body(c, Path::roundRect(r.sub(0.56, 0.22, 0.06, 0.54), r.h * 0.05), look.colour,
                ol * 0.7);
    style::gloss(c, r.sub(0.6, 0.16, 0.38, 0.6), 0.4f);
}

// The party table in a long cloth: its top runs from the back (top of the picture) to its
// front edge at 40 % of the height, where the slices and the cake stand; the cloth falls
// to a scalloped hem, the legs below. It starts off the screen's left edge and ends at 98 %
// of the picture's width, past the last slice.
void table(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r);
    const double left = r.px(0.06);
    const double right = r.px(0.98);
    const Colour wood = Colour::rgb(0xb07a48);
    // The legs start at 0.7, above the hem at 0.8, so the cloth painted later hides their upper
    // ends.
    for (double fx : {0.2, 0.92}) {
        Rect leg{r.px(fx) - r.w * 0.012, r.py(0.7), r.w * 0.024, r.h * 0.29};
        style::body(c, Path::roundRect(leg, leg.w * 0.3), wood, ol);
    }
    const double front = r.py(0.4);
    const double hem = r.py(0.8);
    Path top = Path::polygon({{left + r.w * 0.02, r.py(0.02)},
                              {right - r.w * 0.01, r.py(0.02)},
                              {right, front},
                              {left, front}});
    c.shadow(top, Colour::rgb(0x2a1a2a, 0.25f), ol * 4, 0, ol * 2);
    c.fill(top, Fill::linear({0, r.py(0.02)}, {0, front}, look.colour.darker(0.1f), look.colour));
    c.stroke(top, ol, style::outlineColour(look.colour2));
    // The cloth's front, gathered at the hem into scallops.
    const int scallops = 22;
    const double step = (right - left) / scallops;
    Path drape;
    drape.moveTo({left, front});
    drape.lineTo({right, front});
    drape.lineTo({right, hem});
    // The hem is traced from right to left because the outline has just come down the right side.
    // A curve reaches half as far as its control point: with a step of 20 the control lies 14
    // below the hem and the scallop hangs 7. At i = 1 the path arrives at the left edge, and close
    // takes it back up to the front.
    for (int i = scallops; i > 0; --i) {
        double x0 = left + i * step;
        drape.quadTo({x0 - step / 2, hem + step * 0.7}, {x0 - step, hem});
    }
    drape.close();
    c.fill(drape, Fill::linear({0, front}, {0, hem}, look.colour, look.colour.darker(0.08f)));
    c.pushClip(drape);
    Dice dice(3);
    // The rows of dots lie at 0.48, 0.6 and 0.72 of the height; the next would be past the hem.
    for (double y = front + r.h * 0.08; y < hem; y += r.h * 0.12) {
        for (double x = left + step * 0.5 + (static_cast<int>(y) % 2) * step * 0.5; x < right;
             x += step) {
            c.fill(Path::circle({x + dice.between(-2, 2), y}, r.h * 0.018),
                   look.colour2.withAlpha(0.75f));
        }
    }
    for (int i = 1; i < scallops; i += 2) {
        double x = left + i * step;
        // Each fold hangs above a joint between two scallops, where the cloth ends right at the
        // hem. The extra 0.3 of a step is cut off by the clip, so the fold meets the edge.
        c.stroke(Path().moveTo({x, front + r.h * 0.04}).lineTo({x, hem + step * 0.3}), ol * 0.6,
                 look.colour.darker(0.12f));
    }
    c.popClip();
    c.stroke(drape, ol, style::outlineColour(look.colour2));
    // The trim covers the seam between top and drape along with their outlines there, so it comes
    // after both.
    Path trim;
    trim.moveTo({left, front});
    trim.lineTo({right, front});
    c.stroke(trim, r.h * 0.035, look.colour2);
    c.stroke(trim, ol * 0.6, style::outlineColour(look.colour2));
}

}  // namespace

Colour partyColour(int i) {
    // In C++ the remainder of a negative number is negative, so 6 is added before the second
    // remainder: -1 stays -1, then becomes 5, the last colour, while 7 gives 1.
    static const uint32_t kColours[6] = {0xff5a6a, 0xffa020, 0xffd84a,
                                         0x35b84b, 0x3f8ef5, 0xa05ad8};
    return Colour::rgb(kColours[((i % 6) + 6) % 6]);
}

// Divides the string into equal slots and hangs one flag in each from two points on it. colours
// must not be empty, since its size is the divisor that picks a flag's colour. Letters are taken
// one char at a time, so each has to be a single-byte character.
void garland(Canvas& c, Point from, Point to, double sag, double flagH,
             const std::vector<Colour>& colours, const std::string& letters) {
    // Plain flags get about 0.8 of their height each: a span of 400 with flagH 100 gives 400 / 80
    // = 5. The minimum of one keeps the division for slot valid on a short string.
    const int count = letters.empty()
                          ? std::max(1, static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) /
                                                         (flagH * 0.8)))
                          : static_cast<int>(letters.size());
    // The string is a parabola through both ends, `sag` below them in the middle.
    auto at = [&](double t) {
        return Point{from.x + (to.x - from.x) * t,
                     from.y + (to.y - from.y) * t + 4 * sag * t * (1 - t)};
    };
    const double width = std::max(1.2, flagH * 0.05);
    Path line;
    line.moveTo(from);
    // With its control point 2 * sag below the middle this curve is the same parabola as at(): at
    // t = 0.5 both are sag below the straight line. Changing only one of them would part the flags
    // from the string.
    line.quadTo({(from.x + to.x) / 2, (from.y + to.y) / 2 + 2 * sag}, to);
    c.stroke(line, width, kString);
    const double slot = 1.0 / count;
    for (int i = 0; i < count; ++i) {
        // A gap still uses up its slot and its turn in the colours.
        if (!letters.empty() && letters[i] == ' ')
            continue;
        // Each end of a slot leaves 6 % free, so neighbours do not touch: with 5 flags the first
        // runs from t = 0.012 to 0.188.
        Point a = at(i * slot + slot * 0.06);
        Point b = at((i + 1) * slot - slot * 0.06);
        Point tip{(a.x + b.x) / 2, (a.y + b.y) / 2 + flagH};
        Path flag;
        flag.moveTo(a);
        flag.lineTo(b);
        flag.quadTo({(b.x + tip.x) / 2 + flagH * 0.02, (b.y + tip.y) / 2}, tip);
        flag.quadTo({(a.x + tip.x) / 2 - flagH * 0.02, (a.y + tip.y) / 2}, a);
        flag.close();
        const Colour colour = colours[static_cast<std::size_t>(i) % colours.size()];
        Rect box = flag.bounds();
        c.shadow(flag, Colour::rgb(0x2a1a2a, 0.2f), flagH * 0.08, 0, flagH * 0.05);
        c.fill(flag, style::shade(colour, box));
        c.stroke(flag, std::max(1.0, flagH * 0.045), style::outlineColour(colour));
        if (!letters.empty()) {
            const Colour ink = style::outlineColour(colour);
            double w = b.x - a.x;
            // The letter sits in the upper, wider part of the pennant, from 0.06 to 0.56 of its
            // height below the string. ink is passed by address and has to live until text
            // returns.
            c.text(std::string(1, letters[i]),
                   {a.x + w * 0.12, (a.y + b.y) / 2 + flagH * 0.06, w * 0.76, flagH * 0.5}, kWhite,
                   flagH * 0.46, &ink);
        }
    }
}

// Helpers such as openBox have no entry of their own and are reached only through their painter.
// An entry already stored under one of these names is replaced.
void addPartyShapes(ShapeTable& t) {
    t["giftbox"] = giftbox;
    t["balloon"] = balloon;
    t["shred"] = shred;
    t["flower"] = flower;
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
