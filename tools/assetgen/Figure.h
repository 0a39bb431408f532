#pragma once

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Path.h"

// Parts the characters share, in the pack's style: eyes that look at you, brows, a smile,
// rosy cheeks, arms in sleeves and round little hands.
namespace assetgen::figure {

// An eye of half-height size at its centre: white, a shining iris, a pupil and two lights.
void eye(Canvas& c, Point at, double size, const Colour& iris);
// A friendly arched brow above an eye of that size.
void brow(Canvas& c, Point eyeAt, double size, const Colour& hair, bool left);
// A small button nose.
void nose(Canvas& c, Point at, double size, const Colour& skin);
// Soft pink cheeks.
void cheek(Canvas& c, Point at, double size);
// A happy open smile of that width, its corners at y - width * 0.08.
void smile(Canvas& c, Point at, double width);
// A sleeve along a curve, outlined, with a round hand at its end.
void arm(Canvas& c, const Path& sleeve, double width, const Colour& cloth, Point handAt,
         double handSize, const Colour& skin, double outline);
// A round little hand with a thumb on the side thumbSide (-1 left, +1 right).
void hand(Canvas& c, Point at, double size, const Colour& skin, double outline, int thumbSide);
// An open hand held up, fingers spread a little: a wave.
void openHand(Canvas& c, Point at, double size, const Colour& skin, double outline);
// A rounded shoe with a shine.
void shoe(Canvas& c, Point at, double w, double h, double outline);

}  // namespace assetgen::figure
