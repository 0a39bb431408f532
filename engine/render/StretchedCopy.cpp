/*
 * Predicts whether SDL may draw a pair of triangles as a stretched rectangle copy instead of as
 * geometry. The index list is walked in overlapping pairs of triangles; for each, the corner
 * finder repeats SDL's choice of top-left and bottom-right and refuses pairs that are not an
 * upright, evenly coloured rectangle. A rectangle that passes is then measured against the
 * texture, and only one that is not copied texel for pixel gives a yes.
 */
#include "engine/render/StretchedCopy.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Corners are matched by index, not position, so two vertices at the same place do not count as
// shared. Listing the same triangle twice gives 3 and is refused.
bool sharesTwoCorners(const int* a, const int* b) {
    int shared = 0;
    for (int i = 0; i < 3; ++i) {
        shared += a[i] == b[0] || a[i] == b[1] || a[i] == b[2];
    }
    return shared == 2;
}

bool whole(float value) {
    return std::floor(value) == value;
}

// The last corner is the fallback when the triangle has none besides `a` and `b`.
int otherThan(const int* triangle, int a, int b) {
    for (int i = 0; i < 3; ++i) {
        if (triangle[i] != a && triangle[i] != b) {
            return triangle[i];
        }
    }
    return triangle[2];
}

// An upright rectangle copied one texel a pixel: SDL then makes a plain copy, which cuts
// cleanly.
bool copiesOneToOne(const Vertex& topLeft, const Vertex& bottomRight, int textureWidth,
                    int textureHeight) {
    const float texelLeft = topLeft.uv.x * static_cast<float>(textureWidth);
    const float texelTop = topLeft.uv.y * static_cast<float>(textureHeight);
    const float texelRight = bottomRight.uv.x * static_cast<float>(textureWidth);
    const float texelBottom = bottomRight.uv.y * static_cast<float>(textureHeight);
    const float width = bottomRight.position.x - topLeft.position.x;
    const float height = bottomRight.position.y - topLeft.position.y;
    // Texels 64 to 96 across a width of 32 pixels match; across 33 they do not, and the copy is
    // stretched. Both axes must match exactly.
    return whole(texelLeft) && whole(texelTop) && whole(texelRight) && whole(texelBottom) &&
           whole(width) && whole(height) && width > 0 && height > 0 &&
           texelRight - texelLeft == width && texelBottom - texelTop == height;
}

}  // namespace

// The indices must lie within `vertices`; they are not checked here.
std::optional<CopyCorners> rectangleCopyCorners(std::span<const Vertex> vertices, const int* first,
                                                const int* second) {
    if (!sharesTwoCorners(first, second)) {
        return std::nullopt;
    }
    auto at = [&](int i) -> const Vertex& { return vertices[static_cast<std::size_t>(i)]; };
    const Vec2 p0 = at(second[0]).position;
    const Vec2 p1 = at(second[1]).position;
    const Vec2 p2 = at(second[2]).position;
    // The corners as SDL picks them from the second triangle.
    int a = 0;
    // With (0,0), (10,0), (10,8) this picks (0,0), and the mirrored test below picks (10,8). When
    // neither of the first two corners qualifies the third is taken unproven, which the check on
    // the remaining corners has to catch.
    if (p0.x <= p1.x && p0.y <= p1.y) {
        a = p0.x <= p2.x && p0.y <= p2.y ? second[0] : second[2];
    } else {
        a = p1.x <= p2.x && p1.y <= p2.y ? second[1] : second[2];
    }
    int b = 0;
    if (p0.x >= p1.x && p0.y >= p1.y) {
        b = p0.x >= p2.x && p0.y >= p2.y ? second[0] : second[2];
    } else {
        b = p1.x >= p2.x && p1.y >= p2.y ? second[1] : second[2];
    }
    const Vec2 pa = at(a).position;
    const Vec2 pb = at(b).position;
    for (int c : {otherThan(second, a, b), otherThan(first, a, b)}) {
        const Vec2 pc = at(c).position;
        // Each remaining corner must sit at the bottom-left or top-right. For (0,0), (10,0),
        // (0,10) the picks are (0,0) and (0,10), and (10,0) fits neither place, so the pair is
        // refused.
        if (!((pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x))) {
            return std::nullopt;
        }
    }
    const int corners[4] = {a, b, otherThan(second, a, b), otherThan(first, a, b)};
    for (int c : corners) {
        // A copy carries one colour for the whole rectangle, so a gradient rules it out, as does a
        // horizontal texture coordinate outside 0 to 1.
        if (std::memcmp(&at(c).color, &at(a).color, sizeof(Color4B)) != 0 || at(c).uv.x < 0 ||
            at(c).uv.x > 1) {
            return std::nullopt;
        }
    }
    return CopyCorners{a, b};
}

bool mayDrawAsStretchedCopy(std::span<const Vertex> vertices, std::span<const int> indices,
                            int textureWidth, int textureHeight) {
    // Every pair in a row, whichever SDL pairs: it errs towards yes.
    for (std::size_t t = 0; t + 6 <= indices.size(); t += 3) {
        // Starts advance by one triangle: 12 indices give 0, 3 and 6, and fewer than six give
        // none.
        const int* first = indices.data() + t;
        const std::optional<CopyCorners> corners = rectangleCopyCorners(vertices, first, first + 3);
        if (corners && !copiesOneToOne(vertices[static_cast<std::size_t>(corners->topLeft)],
                                       vertices[static_cast<std::size_t>(corners->bottomRight)],
                                       textureWidth, textureHeight)) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
