// Objects of the kitchen and the calls: the oven, the phone and its receiver, the birthday
// card and the balloon pump. The party's things are in ShapesParty.cpp.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/Fill.h"
#include "tools/assetgen/Path.h"
#include "tools/assetgen/Shapes.h"
#include "tools/assetgen/ShapesParty.h"
#include "tools/assetgen/Style.h"

namespace assetgen {
namespace {

// Angles below are in radians with y growing downwards, so 0 points right and a growing angle
// turns clockwise on screen: 90 degrees points down and -90 points up.
constexpr double kPi = 3.14159265358979323846;
const Colour kWhite = Colour::rgb(0xffffff);
const Colour kInk = Colour::rgb(0x3b2433);
const Colour kChrome = Colour::rgb(0xd8dde6);

// The base line width comes from the whole box, so a shape's parts share one scale; smaller parts
// then take a fraction of it, such as 0.5 or 0.8, to keep their outlines from swamping them.
double weight(const Rect& r) {
    return style::outlineWidth(r);
}

Path segment(Point a, Point b) {
    return Path().moveTo(a).lineTo(b);
}

// A round knob with a pointer, turned by degrees from straight up.
void knob(Canvas& c, Point at, double radius, const Colour& colour, double turnDeg, double ol) {
    style::raised(c, Path::circle(at, radius), colour, ol);
    // Taking off 90 degrees makes a turn of 0 point up, since angle 0 points right. A turn of -40
    // gives -130 degrees, so the pointer leans up and to the left.
    double a = (turnDeg - 90) * kPi / 180;
    style::inkLine(
        c, segment(at, {at.x + radius * 0.62 * std::cos(a), at.y + radius * 0.62 * std::sin(a)}),
        colour, ol);
}

// A dial face: ticks round a white disc and a red needle, as on a timer or a gauge.
void dial(Canvas& c, Point at, double radius, double needleDeg, double ol) {
    style::body(c, Path::circle(at, radius), kChrome, ol);
    c.fill(Path::circle(at, radius * 0.8),
           Fill::radial(at, radius * 0.8, radius * 0.8,
                        {{0.0, kWhite}, {1.0, Colour::rgb(0xe8ecf2)}}));
    // Seven ticks run from 135 degrees (lower left) in steps of 45 over the top to 405, which is
    // 45 (lower right). The one position left out is 90 degrees, so the gap sits at the bottom.
    // The lower limit on the width keeps ticks visible on dials with a radius under about 14.
    for (int i = 0; i <= 6; ++i) {
        const double a = kPi * (0.75 + i * 0.25);
        style::inkLine(
            c,
            segment({at.x + radius * 0.56 * std::cos(a), at.y + radius * 0.56 * std::sin(a)},
                    {at.x + radius * 0.7 * std::cos(a), at.y + radius * 0.7 * std::sin(a)}),
            kChrome, std::max(1.0, radius * 0.07));
    }
    // Unlike a knob's turn, the needle's angle is measured from the right with no offset: -60
    // points up and to the right. The hub is drawn after the needle to cover its inner end.
    const double n = needleDeg * kPi / 180;
    c.stroke(segment(at, {at.x + radius * 0.62 * std::cos(n), at.y + radius * 0.62 * std::sin(n)}),
             std::max(1.5, radius * 0.1), Colour::rgb(0xe8323c));
    style::body(c, Path::circle(at, radius * 0.13), kInk, 0);
}

// ---- kitchen ------------------------------------------------------------------------------

// The oven fills its box (the manifest's area puts the box where the scene's door and
// start button land): the door covers the window at the left, the start button sits on
// the column at the right, 88 % across and 56 % down.
void oven(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r);
    const Colour feet = look.colour2.darker(0.3f);
    // The feet go first because the body, which reaches down to 0.91 of the box, must cover their
    // tops; they start at 0.88, so the overlap leaves no gap between them.
    for (double fx : {0.08, 0.82})
        style::body(c, Path::roundRect(r.sub(fx, 0.88, 0.1, 0.1), r.h * 0.03), feet, ol);
    Rect body = r.sub(0.01, 0.03, 0.98, 0.88);
    style::raised(c, Path::roundRect(body, r.w * 0.05), look.colour, ol);
    style::gloss(c, body, 0.3f);
    Rect strip = r.sub(0.04, 0.07, 0.92, 0.11);
    style::body(c, Path::roundRect(strip, strip.h * 0.4), look.colour2, ol * 0.8);
    // The three knobs are turned -40, 10 and 60 degrees so they don't look stamped from one copy.
    // They take up the left of the strip, clear of the clock, which starts at 0.55, and the dial
    // at 0.9.
    for (int i = 0; i < 3; ++i)
        knob(c, {strip.px(0.07 + i * 0.1), strip.py(0.5)}, strip.h * 0.34, kChrome, -40 + i * 50,
             ol * 0.7);
    Rect clock = strip.sub(0.55, 0.16, 0.2, 0.68);
    c.fill(Path::roundRect(clock, clock.h * 0.3), Colour::rgb(0x1e3a30));
    for (int i = 0; i < 3; ++i)
        c.fill(Path::circle({clock.px(0.25 + i * 0.25), clock.py(0.5)}, clock.h * 0.14),
               Colour::rgb(0x6dff9a));
    c.stroke(Path::roundRect(clock, clock.h * 0.3), ol * 0.6, style::outlineColour(look.colour2));
    dial(c, {strip.px(0.9), strip.py(0.5)}, strip.h * 0.4, -60, ol * 0.7);
    // Where the door goes, and the column for the start button.
    Rect window = r.sub(0.05, 0.2, 0.6, 0.66);
    // The window is a dark recess inside the body, from 0.05 to 0.65 across and 0.2 to 0.86 down.
    // The column ends at the same 0.86, so change both if the lower edge moves.
    style::body(c, Path::roundRect(window, r.w * 0.03), look.colour2.darker(0.35f), ol);
    Rect column = r.sub(0.8, 0.24, 0.17, 0.62);
    style::body(c, Path::roundRect(column, column.w * 0.3), look.colour.darker(0.1f), ol * 0.8);
    // The button's 0.885 is the middle of the column (0.8 plus half of 0.17), so moving the column
    // means moving this too. Its height is given in the oven's box, not the column's, and its
    // radius follows the column's width, which leaves a margin at either side.
    style::body(c, Path::circle({r.px(0.885), r.py(0.565)}, column.w * 0.42),
                look.colour.darker(0.28f), ol * 0.7);
    // These lines mix two frames: x is a fraction of the column, y a fraction of the whole oven.
    // The rows fall at 0.31, 0.36 and 0.41, between the column's top at 0.24 and the button.
    for (int i = 0; i < 3; ++i) {
        double y = r.py(0.31 + i * 0.05);
        style::inkLine(c, segment({column.px(0.25), y}, {column.px(0.75), y}), look.colour,
                       ol * 0.8);
    }
}

void ovenDoor(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r);
    // The door is pulled in by one line width to leave room for its outline within the box.
    Path door = Path::roundRect(r.inset(ol), r.w * 0.05);
    style::body(c, door, look.colour, ol);
    Rect glass = r.sub(0.08, 0.18, 0.84, 0.72);
    Path pane = Path::roundRect(glass, r.w * 0.04);
    // The glass is translucent and lies over the door's own fill, so the door's colour tints it,
    // more strongly towards the bottom where the alpha falls from 0.55 to 0.35.
    c.fill(pane, Fill::linear({0, glass.y}, {0, glass.y + glass.h},
                              look.colour2.lighter(0.2f).withAlpha(0.55f),
                              look.colour2.withAlpha(0.35f)));
    // The two slanting glints run from 1.1 to -0.1 of the glass height, past both edges, so the
    // clip trims their ends flush with the pane. The clip has to be popped before the pane is
    // outlined, or the outer half of that outline would be cut away.
    c.pushClip(pane);
    for (double fx : {0.18, 0.3}) {
        c.stroke(segment({glass.px(fx), glass.py(1.1)}, {glass.px(fx + 0.25), glass.py(-0.1)}),
                 glass.w * 0.05, kWhite.withAlpha(0.35f));
    }
    c.popClip();
    c.stroke(pane, ol, look.colour.darker(0.4f));
    Rect handle = r.sub(0.18, 0.04, 0.64, 0.08);
    style::raised(c, Path::roundRect(handle, handle.h / 2), kChrome, ol * 0.8);
    style::gloss(c, handle, 0.6f);
}

