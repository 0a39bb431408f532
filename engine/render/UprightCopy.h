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

// An upright textured quad that SDL's software renderer copies one texel a pixel with
// SDL_BlitSurface: the output rectangle, placed and rounded as SDL places it, and the
// texel its top-left pixel shows. For the cases that draw it as SDL's blitters do, byte
// for byte, it is drawn straight into the output surface, at a fraction of their cost.
struct UprightCopy {
    PixelRect dest;
    int sourceX = 0, sourceY = 0;
    Color4B color{};
};

// The copy SDL makes of two triangles (`indices`, six, into the four `corners`, positions
// in output pixels, y down) over a `textureWidth` x `textureHeight` texture; none when
// SDL draws them otherwise: as triangles, mirrored, stretched, or past the texture's edge.
std::optional<UprightCopy> uprightCopyOf(std::span<const Vertex> corners,
                                         std::span<const int> indices, int textureWidth,
                                         int textureHeight);

// Whether drawUprightCopy gives SDL's very bytes for a texture SDL holds in
// `textureFormat` (an SDL_PixelFormatEnum), blended by `blend` in colour `color`, on the
// surfaces isUprightCopyTarget takes for it.
bool drawsUprightCopy(std::uint32_t textureFormat, BlendMode blend, Color4B color);
// 32 bits a pixel, red in the third byte, green in the second, alpha (if any) in the top;
// in the texture's own format unless that is R, G, B, A bytes.
bool isUprightCopyTarget(const SDL_Surface& surface, std::uint32_t textureFormat);

// Draws the copy into `target`, only inside `clip`, as SDL_BlitSurface with the surface
// clipped to `clip` would. `texture` holds the pixels of SDL's texture in `textureFormat`:
// as R, G, B, A bytes or, for an opaque copy, in that format itself. False, drawing
// nothing, when the case or either surface is not one it draws.
bool drawUprightCopy(const UprightCopy& copy, SDL_Surface& texture, std::uint32_t textureFormat,
                     BlendMode blend, SDL_Surface& target, const PixelRect& clip);

}  // namespace engine
