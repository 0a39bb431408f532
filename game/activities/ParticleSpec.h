#pragma once

#include <string_view>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

// One particle effect of a scene's node table. Effects made stopped wait for a step to
// start them.
struct ParticleSpec {
    std::string_view name;
    std::string_view file;
    engine::Vec2 position;
    int z = 0;
    bool running = false;
    engine::Vec2 anchor{0.5f, 0.5f};
};

engine::ParticleSystem* addParticles(engine::Node& parent, const ParticleSpec& spec);