// ---- phone and receiver -------------------------------------------------------------------

// A ringing phone filling its box, the ringing marks included: the manifest keeps the box
// clear of the delivery scene's screen edge and of the child's head.
void phone(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r);
    const Rect p = r;
    style::groundShadow(c, p.px(0.5), p.py(0.97), p.w * 0.5, p.h * 0.05);
    Path base;
    base.moveTo({p.px(0.2), p.py(0.42)});
    base.lineTo({p.px(0.8), p.py(0.42)});
    base.curveTo({p.px(0.9), p.py(0.42)}, {p.px(1.0), p.py(0.9)}, {p.px(0.96), p.py(0.95)});
    base.lineTo({p.px(0.04), p.py(0.95)});
    base.curveTo({p.px(0.0), p.py(0.9)}, {p.px(0.1), p.py(0.42)}, {p.px(0.2), p.py(0.42)});
    style::body(c, base.close(), look.colour, ol);
    Point centre{p.px(0.5), p.py(0.68)};
    style::body(c, Path::circle(centre, p.w * 0.25), kWhite, ol);
    // The holes are 36 degrees apart, as if ten went round, but only eight are drawn, from 45 to
    // 297 degrees, leaving a wider gap at the right. Neighbouring centres are about 0.099 of the
    // width apart and each hole is 0.09 across, so a larger radius would make them touch.
    for (int i = 0; i < 8; ++i) {
        double a = kPi * (0.25 + i * 0.2);
        c.fill(
            Path::circle({centre.x + p.w * 0.16 * std::cos(a), centre.y + p.w * 0.16 * std::sin(a)},
                         p.w * 0.045),
            look.colour.darker(0.2f));
    }
    style::body(c, Path::circle(centre, p.w * 0.07), look.colour.darker(0.1f), ol * 0.5);
    // The receiver on its cradle, bouncing a little as it rings.
    Path grip;
    grip.moveTo({p.px(0.1), p.py(0.3)});
    grip.curveTo({p.px(0.3), p.py(0.16)}, {p.px(0.7), p.py(0.16)}, {p.px(0.9), p.py(0.3)});
    // An open curve gets its outline from two strokes: a wide dark one, then a lighter one
    // narrower by twice the line width, which leaves a rim of one line width along each side. The
    // grip must stay thicker than two line widths, or nothing is left for the inner stroke.
    c.stroke(grip, p.h * 0.1, style::outlineColour(look.colour));
    c.stroke(grip, p.h * 0.1 - ol * 2, look.colour.lighter(0.1f));
    // The cups come after the grip to hide its cut ends, and reach down to 0.42, where the base
    // begins, so the receiver seems to rest on it.
    for (double fx : {0.12, 0.88})
        style::body(c, Path::ellipse({p.px(fx), p.py(0.34)}, p.w * 0.14, p.h * 0.08), look.colour,
                    ol);
    style::gloss(c, p.sub(0.05, 0.4, 0.9, 0.5), 0.35f);
    // Ringing marks above the receiver.
    for (int side : {-1, 1}) {
        Point from{p.px(0.5 + side * 0.36), p.py(0.12)};
        for (int k = 0; k < 2; ++k) {
            double d = p.w * (0.05 + k * 0.07);
            style::inkLine(c,
                           Path()
                               .moveTo({from.x + side * d * 0.2, from.y - d})
                               .quadTo({from.x + side * d, from.y - d * 0.4},
                                       {from.x + side * d * 0.9, from.y + d * 0.4}),
                           Colour::rgb(0xffa020), ol);
        }
    }
}

