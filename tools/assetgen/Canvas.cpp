/*
 * Draws onto one cairo ARGB32 image by two routes. Paths go through trace and setSource to a cairo
 * fill or stroke, so cairo's current matrix and clip apply to them. Shapes given as an inside test
 * go through paint, which undoes the rotations itself, gathers samples in a SamplePatch and hands
 * them to composite. Both routes write to the same surface, so later calls cover earlier ones, and
 * pixels turns the result into bytes for savePng. Rotations and clips share cairo's one save
 * stack, so pops must come in the reverse order of the pushes.
 */
#include "tools/assetgen/Canvas.h"

#include <SDL2/SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "tools/assetgen/Fill.h"
#include "tools/assetgen/PackPng.h"
#include "tools/assetgen/Path.h"
#include "tools/assetgen/SamplePatch.h"

namespace assetgen {
namespace {

constexpr int kScale = SamplePatch::kScale;
constexpr double kPi = 3.14159265358979323846;

// Three passes of a box blur over an 8-bit mask come close to a Gaussian of that radius.
void blurMask(std::vector<uint8_t>& mask, int w, int h, int radius) {
    if (radius <= 0)
        return;
    std::vector<uint8_t> tmp(mask.size());
    auto pass = [&](std::vector<uint8_t>& from, std::vector<uint8_t>& to, bool rows) {
        int lines = rows ? h : w;
        int len = rows ? w : h;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> uint8_t& {
                return rows ? from[static_cast<size_t>(l) * w + i]
                            : from[static_cast<size_t>(i) * w + l];
            };
            // A running sum over the 2 * radius + 1 pixels around i keeps the cost independent of
            // the radius. With radius 1, the row 0 0 255 0 0 becomes 0 85 85 85 0.
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += (i >= 0 && i < len) ? at(i) : 0;
            for (int i = 0; i < len; ++i) {
                uint8_t v = static_cast<uint8_t>(sum / (2 * radius + 1));
                (rows ? to[static_cast<size_t>(l) * w + i] : to[static_cast<size_t>(i) * w + l]) =
                    v;
                // Moving on to i + 1 drops the pixel at i - radius and takes in the one at i +
                // radius + 1. This reads from and writes to, which must be different buffers, or
                // already blurred values would enter the sum.
                int out = i - radius;
                int in = i + radius + 1;
                sum += (in < len ? at(in) : 0) - (out >= 0 ? at(out) : 0);
            }
        }
    };
    // Each round goes along rows into tmp and back along columns into mask, so the result ends in
    // mask without a final copy.
    for (int k = 0; k < 3; ++k) {
        pass(mask, tmp, true);
        pass(tmp, mask, false);
    }
}

}  // namespace

// Owns the surface and its context. The surface must stay declared before cr, because members are
// initialised in that order and cr is created from it.
struct Canvas::Cairo {
    cairo_surface_t* surface;
    cairo_t* cr;

    Cairo(int w, int h)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
          cr(cairo_create(surface)) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    }
    ~Cairo() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

// The canvas keeps a reference to fonts, which must outlive it.
Canvas::Canvas(int width, int height, Fonts& fonts)
    : width_(width),
      height_(height),
      fonts_(fonts),
      cairo_(std::make_unique<Cairo>(width, height)) {}

// Defined here because unique_ptr needs the complete Cairo type to delete it, and the header only
// declares it.
Canvas::~Canvas() = default;

cairo_t* Canvas::cairoContext() {
    return cairo_->cr;
}

// Takes a canvas point back to the coordinates the caller drew in. The first rotation pushed is
// the outermost, so it is undone first; another order gives wrong points once rotations with
// different centres nest.
Point Canvas::toLocal(double x, double y) const {
    for (const Rotation& r : rotations_) {
        double dx = x - r.cx;
        double dy = y - r.cy;
        x = r.cx + dx * r.cosA + dy * r.sinA;
        y = r.cy - dx * r.sinA + dy * r.cosA;
    }
    return {x, y};
}

