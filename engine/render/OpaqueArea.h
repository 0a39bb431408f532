#pragma once

#include "engine/render/PixelRect.h"
#include "engine/render/Vertex.h"

struct SDL_Surface;

namespace engine {

class Texture;

// The largest rectangle of `area` (clipped to the image) whose texels all have alpha 255,
// in an image of R, G, B, A bytes; empty when there is none. What such a rectangle shows
// hides whatever was drawn beneath it.
PixelRect largestOpaqueRect(const SDL_Surface& rgba, const PixelRect& area);

// The output pixels an upright copy of `texture`, from corner `topLeft` to `bottomRight`
// (positions in pixels, texture coordinates 0..1, either way round), covers whatever lies
// beneath: those whose samples all fall on texels of alpha 255, or on any texel when the
// copy ignores alpha (`wholeTexels`). A texel and a pixel in from every edge, so that
// neither filtering nor rounding either way can reach past it. Empty when none.
PixelRect pixelsHiddenByCopy(const Texture& texture, const Vertex& topLeft,
                             const Vertex& bottomRight, bool wholeTexels);

}  // namespace engine