// The receiver held at the right ear of a face to its left. The scene turns the picture 40
// degrees back, so it is drawn turned 40 degrees on, off centre to the right: on screen it
// stands upright beside the head, its cups towards the face, clear of the screen's edge.
void handset(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r);
    const double cx = r.px(0.7);
    const double cy = r.py(0.5);
    // Everything up to the matching pop is laid out upright and turned about the middle of the
    // box, not about the receiver, so being off centre also swings it round that middle.
    c.pushRotation(r.px(0.5), r.py(0.5), 40);
    Path grip;
    grip.moveTo({cx - r.w * 0.06, cy - r.h * 0.3});
    // The control points lie 0.1 of the width to the right of cx, but the curve itself peaks at
    // 0.06, so the grip's centre line reaches 0.76 of the box and bows away from the cups.
    grip.curveTo({cx + r.w * 0.1, cy - r.h * 0.1}, {cx + r.w * 0.1, cy + r.h * 0.1},
                 {cx - r.w * 0.06, cy + r.h * 0.3});
    c.stroke(grip, r.w * 0.14, style::outlineColour(look.colour));
    c.stroke(grip, r.w * 0.14 - ol * 2, look.colour.lighter(0.05f));
    for (double fy : {-0.3, 0.3}) {
        Point cup{cx - r.w * 0.08, cy + r.h * fy};
        style::body(c, Path::ellipse(cup, r.w * 0.1, r.h * 0.085), look.colour, ol);
        // The dark ellipse is shifted left within the cup, so the cup appears to open on the side
        // away from the grip.
        c.fill(Path::ellipse({cup.x - r.w * 0.04, cup.y}, r.w * 0.04, r.h * 0.05),
               look.colour.darker(0.35f));
    }
    style::gloss(c, {cx - r.w * 0.05, cy - r.h * 0.25, r.w * 0.15, r.h * 0.5}, 0.5f);
    c.popRotation();
}

