#pragma once

#include <memory>

#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// A bar that shows part of a sprite's image. The shown part grows from the midpoint
// (0..1 in the image) as the percentage goes from 0 to 100, along the axes whose change
// rate is 1; an axis with rate 0 is always shown whole. Midpoint (0, 0.5) with rate
// (1, 0) fills from the left. The timer takes the sprite's size; the sprite itself is
// not a child and is not drawn.
class ProgressTimer : public Node {
  public:
    static std::shared_ptr<ProgressTimer> create(std::shared_ptr<Sprite> sprite);

    void setSprite(std::shared_ptr<Sprite> sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return rate_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    // The shown part of the image as fractions of its width and height (origin bottom-left).
    static Rect visibleFraction(Vec2 midpoint, Vec2 rate, float percentage);
    // What draw() sends: the shown part in node space with its texture coordinates.
    Quad visibleQuad() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    std::shared_ptr<Sprite> sprite_;
    Vec2 midpoint_{0.5F, 0.5F};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

}  // namespace engine
