/*
 * Picks a button picture by name and draws it from a few strokes and filled shapes inside the
 * largest square centred in the box. The square's side also sets the line widths, so a picture
 * keeps its proportions at any size. Most pieces go through Ink, which puts a faint dark rim under
 * the colour, while details such as a door or lens are filled directly and get no rim.
 */
#include "tools/assetgen/Icons.h"

#include <algorithm>

#include "tools/assetgen/Fill.h"
#include "tools/assetgen/Path.h"

namespace assetgen {
namespace {

// The picture drawn twice: first as a faint dark rim a little lower, then itself.
struct Ink {
    Canvas& c;
    Colour colour;
    double s;

    void stroke(const Path& p, double width) const {
        // The rim follows the same path and shows 0.025 of s on each side.
        c.stroke(p, width + s * 0.05, Colour::rgb(0x000000, 0.18f));
        c.stroke(p, width, colour);
    }
    void fill(const Path& p) const {
        // With s = 100 the rim reaches 2.5 pixels outside the path and the coloured stroke below
        // 1.5, so 1 pixel of rim stays visible.
        c.stroke(p, s * 0.05, Colour::rgb(0x000000, 0.18f));
        c.fill(p, colour);
        c.stroke(p, s * 0.03, colour);
    }
};

void arrow(const Ink& ink, const Rect& q, double angleDeg) {
    // The arrow is laid out pointing right and turned clockwise about the centre of q. The
    // rotation belongs to the shared canvas, so it must be popped before anything else is drawn.
    ink.c.pushRotation(q.px(0.5), q.py(0.5), angleDeg);
    ink.stroke(Path().moveTo({q.px(0.2), q.py(0.5)}).lineTo({q.px(0.78), q.py(0.5)}), ink.s * 0.16);
    ink.stroke(Path()
                   .moveTo({q.px(0.52), q.py(0.24)})
                   .lineTo({q.px(0.8), q.py(0.5)})
                   .lineTo({q.px(0.52), q.py(0.76)}),
               ink.s * 0.16);
    ink.c.popRotation();
}

void refresh(const Ink& ink, const Rect& q) {
    Path loop;
    // Three quarters of a circle, open towards the top; the triangle covers the end at -40 degrees
    // and makes it an arrow head.
    loop.arc({q.px(0.5), q.py(0.52)}, ink.s * 0.28, ink.s * 0.28, -40, 230);
    ink.stroke(loop, ink.s * 0.13);
    ink.fill(
        Path::polygon({{q.px(0.64), q.py(0.12)}, {q.px(0.9), q.py(0.3)}, {q.px(0.6), q.py(0.44)}}));
}

void power(const Ink& ink, const Rect& q) {
    Path ring;
    // The opening from 230 to 310 degrees is centred on the top, where the upright bar passes
    // through.
    ring.arc({q.px(0.5), q.py(0.55)}, ink.s * 0.29, ink.s * 0.29, -50, 230);
    ink.stroke(ring, ink.s * 0.11);
    ink.stroke(Path().moveTo({q.px(0.5), q.py(0.15)}).lineTo({q.px(0.5), q.py(0.5)}), ink.s * 0.11);
}

}  // namespace

void buttonIcon(Canvas& c, const Rect& box, const std::string& name, const Colour& colour) {
    double s = std::min(box.w, box.h);
    // A box 200 by 100 gives s = 100 and a square starting 50 in from the left, so the picture is
    // never stretched.
    Rect q{box.px(0.5) - s / 2, box.py(0.5) - s / 2, s, s};
    Ink ink{c, colour, s};
    if (name == "right")
        arrow(ink, q, 0);
    else if (name == "left")
        arrow(ink, q, 180);
    else if (name == "up")
        arrow(ink, q, -90);
    else if (name == "down")
        arrow(ink, q, 90);
    else if (name == "play")
        ink.fill(Path::polygon(
            {{q.px(0.32), q.py(0.2)}, {q.px(0.84), q.py(0.5)}, {q.px(0.32), q.py(0.8)}}));
    else if (name == "home") {
        ink.fill(Path::roundRect(q.sub(0.22, 0.46, 0.56, 0.42), s * 0.05));
        ink.stroke(Path()
                       .moveTo({q.px(0.12), q.py(0.52)})
                       .lineTo({q.px(0.5), q.py(0.16)})
                       .lineTo({q.px(0.88), q.py(0.52)}),
                   s * 0.12);
        // Drawn after the walls and ending at the same height, 0.62 + 0.26 = 0.46 + 0.42 = 0.88.
        c.fill(Path::roundRect(q.sub(0.42, 0.62, 0.16, 0.26), s * 0.05), colour.darker(0.45f));
    } else if (name == "refresh")
        refresh(ink, q);
    else if (name == "camera") {
        ink.fill(Path::roundRect(q.sub(0.32, 0.18, 0.3, 0.16), s * 0.04));
        // Painted after the small block on top, whose lower part it covers.
        ink.fill(Path::roundRect(q.sub(0.1, 0.28, 0.8, 0.55), s * 0.1));
        c.fill(Path::circle({q.px(0.5), q.py(0.56)}, s * 0.18), colour.darker(0.55f));
        c.fill(Path::circle({q.px(0.5), q.py(0.56)}, s * 0.1), colour.lighter(0.2f));
        c.fill(Path::circle({q.px(0.46), q.py(0.52)}, s * 0.035), Colour::rgb(0xffffff));
    } else if (name == "save") {
        // The arrow gets a smaller area to leave room for the tray, but its line width still comes
        // from the whole icon's s. Its shaft and head are centred at 0.36 of the height, above the
        // tray's base at 0.86.
        arrow(ink, q.sub(0.12, 0.0, 0.76, 0.72), 90);
        ink.stroke(Path()
                       .moveTo({q.px(0.16), q.py(0.68)})
                       .lineTo({q.px(0.16), q.py(0.86)})
                       .lineTo({q.px(0.84), q.py(0.86)})
                       .lineTo({q.px(0.84), q.py(0.68)}),
                   s * 0.11);
    } else if (name == "cross") {
        ink.stroke(Path().moveTo({q.px(0.27), q.py(0.27)}).lineTo({q.px(0.73), q.py(0.73)}),
                   s * 0.15);
        ink.stroke(Path().moveTo({q.px(0.73), q.py(0.27)}).lineTo({q.px(0.27), q.py(0.73)}),
                   s * 0.15);
    } else if (name == "power")
        power(ink, q);
}

}  // namespace assetgen
