#pragma once

#include <memory>
#include <string_view>

#include "engine/render/BlendMode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that shows a rectangle of a texture. Its content size is the shown image's
// (untrimmed) size; a content size set afterwards stretches the image over it.
// A sprite whose image could not be found is still a sprite: it draws nothing and
// has zero size, so scene set-up goes on (the failure is in the log).
class Sprite : public Node {
  public:
    Sprite();

    static std::shared_ptr<Sprite> create();
    // Through FileUtils and the TextureCache.
    static std::shared_ptr<Sprite> create(std::string_view file);
    static std::shared_ptr<Sprite> createWithSpriteFrameName(std::string_view name);
    static std::shared_ptr<Sprite> createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture);
    // rect in pixels from the image's top-left corner.
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> texture, Rect rect);

    // Shows the whole texture; the content size becomes the texture's size. Position,
    // anchor, scale, rotation and children stay as they are.
    void setTexture(std::shared_ptr<Texture> texture);
    // Loads through the TextureCache; a missing file keeps the current image.
    void setTexture(std::string_view file);
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

    // Shows `rect` (pixels from the top-left) of the current texture, untrimmed.
    void setTextureRect(Rect rect);
    Rect getTextureRect() const { return frame_.rect; }

    void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    // Looks the frame up in the SpriteFrameCache; an unknown name logs and keeps the image.
    void setSpriteFrame(std::string_view frameName);
    // What the sprite shows now, as a frame.
    std::shared_ptr<SpriteFrame> getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame& frame) const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void setContentSize(Size size) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The rectangle in node space and texture coordinates the sprite draws.
    const Quad& getQuad() const;

  private:
    void showFrame(const SpriteFrame& frame);
    void updateQuad() const;

    std::shared_ptr<Texture> texture_;
    SpriteFrame frame_;  // texture field unused; texture_ is the one shown
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
    mutable Quad quad_;
    mutable bool quadDirty_ = true;
};

}  // namespace engine
