/*
 * Holds the shared drawing steps behind the pack's look. body fills a shape and edges it, raised
 * puts dropShadow beneath that, and shade and outlineColour derive their tones from the one base
 * colour, so shapes need not choose their own.
 */
#include "tools/assetgen/Style.h"

#include <algorithm>

namespace assetgen::style {

double outlineWidth(const Rect& picture) {
    // A 100 pixel picture gets a line of 2.8; the limits take over below about 43 pixels and above
    // about 179.
    return std::clamp(std::min(picture.w, picture.h) * 0.028, 1.2, 5.0);
}

Colour outlineColour(const Colour& fill) {
    // The dark tone takes the fill's own alpha, so a translucent shape gets an equally translucent
    // edge.
    return fill.mix(Colour::rgb(0x3b2433, fill.a), 0.72f);
}

Fill shade(const Colour& base, const Rect& bounds) {
    return Fill::linear({bounds.x, bounds.y}, {bounds.x, bounds.y + bounds.h},
                        {{0.0, base.lighter(0.22f)}, {0.55, base}, {1.0, base.darker(0.14f)}});
}

void body(Canvas& c, const Path& shape, const Colour& base, double outline) {
    c.fill(shape, shade(base, shape.bounds()));
    if (outline > 0)
        c.stroke(shape, outline, outlineColour(base));
}

void dropShadow(Canvas& c, const Path& shape, double size) {
    Rect b = shape.bounds();
    Rect all = c.bounds();
    // The shadow shrinks to the room around the shape, so the picture's edge never cuts it:
    // a blur reaches about 1.5 times its size.
    double room = std::max(0.0, std::min({b.x - all.x, b.y - all.y, all.x + all.w - b.x - b.w,
                                          all.y + all.h - b.y - b.h}));
    if (room < 1.5)
        return;
    // With size 100 and 10 of room, dy is 3 and blur is 7 / 1.6 = 4.375; the shadow then reaches 3
    // + 1.5 * 4.375, about 9.6, and stays inside.
    double dy = std::min(size * 0.04, room * 0.3);
    double blur = std::min(size * 0.08, (room - dy) / 1.6);
    c.shadow(shape, Colour::rgb(0x2a1a2a, 0.3f), blur, 0, dy);
}

void raised(Canvas& c, const Path& shape, const Colour& base, double outline) {
    Rect b = shape.bounds();
    dropShadow(c, shape, std::min(b.w, b.h));
    body(c, shape, base, outline);
}

void gloss(Canvas& c, const Rect& bounds, float strength) {
    double rx = bounds.w * 0.22;
    double ry = bounds.h * 0.14;
    Point centre{bounds.px(0.32), bounds.py(0.22)};
    // The gradient has the same radii as the ellipse and is fully clear at its rim, so the shine
    // shows no edge.
    c.fill(Path::ellipse(centre, rx, ry), Fill::radial(centre, rx, ry,
                                                       {{0.0, Colour::rgb(0xffffff, strength)},
                                                        {1.0, Colour::rgb(0xffffff, 0.0f)}}));
}

void groundShadow(Canvas& c, double cx, double cy, double rx, double ry) {
    // The middle stop keeps the shadow fairly dense to 60% of its radius before it fades out at
    // the rim.
    c.fill(Path::ellipse({cx, cy}, rx, ry), Fill::radial({cx, cy}, rx, ry,
                                                         {{0.0, Colour::rgb(0x2a1a2a, 0.32f)},
                                                          {0.6, Colour::rgb(0x2a1a2a, 0.18f)},
                                                          {1.0, Colour::rgb(0x2a1a2a, 0.0f)}}));
}

void inkLine(Canvas& c, const Path& line, const Colour& base, double width) {
    c.stroke(line, width, outlineColour(base));
}

}  // namespace assetgen::style
