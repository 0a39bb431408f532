/*
 * Turns a texture region, with trimming, packing rotation, flips and stretching, into one textured
 * quad. The ways of setting an image end in showFrame(), which stores the region, resets the
 * content size and marks the quad as out of date. The quad is rebuilt on demand by getQuad() or
 * draw(), so several changes in one frame cost one rebuild. Whatever changes an input of
 * updateQuad() must therefore set quadDirty_.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

std::shared_ptr<Sprite> Sprite::create() {
    return makeNode<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(std::string_view file) {
    auto sprite = create();
    // When no texture comes back, the sprite is still returned, empty.
    if (auto texture = TextureCache::getInstance().addImage(file)) {
        sprite->setTexture(std::move(texture));
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(std::string_view name) {
    auto sprite = create();
    sprite->setSpriteFrame(name);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    auto sprite = create();
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    auto sprite = create();
    sprite->setTexture(std::move(texture));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture, Rect rect) {
    auto sprite = create();
    sprite->setSpriteFrame(SpriteFrame::createWithTexture(std::move(texture), rect));
    return sprite;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    if (!texture) {
        return;
    }
    // Read before the move on the next line, which leaves texture empty.
    Size size = texture->getContentSize();
    texture_ = std::move(texture);
    SpriteFrame whole;
    whole.rect = Rect({0, 0}, size);
    whole.originalSize = size;
    showFrame(whole);
}

void Sprite::setTexture(std::string_view file) {
    setTexture(TextureCache::getInstance().addImage(file));
}

void Sprite::setTextureRect(Rect rect) {
    SpriteFrame frame;
    frame.rect = rect;
    // Making the original size equal to the region drops the trimming of an earlier frame.
    frame.originalSize = rect.size;
    showFrame(frame);
}

void Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    // A frame without a texture is refused as a whole, so the current image stays.
    if (!frame || !frame->texture) {
        return;
    }
    texture_ = frame->texture;
    showFrame(*frame);
}

void Sprite::setSpriteFrame(std::string_view frameName) {
    auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        logEvent("spriteFrame.missing", "no sprite frame named " + std::string(frameName));
        return;
    }
    setSpriteFrame(std::move(frame));
}

// Copies the fields one by one and leaves out the texture, which callers put in texture_
// themselves. Setting the content size here undoes an earlier stretch, so a custom size has to be
// set again after a change of image.
void Sprite::showFrame(const SpriteFrame& frame) {
    frame_.rect = frame.rect;
    frame_.rotated = frame.rotated;
    frame_.offset = frame.offset;
    frame_.originalSize = frame.originalSize;
    quadDirty_ = true;
    setContentSize(frame.originalSize);
}

std::shared_ptr<SpriteFrame> Sprite::getSpriteFrame() const {
    auto frame = std::make_shared<SpriteFrame>(frame_);
    // frame_ does not carry the shown texture, so it is filled in on the copy. Changing the
    // returned frame does not affect the sprite.
    frame->texture = texture_;
    return frame;
}

bool Sprite::isFrameDisplayed(const SpriteFrame& frame) const {
    // The original size is not compared: two frames with the same region, rotation and offset
    // count as the same.
    return frame.texture == texture_ && frame.rect == frame_.rect &&
           frame.rotated == frame_.rotated && frame.offset == frame_.offset;
}

void Sprite::setFlippedX(bool flipped) {
    if (flipX_ != flipped) {
        flipX_ = flipped;
        quadDirty_ = true;
    }
}

void Sprite::setFlippedY(bool flipped) {
    if (flipY_ != flipped) {
        flipY_ = flipped;
        quadDirty_ = true;
    }
}

void Sprite::setContentSize(Size size) {
    Node::setContentSize(size);
    quadDirty_ = true;
}

// The reference is to the sprite's own cache, whose contents change at the next rebuild. Its
// colours are those of the last draw, or the defaults after a rebuild.
const Quad& Sprite::getQuad() const {
    if (quadDirty_) {
        updateQuad();
    }
    return quad_;
}

void Sprite::updateQuad() const {
    // Cleared even without a texture; setting one later goes through showFrame(), which marks the
    // quad again.
    quadDirty_ = false;
    quad_ = Quad{};
    if (!texture_) {
        return;
    }
    const Rect& r = frame_.rect;
    const Size original = frame_.originalSize;
    // The trimmed region's place in the untrimmed image (y up), mirrored with the sprite.
    float left = (original.width - r.size.width) / 2 + frame_.offset.x;
    float bottom = (original.height - r.size.height) / 2 + frame_.offset.y;
    if (flipX_) {
        left = original.width - left - r.size.width;
    }
    if (flipY_) {
        bottom = original.height - bottom - r.size.height;
    }
    // A content size other than the image's stretches the image over it.
    Size content = getContentSize();
    // A content width of 200 over an original 100 doubles the x values: 25..85 becomes 50..170. An
    // original size of 0 falls back to 1 and avoids the division.
    float sx = original.width > 0 ? content.width / original.width : 1;
    float sy = original.height > 0 ? content.height / original.height : 1;
    float x0 = left * sx;
    float x1 = (left + r.size.width) * sx;
    float y0 = bottom * sy;
    float y1 = (bottom + r.size.height) * sy;
    quad_.bottomLeft.position = {x0, y0};
    quad_.bottomRight.position = {x1, y0};
    quad_.topLeft.position = {x0, y1};
    quad_.topRight.position = {x1, y1};

    const float w = static_cast<float>(texture_->getPixelsWide());
    const float h = static_cast<float>(texture_->getPixelsHigh());
    if (frame_.rotated) {
        // Packed turned 90° clockwise: the image's left column is the region's top row.
        float u0 = r.origin.x / w;
        // The rect holds the upright size, so width and height trade places in the texture: 60 by
        // 40 at (10, 20) covers x 10..50 and y 20..80.
        float u1 = (r.origin.x + r.size.height) / w;
        float v0 = r.origin.y / h;
        float v1 = (r.origin.y + r.size.width) / h;
        quad_.bottomLeft.uv = {u0, v0};
        quad_.bottomRight.uv = {u0, v1};
        quad_.topLeft.uv = {u1, v0};
        quad_.topRight.uv = {u1, v1};
    } else {
        float u0 = r.origin.x / w;
        float u1 = (r.origin.x + r.size.width) / w;
        float v0 = r.origin.y / h;
        float v1 = (r.origin.y + r.size.height) / h;
        // Texture v grows downwards while node y grows upwards, so the bottom corners take the
        // larger v.
        quad_.bottomLeft.uv = {u0, v1};
        quad_.bottomRight.uv = {u1, v1};
        quad_.topLeft.uv = {u0, v0};
        quad_.topRight.uv = {u1, v0};
    }
    // The box was mirrored above; swapping the texture coordinates mirrors the picture inside it.
    // A trimmed image needs both.
    if (flipX_) {
        std::swap(quad_.bottomLeft.uv, quad_.bottomRight.uv);
        std::swap(quad_.topLeft.uv, quad_.topRight.uv);
    }
    if (flipY_) {
        std::swap(quad_.bottomLeft.uv, quad_.topLeft.uv);
        std::swap(quad_.bottomRight.uv, quad_.topRight.uv);
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_) {
        return;
    }
    if (quadDirty_) {
        updateQuad();
    }
    Color3B c = getColor();
    // Set at each draw and after any rebuild, which resets the colours, so a change of colour or
    // opacity need not mark the quad.
    quad_.setColor({c.r, c.g, c.b, getOpacity()});
    renderer.drawQuad(texture_.get(), quad_, nodeToWorld, blend_, getGlobalZOrder());
}

}  // namespace engine
