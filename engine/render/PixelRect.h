/*
 * Integer rectangle arithmetic with half-open edges, where right() and bottom() name the first
 * pixel outside, and where any rectangle without area counts as empty whatever its position.
 */
#pragma once

#include <algorithm>

namespace engine {

// A rectangle of whole output pixels, from the top-left, y down; empty when w or h <= 0.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    // Widened before multiplying, so that two large sides cannot overflow int.
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool intersects(const PixelRect& o) const {
        // Strict comparisons: {0, 0, 4, 4} and {4, 0, 4, 4} share an edge but no pixel, so they do
        // not intersect.
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() &&
               o.y < bottom();
    }
    bool contains(const PixelRect& o) const {
        return o.empty() ||
               (x <= o.x && y <= o.y && right() >= o.right() && bottom() >= o.bottom());
    }
    PixelRect intersection(const PixelRect& o) const {
        const int left = std::max(x, o.x);
        const int top = std::max(y, o.y);
        const int r = std::min(right(), o.right());
        const int b = std::min(bottom(), o.bottom());
        // No overlap gives the all-zero rectangle, not negative sizes, so such results compare
        // equal.
        return r > left && b > top ? PixelRect{left, top, r - left, b - top} : PixelRect{};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect united(const PixelRect& o) const {
        if (o.empty()) {
            return *this;
        }
        if (empty()) {
            return o;
        }
        const int left = std::min(x, o.x);
        const int top = std::min(y, o.y);
        return {left, top, std::max(right(), o.right()) - left,
                std::max(bottom(), o.bottom()) - top};
    }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
