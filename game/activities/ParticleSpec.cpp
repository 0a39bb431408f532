/*
 * Builds a particle effect from a table row and hands it to its parent.
 */
#include "game/activities/ParticleSpec.h"

#include <string>

#include "engine/scene/ParticleSystem.h"

engine::ParticleSystem* addParticles(engine::Node& parent, const ParticleSpec& spec) {
    auto particles = engine::ParticleSystem::create(spec.file);
    particles->setName(std::string(spec.name));
    particles->setAnchorPoint(spec.anchor);
    particles->setPosition(spec.position);
    // `particles` is moved from here, so stopSystem goes through the pointer addChild returns.
    auto* added =
        static_cast<engine::ParticleSystem*>(parent.addChild(std::move(particles), spec.z));
    if (!spec.running) {
        added->stopSystem();
    }
    return added;
}
