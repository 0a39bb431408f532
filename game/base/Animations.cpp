/*
 * Builds action trees for the shared motions and hands them to the node, which then runs them
 * without further calls. The looping motions do not end by themselves, so a caller that wants the
 * node at rest has to stop its actions, as stopPulse does. The constructor and the two touch
 * switches write the same stored boolean, so a change outlives the scene object that made it.
 */
#include "game/base/Animations.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/SceneFlow.h"

namespace {

// delay t, scale to s1, delay t, scale to s2: one cycle of the pulses.
std::unique_ptr<engine::Sequence> pulseCycle(float t, float s1, float s2) {
    using namespace engine;
    // The scale targets are absolute, so the pulse does not drift however often it repeats. With t
    // = 0.15 one cycle lasts 4 x 0.15 = 0.6 s.
    return Sequence::create(DelayTime::create(t), ScaleTo::create(t, s1), DelayTime::create(t),
                            ScaleTo::create(t, s2));
}

void setSceneTouch(bool allowed) {
    engine::SettingsStore::getInstance().setBoolForKey("touchState", allowed);
}

}  // namespace

Animations::Animations() {
    // Clears a block that an earlier scene may have left in the store.
    setSceneTouch(true);
}

void Animations::scaleUpDown(engine::Node* node, float t, float s1, float s2) {
    // The easing wraps the whole sequence, so it warps the delays as well as the scalings; the
    // four parts no longer take exactly t each.
    node->runAction(
        engine::RepeatForever::create(engine::EaseBounceInOut::create(pulseCycle(t, s1, s2))));
}

void Animations::scaleUpDownLittle(engine::Node* node, float t, float s1, float s2) {
    node->runAction(
        engine::RepeatForever::create(engine::EaseSineInOut::create(pulseCycle(t, s1, s2))));
}

void Animations::stopPulse(engine::Node* node, float restScale) {
    node->stopAllActions();
    // Set after the actions are stopped, because a ScaleTo still running would overwrite it at its
    // next step.
    node->setScale(restScale);
}

void Animations::shakeNode(engine::Node* node, float dx, float dy, float t) {
    using namespace engine;
    // The two moves are relative and cancel out, so each cycle of 2t ends where it began. Stopped
    // midway, the node stays off its place, since nothing here records the start.
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(t, {dx, dy}), MoveBy::create(t, {-dx, -dy}))));
}

void Animations::eyeBlink(engine::Node* node, float t) {
    using namespace engine;
    // Each fade takes 0.05 s, so a whole cycle lasts t + 5.1 s: with t = 0.2 the eye blinks every
    // 5.3 s.
    constexpr float kLidMove = 0.05f;
    constexpr float kOpenTime = 5.0f;
    node->runAction(RepeatForever::create(
        Sequence::create(FadeIn::create(kLidMove), DelayTime::create(t), FadeOut::create(kLidMove),
                         DelayTime::create(kOpenTime))));
}

void Animations::playAnimation(engine::Node* node, int count, const std::string& prefix,
                               float delay, int times, bool reverse) {
    auto animation = engine::Animation::create();
    animation->setDelayPerUnit(delay);
    auto addFrame = [&](int number) {
        animation->addSpriteFrameWithFile(prefix + std::to_string(number) + ".png");
    };
    if (reverse) {
        // With count = 4 this branch shows 3, 2, 1, 0, and the forward one below shows 1, 2, 3.
        for (int n = count - 1; n >= 0; --n) {
            addFrame(n);
        }
    } else {
        for (int n = 1; n < count; ++n) {
            addFrame(n);
        }
    }
    node->runAction(engine::Repeat::create(engine::Animate::create(animation), times));
}

void Animations::changeTexture(engine::Sprite* sprite, const std::string& path) {
    auto texture = engine::TextureCache::getInstance().addImage(path);
    if (!texture) {
        return;
    }
    sprite->setContentSize(texture->getContentSize());
    sprite->setTexture(texture);
}

engine::Rect Animations::getChildRect(const engine::Node* parent, const engine::Node* child) const {
    const engine::Rect box = child->getBoundingBox();
    // If the parent's transform is a plain shift by (100, 50), a child box at (10, 5) comes out at
    // (110, 55).
    return {parent->getNodeToParentTransform().apply(box.origin), box.size};
}

void Animations::runScene(std::shared_ptr<engine::Scene> scene) {
    engine::Director::getInstance()->replaceScene(std::move(scene), app::kShortFade);
}

void Animations::enableSceneTouch() {
    setSceneTouch(true);
}

void Animations::disableSceneTouch() {
    setSceneTouch(false);
}
