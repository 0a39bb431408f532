/*
 * Cuts a window out of a sprite's quad and draws it with the timer's own transform and colour.
 * visibleFraction() turns midpoint, change rate and percentage into a span on each axis,
 * visibleQuad() maps those spans onto the sprite's quad, and draw() sends the result. The sprite
 * is asked for its quad at draw time, so a new frame or flip shows without another setSprite().
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// One axis: a window of `fraction` of the length, centred on the midpoint and pushed
// back inside 0..1 where it would stick out.
std::pair<float, float> axisWindow(float midpoint, float fraction) {
    float lo = midpoint - fraction / 2;
    float hi = midpoint + fraction / 2;
    // Shifting both ends keeps the length: midpoint 0 with fraction 0.4 gives -0.2..0.2, which
    // becomes 0..0.4.
    if (lo < 0) {
        hi -= lo;
        lo = 0;
    }
    if (hi > 1) {
        lo -= hi - 1;
        hi = 1;
    }
    return {std::max(lo, 0.0F), hi};
}

// The colour is simply a's, because draw() sets one colour on the whole quad afterwards.
Vertex mix(const Vertex& a, const Vertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.color, a.uv + (b.uv - a.uv) * t};
}

// The point of the quad at fractions (fx, fy), texture coordinates included.
Vertex at(const Quad& q, float fx, float fy) {
    return mix(mix(q.bottomLeft, q.bottomRight, fx), mix(q.topLeft, q.topRight, fx), fy);
}

}  // namespace

std::shared_ptr<ProgressTimer> ProgressTimer::create(std::shared_ptr<Sprite> sprite) {
    auto timer = makeNode<ProgressTimer>();
    timer->setAnchorPoint({0.5F, 0.5F});
    timer->setSprite(std::move(sprite));
    return timer;
}

void ProgressTimer::setSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // The size is copied at this moment; a null sprite leaves the previous size in place.
    if (sprite_) {
        setContentSize(sprite_->getContentSize());
    }
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.0F, 1.0F), std::clamp(midpoint.y, 0.0F, 1.0F)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    rate_ = {std::clamp(rate.x, 0.0F, 1.0F), std::clamp(rate.y, 0.0F, 1.0F)};
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0F, 100.0F);
}

Rect ProgressTimer::visibleFraction(Vec2 midpoint, Vec2 rate, float percentage) {
    const float alpha = std::clamp(percentage, 0.0F, 100.0F) / 100;
    // Rate 1 shows `alpha` of the axis, rate 0 all of it, in between a blend.
    const auto [x0, x1] = axisWindow(midpoint.x, (1 - rate.x) + rate.x * alpha);
    // Midpoint (0, 0.5), rate (1, 0) and 25 percent give x 0..0.25 and y 0..1. A rate of 0.5 at 25
    // percent shows 0.5 + 0.125 = 0.625 of the axis.
    const auto [y0, y1] = axisWindow(midpoint.y, (1 - rate.y) + rate.y * alpha);
    return {x0, y0, x1 - x0, y1 - y0};
}

Quad ProgressTimer::visibleQuad() const {
    if (!sprite_) {
        return {};
    }
    const Rect f = visibleFraction(midpoint_, rate_, percentage_);
    const Quad& whole = sprite_->getQuad();
    Quad part;
    part.bottomLeft = at(whole, f.getMinX(), f.getMinY());
    part.bottomRight = at(whole, f.getMaxX(), f.getMinY());
    part.topLeft = at(whole, f.getMinX(), f.getMaxY());
    part.topRight = at(whole, f.getMaxX(), f.getMaxY());
    return part;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The percentage needs its own test: an axis with a rate below 1 still has a visible share at
    // 0.
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0) {
        return;
    }
    Quad quad = visibleQuad();
    const Color3B c = getColor();
    // The two opacities multiply, so 128 and 128 give 64.
    const auto alpha = static_cast<std::uint8_t>(getOpacity() * sprite_->getOpacity() / 255);
    quad.setColor({c.r, c.g, c.b, alpha});
    renderer.drawQuad(sprite_->getTexture().get(), quad, nodeToWorld, sprite_->getBlendMode(),
                      getGlobalZOrder());
}

}  // namespace engine
