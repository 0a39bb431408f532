#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

// A region of a texture that a sprite shows.
struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    // In pixels from the image's top-left, with the frame's own (unrotated) width and height.
    Rect rect;
    // Stored turned 90° clockwise in the sheet: the region there is rect.height wide.
    bool rotated = false;
    // Where the trimmed region sits relative to the centre of the untrimmed image (y up).
    Vec2 offset;
    // The untrimmed image size; the sprite's content size.
    Size originalSize;

    // A frame showing the whole texture.
    static std::shared_ptr<SpriteFrame> createWithTexture(std::shared_ptr<Texture> texture);
    // A frame showing `rect` of the texture, untrimmed.
    static std::shared_ptr<SpriteFrame> createWithTexture(std::shared_ptr<Texture> texture,
                                                          Rect rect);
};

}  // namespace engine
