#include "tools/assetgen/Canvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/assetgen/Fonts.h"

namespace assetgen {
namespace {

constexpr int kScale = 3;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

Canvas::Canvas(int width, int height, Fonts& fonts)
    : width_(width),
      height_(height),
      fonts_(fonts),
      samples_(static_cast<size_t>(width) * height * kScale * kScale * 4, 0.0f) {}

Point Canvas::toLocal(double x, double y) const {
    for (const Rotation& r : rotations_) {
        double dx = x - r.cx;
        double dy = y - r.cy;
        x = r.cx + dx * r.cosA + dy * r.sinA;
        y = r.cy - dx * r.sinA + dy * r.cosA;
    }
    return {x, y};
}

Point Canvas::toCanvas(double x, double y) const {
    for (auto it = rotations_.rbegin(); it != rotations_.rend(); ++it) {
        double dx = x - it->cx;
        double dy = y - it->cy;
        x = it->cx + dx * it->cosA - dy * it->sinA;
        y = it->cy + dx * it->sinA + dy * it->cosA;
    }
    return {x, y};
}

void Canvas::pushRotation(double cx, double cy, double degrees) {
    double a = degrees * kPi / 180.0;
    rotations_.push_back({cx, cy, std::cos(a), std::sin(a)});
}

void Canvas::popRotation() {
    rotations_.pop_back();
}

void Canvas::blend(int sx, int sy, const Colour& c) {
    float* s = &samples_[(static_cast<size_t>(sy) * width_ * kScale + sx) * 4];
    float keep = 1.0f - c.a;
    s[0] = c.r * c.a + s[0] * keep;
    s[1] = c.g * c.a + s[1] * keep;
    s[2] = c.b * c.a + s[2] * keep;
    s[3] = c.a + s[3] * keep;
}

void Canvas::paint(const Rect& box, const Inside& inside, const Shade& shade) {
    Point corners[4] = {toCanvas(box.x, box.y), toCanvas(box.x + box.w, box.y),
                        toCanvas(box.x, box.y + box.h), toCanvas(box.x + box.w, box.y + box.h)};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(minX * kScale)));
    int x1 = std::min(width_ * kScale, static_cast<int>(std::ceil(maxX * kScale)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY * kScale)));
    int y1 = std::min(height_ * kScale, static_cast<int>(std::ceil(maxY * kScale)));
    for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
            Point p = toLocal((sx + 0.5) / kScale, (sy + 0.5) / kScale);
            if (p.x < box.x || p.x > box.x + box.w || p.y < box.y || p.y > box.y + box.h)
                continue;
            if (inside(p.x, p.y))
                blend(sx, sy, shade(p.x, p.y));
        }
    }
}

void Canvas::paint(const Rect& box, const Inside& inside, const Colour& colour) {
    paint(box, inside, [&colour](double, double) { return colour; });
}

void Canvas::rect(const Rect& r, const Colour& c) {
    paint(
        r, [](double, double) { return true; }, c);
}

void Canvas::roundRect(const Rect& r, double radius, const Colour& c) {
    radius = std::min(radius, std::min(r.w, r.h) / 2);
    paint(
        r,
        [&r, radius](double x, double y) {
            double dx = std::max({r.x + radius - x, 0.0, x - (r.x + r.w - radius)});
            double dy = std::max({r.y + radius - y, 0.0, y - (r.y + r.h - radius)});
            return dx * dx + dy * dy <= radius * radius;
        },
        c);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, const Colour& c) {
    if (rx <= 0 || ry <= 0)
        return;
    paint(
        {cx - rx, cy - ry, 2 * rx, 2 * ry},
        [=](double x, double y) {
            double dx = (x - cx) / rx;
            double dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1.0;
        },
        c);
}

void Canvas::polygon(const std::vector<Point>& points, const Colour& c) {
    if (points.size() < 3)
        return;
    Rect box{points[0].x, points[0].y, 0, 0};
    double maxX = box.x, maxY = box.y;
    for (const Point& p : points) {
        box.x = std::min(box.x, p.x);
        box.y = std::min(box.y, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    box.w = maxX - box.x;
    box.h = maxY - box.y;
    paint(
        box,
        [&points](double x, double y) {
            bool in = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Point& a = points[i];
                const Point& b = points[j];
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
                    in = !in;
                }
            }
            return in;
        },
        c);
}