// The inverse of toLocal: the latest rotation is applied first, which matches how cairo combines
// nested transforms. A push of 90 degrees about (0, 0) takes (1, 0) to (0, 1), which is clockwise
// as y grows downwards.
Point Canvas::toCanvas(double x, double y) const {
    for (auto it = rotations_.rbegin(); it != rotations_.rend(); ++it) {
        double dx = x - it->cx;
        double dy = y - it->cy;
        x = it->cx + dx * it->cosA - dy * it->sinA;
        y = it->cy + dx * it->sinA + dy * it->cosA;
    }
    return {x, y};
}

// The rotation is recorded twice, in rotations_ for paint and in cairo's matrix for paths. The two
// must stay in step, or sampled shapes and paths would turn differently.
void Canvas::pushRotation(double cx, double cy, double degrees) {
    double a = degrees * kPi / 180.0;
    rotations_.push_back({cx, cy, std::cos(a), std::sin(a)});
    cairo_t* cr = cairo_->cr;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_translate(cr, -cx, -cy);
}

// Needs a matching pushRotation, since pop_back on an empty vector is undefined.
void Canvas::popRotation() {
    rotations_.pop_back();
    cairo_restore(cairo_->cr);
}

// The path is placed by the rotation in force now, and cairo_clip intersects it with the current
// clip, so a nested clip can only narrow the area.
void Canvas::pushClip(const Path& path) {
    cairo_save(cairo_->cr);
    trace(cairo_->cr, path);
    cairo_clip(cairo_->cr);
}

void Canvas::popClip() {
    cairo_restore(cairo_->cr);
}

void Canvas::composite(const SamplePatch& patch) {
    if (patch.width <= 0 || patch.height <= 0)
        return;
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, patch.width, patch.height);
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    bool any = false;
    for (int y = 0; y < patch.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < patch.width; ++x) {
            // The values are packed without multiplying by alpha, while cairo reads ARGB32 as
            // premultiplied, so average has to deliver premultiplied colour. Alpha takes the top
            // byte of the native-endian word.
            float v[4];
            patch.average(x, y, v);
            auto byte = [](float f) {
                return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
            };
            row[x] = byte(v[3]) << 24 | byte(v[0]) << 16 | byte(v[1]) << 8 | byte(v[2]);
            any = any || row[x] != 0;
        }
    }
    cairo_surface_mark_dirty(image);
    if (any) {
        cairo_t* cr = cairo_->cr;
        cairo_save(cr);
        // The patch is already in canvas pixels, so the current matrix would move it a second
        // time. Save and restore keep the caller's matrix and clip intact.
        cairo_identity_matrix(cr);
        cairo_reset_clip(cr);
        cairo_set_source_surface(cr, image, patch.left, patch.top);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(image);
}

// The corners are turned into canvas space first, so the sampled area is the upright bounding box
// of the rotated rectangle, cut to the canvas.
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
    int px0 = std::max(0, static_cast<int>(std::floor(minX)));
    int px1 = std::min(width_, static_cast<int>(std::ceil(maxX)));
    int py0 = std::max(0, static_cast<int>(std::floor(minY)));
    int py1 = std::min(height_, static_cast<int>(std::ceil(maxY)));
    if (px1 <= px0 || py1 <= py0)
        return;
    SamplePatch patch(px0, py0, px1 - px0, py1 - py0);
    int x0 = std::max(0, static_cast<int>(std::floor(minX * kScale)));
    int x1 = std::min(width_ * kScale, static_cast<int>(std::ceil(maxX * kScale)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY * kScale)));
    int y1 = std::min(height_ * kScale, static_cast<int>(std::ceil(maxY * kScale)));
    for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
            // Samples are tested at their centres: at three samples per pixel, sx = 4 lies at 4.5
            // / 3 = 1.5 pixels. The bounding box of a rotated rectangle also holds samples outside
            // it, hence the check against box before inside is asked.
            Point p = toLocal((sx + 0.5) / kScale, (sy + 0.5) / kScale);
            if (p.x < box.x || p.x > box.x + box.w || p.y < box.y || p.y > box.y + box.h)
                continue;
            if (inside(p.x, p.y))
                patch.blend(sx, sy, shade(p.x, p.y));
        }
    }
    composite(patch);
}

