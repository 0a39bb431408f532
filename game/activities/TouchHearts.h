#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

// Particle sizes in points of the heart burst shown at every touch.
struct HeartSizes {
    float start;
    float startVariance;
    float end;
};

// The heart burst of the activity scenes: added stopped to `parent` at z.
engine::ParticleSystem* addTouchHearts(engine::Node& parent, int z, HeartSizes sizes);
// Moves the burst to the point (in its parent's space) and starts it again.
void burstHearts(engine::ParticleSystem& hearts, engine::Vec2 point);
