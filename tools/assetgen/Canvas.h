#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Colour.h"

namespace assetgen {

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;  // pixels, y grows downwards as in the PNG

    // Point at fractions of the rectangle: (0, 0) top-left, (1, 1) bottom-right.
    double px(double fx) const { return x + w * fx; }
    double py(double fy) const { return y + h * fy; }
    Rect sub(double fx, double fy, double fw, double fh) const {
        return {px(fx), py(fy), w * fw, h * fh};
    }
    Rect inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
};

struct Point {
    double x = 0, y = 0;
};

class Fonts;

// An RGBA picture drawn at three times its size and averaged down on save, so every edge
// is smooth. All coordinates are in output pixels.
class Canvas {
  public:
    Canvas(int width, int height, Fonts& fonts);

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const {
        return {0, 0, static_cast<double>(width_), static_cast<double>(height_)};
    }

    using Inside = std::function<bool(double x, double y)>;
    using Shade = std::function<Colour(double x, double y)>;

    // Paints every sample of box (before rotation) for which inside() holds.
    void paint(const Rect& box, const Inside& inside, const Shade& shade);
    void paint(const Rect& box, const Inside& inside, const Colour& colour);

    void rect(const Rect& r, const Colour& c);
    void roundRect(const Rect& r, double radius, const Colour& c);
    void ellipse(double cx, double cy, double rx, double ry, const Colour& c);
    void circle(double cx, double cy, double r, const Colour& c) { ellipse(cx, cy, r, r, c); }
    void polygon(const std::vector<Point>& points, const Colour& c);
    void line(Point a, Point b, double width, const Colour& c);
    void verticalGradient(const Rect& r, const Colour& top, const Colour& bottom);
    void glow(double cx, double cy, double rx, double ry, const Colour& c);

    // Centred text fitted into box; wraps onto two lines when one would be too small.
    void text(const std::string& text, const Rect& box, const Colour& ink, double maxPx,
              const Colour* outline = nullptr);

    // Rotates everything painted until the matching pop by degrees (clockwise) about a point.
    void pushRotation(double cx, double cy, double degrees);
    void popRotation();

    bool savePng(const std::string& path) const;
    // Straight-alpha RGBA8 pixels, row by row.
    std::vector<unsigned char> pixels() const;

  private:
    struct Rotation {
        double cx, cy, cosA, sinA;
    };
    void blend(int sx, int sy, const Colour& c);
    // Outlined text is centred by its ink and checked: it must lie inside the image and
    // every glyph inside its outline, or the pack is not made (std::runtime_error).
    void blitText(const std::string& line, double centreX, double centreY, int px,
                  const Colour& ink, int outlinePx, const Colour* outline);
    struct RenderedLine;
    void stamp(const RenderedLine& text, int left, int top, const Colour& colour);
    bool outlinedFits(const std::string& line, int px, const Rect& box);
    Point toLocal(double x, double y) const;
    Point toCanvas(double x, double y) const;

    int width_;
    int height_;
    Fonts& fonts_;
    std::vector<float> samples_;  // premultiplied RGBA at kScale times the size
    std::vector<Rotation> rotations_;
};

}  // namespace assetgen
