#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/base/Color.h"
#include "engine/render/BlendMode.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Vertex.h"

struct SDL_Surface;

namespace engine {

// A textured quad in one colour whose corners make a parallelogram in pixels (turned,
// sheared, mirrored, scaled), as the map from an output pixel's centre to the texel it
// shows. SDL's software renderer splits such a quad into two triangles and rasterises
// them at about ten times the cost of a copy; this draws it straight into the output
// surface, one nearest texel a pixel.
//
// Texel coordinates are fixed point with 32 fraction bits and the pixel (x, y) shows
// the texel at u0 + x * ux + y * uy (v likewise), exactly, however a row is walked: a
// region of the output gets the very pixels a whole draw gives it.
struct AffineSprite {
    std::int64_t u0 = 0, ux = 0, uy = 0;
    std::int64_t v0 = 0, vx = 0, vy = 0;
    // The texels the quad covers, half-open, in the same fixed point, within the image.
    std::int64_t uMin = 0, uMax = 0, vMin = 0, vMax = 0;
    int textureWidth = 0, textureHeight = 0;  // the image the map was made for
    PixelRect bounds;  // holds every pixel the sprite covers: only these rows are walked
    Color4B color{};
};

// The map for two triangles (`indices`, six, into the four `corners`, positions in output
// pixels, y down) over a `textureWidth` x `textureHeight` image; none when they do not
// cover one parallelogram with a rectangle of the texture, their corners differ in
// colour, or the quad is too thin or too large to map in fixed point.
std::optional<AffineSprite> affineSpriteOf(std::span<const Vertex> corners,
                                           std::span<const int> indices, int textureWidth,
                                           int textureHeight);

// Whether the sprites can be drawn into or from this surface: 32 bits a pixel, green in
// the second byte, alpha (if any) in the top one, at most 16384 pixels a side.
bool isAffineSpriteSurface(const SDL_Surface& surface);

// How the pixels are worked out; both give the very same bytes. Vectors, where the machine
// has them, is several times faster; scalar is the fallback, and what vectors are checked by.
enum class AffinePixelPath { Fastest, Scalar };

// Whether AffinePixelPath::Fastest uses vector instructions on this machine and build.
bool affineSpritesUseVectors();

// Draws the sprite into `target`, only inside `clip`, modulated by its colour and blended
// as SDL's blend modes define, texels from `texture`, the image the map was made for. False,
// drawing nothing, when either surface is not one the sprites can be drawn into or from.
bool drawAffineSprite(const AffineSprite& sprite, SDL_Surface& texture, BlendMode blend,
                      SDL_Surface& target, const PixelRect& clip,
                      AffinePixelPath path = AffinePixelPath::Fastest);

}  // namespace engine