void Canvas::paint(const Rect& box, const Inside& inside, const Colour& colour) {
    paint(box, inside, [&colour](double, double) { return colour; });
}

// Points pass through the matrix in force as they are added, so changing the matrix afterwards
// doesn't move the path. The fill rule persists in the context, so it is set for each path rather
// than left over from the last one.
void Canvas::trace(cairo_t* cr, const Path& path) {
    cairo_new_path(cr);
    for (const Path::Step& s : path.steps()) {
        switch (s.op) {
            case Path::Op::Move:
                cairo_move_to(cr, s.p[0].x, s.p[0].y);
                break;
            case Path::Op::Line:
                cairo_line_to(cr, s.p[0].x, s.p[0].y);
                break;
            case Path::Op::Curve:
                cairo_curve_to(cr, s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y);
                break;
            case Path::Op::Close:
                cairo_close_path(cr);
                break;
        }
    }
    cairo_set_fill_rule(cr, path.isEvenOdd() ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

void Canvas::setSource(const Fill& fill) {
    cairo_t* cr = cairo_->cr;
    if (fill.kind == Fill::Kind::Solid) {
        cairo_set_source_rgba(cr, fill.colour.r, fill.colour.g, fill.colour.b, fill.colour.a);
        return;
    }
    cairo_pattern_t* pattern = nullptr;
    if (fill.kind == Fill::Kind::Linear) {
        pattern = cairo_pattern_create_linear(fill.from.x, fill.from.y, fill.to.x, fill.to.y);
    } else {
        // A unit circle mapped onto the ellipse, so the gradient follows its shape.
        pattern = cairo_pattern_create_radial(fill.focus.x, fill.focus.y, 0, 0, 0, 1);
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, 1.0 / std::max(fill.rx, 1e-6), 1.0 / std::max(fill.ry, 1e-6));
        cairo_matrix_translate(&m, -fill.centre.x, -fill.centre.y);
        cairo_pattern_set_matrix(pattern, &m);
    }
    for (const Fill::Stop& s : fill.stops) {
        cairo_pattern_add_color_stop_rgba(pattern, s.at, s.colour.r, s.colour.g, s.colour.b,
                                          s.colour.a);
    }
    cairo_set_source(cr, pattern);
    // The context holds its own reference to the pattern, so only ours is dropped here.
    cairo_pattern_destroy(pattern);
}

void Canvas::fill(const Path& path, const Fill& fill) {
    if (path.empty())
        return;
    trace(cairo_->cr, path);
    setSource(fill);
    cairo_fill(cairo_->cr);
}

void Canvas::stroke(const Path& path, double width, const Fill& fill, Cap cap) {
    if (path.empty() || width <= 0)
        return;
    cairo_t* cr = cairo_->cr;
    trace(cr, path);
    setSource(fill);
    // Width, join and cap persist in the context, so every stroke sets all three.
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, cap == Cap::Round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
}

void Canvas::shadow(const Path& path, const Colour& c, double blur, double dx, double dy) {
    if (path.empty())
        return;
    cairo_t* cr = cairo_->cr;
    int radius = std::max(0, static_cast<int>(std::lround(blur / 2)));
    // Three box passes can each spread coverage by radius, so the margin keeps the blur from being
    // cut off by the mask. A blur of 10 gives radius 5 and margin 17.
    int margin = 3 * radius + 2;
    double x0, y0, x1, y1;
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    trace(cr, path);
    // The path is already placed, so resetting the matrix only makes the extents come back in
    // canvas pixels.
    cairo_identity_matrix(cr);
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_restore(cr);
    int left = std::max(0, static_cast<int>(std::floor(x0)) - margin);
    int top = std::max(0, static_cast<int>(std::floor(y0)) - margin);
    int right = std::min(width_, static_cast<int>(std::ceil(x1)) + margin);
    int bottom = std::min(height_, static_cast<int>(std::ceil(y1)) + margin);
    if (right <= left || bottom <= top)
        return;
    int w = right - left;
    int h = bottom - top;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* mc = cairo_create(mask);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_translate(mc, -left + dx, -top + dy);
    cairo_transform(mc, &m);
    trace(mc, path);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
    cairo_destroy(mc);
    cairo_surface_flush(mask);
    int stride = cairo_image_surface_get_stride(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    // Cairo may pad its rows to a stride wider than w, while blurMask expects rows packed tightly,
    // so the mask is copied out and back row by row.
    std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&alpha[static_cast<size_t>(y) * w], data + static_cast<size_t>(y) * stride,
                    static_cast<size_t>(w));
    blurMask(alpha, w, h, radius);
    for (int y = 0; y < h; ++y)
        std::memcpy(data + static_cast<size_t>(y) * stride, &alpha[static_cast<size_t>(y) * w],
                    static_cast<size_t>(w));
    cairo_surface_mark_dirty(mask);
    cairo_save(cr);
    // The mask already contains the rotation, so it is placed by plain canvas pixels. The clip is
    // not reset, so pushClip still limits the shadow.
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_mask_surface(cr, mask, left, top);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

void Canvas::rect(const Rect& r, const Colour& c) {
    fill(Path::rect(r), c);
}

void Canvas::roundRect(const Rect& r, double radius, const Colour& c) {
    fill(Path::roundRect(r, radius), c);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, const Colour& c) {
    fill(Path::ellipse({cx, cy}, rx, ry), c);
}

// Fewer than three points enclose no area. With the even-odd rule, a polygon that crosses itself
// has holes where it overlaps twice.
void Canvas::polygon(const std::vector<Point>& points, const Colour& c) {
    if (points.size() < 3)
        return;
    fill(Path::polygon(points).evenOdd(), c);
}

void Canvas::line(Point a, Point b, double width, const Colour& c) {
    stroke(Path().moveTo(a).lineTo(b), width, c);
}

void Canvas::verticalGradient(const Rect& r, const Colour& top, const Colour& bottom) {
    fill(Path::rect(r), Fill::linear({r.x, r.y}, {r.x, r.y + r.h}, top, bottom));
}

// Alpha falls as (1 - d) to the power 1.6, about a third of c.a at half way, and reaches 0 at the
// rim so the ellipse shows no edge. Cairo blends linearly between stops, so nine of them
// approximate the curve.
void Canvas::glow(double cx, double cy, double rx, double ry, const Colour& c) {
    std::vector<Fill::Stop> stops;
    for (int i = 0; i <= 8; ++i) {
        double d = i / 8.0;
        stops.push_back({d, c.withAlpha(c.a * static_cast<float>(std::pow(1.0 - d, 1.6)))});
    }
    fill(Path::ellipse({cx, cy}, rx, ry), Fill::radial({cx, cy}, rx, ry, stops));
}

std::vector<unsigned char> Canvas::pixels() const {
    cairo_surface_t* surface = cairo_->surface;
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> out(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            unsigned char* o = &out[(static_cast<size_t>(y) * width_ + x) * 4];
            uint32_t premultiplied[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
            for (int k = 0; k < 3; ++k) {
                // Undoes the premultiplication, with a / 2 added to round to nearest: a stored 64
                // at alpha 128 gives (64 * 255 + 64) / 128 = 128. The cap keeps a channel larger
                // than its alpha from wrapping, and alpha 0 gives black instead of a division by
                // zero.
                o[k] = static_cast<unsigned char>(
                    a > 0 ? std::min<uint32_t>(255, (premultiplied[k] * 255 + a / 2) / a) : 0);
            }
            o[3] = static_cast<unsigned char>(a);
        }
    }
    return out;
}

bool Canvas::savePng(const std::string& path) const {
    return writePackPng(path, pixels(), width_, height_);
}

}  // namespace assetgen
