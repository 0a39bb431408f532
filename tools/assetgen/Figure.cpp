/*
 * Draws faces, hands and shoes from simple paths, with measures given as multiples of a size or
 * width so that a part scales as a whole. Later strokes cover earlier ones, so the order of the
 * calls inside each function decides which joins and edges stay visible. Outlines and shading come
 * from the style helpers or from darker and lighter versions of the colour passed in. Nothing is
 * remembered between calls except what is on the canvas.
 */
#include "tools/assetgen/Figure.h"

#include <cmath>

#include "tools/assetgen/Fill.h"
#include "tools/assetgen/Style.h"

namespace assetgen::figure {
namespace {

const Colour kWhite = Colour::rgb(0xffffff);
const Colour kPupil = Colour::rgb(0x1e1626);

}  // namespace

void eye(Canvas& c, Point at, double size, const Colour& iris) {
    Path white = Path::ellipse(at, size * 0.8, size);
    c.fill(white, kWhite);
    // Iris and pupil sit slightly right of and below the centre. The iris reaches 0.06 + 0.58 =
    // 0.64 of size to the right, inside the white's 0.8, so no clip is needed.
    Point look{at.x + size * 0.06, at.y + size * 0.14};
    double r = size * 0.58;
    // The focus below the centre puts the light stop in the lower part of the iris.
    c.fill(Path::circle(look, r),
           Fill::radial(look, r, r, {{0, iris.lighter(0.35f)}, {1, iris.darker(0.25f)}}, {0, 0.4}));
    c.fill(Path::circle(look, r * 0.52), kPupil);
    c.fill(Path::circle({look.x - r * 0.35, look.y - r * 0.4}, r * 0.34), kWhite);
    c.fill(Path::circle({look.x + r * 0.35, look.y + r * 0.35}, r * 0.15), kWhite);
    // Stroked last, so the rim lies over the edge of the white.
    c.stroke(white, std::max(1.0, size * 0.16), kPupil);
}

void brow(Canvas& c, Point eyeAt, double size, const Colour& hair, bool left) {
    // Raised a little more at the inner end: an open, cheerful look.
    double inner = left ? 1 : -1;
    Path p;
    // With size 10 and a left eye at (0, 0), the brow runs from (-8.5, -14) to (7.5, -16.2); the
    // right one is its mirror image.
    p.moveTo({eyeAt.x - inner * size * 0.85, eyeAt.y - size * 1.4});
    p.quadTo({eyeAt.x, eyeAt.y - size * 1.95},
             {eyeAt.x + inner * size * 0.75, eyeAt.y - size * 1.62});
    c.stroke(p, std::max(1.2, size * 0.28), hair.darker(0.25f));
}

void nose(Canvas& c, Point at, double size, const Colour& skin) {
    Path p = Path::ellipse(at, size, size * 0.8);
    c.fill(p, Fill::radial(at, size, size * 0.8,
                           {{0, skin.lighter(0.15f)}, {1, skin.darker(0.12f)}}, {-0.3, -0.4}));
    Path under;
    // Angles grow clockwise from the right because y points down, so 30 to 150 is the underside.
    under.arc(at, size * 0.9, size * 0.7, 30, 150);
    c.stroke(under, std::max(1.0, size * 0.22), style::outlineColour(skin).withAlpha(0.6f));
}

void cheek(Canvas& c, Point at, double size) {
    c.fill(Path::ellipse(at, size * 1.2, size * 0.85),
           Fill::radial(at, size * 1.2, size * 0.85,
                        {{0, Colour::rgb(0xff8a9e, 0.75f)}, {1, Colour::rgb(0xff8a9e, 0.0f)}}));
}

void smile(Canvas& c, Point at, double width) {
    double half = width / 2;
    Point l{at.x - half, at.y - width * 0.08};
    Point r{at.x + half, at.y - width * 0.08};
    Path mouth;
    mouth.moveTo(l);
    mouth.quadTo({at.x, at.y - width * 0.02}, r);
    mouth.curveTo({r.x - width * 0.05, at.y + width * 0.45},
                  {l.x + width * 0.05, at.y + width * 0.45}, l);
    mouth.close();
    c.fill(mouth, Colour::rgb(0x8c2236));
    // The mouth's lowest point is about 0.32 of width below at, which is also the tongue's centre,
    // so the clip cuts off its lower half. It must be popped before the outline, or the outer half
    // of that stroke would be lost.
    c.pushClip(mouth);
    c.fill(Path::ellipse({at.x, at.y + width * 0.32}, width * 0.26, width * 0.16),
           Colour::rgb(0xff7a8c));
    c.popClip();
    c.stroke(mouth, std::max(1.0, width * 0.07), Colour::rgb(0x5a1424));
}

void arm(Canvas& c, const Path& sleeve, double width, const Colour& cloth, Point handAt,
         double handSize, const Colour& skin, double outline) {
    // The dark stroke is wider by outline on each side, and the cloth stroke over it leaves just
    // that rim.
    c.stroke(sleeve, width + 2 * outline, style::outlineColour(cloth));
    c.stroke(sleeve, width, cloth);
    // The hand is drawn last to cover the sleeve's end. Its thumb points towards the sleeve's
    // middle: a hand left of it gets +1, any other -1.
    hand(c, handAt, handSize, skin, outline, handAt.x < sleeve.bounds().px(0.5) ? 1 : -1);
}

void hand(Canvas& c, Point at, double size, const Colour& skin, double outline, int thumbSide) {
    // The thumb goes first so that the palm hides its root.
    Path thumb =
        Path::ellipse({at.x + thumbSide * size * 0.75, at.y - size * 0.2}, size * 0.38, size * 0.5);
    style::body(c, thumb, skin, outline);
    Path palm = Path::ellipse(at, size, size * 0.92);
    style::body(c, palm, skin, outline);
    for (double dx : {-0.32, 0.12}) {
        Path crease;
        crease.moveTo({at.x + dx * size, at.y + size * 0.35});
        crease.lineTo({at.x + dx * size + size * 0.08, at.y + size * 0.8});
        style::inkLine(c, crease, skin, std::max(0.8, outline * 0.7));
    }
}

void openHand(Canvas& c, Point at, double size, const Colour& skin, double outline) {
    const Colour edge = style::outlineColour(skin);
    const double finger = size * 0.42;
    auto digit = [&](double dx, double dy, double tipX, double tipY) {
        Path p = Path().moveTo({at.x + dx, at.y + dy}).lineTo({at.x + tipX, at.y + tipY});
        // Each digit is finished, edge then skin, before the next, so where roots overlap the
        // later digit lies on top.
        c.stroke(p, finger + 2 * outline, edge);
        c.stroke(p, finger, skin);
    };
    digit(size * 0.55, size * 0.3, size * 1.15, -size * 0.05);  // the thumb
    for (int i = 0; i < 4; ++i) {
        double spread = (i - 1.5) * 0.3;
        // The outer fingers are shorter and lean out more: i = 0 ends at (-0.945, -0.925) times
        // size, i = 1 at (-0.315, -1.075).
        digit(spread * size, 0, spread * size * 2.1, -size * (1.15 - std::abs(i - 1.5) * 0.15));
    }
    Path palm = Path::ellipse({at.x, at.y + size * 0.25}, size * 0.78, size * 0.7);
    // Covers the roots of the digits. Only the lower half is outlined afterwards, since a full
    // outline would draw a line between fingers and palm.
    c.fill(palm, style::shade(skin, palm.bounds()));
    Path lower;
    lower.arc({at.x, at.y + size * 0.25}, size * 0.78, size * 0.7, 0, 180);
    c.stroke(lower, outline, edge);
}

void shoe(Canvas& c, Point at, double w, double h, double outline) {
    Path p;
    p.moveTo({at.x - w / 2, at.y + h / 2});
    // The curve peaks about 0.48 of h above at, so shoe and sole together fill roughly the height
    // h.
    p.curveTo({at.x - w / 2, at.y - h * 0.7}, {at.x + w * 0.5, at.y - h * 0.9},
              {at.x + w / 2, at.y + h / 2});
    p.close();
    style::body(c, p, Colour::rgb(0x3a2e44), outline);
    c.fill(Path::ellipse({at.x - w * 0.12, at.y - h * 0.12}, w * 0.16, h * 0.14),
           Colour::rgb(0xffffff, 0.35f));
}

}  // namespace assetgen::figure
