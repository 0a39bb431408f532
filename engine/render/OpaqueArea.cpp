#include "engine/render/OpaqueArea.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

PixelRect largestOpaqueRect(const SDL_Surface& rgba, const PixelRect& area) {
    const PixelRect a = area.intersection({0, 0, rgba.w, rgba.h});
    if (a.empty()) {
        return {};
    }
    // Row by row, each column's run of opaque texels ending in the row; the largest
    // rectangle standing on the row is then found with a stack of rising runs.
    std::vector<int> run(static_cast<std::size_t>(a.w) + 1, 0);
    std::vector<int> rising;
    rising.reserve(run.size());
    PixelRect best;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba.pixels);
    for (int y = a.y; y < a.bottom(); ++y) {
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
        for (int x = 0; x < a.w; ++x) {
            const bool opaque = row[static_cast<std::ptrdiff_t>(a.x + x) * 4 + 3] == 255;
            run[static_cast<std::size_t>(x)] = opaque ? run[static_cast<std::size_t>(x)] + 1 : 0;
        }
        rising.clear();
        // The sentinel run of 0 past the last column empties the stack.
        for (int x = 0; x <= a.w; ++x) {
            const int height = run[static_cast<std::size_t>(x)];
            while (!rising.empty() && run[static_cast<std::size_t>(rising.back())] >= height) {
                const int h = run[static_cast<std::size_t>(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const PixelRect candidate{a.x + left, y - h + 1, x - left, h};
                if (candidate.area() > best.area()) {
                    best = candidate;
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

PixelRect pixelsHiddenByCopy(const Texture& texture, const Vertex& topLeft,
                             const Vertex& bottomRight, bool wholeTexels) {
    const double width = texture.getPixelsWide();
    const double height = texture.getPixelsHigh();
    const double u0 = topLeft.uv.x * width;
    const double u1 = bottomRight.uv.x * width;
    const double v0 = topLeft.uv.y * height;
    const double v1 = bottomRight.uv.y * height;
    const double x0 = topLeft.position.x;
    const double x1 = bottomRight.position.x;
    const double y0 = topLeft.position.y;
    const double y1 = bottomRight.position.y;
    // Past these every figure is far outside an output and the texture alike.
    constexpr double kFar = 1 << 24;
    for (double value : {u0, u1, v0, v1, x0, x1, y0, y1}) {
        if (!(std::abs(value) < kFar)) {
            return {};
        }
    }
    if (u0 == u1 || v0 == v1 || x1 - x0 < 3 || y1 - y0 < 3) {
        return {};
    }
    const int firstU = static_cast<int>(std::floor(std::min(u0, u1)));
    const int firstV = static_cast<int>(std::floor(std::min(v0, v1)));
    const PixelRect shown{firstU, firstV, static_cast<int>(std::ceil(std::max(u0, u1))) - firstU,
                          static_cast<int>(std::ceil(std::max(v0, v1))) - firstV};
    const PixelRect texels =
        wholeTexels ? shown.intersection({0, 0, texture.getPixelsWide(), texture.getPixelsHigh()})
                    : texture.getOpaqueRect(shown);
    if (texels.w < 3 || texels.h < 3) {
        return {};
    }
    // Where the texels a texel in from the edges fall in pixels (filtering never mixes in
    // a texel past them), then the whole pixels a pixel in from there.
    const int in = wholeTexels ? 0 : 1;
    auto span = [](double texelFrom, double texelTo, double t0, double t1, double p0, double p1) {
        const double a = p0 + (texelFrom - t0) / (t1 - t0) * (p1 - p0);
        const double b = p0 + (texelTo - t0) / (t1 - t0) * (p1 - p0);
        const int first = static_cast<int>(std::ceil(std::min(a, b))) + 1;
        const int last = static_cast<int>(std::floor(std::max(a, b))) - 1;
        return std::pair{first, last - first};
    };
    const auto [left, w] = span(texels.x + in, texels.right() - in, u0, u1, x0, x1);
    const auto [top, h] = span(texels.y + in, texels.bottom() - in, v0, v1, y0, y1);
    const PixelRect hidden{left, top, w, h};
    return hidden.empty() ? PixelRect{} : hidden;
}

}  // namespace engine
