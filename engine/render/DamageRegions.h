#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/PixelRect.h"

namespace engine {

// The few rectangles a partial redraw covers, from the boxes of what changed. Each box is
// cut to the output; a box joins the region it wastes least pixels with when that waste is
// small, or when `maxRegions` regions are already open. Each region then grows until it
// holds the whole of every box of `wholeOnly` it touches: the draws that cannot be cut at
// a region's edge without changing their other pixels. Regions that overlap much are
// joined; regions covering most of the output become the whole output.
std::vector<PixelRect> mergeDamage(std::span<const PixelRect> boxes,
                                   std::span<const PixelRect> wholeOnly, PixelRect output,
                                   std::size_t maxRegions);

}  // namespace engine