void Canvas::line(Point a, Point b, double width, const Colour& c) {
    double half = width / 2;
    Rect box{std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::abs(a.x - b.x) + width,
             std::abs(a.y - b.y) + width};
    double lx = b.x - a.x;
    double ly = b.y - a.y;
    double len2 = lx * lx + ly * ly;
    paint(
        box,
        [=](double x, double y) {
            double t =
                len2 > 0 ? std::clamp(((x - a.x) * lx + (y - a.y) * ly) / len2, 0.0, 1.0) : 0;
            double dx = x - (a.x + lx * t);
            double dy = y - (a.y + ly * t);
            return dx * dx + dy * dy <= half * half;
        },
        c);
}

void Canvas::verticalGradient(const Rect& r, const Colour& top, const Colour& bottom) {
    paint(
        r, [](double, double) { return true; },
        [&](double, double y) { return top.mix(bottom, static_cast<float>((y - r.y) / r.h)); });
}

void Canvas::glow(double cx, double cy, double rx, double ry, const Colour& c) {
    paint(
        {cx - rx, cy - ry, 2 * rx, 2 * ry},
        [=](double x, double y) {
            double dx = (x - cx) / rx;
            double dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1.0;
        },
        [=](double x, double y) {
            double dx = (x - cx) / rx;
            double dy = (y - cy) / ry;
            double d = std::sqrt(dx * dx + dy * dy);
            return c.withAlpha(c.a * static_cast<float>(std::pow(1.0 - d, 1.6)));
        });
}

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

void Canvas::stamp(const RenderedLine& text, int left, int top, const Colour& colour) {
    for (int y = 0; y < text.height(); ++y) {
        int sy = top + y;
        if (sy < 0 || sy >= height_ * kScale)
            continue;
        for (int x = 0; x < text.width(); ++x) {
            int sx = left + x;
            if (sx < 0 || sx >= width_ * kScale)
                continue;
            float alpha = static_cast<float>(text.alpha(x, y)) / 255.0f;
            if (alpha > 0)
                blend(sx, sy, colour.withAlpha(colour.a * alpha));
        }
    }
}

void Canvas::blitText(const std::string& line, double centreX, double centreY, int px,
                      const Colour& ink, int outlinePx, const Colour* outline) {
    RenderedLine face(fonts_.get(px * kScale), line);
    if (outline == nullptr || outlinePx <= 0) {
        int left = static_cast<int>(std::lround(centreX * kScale - face.width() / 2.0));
        int top = static_cast<int>(std::lround(centreY * kScale - face.height() / 2.0));
        stamp(face, left, top, ink);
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
    stamp(rim, left, top, *outline);
    stamp(face, left + dx, top + dy, ink);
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

std::vector<unsigned char> Canvas::pixels() const {
    std::vector<unsigned char> out(static_cast<size_t>(width_) * height_ * 4);
    const float norm = 1.0f / (kScale * kScale);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < kScale; ++j) {
                const float* row =
                    &samples_[((static_cast<size_t>(y) * kScale + j) * width_ * kScale +
                               x * kScale) *
                              4];
                for (int i = 0; i < kScale * 4; ++i)
                    sum[i % 4] += row[i];
            }
            float alpha = sum[3] * norm;
            unsigned char* o = &out[(static_cast<size_t>(y) * width_ + x) * 4];
            for (int k = 0; k < 3; ++k) {
                float straight = alpha > 0 ? sum[k] * norm / alpha : 0.0f;
                o[k] =
                    static_cast<unsigned char>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255));
            }
            o[3] = static_cast<unsigned char>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
        }
    }
    return out;
}

bool Canvas::savePng(const std::string& path) const {
    std::vector<unsigned char> data = pixels();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(data.data(), width_, height_, 32,
                                                              width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace assetgen