// ---- card ---------------------------------------------------------------------------------

void card(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r);
    // The open card is a separate picture that returns early; the closed cover below shares only
    // the line width with it. The shadow is drawn before both halves so that they cover all but
    // its edge.
    if (look.yes("open")) {
        Rect left = r.sub(0.01, 0.02, 0.49, 0.96);
        Rect right = r.sub(0.5, 0.02, 0.49, 0.96);
        c.shadow(Path::rect(r.sub(0.02, 0.04, 0.96, 0.94)), Colour::rgb(0x2a1a2a, 0.3f), ol * 4, 0,
                 ol * 1.5);
        style::body(c, Path::roundRect(left, r.w * 0.03), look.colour, ol);
        style::body(c, Path::roundRect(right, r.w * 0.03), look.colour2, ol);
        // The shading over the fold fades to nothing at 0.47 and 0.53, so it blends into both
        // halves without a visible edge and is darkest at 0.5, where they meet.
        c.fill(Path::rect(r.sub(0.47, 0.03, 0.06, 0.94)),
               Fill::linear({r.px(0.47), 0}, {r.px(0.53), 0},
                            {{0.0, Colour::rgb(0x2a1a2a, 0.0f)},
                             {0.5, Colour::rgb(0x2a1a2a, 0.2f)},
                             {1.0, Colour::rgb(0x2a1a2a, 0.0f)}}));
        Point tie{r.px(0.25), r.py(0.86)};
        const double xs[3] = {0.15, 0.26, 0.36};
        const double ys[3] = {0.34, 0.24, 0.38};
        // Each string starts 0.13 of the height below its balloon's centre, just under the skin's
        // 0.12 radius, and all three meet at the tie point. A later balloon is painted over
        // earlier strings, so the order of the arrays decides what overlaps.
        for (int i = 0; i < 3; ++i) {
            Point at{r.px(xs[i]), r.py(ys[i])};
            c.stroke(Path()
                         .moveTo({at.x, at.y + r.h * 0.13})
                         .quadTo({at.x + r.w * 0.02, r.py(0.7)}, tie),
                     std::max(1.2, ol * 0.5), Colour::rgb(0x6a5060));
            Path skin = Path::ellipse(at, r.w * 0.055, r.h * 0.12);
            style::body(c, skin, partyColour(i * 2), ol * 0.8);
            style::gloss(c, {at.x - r.w * 0.05, at.y - r.h * 0.11, r.w * 0.1, r.h * 0.22}, 0.6f);
        }
        // The stars alternate between two heights, and each is turned 12 degrees further than the
        // last. The lowest points reach about 0.2 of the height, which keeps them above the
        // label's box at 0.24.
        for (int i = 0; i < 5; ++i) {
            Point at{r.px(0.58 + i * 0.085), r.py(i % 2 ? 0.16 : 0.12)};
            style::body(c, Path::star(at, r.h * 0.04, r.h * 0.018, 5, i * 12.0), partyColour(i + 1),
                        ol * 0.5);
        }
        label(c, look.label, r.sub(0.54, 0.24, 0.42, 0.6), look.colour.darker(0.4f), r.h * 0.16);
        return;
    }
    Rect body = r.sub(0.03, 0.04, 0.94, 0.92);
    style::raised(c, Path::roundRect(body, r.w * 0.06), look.colour, ol);
    Path flap;
    // The flap is placed in the body's fractions but the heart in the whole box's. The flap's tip,
    // 0.56 down the body, is 0.04 + 0.56 * 0.92, about 0.555 of the box, so the heart, spanning
    // 0.38 to 0.68, covers it like a seal.
    flap.moveTo({body.px(0.02), body.py(0.04)});
    flap.quadTo({body.px(0.3), body.py(0.45)}, {body.px(0.5), body.py(0.56)});
    flap.quadTo({body.px(0.7), body.py(0.45)}, {body.px(0.98), body.py(0.04)});
    flap.close();
    style::body(c, flap, look.colour.darker(0.1f), ol);
    style::raised(c, Path::heart(r.sub(0.38, 0.38, 0.24, 0.3)), Colour::rgb(0xe8323c), ol);
    style::gloss(c, body, 0.35f);
}

