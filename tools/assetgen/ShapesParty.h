#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Shapes.h"

namespace assetgen {

// The party's things: boxes, balloons, decorations, the bunting and the table.
void addPartyShapes(ShapeTable& table);

// A string of pennants hung from `from` to `to`, sagging by `sag` in the middle, one flag
// of height flagH per colour (or per letter, when letters is not empty; a space leaves a
// gap). Letters are white with a dark edge so they read on any flag colour.
void garland(Canvas& c, Point from, Point to, double sag, double flagH,
             const std::vector<Colour>& colours, const std::string& letters = "");

// The six party colours, by number (any number, wrapping around).
Colour partyColour(int i);

}  // namespace assetgen
