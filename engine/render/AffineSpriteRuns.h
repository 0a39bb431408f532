#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/BlendMode.h"

namespace engine {

// One row's run of an affine sprite's pixels, as the vector drawers take it.
struct AffineRun {
    std::uint32_t* row;  // the target's row
    const std::uint32_t* texels;
    std::ptrdiff_t texturePitch;  // in texels
    std::ptrdiff_t texelCount;    // how many from `texels` on may be read: to the image's end
    int x, last;                  // the pixels [x, last) to draw
    std::int64_t u, v;            // texel coordinates of pixel x's centre, 32 fraction bits
    std::int64_t ux, vx;          // their steps a pixel
    std::uint32_t alphaFill;      // or'ed into each texel: 0xff000000 for a texture without alpha
    // The sprite's colour per byte of a target pixel, first byte lowest.
    std::uint32_t tint;
};

// Draws whole groups of pixels of a run from its start, as many as fit, with the bytes the
// scalar walk gives them, and returns the first pixel it left to it.
using AffineRunDrawer = int (*)(const AffineRun& run);

// The vector drawer for red and blue changing places (`swap`) or not, `blend` and a colour
// other than white (`tinted`) or not; none when this machine or build has no vector path.
AffineRunDrawer vectorAffineRunDrawer(bool swap, BlendMode blend, bool tinted);

}  // namespace engine
