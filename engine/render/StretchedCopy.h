#pragma once

#include <span>

#include "engine/render/Vertex.h"

namespace engine {

// Whether SDL's software renderer may draw some of these triangles (positions in pixels,
// indices into `vertices`) as a stretched rectangle copy. It takes two triangles in a row
// that share two corners and make an upright rectangle as one copy; a copy that is not
// one texel a pixel is sampled afresh from where a clip rectangle cuts it, so its pixels
// inside the clip change with the clip. Plain colour and one-to-one copies cut cleanly.
// Errs towards yes.
bool mayDrawAsStretchedCopy(std::span<const Vertex> vertices, std::span<const int> indices,
                            int textureWidth, int textureHeight);

}  // namespace engine
