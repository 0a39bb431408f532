#pragma once

#include <cstdint>

#include "engine/base/Color.h"

namespace engine {

// Rows of texels (R, G, B, A bytes) blended onto rows of 32-bit pixels with the very
// arithmetic of SDL's surface blitters, so that drawing them ourselves changes no byte.

// R, G, B, A texels as SDL's conversion to pixels with red in the third byte gives them:
// red and blue change places; `keepTop`: alpha stays (the pixels have alpha), else the
// top byte becomes 0.
void copyRowOntoRedHigh(std::uint32_t* pixels, const std::uint32_t* texels, int count,
                        bool keepTop);

// SDL's per-pixel alpha blitter from R, G, B, A texels onto pixels with red in the third
// byte: each colour d + (s - d) * a / 256 rounded down, the top byte a + top * (255 - a)
// / 256 rounded down; a texel of alpha 255 replaces the pixel, one of alpha 0 leaves it.
void blendRowOntoRedHigh(std::uint32_t* pixels, const std::uint32_t* texels, int count);

// SDL's generic additive blend: each channel of the texel times the tint / 255, its alpha
// likewise, the colours times that alpha / 255 (each rounded down), added to the pixel
// and held at 255, onto pixels with red in the third byte. `keepTop`: the top byte stays
// (the pixels have alpha); else it becomes 0.
void addRowOntoRedHigh(std::uint32_t* pixels, const std::uint32_t* texels, int count, Color4B tint,
                       bool keepTop);

}  // namespace engine
