/*
 * Paints scaled pictures, checkered backgrounds and labels onto an SDL surface the caller owns.
 * blitScaled walks the target's pixels and asks sample for each matching source colour, so
 * enlarging leaves no holes. It writes bytes directly and needs a target with four bytes a pixel
 * in R, G, B, A order, while the other two draw through SDL calls.
 */
#include "tools/assetgen/SurfaceDraw.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

struct Rgba {
    float r, g, b, a;
};

// Weighs the four nearest pixels, clamping positions to the edge. Colours are multiplied by alpha
// so that clear pixels don't tint their neighbours: halfway between opaque red and a clear pixel
// gives r 0.5, a 0.5.
Rgba sample(const SDL_Surface* s, double x, double y) {
    x = std::clamp(x, 0.0, s->w - 1.0);
    y = std::clamp(y, 0.0, s->h - 1.0);
    int x0 = static_cast<int>(x);
    int y0 = static_cast<int>(y);
    int x1 = std::min(x0 + 1, s->w - 1);
    int y1 = std::min(y0 + 1, s->h - 1);
    double fx = x - x0;
    double fy = y - y0;
    const auto* p = static_cast<const unsigned char*>(s->pixels);
    Rgba out{0, 0, 0, 0};
    const int xs[2] = {x0, x1};
    const int ys[2] = {y0, y1};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            double w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const unsigned char* q = p + ys[j] * s->pitch + xs[i] * 4;
            float a = q[3] / 255.0f;
            out.r += static_cast<float>(w) * q[0] / 255.0f * a;
            out.g += static_cast<float>(w) * q[1] / 255.0f * a;
            out.b += static_cast<float>(w) * q[2] / 255.0f * a;
            out.a += static_cast<float>(w) * a;
        }
    }
    return out;  // premultiplied
}

}  // namespace

void blitScaled(SDL_Surface* source, SDL_Surface* target, double cx, double cy, double scaleX,
                double scaleY) {
    // Gives sample the byte order it reads; if this fails, nothing is drawn.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (src == nullptr)
        return;
    double w = src->w * scaleX;
    double h = src->h * scaleY;
    int x0 = std::max(0, static_cast<int>(std::floor(cx - w / 2)));
    int y0 = std::max(0, static_cast<int>(std::floor(cy - h / 2)));
    int x1 = std::min(target->w, static_cast<int>(std::ceil(cx + w / 2)));
    int y1 = std::min(target->h, static_cast<int>(std::ceil(cy + h / 2)));
    auto* dst = static_cast<unsigned char*>(target->pixels);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Maps the pixel's centre back to the source. A source 4 wide at scale 2 around cx 10
            // covers 6 to 14, so pixel 6 gives u = -0.25, which sample clamps to 0.
            double u = (x + 0.5 - (cx - w / 2)) / scaleX - 0.5;
            double v = (y + 0.5 - (cy - h / 2)) / scaleY - 0.5;
            if (u < -0.5 || v < -0.5 || u > src->w - 0.5 || v > src->h - 0.5)
                continue;
            Rgba s = sample(src, u, v);
            unsigned char* d = dst + y * target->pitch + x * 4;
            float keep = 1.0f - s.a;
            // s already carries its alpha, so only the old colour is weighted here.
            d[0] = static_cast<unsigned char>(std::lround((s.r + d[0] / 255.0f * keep) * 255));
            d[1] = static_cast<unsigned char>(std::lround((s.g + d[1] / 255.0f * keep) * 255));
            d[2] = static_cast<unsigned char>(std::lround((s.b + d[2] / 255.0f * keep) * 255));
            d[3] = 255;
        }
    }
    SDL_FreeSurface(src);
}

void checkerboard(SDL_Surface* target, const SDL_Rect& area) {
    for (int y = 0; y < area.h; y += 10) {
        for (int x = 0; x < area.w; x += 10) {
            // Cells at the right and bottom are cut to fit: an area 25 wide ends in a cell of 5.
            SDL_Rect cell{area.x + x, area.y + y, std::min(10, area.w - x),
                          std::min(10, area.h - y)};
            Uint8 shade = ((x + y) / 10) % 2 ? 205 : 230;
            SDL_FillRect(target, &cell, SDL_MapRGBA(target->format, shade, shade, shade, 255));
        }
    }
}

void drawText(SDL_Surface* target, TTF_Font* font, std::string text, int cx, int cy, int maxWidth) {
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    while (w > maxWidth && text.size() > 4) {
        // The ellipsis takes three bytes, so later passes skip four to drop it and one more byte:
        // "abcdef", "…bcdef", "…cdef".
        text = "…" + text.substr(text[0] == '\xe2' ? 4 : 1);
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
    }
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{40, 40, 60, 255});
    if (rendered == nullptr)
        return;
    SDL_Rect where{cx - rendered->w / 2, cy - rendered->h / 2, rendered->w, rendered->h};
    SDL_BlitSurface(rendered, nullptr, target, &where);
    SDL_FreeSurface(rendered);
}

}  // namespace assetgen
