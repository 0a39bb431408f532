#pragma once

#include <memory>

#include "engine/scene/ParticleSystem.h"

namespace engine {

// The built-in "flower" effect: petals of mixed colours spiral slowly out of a point and
// fade, for ever. Without setTexture it draws with a soft round dot of its own.
class ParticleFlower {
  public:
    static std::shared_ptr<ParticleSystem> createWithTotalParticles(int count);
    static std::shared_ptr<ParticleSystem> create() { return createWithTotalParticles(250); }
    static ParticleDefinition definition(int count);
};

}  // namespace engine
