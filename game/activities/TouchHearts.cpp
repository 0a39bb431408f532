/*
 * Makes one heart particle system that stays under its parent and is moved and restarted for each
 * burst, so a touch creates no new node.
 */
#include "game/activities/TouchHearts.h"

#include "engine/scene/ParticleSystem.h"

engine::ParticleSystem* addTouchHearts(engine::Node& parent, int z, HeartSizes sizes) {
    auto hearts = engine::ParticleSystem::create("Effects/heartEffect.plist");
    hearts->setName("touchHearts");
    hearts->setStartSize(sizes.start);
    hearts->setStartSizeVar(sizes.startVariance);
    hearts->setEndSize(sizes.end);
    // The parent takes over the node, so the returned pointer is good only while the node stays in
    // the tree.
    auto* added = static_cast<engine::ParticleSystem*>(parent.addChild(std::move(hearts), z));
    added->stopSystem();
    return added;
}

void burstHearts(engine::ParticleSystem& hearts, engine::Vec2 point) {
    hearts.setPosition(point);
    hearts.resetSystem();
}
