#include "engine/render/AffineSprite.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/render/AffineSpriteRuns.h"
#include "engine/render/SurfaceLock.h"

namespace engine {

namespace {

constexpr double kOne = 4294967296.0;  // 1 << 32: one texel in fixed point
// Output pixels are at most this far from the origin, texel steps at most this large a
// pixel and texel coordinates at the origin at most this far out: every product and sum
// of a row walk then stays well inside 64 bits.
constexpr int kMaxOutputSide = 1 << 14;
constexpr double kMaxStep = 1 << 15;
constexpr double kMaxOrigin = 1 << 28;
constexpr double kMaxCorner = 1 << 24;  // pixels: far outside any output, well inside int
// The fourth corner may miss the parallelogram of the other three by this much (texels),
// which float positions of a transformed rectangle always meet.
constexpr double kCornerTolerance = 1.0 / 64;

// Two channels of a pixel in one word, 16 bits apart, so one multiply scales both.
constexpr std::uint32_t kLanes = 0x00ff00ffu;

// Both lanes of x * f + y * g, divided by 255 and rounded (f + g <= 255, so no lane
// overflows into the next).
inline std::uint32_t mixLanes(std::uint32_t x, std::uint32_t f, std::uint32_t y, std::uint32_t g) {
    const std::uint32_t t = x * f + y * g + 0x00800080u;
    return (t + (t >> 8 & kLanes)) >> 8 & kLanes;
}

// Both lanes times f / 255, rounded.
inline std::uint32_t scaleLanes(std::uint32_t lanes, std::uint32_t f) {
    return mixLanes(lanes, f, 0, 0);
}

// x * f / 255, rounded.
inline std::uint32_t scale(std::uint32_t x, std::uint32_t f) {
    return scaleLanes(x, f);
}

// The surfaces it knows: 32 bits a pixel, green in the second byte, alpha (if any) in the
// top one, red and blue in the other two either way round.
bool knownLayout(const SDL_Surface& surface) {
    const SDL_PixelFormat* f = surface.format;
    return f && surface.w <= kMaxOutputSide && surface.h <= kMaxOutputSide &&
           f->BytesPerPixel == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 &&
           f->Gshift == 8 &&
           ((f->Rshift == 0 && f->Bshift == 16) || (f->Rshift == 16 && f->Bshift == 0)) &&
           (f->Amask == 0 || f->Ashift == 24);
}

inline std::uint32_t swapRedAndBlue(std::uint32_t p) {
    return (p & 0xff00ff00u) | (p & 0xffu) << 16 | (p >> 16 & 0xffu);
}

// The texel multiplied by the sprite's colour, channel by channel; `low` and `high` are
// the colour's channels for the pixel's first and third bytes.
inline std::uint32_t modulate(std::uint32_t p, std::uint32_t low, std::uint32_t green,
                              std::uint32_t high, std::uint32_t alpha) {
    return scale(p & 0xff, low) | scale(p >> 8 & 0xff, green) << 8 |
           scale(p >> 16 & 0xff, high) << 16 | scale(p >> 24, alpha) << 24;
}

// `src` (straight alpha `a`) over `dst`: src * a + dst * (1 - a), alpha a + dst's * (1 - a).
inline std::uint32_t over(std::uint32_t dst, std::uint32_t src, std::uint32_t a) {
    const std::uint32_t rest = 255 - a;
    const std::uint32_t redBlue = mixLanes(src & kLanes, a, dst & kLanes, rest);
    const std::uint32_t greenAlpha =
        mixLanes((src >> 8 & 0xff) | 0x00ff0000u, a, dst >> 8 & kLanes, rest);
    return redBlue | greenAlpha << 8;
}

// dst + src * a, each colour channel held at 255; dst's alpha stays.
inline std::uint32_t add(std::uint32_t dst, std::uint32_t src, std::uint32_t a) {
    std::uint32_t redBlue = (dst & kLanes) + scaleLanes(src & kLanes, a);
    const std::uint32_t carry = redBlue & 0x01000100u;
    redBlue = (redBlue | (carry - (carry >> 8))) & kLanes;
    const std::uint32_t green = std::min(255u, (dst >> 8 & 0xff) + scale(src >> 8 & 0xff, a));
    return (dst & 0xff000000u) | redBlue | green << 8;
}

// The pixels of row `y`, within [first, last), whose centres map inside the sprite's
// texels: [first, last) on return, false when none. The float solution narrows the
// search; each end is then settled by the exact test, and a parallelogram's row is one
// run of pixels.
bool rowSpan(const AffineSprite& s, int y, int& first, int& last) {
    const std::int64_t uRow = s.u0 + y * s.uy;
    const std::int64_t vRow = s.v0 + y * s.vy;
    auto inside = [&](int x) {
        const std::int64_t u = uRow + x * s.ux;
        const std::int64_t v = vRow + x * s.vx;
        return u >= s.uMin && u < s.uMax && v >= s.vMin && v < s.vMax;
    };
    double lo = first;
    double hi = last;
    auto narrow = [&](std::int64_t origin, std::int64_t step, std::int64_t min, std::int64_t max) {
        if (step == 0) {
            if (origin < min || origin >= max) {
                hi = lo - 1;
            }
            return;
        }
        const double a = static_cast<double>(min - origin) / static_cast<double>(step);
        const double b = static_cast<double>(max - origin) / static_cast<double>(step);
        lo = std::max(lo, std::floor(std::min(a, b)) - 1);
        hi = std::min(hi, std::ceil(std::max(a, b)) + 1);
    };
    narrow(uRow, s.ux, s.uMin, s.uMax);
    narrow(vRow, s.vx, s.vMin, s.vMax);
    if (hi <= lo) {
        return false;
    }
    int from = static_cast<int>(lo);
    int to = static_cast<int>(hi);
    while (from < to && !inside(from)) {
        ++from;
    }
    while (to > from && !inside(to - 1)) {
        --to;
    }
    first = from;
    last = to;
    return from < to;
}

struct Walk {
    const AffineSprite& sprite;
    const std::uint32_t* texels;
    std::ptrdiff_t texturePitch;  // in texels
    std::ptrdiff_t texelCount;    // from the first texel to the image's end
    std::uint8_t* pixels;
    int pitch;          // in bytes
    bool swap;          // red and blue change places between texture and target
    bool opaqueTexels;  // the texture has no alpha: every texel counts as 255
    bool vectors;       // whole groups of a row's pixels go to the vector drawer, if any
};

template <bool Swap, BlendMode Blend, bool Modulate>
void drawRows(const Walk& w, const PixelRect& clip) {
    const AffineSprite& s = w.sprite;
    const Color4B c = s.color;
    const std::uint32_t low = Swap ? c.b : c.r;
    const std::uint32_t high = Swap ? c.r : c.b;
    const std::uint32_t alphaFill = w.opaqueTexels ? 0xff000000u : 0;
    const AffineRunDrawer vector =
        w.vectors ? vectorAffineRunDrawer(Swap, Blend, Modulate) : nullptr;
    const std::uint32_t tint =
        low | std::uint32_t{c.g} << 8 | high << 16 | std::uint32_t{c.a} << 24;
    for (int y = clip.y; y < clip.bottom(); ++y) {
        int first = clip.x;
        int last = clip.right();
        if (!rowSpan(s, y, first, last)) {
            continue;
        }
        std::int64_t u = s.u0 + y * s.uy + first * s.ux;
        std::int64_t v = s.v0 + y * s.vy + first * s.vx;
        auto* row =
            reinterpret_cast<std::uint32_t*>(w.pixels + static_cast<std::ptrdiff_t>(y) * w.pitch);
        int x = first;
        if (vector) {
            x = vector({row, w.texels, w.texturePitch, w.texelCount, first, last, u, v, s.ux, s.vx,
                        alphaFill, tint});
            u += (x - first) * s.ux;
            v += (x - first) * s.vx;
        }
        for (; x < last; ++x, u += s.ux, v += s.vx) {
            std::uint32_t texel = w.texels[(v >> 32) * w.texturePitch + (u >> 32)] | alphaFill;
            if constexpr (Swap) {
                texel = swapRedAndBlue(texel);
            }
            if constexpr (Modulate) {
                texel = modulate(texel, low, c.g, high, c.a);
            }
            const std::uint32_t alpha = texel >> 24;
            if constexpr (Blend == BlendMode::Opaque) {
                row[x] = texel;
            } else if constexpr (Blend == BlendMode::Additive) {
                if (alpha != 0) {
                    row[x] = add(row[x], texel, alpha);
                }
            } else if (alpha == 255) {
                row[x] = texel;
            } else if (alpha != 0) {
                row[x] = over(row[x], texel, alpha);
            }
        }
    }
}

template <bool Swap, BlendMode Blend>
void drawTinted(const Walk& w, const PixelRect& clip) {
    const Color4B c = w.sprite.color;
    if (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) {
        drawRows<Swap, Blend, false>(w, clip);
    } else {
        drawRows<Swap, Blend, true>(w, clip);
    }
}

template <BlendMode Blend>
void drawBlended(const Walk& w, const PixelRect& clip) {
    if (w.swap) {
        drawTinted<true, Blend>(w, clip);
    } else {
        drawTinted<false, Blend>(w, clip);
    }
}

std::int64_t fixedPoint(double texels) {
    return static_cast<std::int64_t>(std::llround(texels * kOne));
}

}  // namespace

std::optional<AffineSprite> affineSpriteOf(std::span<const Vertex> corners,
                                           std::span<const int> indices, int textureWidth,
                                           int textureHeight) {
    if (corners.size() != 4 || indices.size() != 6 || textureWidth <= 0 || textureHeight <= 0) {
        return std::nullopt;
    }
    for (int i : indices) {
        if (i < 0 || i > 3) {
            return std::nullopt;
        }
    }
    for (const Vertex& v : corners) {
        if (std::memcmp(&v.color, &corners[0].color, sizeof(Color4B)) != 0) {
            return std::nullopt;
        }
    }
    // Two triangles of three corners each that share one diagonal cover the four corners.
    const std::array<int, 3> first{indices[0], indices[1], indices[2]};
    const std::array<int, 3> second{indices[3], indices[4], indices[5]};
    std::array<int, 4> uses{};
    for (const auto* triangle : {&first, &second}) {
        const auto& t = *triangle;
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) {
            return std::nullopt;
        }
        for (int i : t) {
            ++uses[static_cast<std::size_t>(i)];
        }
    }
    // The shared corners are used twice; they must be opposite in the texture: both u and v differ.
    int shared[2] = {-1, -1};
    int sharedCount = 0;
    for (int i = 0; i < 4; ++i) {
        if (uses[static_cast<std::size_t>(i)] == 2 && sharedCount < 2) {
            shared[sharedCount++] = i;
        } else if (uses[static_cast<std::size_t>(i)] != 1) {
            return std::nullopt;
        }
    }
    if (sharedCount != 2) {
        return std::nullopt;
    }
    const double width = textureWidth;
    const double height = textureHeight;
    auto texU = [&](int i) {
        return static_cast<double>(corners[static_cast<std::size_t>(i)].uv.x) * width;
    };
    auto texV = [&](int i) {
        return static_cast<double>(corners[static_cast<std::size_t>(i)].uv.y) * height;
    };
    if (texU(shared[0]) == texU(shared[1]) || texV(shared[0]) == texV(shared[1])) {
        return std::nullopt;
    }
    const double uMin = std::min({texU(0), texU(1), texU(2), texU(3)});
    const double uMax = std::max({texU(0), texU(1), texU(2), texU(3)});
    const double vMin = std::min({texV(0), texV(1), texV(2), texV(3)});
    const double vMax = std::max({texV(0), texV(1), texV(2), texV(3)});
    for (int i = 0; i < 4; ++i) {
        const bool uAtEdge = texU(i) == uMin || texU(i) == uMax;
        const bool vAtEdge = texV(i) == vMin || texV(i) == vMax;
        if (!uAtEdge || !vAtEdge) {
            return std::nullopt;  // texture coordinates not the corners of a rectangle
        }
    }
    // The affine map from position to texel through the first triangle's corners.
    auto x = [&](int i) {
        return static_cast<double>(corners[static_cast<std::size_t>(i)].position.x);
    };
    auto y = [&](int i) {
        return static_cast<double>(corners[static_cast<std::size_t>(i)].position.y);
    };
    const int p0 = first[0];
    const int p1 = first[1];
    const int p2 = first[2];
    const double dx1 = x(p1) - x(p0);
    const double dy1 = y(p1) - y(p0);
    const double dx2 = x(p2) - x(p0);
    const double dy2 = y(p2) - y(p0);
    const double det = dx1 * dy2 - dx2 * dy1;
    if (!std::isfinite(det) || std::fabs(det) < 1.0) {
        return std::nullopt;
    }
    auto solve = [&](auto tex, double& alongX, double& alongY) {
        const double d1 = tex(p1) - tex(p0);
        const double d2 = tex(p2) - tex(p0);
        alongX = (d1 * dy2 - d2 * dy1) / det;
        alongY = (dx1 * d2 - dx2 * d1) / det;
    };
    double ux = 0;
    double uy = 0;
    double vx = 0;
    double vy = 0;
    solve(texU, ux, uy);
    solve(texV, vx, vy);
    const int last = 6 - p0 - p1 - p2;  // the corner not in the first triangle
    const double lastU = texU(p0) + ux * (x(last) - x(p0)) + uy * (y(last) - y(p0));
    const double lastV = texV(p0) + vx * (x(last) - x(p0)) + vy * (y(last) - y(p0));
    if (!(std::fabs(lastU - texU(last)) <= kCornerTolerance) ||
        !(std::fabs(lastV - texV(last)) <= kCornerTolerance)) {
        return std::nullopt;
    }
    // Texel coordinates of the centre of the pixel at the origin.
    const double u0 = texU(p0) + ux * (0.5 - x(p0)) + uy * (0.5 - y(p0));
    const double v0 = texV(p0) + vx * (0.5 - x(p0)) + vy * (0.5 - y(p0));
    for (double step : {ux, uy, vx, vy}) {
        if (!(std::fabs(step) < kMaxStep)) {
            return std::nullopt;
        }
    }
    for (double origin : {u0, v0, uMin, uMax, vMin, vMax}) {
        if (!(std::fabs(origin) < kMaxOrigin)) {
            return std::nullopt;
        }
    }
    AffineSprite sprite;
    sprite.u0 = fixedPoint(u0);
    sprite.ux = fixedPoint(ux);
    sprite.uy = fixedPoint(uy);
    sprite.v0 = fixedPoint(v0);
    sprite.vx = fixedPoint(vx);
    sprite.vy = fixedPoint(vy);
    // Only texels of the image: the walk reads them without a bounds check.
    sprite.uMin = std::max<std::int64_t>(fixedPoint(uMin), 0);
    sprite.uMax = std::min(fixedPoint(uMax), fixedPoint(width));
    sprite.vMin = std::max<std::int64_t>(fixedPoint(vMin), 0);
    sprite.vMax = std::min(fixedPoint(vMax), fixedPoint(height));
    if (sprite.uMin >= sprite.uMax || sprite.vMin >= sprite.vMax) {
        return std::nullopt;
    }
    sprite.textureWidth = textureWidth;
    sprite.textureHeight = textureHeight;
    // A pixel whose centre lies in the quad lies within a pixel of its corners' span.
    double minX = x(0);
    double maxX = x(0);
    double minY = y(0);
    double maxY = y(0);
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, x(i));
        maxX = std::max(maxX, x(i));
        minY = std::min(minY, y(i));
        maxY = std::max(maxY, y(i));
    }
    if (!(std::fabs(minX) < kMaxCorner && std::fabs(maxX) < kMaxCorner &&
          std::fabs(minY) < kMaxCorner && std::fabs(maxY) < kMaxCorner)) {
        return std::nullopt;
    }
    const auto left = static_cast<int>(std::floor(minX)) - 1;
    const auto top = static_cast<int>(std::floor(minY)) - 1;
    sprite.bounds = {left, top, static_cast<int>(std::ceil(maxX)) + 1 - left,
                     static_cast<int>(std::ceil(maxY)) + 1 - top};
    sprite.color = corners[0].color;
    return sprite;
}

