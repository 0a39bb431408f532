#pragma once

#include <string>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// A button's white picture (left, right, up, down, play, home, refresh, camera, save,
// cross, power) centred in box, drawn with round ends and a soft edge so it reads on any
// colour. An unknown name draws nothing.
void buttonIcon(Canvas& c, const Rect& box, const std::string& name, const Colour& colour);

}  // namespace assetgen
