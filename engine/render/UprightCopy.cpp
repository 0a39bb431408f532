/*
 * Finds textured rectangles that SDL would draw as one-to-one copies and draws them straight into
 * a 32-bit surface. uprightCopyOf turns four corners and six indices into a target rectangle and a
 * source offset. drawUprightCopy then checks format, blend mode, colour and target through the two
 * predicates, cuts the rectangle to the clip and passes it row by row to the row blenders. When it
 * returns false it has written no pixel, so the caller can still draw another way.
 */
#include "engine/render/UprightCopy.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/render/StretchedCopy.h"
#include "engine/render/SurfaceLock.h"
#include "engine/render/UprightBlend.h"

namespace engine {

namespace {

// Corner and texel coordinates beyond this are left to SDL: well inside int.
constexpr float kMaxCoordinate = 1.0e6f;

bool isWhite(Color4B c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

// R, G, B, A bytes, as textures keep their pixels.
bool isTexelSurface(const SDL_Surface& s) {
    // Rows are read as 32-bit values, so the pitch must be a whole number of them.
    return s.format && s.format->format == SDL_PIXELFORMAT_RGBA32 && s.pitch % 4 == 0;
}

}  // namespace

std::optional<UprightCopy> uprightCopyOf(std::span<const Vertex> corners,
                                         std::span<const int> indices, int textureWidth,
                                         int textureHeight) {
    if (corners.size() != 4 || indices.size() != 6 || textureWidth <= 0 || textureHeight <= 0) {
        return std::nullopt;
    }
    // Checked first because rectangleCopyCorners uses these as indices into the corners.
    for (int i : indices) {
        if (i < 0 || i > 3) {
            return std::nullopt;
        }
    }
    const std::optional<CopyCorners> found =
        rectangleCopyCorners(corners, indices.data(), indices.data() + 3);
    if (!found) {
        return std::nullopt;
    }
    const Vertex& a = corners[static_cast<std::size_t>(found->topLeft)];
    const Vertex& b = corners[static_cast<std::size_t>(found->bottomRight)];
    const auto texelsWide = static_cast<float>(textureWidth);
    const auto texelsHigh = static_cast<float>(textureHeight);
    const float values[] = {a.uv.x * texelsWide, a.uv.y * texelsHigh, b.uv.x * texelsWide,
                            b.uv.y * texelsHigh, a.position.x,        a.position.y,
                            b.position.x,        b.position.y};
    for (float v : values) {
        // Written as a negation so that NaN, which fails every comparison, is refused too. The
        // casts to int below rely on this bound.
        if (!(std::fabs(v) < kMaxCoordinate)) {
            return std::nullopt;
        }
    }
    // Cut to whole numbers in float arithmetic, term for term as SDL cuts them.
    const auto sourceX = static_cast<int>(a.uv.x * texelsWide);
    const auto sourceY = static_cast<int>(a.uv.y * texelsHigh);
    // The left edge is subtracted after it was cut to a whole number: edges at 10.5 and 21.2
    // texels give 10 and then int(11.2) = 11.
    const auto sourceW = static_cast<int>(b.uv.x * texelsWide - static_cast<float>(sourceX));
    const auto sourceH = static_cast<int>(b.uv.y * texelsHigh - static_cast<float>(sourceY));
    // Here the uncut positions are subtracted, so 10.5 and 21.2 pixels give a width of 10. Such a
    // rectangle differs from its source width of 11 and is refused below.
    const PixelRect dest{static_cast<int>(a.position.x), static_cast<int>(a.position.y),
                         static_cast<int>(b.position.x - a.position.x),
                         static_cast<int>(b.position.y - a.position.y)};
    // SDL cuts the source to the texture but not the copy, which then stretches.
    if (sourceW <= 0 || sourceH <= 0 || sourceX < 0 || sourceY < 0 ||
        sourceX + sourceW > textureWidth || sourceY + sourceH > textureHeight ||
        dest.w != sourceW || dest.h != sourceH) {
        return std::nullopt;
    }
    // One corner's colour is enough, as the corners are found only for rectangles in one colour.
    return UprightCopy{dest, sourceX, sourceY, a.color};
}

bool drawsUprightCopy(std::uint32_t textureFormat, BlendMode blend, Color4B color) {
    switch (blend) {
        case BlendMode::Alpha:
            // SDL's per-pixel alpha blitter; tinted blends take its generic one, which
            // rounds otherwise.
            return textureFormat == SDL_PIXELFORMAT_RGBA32 && isWhite(color);
        case BlendMode::Additive:
            // Any tint will do, because addRowOntoRedHigh applies it.
            return textureFormat == SDL_PIXELFORMAT_RGBA32;
        case BlendMode::Opaque:
            // SDL's plain copy, from a texture in the output's own format.
            return isWhite(color) && (textureFormat == SDL_PIXELFORMAT_RGB888 ||
                                      textureFormat == SDL_PIXELFORMAT_ARGB8888);
    }
    return false;
}

bool isUprightCopyTarget(const SDL_Surface& s, std::uint32_t textureFormat) {
    const SDL_PixelFormat* f = s.format;
    // The byte order the row blenders write. The top byte may be alpha or unused, and a texture
    // format other than R, G, B, A must equal the target's own.
    return f && f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000u && f->Gmask == 0x0000ff00u &&
           f->Bmask == 0x000000ffu && (f->Amask == 0 || f->Amask == 0xff000000u) &&
           s.pitch % 4 == 0 &&
           (textureFormat == SDL_PIXELFORMAT_RGBA32 || textureFormat == f->format);
}

// textureFormat may differ from the format of the texture surface: an opaque image uploaded as
// ARGB8888 can still have R, G, B, A bytes here, which are then converted row by row.
bool drawUprightCopy(const UprightCopy& copy, SDL_Surface& texture, std::uint32_t textureFormat,
                     BlendMode blend, SDL_Surface& target, const PixelRect& clip) {
    // An opaque copy from the texture's own pixels is a copy of memory.
    const bool asIs = blend == BlendMode::Opaque && texture.format &&
                      texture.format->format == textureFormat && texture.pitch % 4 == 0;
    // The whole source must lie inside the texture; the cut below only shrinks it, so no row reads
    // past the edge.
    if (!drawsUprightCopy(textureFormat, blend, copy.color) ||
        !isUprightCopyTarget(target, textureFormat) || !(asIs || isTexelSurface(texture)) ||
        copy.sourceX < 0 || copy.sourceY < 0 || copy.sourceX + copy.dest.w > texture.w ||
        copy.sourceY + copy.dest.h > texture.h) {
        return false;
    }
    const PixelRect cut = copy.dest.intersection(clip).intersection({0, 0, target.w, target.h});
    if (cut.empty()) {
        // Nothing to show counts as drawn, so the caller need not try another way.
        return true;
    }
    const SurfaceLock textureLock(texture);
    const SurfaceLock targetLock(target);
    // Whichever lock succeeded is released on return.
    if (!textureLock.isLocked() || !targetLock.isLocked()) {
        return false;
    }
    const bool keepTop = target.format->Amask != 0;
    // The source start moves by as much as the clip cut off: with sourceX 3, dest.x 10 and cut.x
    // 14, reading starts at texel 7.
    const int texelX = copy.sourceX + cut.x - copy.dest.x;
    const int texelY = copy.sourceY + cut.y - copy.dest.y;
    for (int row = 0; row < cut.h; ++row) {
        // The pitch counts bytes, so the row is found through a byte pointer, and cut.x is added
        // in whole pixels after the cast.
        auto* pixels = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                        static_cast<std::ptrdiff_t>(cut.y + row) *
                                                            target.pitch) +
                       cut.x;
        const auto* texels = reinterpret_cast<const std::uint32_t*>(
                                 static_cast<const std::uint8_t*>(texture.pixels) +
                                 static_cast<std::ptrdiff_t>(texelY + row) * texture.pitch) +
                             texelX;
        switch (blend) {
            case BlendMode::Opaque:
                if (asIs) {
                    // For Opaque, drawsUprightCopy admits just two formats and isUprightCopyTarget
                    // then requires the target to share it, so the bytes fit unchanged.
                    std::memcpy(pixels, texels, static_cast<std::size_t>(cut.w) * 4);
                } else {
                    copyRowOntoRedHigh(pixels, texels, cut.w, keepTop);
                }
                break;
            case BlendMode::Alpha:
                // No colour is passed, as drawsUprightCopy lets only white through for Alpha.
                blendRowOntoRedHigh(pixels, texels, cut.w);
                break;
            case BlendMode::Additive:
                addRowOntoRedHigh(pixels, texels, cut.w, copy.color, keepTop);
                break;
        }
    }
    return true;
}

}  // namespace engine
