#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Fonts.h"
#include "tools/assetgen/SamplePatch.h"

namespace assetgen {
namespace {

constexpr int kScale = SamplePatch::kScale;

}  // namespace

// A line of text as SDL_ttf draws it: white with the glyphs' coverage in alpha.
struct Canvas::RenderedLine {
    SDL_Surface* rgba = nullptr;
    // The covered pixels' box, [minX, maxX) x [minY, maxY); empty when nothing is covered.
    int minX = 0, minY = 0, maxX = 0, maxY = 0;

    RenderedLine(TTF_Font* font, const std::string& line) {
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), white);
        if (rendered == nullptr)
            return;
        rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (rgba == nullptr)
            return;
        minX = rgba->w;
        minY = rgba->h;
        for (int y = 0; y < rgba->h; ++y) {
            for (int x = 0; x < rgba->w; ++x) {
                if (alpha(x, y) > 0) {
                    minX = std::min(minX, x);
                    minY = std::min(minY, y);
                    maxX = std::max(maxX, x + 1);
                    maxY = std::max(maxY, y + 1);
                }
            }
        }
    }
    ~RenderedLine() { SDL_FreeSurface(rgba); }
    RenderedLine(const RenderedLine&) = delete;
    RenderedLine& operator=(const RenderedLine&) = delete;

    bool empty() const { return maxX <= minX || maxY <= minY; }
    int width() const { return rgba ? rgba->w : 0; }
    int height() const { return rgba ? rgba->h : 0; }
    // 0 outside the surface.
    unsigned char alpha(int x, int y) const {
        if (rgba == nullptr || x < 0 || y < 0 || x >= rgba->w || y >= rgba->h)
            return 0;
        return static_cast<const unsigned char*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    }
};

void Canvas::stamp(SamplePatch& patch, const RenderedLine& text, int left, int top,
                   const Colour& topColour, const Colour& bottomColour) {
    const int rows = std::max(1, text.maxY - text.minY - 1);
    for (int y = 0; y < text.height(); ++y) {
        const float t = std::clamp(static_cast<float>(y - text.minY) / rows, 0.0f, 1.0f);
        const Colour colour = topColour.mix(bottomColour, t);
        for (int x = 0; x < text.width(); ++x) {
            float alpha = static_cast<float>(text.alpha(x, y)) / 255.0f;
            if (alpha > 0)
                patch.blend(left + x, top + y, colour.withAlpha(colour.a * alpha));
        }
    }
}

// The output pixels a surface stamped at (left, top) in samples covers, clipped to the canvas.
SamplePatch Canvas::patchFor(int left, int top, int w, int h) const {
    int x0 = std::max(0, left / kScale - 1);
    int y0 = std::max(0, top / kScale - 1);
    int x1 = std::min(width_, (left + w) / kScale + 2);
    int y1 = std::min(height_, (top + h) / kScale + 2);
    return SamplePatch(x0, y0, x1 - x0, y1 - y0);
}

