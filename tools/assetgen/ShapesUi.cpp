// Buttons, panels, texts and the small particle textures.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/Fill.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Path.h"
#include "tools/assetgen/Shapes.h"
#include "tools/assetgen/Style.h"

namespace assetgen {
namespace {

// Draws the interface pictures: buttons, tiles, panels, banners, captions and small particles.
// Each registered function gets a canvas, a rectangle r and a Look with colours, label, words and
// frame number, and places its parts mostly as fractions of r, so the drawing scales with the
// picture. Later strokes cover earlier ones, so the order inside a function is part of its result.
// Some shapes build on others: button and pill share raisedFace, digit goes through word, plaque
// through ribbon, and tile hands its inner picture to drawShape with an altered copy of its Look.
// addUiShapes enters them by name in the table; nothing is remembered between calls.
constexpr double kPi = 3.14159265358979323846;
const Colour kWhite = Colour::rgb(0xffffff);

void fill(Canvas& c, const Rect& r, const Look& look) {
    c.rect(r, look.colour);
}

// A raised, glossy face over a darker rim, with a soft shadow under it: it looks pressable.
void raisedFace(Canvas& c, const Rect& r, double radius, const Colour& colour) {
    // Offsets follow the shorter side, so a long pill gets the same rim as a round button. With s
    // = 100 the rim stays 5 from the left and right, 4 from the top and 6 from the bottom, which
    // is the room dropShadow needs to draw at all.
    double s = std::min(r.w, r.h);
    Rect rim{r.x + s * 0.05, r.y + s * 0.04, r.w - s * 0.1, r.h - s * 0.1};
    Path rimPath = Path::roundRect(rim, radius);
    style::dropShadow(c, rimPath, s);
    c.fill(rimPath, colour.darker(0.28f));
    // The face sits higher than the middle of the rim: with s = 100 it leaves 2.5 of rim above,
    // 3.5 at the sides and 6 below, and that thicker lower lip gives the button its height.
    Rect top{rim.x + s * 0.035, rim.y + s * 0.025, rim.w - s * 0.07, rim.h - s * 0.085};
    // The face's radius shrinks by its side inset to keep the two curves parallel; the floor of 0
    // covers a radius smaller than that inset.
    Path face = Path::roundRect(top, std::max(0.0, radius - s * 0.035));
    c.fill(face, Fill::radial({top.px(0.5), top.py(0.3)}, top.w * 0.75, top.h * 0.8,
                              {{0, colour.lighter(0.18f)}, {1, colour.darker(0.04f)}}));
    c.stroke(rimPath, style::outlineWidth(r) * 0.8, style::outlineColour(colour));
    Rect shine = top.sub(0.12, 0.05, 0.76, 0.4);
    // The shine's radius is capped at half its own height, since the button's radius may be larger
    // than this low strip can hold.
    c.fill(Path::roundRect(shine, std::min(shine.h / 2, radius)),
           Fill::linear({0, shine.y}, {0, shine.y + shine.h}, Colour::rgb(0xffffff, 0.45f),
                        Colour::rgb(0xffffff, 0.05f)));
}

void button(Canvas& c, const Rect& r, const Look& look) {
    double s = std::min(r.w, r.h);
    raisedFace(c, r, s / 2, look.colour);
    // The icon is drawn before the label and moved up by 3% of its box; a label then lies across
    // the lower part of the picture, from 70% to 95% of its height, over anything of the icon that
    // reaches there.
    buttonIcon(c, r.inset(s * 0.22).sub(0, -0.03, 1, 1), look.word("icon"), kWhite);
    if (!look.label.empty())
        label(c, look.label, r.sub(0.1, 0.7, 0.8, 0.25), kWhite, r.h * 0.2);
}

void pill(Canvas& c, const Rect& r, const Look& look) {
    raisedFace(c, r, r.h / 2, look.colour);
    Colour outline = style::outlineColour(look.colour);
    // The text box is nudged up by 4% of its height because the face itself sits above the middle
    // of r. The outline is passed by address, so it has to be a named local that lives through the
    // call.
    c.text(look.label, r.inset(r.h * 0.14).sub(0, -0.04, 1, 1), look.ink, r.h * 0.46, &outline);
}

// True for a label that is a number alone, shown in a round badge instead of under the picture.
bool isNumber(const std::string& text) {
    // At most two characters, all of them digits: "7" and "12" go in a badge, while "100", "-1"
    // and "3a" are written as captions. An empty label is not a number, as all_of alone would be
    // true for it.
    return !text.empty() && text.size() <= 2 &&
           std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

void numberBadge(Canvas& c, const Rect& r, const std::string& number, const Colour& colour) {
    double s = std::min(r.w, r.h);
    // With s = 100 the disc is centred 21 in from the left and top with radius 13, so it spans 8
    // to 34 and overlaps the corner of the picture, which starts at 13 in a square tile. It must
    // therefore be drawn after the picture.
    Point at{r.x + s * 0.21, r.y + s * 0.21};
    style::raised(c, Path::circle(at, s * 0.13), Colour::rgb(0xfffaf0), style::outlineWidth(r));
    label(c, number, {at.x - s * 0.12, at.y - s * 0.11, s * 0.24, s * 0.24}, colour, s * 0.2);
}

void tile(Canvas& c, const Rect& r, const Look& look) {
    if (const std::string& rope = look.word("hanger"); !rope.empty()) {
        // A length of rope as wide as the selection's line, from the picture's top edge down
        // behind the tile, where the scene's line hangs (hangerx: its offset from the middle).
        double x = r.px(0.5) + std::stod(look.word("hangerx", "0"));
        // The rope is drawn before the frame so that the frame hides its lower end: on a 100
        // square tile the rope runs 10 down from the tile's top, while the frame already begins at
        // 3.5.
        c.line({x, 0}, {x, r.y + r.h * 0.1}, 6, Colour::parse(rope));
    }
    double s = std::min(r.w, r.h);
    double radius = s * 0.2;
    Path frame = Path::roundRect(r.inset(s * 0.035), radius);
    style::dropShadow(c, frame, s);
    c.fill(frame, style::shade(look.colour.darker(0.12f), r));
    Rect well = r.inset(s * 0.09);
    c.fill(Path::roundRect(well, radius * 0.75),
           Fill::radial({well.px(0.5), well.py(0.42)}, well.w * 0.7, well.h * 0.7,
                        {{0, look.colour.lighter(0.75f)}, {1, look.colour.lighter(0.4f)}}));
    c.stroke(frame, style::outlineWidth(r), style::outlineColour(look.colour));
    // The inner shape gets a copy of the Look because the caller's is const and is still needed
    // below for the caption. The label is cleared in the copy, as shapes such as starShape would
    // otherwise write it a second time inside the picture.
    Look object = look;
    object.label.clear();
    // The object keeps colours of its own when given; else it takes the tile's.
    if (const std::string& own = look.word("objectcolour"); !own.empty())
        object.colour = Colour::parse(own);
    if (const std::string& own = look.word("objectcolour2"); !own.empty())
        object.colour2 = Colour::parse(own);
    // Beside a tile, a balloon's string would read as a stray line.
    object.words["string"] = "no";
    // Without a caption the picture gets a centred 74% square share of the tile. With one it ends
    // at 70% of the height, just above the caption's box, which starts at 71%. A number counts as
    // no caption because its badge sits in the corner.
    const bool plain = look.label.empty() || isNumber(look.label);
    drawShape(look.word("object"), c,
              plain ? r.sub(0.13, 0.13, 0.74, 0.74) : r.sub(0.14, 0.1, 0.72, 0.6), object);
    if (isNumber(look.label)) {
        numberBadge(c, r, look.label, style::outlineColour(look.colour));
    } else if (!look.label.empty()) {
        // A set of tiles names one size ("labelpx") so a short label is not drawn larger.
        const double labelPx = std::stod(look.word("labelpx", "0"));
        // A missing or zero "labelpx" falls back to a fifth of the tile's height, so a tile 200
        // high asks for 40. A value that does not start with a number makes std::stod throw.
        label(c, look.label, r.sub(0.06, 0.71, 0.88, 0.24), look.colour.darker(0.7f),
              labelPx > 0 ? labelPx : r.h * 0.2);
    }
    // Drawn last, so the shine passes over the picture and the badge as well and the whole tile
    // seems to lie under one glossy surface.
    Rect shine = well.sub(0.08, 0.03, 0.84, 0.22);
    c.fill(Path::roundRect(shine, shine.h / 2),
           Fill::linear({0, shine.y}, {0, shine.y + shine.h}, Colour::rgb(0xffffff, 0.4f),
                        Colour::rgb(0xffffff, 0.0f)));
}

// An empty place in a tray: a soft hollow a tool fits into.
void slot(Canvas& c, const Rect& r, const Look& look) {
    double s = std::min(r.w, r.h);
    double radius = s * 0.2;
    Path outer = Path::roundRect(r.inset(s * 0.03), radius);
    c.fill(outer, style::shade(look.colour2, r));
    Rect well = r.inset(s * 0.1);
    Path inner = Path::roundRect(well, radius * 0.7);
    // The hollow runs from a mix of both colours at the top to the slot's own colour below. The
    // alpha of 0.85 at the bottom lets a little of the shaded rim beneath show through.
    c.fill(inner, Fill::linear({0, well.y}, {0, well.y + well.h},
                               look.colour2.mix(look.colour, 0.55f), look.colour.withAlpha(0.85f)));
    c.stroke(outer, style::outlineWidth(r), style::outlineColour(look.colour2));
    c.stroke(inner, style::outlineWidth(r) * 0.6, look.colour2.darker(0.2f).withAlpha(0.6f));
}

void panel(Canvas& c, const Rect& r, const Look& look) {
    double s = std::min(r.w, r.h);
    double radius = s * 0.1;
    double ol = style::outlineWidth(r);
    // A stroke lies half on each side of its path, so insetting by half the outline's width keeps
    // the whole line inside r.
    Path outer = Path::roundRect(r.inset(ol / 2), radius);
    c.fill(outer, style::shade(look.colour2, r));
    Rect in = r.inset(s * 0.035);
    Path inner = Path::roundRect(in, radius * 0.85);
    c.fill(inner,
           Fill::linear({0, in.y}, {0, in.y + in.h}, look.colour.lighter(0.3f), look.colour));
    c.stroke(inner, std::max(1.0, ol * 0.5), look.colour2.darker(0.15f).withAlpha(0.7f));
    c.stroke(outer, ol, style::outlineColour(look.colour2));
    if (look.label.empty())
        return;
    const std::string& frac = look.word("labelarea");
    // The defaults stand for the whole panel. sscanf fills the values from the left and stops at
    // the first it cannot read, so "0.1,0.2" moves the area's corner but leaves its width and
    // height fractions at 1.
    double f[4] = {0, 0, 1, 1};
    if (!frac.empty())
        std::sscanf(frac.c_str(), "%lf,%lf,%lf,%lf", &f[0], &f[1], &f[2], &f[3]);
    Rect area = r.sub(f[0], f[1], f[2], f[3]);
    // The text size follows the inset area: one 100 high and wider than that loses 10 at the top
    // and bottom, and its text is set at 0.6 of the remaining 80, which is 48.
    area = area.inset(std::min(area.w, area.h) * 0.1);
    label(c, look.label, area, look.ink, area.h * 0.6);
}

void bubble(Canvas& c, const Rect& r, const Look& look) {
    // The tail points down and to the right, where the speaker stands.
    double ol = r.h * 0.03;
    // The inset leaves room for the outline, whose outer edge then meets the top and sides of r.
    // The body ends at 79% of the height, below the tail's root at 72%, so the two shapes overlap.
    Rect body = r.sub(0, 0, 1, 0.82).inset(ol);
    Path shape = Path::roundRect(body, body.h * 0.3);
    Path tail;
    tail.moveTo({r.px(0.64), r.py(0.72)});
    tail.quadTo({r.px(0.72), r.py(0.86)}, {r.px(0.89), r.py(0.98)});
    tail.quadTo({r.px(0.8), r.py(0.84)}, {r.px(0.8), r.py(0.72)});
    tail.close();
    // Both outlines are stroked before either fill. The fills then cover the inner half of each
    // stroke and the lines where tail and body cross, so the two read as one shape with a single
    // edge ol wide. Filling and stroking one shape after the other would leave a seam across the
    // tail's root.
    c.stroke(tail, ol * 2, look.colour2);
    c.stroke(shape, ol * 2, look.colour2);
    c.fill(tail, look.colour);
    c.fill(shape, look.colour);
    Rect shine = body.sub(0.06, 0.06, 0.5, 0.14);
    c.fill(Path::roundRect(shine, shine.h / 2), look.colour2.withAlpha(0.12f));
}

void text(Canvas& c, const Rect& r, const Look& look) {
    // The text is set at 45% of the height, while the optional underline sits at a fixed place,
    // from 86% to 91%, whatever the label's length.
    label(c, look.label, r, look.ink, r.h * 0.45);
    if (look.yes("underline"))
        c.rect(r.sub(0.06, 0.86, 0.88, 0.05), look.ink);
}

void word(Canvas& c, const Rect& r, const Look& look) {
    // Here the Look's colour is the outline and its ink fills the letters, unlike pill, which
    // derives its outline from the face's colour.
    Colour outline = look.colour;
    c.text(look.label, r.inset(r.h * 0.06), look.ink, r.h * 0.8, &outline);
}

void digit(Canvas& c, const Rect& r, const Look& look) {
    // The frame number replaces the label in a copy, so frame 7 draws "7" and one manifest look
    // can yield a whole strip of digits.
    Look d = look;
    d.label = std::to_string(look.frame);
    word(c, r, d);
}

void bar(Canvas& c, const Rect& r, const Look& look) {
    // Flat through its middle rows: the scene's fill is read there.
    Path p = Path::roundRect(r, r.h / 2);
    c.fill(p, look.colour);
    // The clip gives the darker band the bar's rounded ends, as the band itself is a plain
    // rectangle. It must be popped before the shine and before returning, or later drawing on this
    // canvas would be cut to the bar.
    c.pushClip(p);
    c.fill(Path::rect(r.sub(0, 0.72, 1, 0.28)), look.colour.darker(0.12f));
    c.popClip();
    // The shine ends at 46% of the height and the dark band starts at 72%, so the rows between
    // them carry the plain colour alone.
    Rect shine = r.sub(0.02, 0.12, 0.96, 0.34);
    c.fill(Path::roundRect(shine, shine.h / 2), look.colour2.withAlpha(0.8f));
}

// The loading bar's rounded frame, hollow, so the bar shows through it.
void barFrame(Canvas& c, const Rect& r, const Look& look) {
    double b = r.h * 0.2;
    // The path runs along the middle of a band b wide, and its radius is half the inset height,
    // which makes the ends full half circles.
    Path ring = Path::roundRect(r.inset(b / 2), (r.h - b) / 2);
    // Two strokes on one path make an edged band: the dark one is 3 wider than the coloured one
    // laid over it, so 1.5 of it shows on each side. For a height of 40, b is 8 and the strokes
    // are 10 and 7 wide.
    c.stroke(ring, b + 2, style::outlineColour(look.colour2));
    c.stroke(ring, b - 1, look.colour2);
    c.stroke(Path::roundRect(r.inset(b * 0.35), (r.h - b * 0.7) / 2), b * 0.2,
             look.colour2.lighter(0.35f));
}

void glowShape(Canvas& c, const Rect& r, const Look& look) {
    c.glow(r.px(0.5), r.py(0.5), r.w / 2, r.h / 2, look.colour);
}

void dot(Canvas& c, const Rect& r, const Look& look) {
    c.glow(r.px(0.5), r.py(0.5), r.w / 2, r.h / 2, look.colour);
    // The solid core over the glow keeps the dot visible when it is drawn only a few pixels wide.
    c.circle(r.px(0.5), r.py(0.5), r.w * 0.28, look.colour.withAlpha(0.8f));
}

void starShape(Canvas& c, const Rect& r, const Look& look) {
    double s = std::min(r.w, r.h);
    Path p = Path::star({r.px(0.5), r.py(0.53)}, s * 0.46, s * 0.22, 5, 0);
    // Below 40 pixels the star is a plain shaded shape, since the outline never gets thinner than
    // 1.2 and would swallow a small particle. An outline of 0 makes body skip the stroke.
    style::body(c, p, look.colour, s >= 40 ? style::outlineWidth(r) : 0);
    if (s >= 40)
        style::gloss(c, p.bounds(), 0.5f);
    if (!look.label.empty())
        label(c, look.label, r.sub(0.25, 0.4, 0.5, 0.3), look.ink, r.h * 0.2);
}

void heartShape(Canvas& c, const Rect& r, const Look& look) {
    Rect box = r.inset(std::min(r.w, r.h) * 0.04);
    Path p = Path::heart(box);
    double s = std::min(r.w, r.h);
    // The same 40 pixel limit as in starShape applies to the outline, but the highlight below is
    // drawn at every size.
    style::body(c, p, look.colour, s >= 40 ? style::outlineWidth(r) : 0);
    c.fill(Path::ellipse({box.px(0.28), box.py(0.3)}, box.w * 0.1, box.h * 0.07),
           kWhite.withAlpha(0.55f));
}

void sparkle(Canvas& c, const Rect& r, const Look& look) {
    c.glow(r.px(0.5), r.py(0.5), r.w * 0.45, r.h * 0.45, look.colour.withAlpha(0.7f));
    Path p;
    Point m{r.px(0.5), r.py(0.5)};
    // A four-pointed twinkle with curved sides.
    p.moveTo({m.x, r.py(0)});
    // Each side is a curve between two tips with the centre as its control point, which pulls it
    // inward. On a 100 square the first side passes through (62.5, 37.5), where a straight edge
    // would pass through (75, 25).
    p.quadTo(m, {r.px(1), m.y});
    p.quadTo(m, {m.x, r.py(1)});
    p.quadTo(m, {r.px(0), m.y});
    p.quadTo(m, {m.x, r.py(0)});
    p.close();
    c.fill(p, look.colour);
}

void candy(Canvas& c, const Rect& r, const Look& look) {
    const double ol = std::max(0.8, r.w * 0.04);
    // One set of points serves both wrapper ends: side mirrors each x about the middle, so 0.5 +
    // side * 0.2 gives 0.3 on the left and 0.7 on the right.
    for (int side : {-1, 1}) {
        Path wrap;
        wrap.moveTo({r.px(0.5 + side * 0.2), r.py(0.5)});
        wrap.quadTo({r.px(0.5 + side * 0.4), r.py(0.3)}, {r.px(0.5 + side * 0.47), r.py(0.22)});
        wrap.quadTo({r.px(0.5 + side * 0.42), r.py(0.5)}, {r.px(0.5 + side * 0.47), r.py(0.78)});
        wrap.quadTo({r.px(0.5 + side * 0.4), r.py(0.7)}, {r.px(0.5 + side * 0.2), r.py(0.5)});
        wrap.close();
        style::body(c, wrap, look.colour.darker(0.08f), ol);
    }
    // The sweet reaches 26% of the width from the centre and the wrappers start at 20%, so drawing
    // it after them hides their inner tips.
    Path sweet = Path::ellipse({r.px(0.5), r.py(0.5)}, r.w * 0.26, r.h * 0.24);
    style::body(c, sweet, look.colour, ol);
    // The stripes run past the sweet at the top and bottom, and the clip trims them to its oval;
    // popClip ends that limit for whatever is drawn next.
    c.pushClip(sweet);
    for (double dx : {-0.16, 0.0, 0.16})
        c.line({r.px(0.45 + dx), r.py(0.2)}, {r.px(0.55 + dx), r.py(0.8)}, r.w * 0.06,
               look.colour2);
    c.popClip();
}

void line(Canvas& c, const Rect& r, const Look& look) {
    c.line({r.px(0.5), r.py(0)}, {r.px(0.5), r.py(1)}, r.w * 0.5, look.colour);
}

// The party photo's frame: a band with rounded inner corners, dotted with little lights.
void photoFrame(Canvas& c, const Rect& r, const Look& look) {
    double b = r.h * 0.06;
    Path hole = Path::roundRect(r.inset(b), b * 0.8);
    // The even-odd rule leaves out the area inside both outlines, so the middle stays unpainted
    // and the photo can show through.
    Path frame = Path::rect(r).append(hole).evenOdd();
    c.fill(frame, Fill::linear({0, r.y}, {0, r.y + r.h}, look.colour.lighter(0.2f),
                               look.colour.darker(0.08f)));
    c.stroke(hole, std::max(2.0, b * 0.12), style::outlineColour(look.colour));
    for (int i = 0; i < 24; ++i) {
        // Adding a half centres each light in its own 24th of the width, so the row is symmetrical
        // and no light falls on a corner.
        double t = (i + 0.5) / 24;
        for (double fy : {0.03, 0.97}) {
            // In the bottom row the lights with i from 8 to 15 are left out: i = 7 gives 0.3125
            // and i = 16 gives 0.6875, both clear of the label's box from 0.35 to 0.65. The frame
            // thus carries 40 lights.
            if (fy > 0.5 && t > 0.33 && t < 0.67)
                continue;  // the label's place
            style::body(c, Path::circle({r.px(t), r.py(fy)}, b * 0.28), look.colour2, b * 0.06);
        }
    }
    label(c, "Party photo", r.sub(0.35, 0.945, 0.3, 0.05), look.colour2.darker(0.4f), b * 0.7);
}

void newFrame(Canvas& c, const Rect& r, const Look& look) {
    Rect ring = r.sub(0.03, 0.1, 0.94, 0.88);
    double b = ring.w * 0.07;
    Path edge = Path::roundRect(ring.inset(b / 2), b);
    // Edged as in barFrame, by a wide dark stroke under a narrower coloured one.
    c.stroke(edge, b + 2, style::outlineColour(look.colour));
    c.stroke(edge, b - 1, look.colour);
    Path tab = Path::roundRect(r.sub(0.22, 0.005, 0.56, 0.2), r.h * 0.06);
    // The tab is drawn after the ring because it covers the middle of the ring's top edge: it
    // spans 0.5% to 20.5% of the height and the ring starts at 10%.
    style::raised(c, tab, look.colour, style::outlineWidth(r));
    label(c, look.label, r.sub(0.22, 0, 0.56, 0.2), look.ink, r.h * 0.15);
}

void iconGrid(Canvas& c, const Rect& r, const Look& look) {
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            // Cells are numbered from 1 along the rows: 1 and 2 above, 3 and 4 below. The number
            // picks the cell's colour, at palette places 3, 6, 9 and 12, and goes into its label
            // through expandNumber.
            int n = row * 2 + col + 1;
            Rect cell = r.sub(col * 0.5, row * 0.5, 0.5, 0.5).inset(r.w * 0.02);
            Colour colour = paletteColour(n * 3);
            style::body(c, Path::roundRect(cell.inset(cell.w * 0.02), cell.w * 0.2), colour,
                        style::outlineWidth(cell));
            Path s = Path::star({cell.px(0.5), cell.py(0.4)}, cell.w * 0.25, cell.w * 0.11, 5, 0);
            style::body(c, s, kWhite, style::outlineWidth(cell) * 0.7);
            label(c, expandNumber(look.label, n), cell.sub(0.08, 0.7, 0.84, 0.22),
                  colour.darker(0.7f), cell.h * 0.16);
        }
    }
}

void promo(Canvas& c, const Rect& r, const Look& look) {
    double ol = style::outlineWidth(r);
    style::body(c, Path::roundRect(r.inset(ol), r.h * 0.08), look.colour, ol);
    Rect window = r.sub(0.05, 0.06, 0.9, 0.56);
    c.fill(Path::roundRect(window, r.h * 0.06),
           Fill::radial({window.px(0.5), window.py(0.5)}, window.w * 0.6, window.h * 0.8,
                        {{0, look.colour.lighter(0.45f)}, {1, look.colour.lighter(0.15f)}}));
    // The star's centre at 34% of the height is the middle of the window, which runs from 6% to
    // 62%; move the two together.
    Path s = Path::star({r.px(0.5), r.py(0.34)}, r.h * 0.24, r.h * 0.1, 5, 0);
    style::body(c, s, look.colour2, ol);
    style::gloss(c, s.bounds(), 0.5f);
    Colour outline = look.colour.darker(0.5f);
    c.text(look.label, r.sub(0.08, 0.66, 0.84, 0.24), kWhite, r.h * 0.14, &outline);
}

void logo(Canvas& c, const Rect& r, const Look& look) {
    double ol = style::outlineWidth(r);
    // Both discs are sized by the width. The outer one stops 3% short of each side, which leaves
    // its shadow some room, and the ring of the second colour around the inner disc is 9% of the
    // width.
    Path outer = Path::circle({r.px(0.5), r.py(0.5)}, r.w * 0.47);
    style::raised(c, outer, look.colour2, ol);
    Path inner = Path::circle({r.px(0.5), r.py(0.5)}, r.w * 0.38);
    style::body(c, inner, look.colour, ol * 0.8);
    style::gloss(c, inner.bounds(), 0.45f);
    Colour outline = look.colour2.darker(0.3f);
    c.text(look.label, r.sub(0.2, 0.2, 0.6, 0.6), kWhite, r.h * 0.5, &outline);
}

// A banner with its ends folded back behind it, cut in a swallowtail.
void ribbon(Canvas& c, const Rect& r, const Look& look) {
    double ol = style::outlineWidth(r);
    for (int side : {-1, 1}) {
        double outer = side < 0 ? 0.01 : 0.99;
        double inner = side < 0 ? 0.17 : 0.83;
        // The third point is the notch: it lies 6% of the width in from the tail's outer end, at
        // 0.07 on the left and 0.93 on the right. Multiplying by side turns the same offset inward
        // on either end.
        Path tail = Path::polygon({{r.px(inner), r.py(0.3)},
                                   {r.px(outer), r.py(0.3)},
                                   {r.px(outer + side * -0.06), r.py(0.6)},
                                   {r.px(outer), r.py(0.9)},
                                   {r.px(inner), r.py(0.9)}});
        style::body(c, tail, look.colour2, ol);
        // The fold is a dark triangle hanging from 78% of the height, exactly the lower edge of
        // the front band, down to the tail's bottom at 90%. If the band's height changes, this has
        // to change with it.
        Path fold = Path::polygon({{r.px(inner), r.py(0.78)},
                                   {r.px(inner + side * -0.07), r.py(0.78)},
                                   {r.px(inner), r.py(0.9)}});
        style::body(c, fold, look.colour2.darker(0.3f), ol);
    }
    Rect front = r.sub(0.1, 0.12, 0.8, 0.66);
    Path band = Path::roundRect(front, r.h * 0.1);
    // The band comes last and hides the inner ends of the tails, which reach 7% of the width in
    // behind it.
    style::raised(c, band, look.colour, ol);
    Rect shine = front.sub(0.03, 0.08, 0.94, 0.14);
    c.fill(Path::roundRect(shine, shine.h / 2), kWhite.withAlpha(0.35f));
}

void plaque(Canvas& c, const Rect& r, const Look& look) {
    // ribbon paints its band in colour and its tails in colour2, so the copy shifts the plaque's
    // second colour into first place and a darker tone into second. The plaque's own colour is
    // kept for the card.
    Look band = look;
    band.colour = look.colour2;
    band.colour2 = look.colour2.darker(0.3f);
    ribbon(c, r, band);
    // The card lies inside ribbon's front band on all sides, so a border of the band stays visible
    // around it. ribbon draws no label, which leaves the text to be written here, on the card.
    Path card = Path::roundRect(r.sub(0.14, 0.2, 0.72, 0.5), r.h * 0.1);
    style::body(c, card, look.colour, style::outlineWidth(r) * 0.8);
    label(c, look.label, r.sub(0.15, 0.2, 0.7, 0.5), look.colour2.darker(0.2f), r.h * 0.4);
}

// Marquee lights round the title: every other bulb lit, in turn by frame.
void ringOfDots(Canvas& c, const Rect& r, const Look& look) {
    // The count must stay even: the bulbs alternate, and with an odd count the last and the first
    // would be lit together where the ring closes.
    const int count = 28;
    for (int i = 0; i < count; ++i) {
        double a = i * 2 * kPi / count;
        // Frame 0 lights the even bulbs and frame 1 the odd ones, so two frames make the full
        // cycle.
        bool lit = (i + look.frame) % 2 == 0;
        Point at{r.px(0.5) + r.w * 0.46 * std::cos(a), r.py(0.5) + r.h * 0.44 * std::sin(a)};
        double size = r.h * (lit ? 0.05 : 0.035);
        if (lit)
            c.glow(at.x, at.y, size * 2, size * 2, look.colour.withAlpha(0.6f));
        Path bulb = Path::circle(at, size);
        c.fill(bulb, Fill::radial(at, size, size,
                                  {{0, (lit ? look.colour : look.colour2).lighter(0.6f)},
                                   {1, lit ? look.colour : look.colour2.darker(0.1f)}},
                                  {-0.3, -0.3}));
    }
}

// Stars round the selection's choices, on a rounded square just outside the tile they
// circle (a superellipse), so none covers the tile or its number.
void ringOfStars(Canvas& c, const Rect& r, const Look& look) {
    const int count = 8;
    for (int i = 0; i < count; ++i) {
        // Each frame turns the ring by a seventh of the 45 degree gap, so after seven frames each
        // star stands where its neighbour stood at first.
        double a = (i * 45.0 + look.frame * 45.0 / 7) * kPi / 180;
        double ca = std::cos(a), sa = std::sin(a);
        // The fourth powers push the diagonal stars outward: reach is 0.43 along an axis but about
        // 0.511 at 45 degrees, which puts that star 0.36 from the middle both ways, where a circle
        // would give 0.30.
        double reach = 0.43 / std::pow(std::pow(std::abs(ca), 4) + std::pow(std::abs(sa), 4), 0.25);
        // Sizes step through 0.03, 0.042 and 0.054 of the width and shift by one star each frame,
        // which makes the ring twinkle. The largest still fits: on a square picture 0.43 + 0.054
        // stays under the half width.
        double size = r.w * (0.03 + 0.012 * ((i + look.frame) % 3));
        Path p = Path::star({r.px(0.5) + r.w * reach * ca, r.py(0.5) + r.h * reach * sa}, size,
                            size * 0.5, 5, look.frame * 10.0);
        style::body(c, p, look.colour, std::max(1.0, size * 0.12));
    }
}

}  // namespace

void addUiShapes(ShapeTable& t) {
    // The keys are the names callers ask for, so renaming one breaks whatever refers to it.
    // Helpers such as raisedFace and numberBadge are left out, as their parameters differ from a
    // shape's.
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
