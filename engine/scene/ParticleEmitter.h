#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/ParticleDefinition.h"

namespace engine {

class Random;

struct Particle {
    // Offset from the emitter origin the particle was born at, in points.
    Vec2 position;
    // Where the emitter origin was at birth (see ParticleSystem's position types).
    Vec2 birthOrigin;
    Color4F color;
    Color4F colorPerSecond;
    float size = 0;
    float sizePerSecond = 0;
    float rotation = 0;  // degrees, clockwise
    float rotationPerSecond = 0;
    float timeToLive = 0;

    // Gravity emitter.
    Vec2 velocity;
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;

    // Radius emitter.
    float angle = 0;  // radians
    float anglePerSecond = 0;
    float radius = 0;
    float radiusPerSecond = 0;
};

// The simulation of one emitter, without drawing: births at the definition's rate,
// motion and ageing, start / stop / reset. Particles are born at the origin ± the
// position variance (the definition's source position places the emitter node instead). Every
// random choice comes from the given source, so a seeded source repeats a run exactly.
class ParticleEmitter {
  public:
    ParticleEmitter(const ParticleDefinition& definition, Random& random);

    ParticleDefinition& definition() { return def_; }
    const ParticleDefinition& definition() const { return def_; }
    // Shrinking the pool drops the youngest particles beyond the new size.
    void setMaxParticles(int count);

    // Advances by dt seconds; new particles are born at `origin`.
    void update(float dt, Vec2 origin);

    // Stops emitting; living particles age out.
    void stop();
    // Drops every particle and starts emitting from the beginning of the duration.
    void reset();
    bool isActive() const { return active_; }
    // Not emitting and no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }

    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }
    float elapsed() const { return elapsed_; }

  private:
    void emit(Vec2 origin);
    void age(Particle& p, float dt) const;
    // value ± variance, uniformly.
    float vary(float value, float variance);

    ParticleDefinition def_;
    Random& random_;
    std::vector<Particle> particles_;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
};

}  // namespace engine
