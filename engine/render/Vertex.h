#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// One corner of a triangle: position in points, colour multiplied with the texture,
// texture coordinate in 0..1 with (0, 0) at the image's top-left.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 uv;
};

// Four corners of a textured rectangle, positions in the drawing node's space.
struct Quad {
    Vertex bottomLeft;
    Vertex bottomRight;
    Vertex topLeft;
    Vertex topRight;

    void setColor(Color4B color) {
        bottomLeft.color = bottomRight.color = topLeft.color = topRight.color = color;
    }
};

}  // namespace engine