bool isAffineSpriteSurface(const SDL_Surface& surface) {
    return knownLayout(surface);
}

bool affineSpritesUseVectors() {
    return vectorAffineRunDrawer(false, BlendMode::Alpha, false) != nullptr;
}

bool drawAffineSprite(const AffineSprite& sprite, SDL_Surface& texture, BlendMode blend,
                      SDL_Surface& target, const PixelRect& clip, AffinePixelPath path) {
    if (!knownLayout(texture) || !knownLayout(target) || texture.w != sprite.textureWidth ||
        texture.h != sprite.textureHeight) {
        return false;
    }
    const PixelRect cut = clip.intersection({0, 0, target.w, target.h}).intersection(sprite.bounds);
    if (cut.empty()) {
        return true;
    }
    const SurfaceLock textureLock(texture);
    const SurfaceLock targetLock(target);
    if (!textureLock.isLocked() || !targetLock.isLocked()) {
        return false;
    }
    const Walk walk{sprite,
                    static_cast<const std::uint32_t*>(texture.pixels),
                    texture.pitch / 4,
                    (texture.h - 1) * (texture.pitch / 4) + texture.w,
                    static_cast<std::uint8_t*>(target.pixels),
                    target.pitch,
                    texture.format->Rshift != target.format->Rshift,
                    texture.format->Amask == 0,
                    path == AffinePixelPath::Fastest};
    switch (blend) {
        case BlendMode::Opaque:
            drawBlended<BlendMode::Opaque>(walk, cut);
            break;
        case BlendMode::Additive:
            drawBlended<BlendMode::Additive>(walk, cut);
            break;
        case BlendMode::Alpha:
            drawBlended<BlendMode::Alpha>(walk, cut);
            break;
    }
    return true;
}

}  // namespace engine
