#include "engine/render/StretchedCopy.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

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

// The four corners of two triangles sharing two, as one upright rectangle copied one
// texel a pixel: SDL then makes a plain copy, which cuts cleanly.
bool copiesOneToOne(const Vertex* corners[4], int textureWidth, int textureHeight) {
    const Vertex* topLeft = corners[0];
    const Vertex* bottomRight = corners[0];
    for (int i = 1; i < 4; ++i) {
        const Vec2 p = corners[i]->position;
        if (p.x <= topLeft->position.x && p.y <= topLeft->position.y) {
            topLeft = corners[i];
        }
        if (p.x >= bottomRight->position.x && p.y >= bottomRight->position.y) {
            bottomRight = corners[i];
        }
    }
    const float texelLeft = topLeft->uv.x * static_cast<float>(textureWidth);
    const float texelTop = topLeft->uv.y * static_cast<float>(textureHeight);
    const float texelRight = bottomRight->uv.x * static_cast<float>(textureWidth);
    const float texelBottom = bottomRight->uv.y * static_cast<float>(textureHeight);
    const float width = bottomRight->position.x - topLeft->position.x;
    const float height = bottomRight->position.y - topLeft->position.y;
    return whole(texelLeft) && whole(texelTop) && whole(texelRight) && whole(texelBottom) &&
           whole(width) && whole(height) && width > 0 && height > 0 &&
           texelRight - texelLeft == width && texelBottom - texelTop == height;
}

}  // namespace

bool mayDrawAsStretchedCopy(std::span<const Vertex> vertices, std::span<const int> indices,
                            int textureWidth, int textureHeight) {
    for (std::size_t t = 0; t + 6 <= indices.size(); t += 3) {
        const int* first = indices.data() + t;
        const int* second = first + 3;
        if (!sharesTwoCorners(first, second)) {
            continue;
        }
        const Vertex* corners[4] = {&vertices[static_cast<std::size_t>(first[0])],
                                    &vertices[static_cast<std::size_t>(first[1])],
                                    &vertices[static_cast<std::size_t>(first[2])], nullptr};
        for (int i = 0; i < 3; ++i) {
            if (second[i] != first[0] && second[i] != first[1] && second[i] != first[2]) {
                corners[3] = &vertices[static_cast<std::size_t>(second[i])];
            }
        }
        float xs[4];
        float ys[4];
        for (int i = 0; i < 4; ++i) {
            xs[i] = corners[i]->position.x;
            ys[i] = corners[i]->position.y;
        }
        std::sort(xs, xs + 4);
        std::sort(ys, ys + 4);
        const bool upright = xs[0] == xs[1] && xs[2] == xs[3] && ys[0] == ys[1] && ys[2] == ys[3];
        if (upright && !copiesOneToOne(corners, textureWidth, textureHeight)) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