// ---- balloon pump -------------------------------------------------------------------------

// The hose's nozzle is at 81 % across, at the top edge: the scene blows its air there and
// hangs each balloon just above it.
void pump(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r);
    Path hose;
    // The hose starts inside the area of the barrel, which is painted later and hides that end. It
    // sweeps under and comes up nearly vertical at 0.81, so the straight run to the nozzle joins
    // without a visible kink.
    hose.moveTo({r.px(0.4), r.py(0.8)});
    hose.curveTo({r.px(0.55), r.py(0.98)}, {r.px(0.8), r.py(0.98)}, {r.px(0.81), r.py(0.7)});
    hose.lineTo({r.px(0.81), r.py(0.1)});
    c.stroke(hose, r.h * 0.055, style::outlineColour(Colour::rgb(0x4a4a5a)));
    c.stroke(hose, r.h * 0.055 - ol * 2, Colour::rgb(0x4a4a5a));
    c.stroke(hose, r.h * 0.012, Colour::rgb(0x8a8a9a));
    // The nozzle is centred on the hose's 0.81 and overlaps its top end by 0.02 of the height;
    // move the hose and the nozzle together.
    Path nozzle = Path::polygon({{r.px(0.775), r.py(0.12)},
                                 {r.px(0.845), r.py(0.12)},
                                 {r.px(0.83), r.py(0.01)},
                                 {r.px(0.79), r.py(0.01)}});
    style::body(c, nozzle, look.colour2, ol);
    Rect foot = r.sub(0.04, 0.86, 0.52, 0.12);
    style::groundShadow(c, foot.px(0.5), foot.py(1.0), foot.w * 0.55, r.h * 0.03);
    style::raised(c, Path::roundRect(foot, foot.h * 0.45), look.colour2, ol);
    // The foot, rod, handle and barrel are all centred on 0.3 across. The rod is drawn before the
    // handle and the barrel, which cover its top and bottom ends, so it seems to slide into the
    // barrel.
    Rect rod = r.sub(0.275, 0.08, 0.05, 0.22);
    style::body(c, Path::rect(rod), kChrome, ol * 0.7);
    Rect handle = r.sub(0.1, 0.03, 0.4, 0.075);
    style::raised(c, Path::roundRect(handle, handle.h / 2), look.colour2.darker(0.1f), ol);
    style::gloss(c, handle, 0.5f);
    Rect barrel = r.sub(0.17, 0.26, 0.26, 0.62);
    style::body(c, Path::roundRect(barrel, barrel.w * 0.22), look.colour, ol);
    // Negative offsets and a width above 1 make the collar stick out past the barrel by 6 % of its
    // width at each side.
    style::body(c, Path::roundRect(barrel.sub(-0.06, -0.02, 1.12, 0.1), barrel.w * 0.08),
                look.colour.darker(0.15f), ol * 0.8);
    c.fill(Path::roundRect(barrel.sub(0.12, 0.14, 0.12, 0.76), barrel.w * 0.05),
           kWhite.withAlpha(0.35f));
    // The gauge comes after the pale highlight because the two overlap: the highlight ends at 0.24
    // of the barrel's width and the gauge starts at 0.2.
    dial(c, {barrel.px(0.5), barrel.py(0.36)}, barrel.w * 0.3, -45, ol * 0.8);
}

}  // namespace

void addThingShapes(ShapeTable& t) {
    t["oven"] = oven;
    t["oven-door"] = ovenDoor;
    t["phone"] = phone;
    t["handset"] = handset;
    t["card"] = card;
    t["pump"] = pump;
    // The party shapes go into the same table, so a caller needs only this one call to get both
    // sets. They are added last, so their names must differ from the six above.
    addPartyShapes(t);
}

}  // namespace assetgen
