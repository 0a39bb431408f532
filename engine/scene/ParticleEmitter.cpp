/*
 * Simulates the particles of one emitter. Each update turns the elapsed time into births through a
 * fractional counter, checks the duration, then ages the particles and removes those whose time
 * has run out. The random choices are made at birth: emit stores starting values and rates per
 * second, so age only adds up steps and needs no random numbers. The emitter type picks one of two
 * motions, a velocity with accelerations or an orbit of changing radius, and both leave their
 * result in the particle's position.
 */
#include "engine/scene/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Random.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0F;

float clamp01(float v) {
    return std::clamp(v, 0.0F, 1.0F);
}

// The rate that carries one colour to the other in `life` seconds. `life` must be above zero,
// which emit makes sure of before it calls.
Color4F perSecond(const Color4F& from, const Color4F& to, float life) {
    return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life,
            (to.a - from.a) / life};
}

}  // namespace

// The definition is copied, but the random source is held by reference and must outlive the
// emitter. The pool size is clamped here as well because a definition built in code has not passed
// through the file reader.
ParticleEmitter::ParticleEmitter(const ParticleDefinition& definition, Random& random)
    : def_(definition), random_(random) {
    def_.maxParticles = std::clamp(def_.maxParticles, 0, ParticleDefinition::kMaxParticlesLimit);
    particles_.reserve(static_cast<std::size_t>(def_.maxParticles));
}

void ParticleEmitter::setMaxParticles(int count) {
    def_.maxParticles = std::clamp(count, 0, ParticleDefinition::kMaxParticlesLimit);
    // New particles are appended and erasing keeps their order, so cutting the tail removes the
    // youngest.
    if (particles_.size() > static_cast<std::size_t>(def_.maxParticles)) {
        particles_.resize(static_cast<std::size_t>(def_.maxParticles));
    }
}

// A variance of 0 takes nothing from the random source, so giving a field a variance shifts the
// numbers that all later choices get in a seeded run.
float ParticleEmitter::vary(float value, float variance) {
    return variance == 0 ? value : value + variance * random_.nextFloat(-1, 1);
}

