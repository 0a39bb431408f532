/*
 * Builds frame lists and plays them on a sprite. Animate takes its duration from the Animation
 * when constructed, and update() turns normalised time into a frame index counted over all loops.
 * The sprite is touched just when that index changes, and stop() puts back the image saved at the
 * start if the Animation asks for it.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

std::shared_ptr<Animation> Animation::create(std::vector<std::shared_ptr<SpriteFrame>> frames,
                                             float delayPerUnit, int loops) {
    auto animation = create();
    for (auto& frame : frames) {
        animation->addSpriteFrame(std::move(frame));
    }
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    if (frame) {
        frames_.push_back(std::move(frame));
    }
}

void Animation::addSpriteFrameWithFile(std::string_view file) {
    auto texture = TextureCache::getInstance().addImage(file);
    if (!texture) {
        logEvent("animation.frameMissing", "animation frame not added: " + std::string(file));
        return;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(std::move(texture)));
}

// Four frames at 0.1 s with 2 loops last 0.8 s; a negative loop count is taken as 0.
float Animation::getDuration() const {
    return static_cast<float>(frames_.size()) * delay_ * static_cast<float>(std::max(loops_, 0));
}

// A null animation is replaced by an empty one, because the constructor dereferences its argument.
std::unique_ptr<Animate> Animate::create(std::shared_ptr<Animation> animation) {
    return std::make_unique<Animate>(animation ? std::move(animation) : Animation::create());
}

// The duration is fixed here, so set frames, delay and loops beforehand; update() still reads
// frames and loops from the shared Animation.
Animate::Animate(std::shared_ptr<Animation> animation)
    : ActionInterval(animation->getDuration()), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the first update sets a frame even when it is frame 0.
    shownIndex_ = -1;
    originalFrame_.reset();
    if (auto* sprite = dynamic_cast<Sprite*>(target);
        sprite && animation_->getRestoreOriginalFrame()) {
        originalFrame_ = sprite->getSpriteFrame();
    }
}

void Animate::stop() {
    // The image is restored before the base stop(), after which the target is no longer available.
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget()); sprite && originalFrame_) {
        sprite->setSpriteFrame(originalFrame_);
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const auto& frames = animation_->getFrames();
    const int loops = std::max(animation_->getLoops(), 0);
    if (!sprite || frames.empty() || loops == 0) {
        return;
    }
    // Frame i of the whole run shows from i * delay on; the last one stays at the end.
    const int total = static_cast<int>(frames.size()) * loops;
    // The small bias keeps t = i / total (sums of frame delays) from rounding down a frame.
    int index =
        static_cast<int>(std::floor(std::clamp(t, 0.0f, 1.0f) * static_cast<float>(total) + 1e-4f));
    // At t = 1 the index equals total, one past the end. With 4 frames and 2 loops, t = 0.5 gives
    // index 4, which is frame 0 of the second loop, and t = 1 gives 8, cut to 7, which is frame 3.
    index = std::min(index, total - 1);
    if (index != shownIndex_) {
        shownIndex_ = index;
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(index) % frames.size()]);
    }
}

// The copy shares the Animation, so later changes to its frames reach both.
std::unique_ptr<FiniteTimeAction> Animate::clone() const {
    return std::make_unique<Animate>(animation_);
}

// Builds a separate Animation in reverse order; the sprite frames themselves are shared.
std::unique_ptr<FiniteTimeAction> Animate::reverse() const {
    auto reversed = Animation::create();
    const auto& frames = animation_->getFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        reversed->addSpriteFrame(*it);
    }
    reversed->setDelayPerUnit(animation_->getDelayPerUnit());
    reversed->setLoops(animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return std::make_unique<Animate>(std::move(reversed));
}

}  // namespace engine
