#pragma once

#include <optional>
#include <span>

#include "engine/render/Vertex.h"

namespace engine {

// SDL's software renderer takes two triangles in a row that share two corners and make
// an upright rectangle in one colour (u within 0..1) as one rectangle copy, from its
// top-left corner to its bottom-right one. These are those corners (indices into
// `vertices`), found as SDL finds them, for the triangles `first` and `second` (three
// indices each); none when SDL draws them as triangles.
struct CopyCorners {
    int topLeft;
    int bottomRight;
};
std::optional<CopyCorners> rectangleCopyCorners(std::span<const Vertex> vertices, const int* first,
                                                const int* second);

// Whether SDL's software renderer may draw some of these triangles (positions in pixels,
// indices into `vertices`) as a stretched rectangle copy. A copy that is not one texel a
// pixel is sampled afresh from where a clip rectangle cuts it, so its pixels inside the
// clip change with the clip. Plain colour and one-to-one copies cut cleanly. Errs
// towards yes.
bool mayDrawAsStretchedCopy(std::span<const Vertex> vertices, std::span<const int> indices,
                            int textureWidth, int textureHeight);

}  // namespace engine