void Canvas::blitText(const std::string& line, double centreX, double centreY, int px,
                      const Colour& ink, int outlinePx, const Colour* outline) {
    RenderedLine face(fonts_.get(px * kScale), line);
    if (outline == nullptr || outlinePx <= 0) {
        int left = static_cast<int>(std::lround(centreX * kScale - face.width() / 2.0));
        int top = static_cast<int>(std::lround(centreY * kScale - face.height() / 2.0));
        SamplePatch patch = patchFor(left, top, face.width(), face.height());
        stamp(patch, face, left, top, ink, ink);
        composite(patch);
        return;
    }
    // The word is centred by what is drawn, so caps and digits sit in the middle, and the
    // face by its own ink on the outline's: the outline surface is bigger on every side.
    RenderedLine rim(fonts_.get(px * kScale, outlinePx * kScale), line);
    if (rim.empty() || face.empty())
        return;
    int left = static_cast<int>(std::lround(centreX * kScale - (rim.minX + rim.maxX) / 2.0));
    int top = static_cast<int>(std::lround(centreY * kScale - (rim.minY + rim.maxY) / 2.0));
    const int dx = (rim.minX + rim.maxX - face.minX - face.maxX) / 2;
    const int dy = (rim.minY + rim.maxY - face.minY - face.maxY) / 2;
    if (left + rim.minX < 0 || top + rim.minY < 0 || left + rim.maxX > width_ * kScale ||
        top + rim.maxY > height_ * kScale) {
        throw std::runtime_error("outlined text \"" + line + "\" does not fit its image");
    }
    // The outline is a stroke along the glyphs' edges, hollow inside thick strokes: a face
    // pixel is inside it when outline lies on both sides of it along its row and column.
    auto outlined = [&rim](int x, int y) {
        bool before = false, after = false, above = false, below = false;
        for (int i = 0; i < rim.width() && !(before && after); ++i) {
            before = before || (i <= x && rim.alpha(i, y) > 0);
            after = after || (i >= x && rim.alpha(i, y) > 0);
        }
        for (int j = 0; j < rim.height() && !(above && below); ++j) {
            above = above || (j <= y && rim.alpha(x, j) > 0);
            below = below || (j >= y && rim.alpha(x, j) > 0);
        }
        return before && after && above && below;
    };
    for (int y = face.minY; y < face.maxY; ++y) {
        for (int x = face.minX; x < face.maxX; ++x) {
            if (face.alpha(x, y) > 0 && !outlined(x + dx, y + dy)) {
                throw std::runtime_error("outlined text \"" + line +
                                         "\" has a glyph outside its outline");
            }
        }
    }
    SamplePatch patch = patchFor(left, top, rim.width(), rim.height());
    // Outlined words are the pack's big titles: their face shines a little at the top.
    stamp(patch, rim, left, top, *outline, *outline);
    stamp(patch, face, left + dx, top + dy, ink.lighter(0.3f), ink.darker(0.08f));
    composite(patch);
}

bool Canvas::outlinedFits(const std::string& line, int px, const Rect& box) {
    RenderedLine rim(fonts_.get(px * kScale, std::max(1, px / 10) * kScale), line);
    return rim.maxX - rim.minX <= box.w * 0.92 * kScale &&
           rim.maxY - rim.minY <= box.h * 0.92 * kScale;
}

void Canvas::text(const std::string& text, const Rect& box, const Colour& ink, double maxPx,
                  const Colour* outline) {
    if (text.empty() || box.w <= 0 || box.h <= 0)
        return;
    auto fit = [&](const std::string& line, double limitPx) {
        int px = static_cast<int>(limitPx);
        while (px > 6 && fonts_.textWidth(line, px) > box.w * 0.92)
            --px;
        // An outlined word is wider and taller than its plain line: fit what is drawn.
        while (outline != nullptr && px > 6 && !outlinedFits(line, px, box))
            --px;
        return px;
    };
    int onePx = fit(text, std::min(maxPx, box.h * 0.8));
    size_t space = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' &&
            (space == std::string::npos ||
             std::abs(static_cast<int>(i) - static_cast<int>(text.size() / 2)) <
                 std::abs(static_cast<int>(space) - static_cast<int>(text.size() / 2)))) {
            space = i;
        }
    }
    int outlinePx = outline != nullptr ? std::max(1, onePx / 10) : 0;
    if (space != std::string::npos && onePx < std::min(maxPx, box.h * 0.8) * 0.6) {
        std::string first = text.substr(0, space);
        std::string second = text.substr(space + 1);
        double limit = std::min(maxPx, box.h * 0.42);
        int px = std::min(fit(first, limit), fit(second, limit));
        outlinePx = outline != nullptr ? std::max(1, px / 10) : 0;
        double cy = box.y + box.h / 2;
        blitText(first, box.x + box.w / 2, cy - px * 0.55, px, ink, outlinePx, outline);
        blitText(second, box.x + box.w / 2, cy + px * 0.55, px, ink, outlinePx, outline);
        return;
    }
    blitText(text, box.x + box.w / 2, box.y + box.h / 2, onePx, ink, outlinePx, outline);
}

}  // namespace assetgen
