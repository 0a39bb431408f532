#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/assetgen/Colour.h"

typedef struct _cairo cairo_t;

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
class Path;
struct Fill;
struct SamplePatch;

enum class Cap { Round, Butt };

// An RGBA picture painted by cairo, antialiased; paths, strokes and gradients come from
// it. Shapes given as an inside test (paint) and text are sampled at three times the size
// and averaged down. All coordinates are in output pixels.
class Canvas {
  public:
    Canvas(int width, int height, Fonts& fonts);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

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

    void fill(const Path& path, const Fill& fill);
    // Round joins always; round caps unless asked for butt ends.
    void stroke(const Path& path, double width, const Fill& fill, Cap cap = Cap::Round);
    // The path's fill blurred by about blur pixels and moved by (dx, dy): a soft shadow.
    void shadow(const Path& path, const Colour& c, double blur, double dx, double dy);
    // Paints only inside the path (fills, strokes, shadows; not paint or text) until the
    // matching popClip. Clips and rotations nest.
    void pushClip(const Path& path);
    void popClip();

    // An SVG document drawn into box (its aspect kept as the document asks); throws
    // std::runtime_error naming the file when it cannot be read or drawn.
    void svg(const std::string& file, const Rect& box);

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
    void composite(const SamplePatch& patch);
    // Outlined text is centred by its ink and checked: it must lie inside the image and
    // every glyph inside its outline, or the pack is not made (std::runtime_error).
    void blitText(const std::string& line, double centreX, double centreY, int px,
                  const Colour& ink, int outlinePx, const Colour* outline);
    struct RenderedLine;
    // The text's colour runs from topColour on its first covered row to bottomColour on its last.
    void stamp(SamplePatch& patch, const RenderedLine& text, int left, int top,
               const Colour& topColour, const Colour& bottomColour);
    SamplePatch patchFor(int left, int top, int w, int h) const;
    bool outlinedFits(const std::string& line, int px, const Rect& box);
    Point toLocal(double x, double y) const;
    Point toCanvas(double x, double y) const;

    int width_;
    int height_;
    static void trace(cairo_t* cr, const Path& path);
    cairo_t* cairoContext();
    void setSource(const Fill& fill);

    struct Cairo;
    Fonts& fonts_;
    std::unique_ptr<Cairo> cairo_;
    std::vector<Rotation> rotations_;
};

}  // namespace assetgen