void ParticleEmitter::update(float dt, Vec2 origin) {
    if (dt <= 0) {
        return;
    }
    if (active_) {
        // With 100 particles and a lifespan of 2 the rate is 50 per second; a step of 0.03 s adds
        // 1.5 to the counter, so one particle is born and 0.5 carries over.
        const float rate = def_.emissionRate();
        if (rate > 0) {
            // At most one pool's worth per step, so a long stall cannot loop for ever.
            emitCounter_ =
                std::min(emitCounter_ + dt * rate, static_cast<float>(def_.maxParticles) + 1);
            while (emitCounter_ >= 1 &&
                   particles_.size() < static_cast<std::size_t>(def_.maxParticles)) {
                emit(origin);
                // Counted down even when emit added nothing because the varied lifespan was not
                // positive; otherwise the loop might not end.
                emitCounter_ -= 1;
            }
            if (particles_.size() >= static_cast<std::size_t>(def_.maxParticles)) {
                // A full pool does not save up births for later.
                emitCounter_ = std::min(emitCounter_, 1.0F);
            }
        }
        elapsed_ += dt;
        // Tested after the births, so the step that crosses the end still emits in full, and a
        // duration of 0 emits for one step. A negative duration has no end.
        if (def_.duration >= 0 && elapsed_ >= def_.duration) {
            stop();
        }
    }
    // Runs whether or not the emitter is active, so living particles go on after a stop. Particles
    // born in this step are aged by the whole dt too.
    for (auto& p : particles_) {
        age(p, dt);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
}

// The order of the vary calls decides which random number goes to which property, so moving them
// changes what a given seed produces.
void ParticleEmitter::emit(Vec2 origin) {
    Particle p;
    p.timeToLive = std::max(0.0F, vary(def_.lifespan, def_.lifespanVariance));
    if (p.timeToLive <= 0) {
        return;
    }
    p.birthOrigin = origin;
    p.position = {vary(0, def_.sourcePositionVariance.x), vary(0, def_.sourcePositionVariance.y)};

    const Color4F& sc = def_.startColor;
    const Color4F& scv = def_.startColorVariance;
    p.color = {clamp01(vary(sc.r, scv.r)), clamp01(vary(sc.g, scv.g)), clamp01(vary(sc.b, scv.b)),
               clamp01(vary(sc.a, scv.a))};
    const Color4F& fc = def_.finishColor;
    const Color4F& fcv = def_.finishColorVariance;
    const Color4F finish{clamp01(vary(fc.r, fcv.r)), clamp01(vary(fc.g, fcv.g)),
                         clamp01(vary(fc.b, fcv.b)), clamp01(vary(fc.a, fcv.a))};
    p.colorPerSecond = perSecond(p.color, finish, p.timeToLive);

    p.size = std::max(0.0F, vary(def_.startSize, def_.startSizeVariance));
    // With kSameAsStart the rate stays 0 and the finish variance is not used. Otherwise a size
    // going from 30 to 10 over 4 seconds changes by -5 per second.
    if (def_.finishSize != ParticleDefinition::kSameAsStart) {
        const float finishSize = std::max(0.0F, vary(def_.finishSize, def_.finishSizeVariance));
        p.sizePerSecond = (finishSize - p.size) / p.timeToLive;
    }

    p.rotation = vary(def_.rotationStart, def_.rotationStartVariance);
    p.rotationPerSecond =
        (vary(def_.rotationEnd, def_.rotationEndVariance) - p.rotation) / p.timeToLive;

    const float direction = vary(def_.angle, def_.angleVariance) * kRadiansPerDegree;
    if (def_.emitterType == ParticleDefinition::EmitterType::Gravity) {
        const float speed = vary(def_.speed, def_.speedVariance);
        p.velocity = Vec2(std::cos(direction), std::sin(direction)) * speed;
        p.radialAcceleration = vary(def_.radialAcceleration, def_.radialAccelerationVariance);
        p.tangentialAcceleration =
            vary(def_.tangentialAcceleration, def_.tangentialAccelerationVariance);
    } else {
        p.radius = vary(def_.maxRadius, def_.maxRadiusVariance);
        const float endRadius = vary(def_.minRadius, def_.minRadiusVariance);
        p.radiusPerSecond = (endRadius - p.radius) / p.timeToLive;
        p.angle = direction;
        p.anglePerSecond =
            vary(def_.rotatePerSecond, def_.rotatePerSecondVariance) * kRadiansPerDegree;
        // Replaces the offset picked from the position variance, as an orbiting particle's place
        // follows from angle and radius alone. The minus signs put it opposite its angle: angle 0
        // with radius 100 gives (-100, 0).
        p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    particles_.push_back(p);
}

void ParticleEmitter::age(Particle& p, float dt) const {
    p.timeToLive -= dt;
    // update erases an expired particle right after this pass, so there is no point in moving it.
    if (p.timeToLive <= 0) {
        return;
    }
    if (def_.emitterType == ParticleDefinition::EmitterType::Gravity) {
        // Radial acceleration pushes away from the source, tangential turns around it.
        const float distance = p.position.length();
        // Exactly at the source there is no outward direction; the zero vector avoids a division
        // by zero and leaves only gravity to act.
        const Vec2 radial = distance > 0 ? p.position / distance : Vec2();
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 acceleration =
            radial * p.radialAcceleration + tangential * p.tangentialAcceleration + def_.gravity;
        // The velocity changes first and the position then moves with the new velocity; swapping
        // the two lines would change every path.
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
    } else {
        p.angle += p.anglePerSecond * dt;
        p.radius += p.radiusPerSecond * dt;
        p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color.r += p.colorPerSecond.r * dt;
    p.color.g += p.colorPerSecond.g * dt;
    p.color.b += p.colorPerSecond.b * dt;
    p.color.a += p.colorPerSecond.a * dt;
    p.size = std::max(0.0F, p.size + p.sizePerSecond * dt);
    p.rotation += p.rotationPerSecond * dt;
}

void ParticleEmitter::stop() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleEmitter::reset() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

}  // namespace engine
