#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Fill.h"
#include "tools/assetgen/Path.h"

// The pack's one friendly look, shared by every shape: rounded shapes filled with a soft
// top-lit shade of their colour, edged by a dark line of the same hue, a gloss on the upper
// left and a soft shadow beneath. Drawing through these keeps every picture alike.
namespace assetgen::style {

// One line weight for a picture of this size, so small and big pictures look drawn alike.
double outlineWidth(const Rect& picture);
// A deep, warm tone of the fill: outlines are never plain black.
Colour outlineColour(const Colour& fill);
// The fill's colour, lighter at the top of bounds and darker at the bottom.
Fill shade(const Colour& base, const Rect& bounds);

// A shaded shape with its outline; outline 0 leaves the edge off.
void body(Canvas& c, const Path& shape, const Colour& base, double outline);
// A soft shadow under a shape of that size, never cut by the picture's edge.
void dropShadow(Canvas& c, const Path& shape, double size);
// body() with a soft shadow under it first.
void raised(Canvas& c, const Path& shape, const Colour& base, double outline);
// A soft white shine in the upper left of bounds.
void gloss(Canvas& c, const Rect& bounds, float strength = 0.5f);
// A soft oval shadow on the ground, as under something standing at (cx, cy).
void groundShadow(Canvas& c, double cx, double cy, double rx, double ry);
// A round-ended line in the outline's colour: a crease, a mouth, a finger's edge.
void inkLine(Canvas& c, const Path& line, const Colour& base, double width);

}  // namespace assetgen::style
