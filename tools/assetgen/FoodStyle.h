#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Path.h"

// Pieces of food the cake pictures share, drawn in the pack's style (shaded, outlined,
// glossy): round cake bodies, poured icing, cream dollops, strawberries and candles.
namespace assetgen::food {

// The side of a round cake seen a little from above: straight sides from the top oval
// (centre top, radii rx, ry) down by height, ending in the front half of the bottom oval.
Path cakeSide(Point top, double rx, double ry, double height);

// Icing poured over the top oval: the whole oval, a band of thickness band down the front
// and drips of up to drip pixels below it, placed by seed so each picture is its own.
Path pouredIcing(Point top, double rx, double ry, double band, double drip, int drips,
                 unsigned seed);

// A piped swirl of cream standing on base, radius wide at its foot.
void dollop(Canvas& c, Point base, double radius, const Colour& cream, double line);

// A strawberry filling r (its leaves at the top): seeds, a calyx and a shine.
void strawberry(Canvas& c, const Rect& r, const Colour& berry, const Colour& leaf, double line);

// A striped candle standing in stick, its flame above the stick's top.
void candle(Canvas& c, const Rect& stick, const Colour& colour, double line);

// A short round-ended sugar strand at p.
void sprinkle(Canvas& c, Point p, double length, double degrees, const Colour& colour);

// A soft white highlight on an oval, at its upper left.
void shine(Canvas& c, Point centre, double rx, double ry, float strength = 0.75f);

}  // namespace assetgen::food
