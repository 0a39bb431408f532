#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// Everything an emitter needs, with the defaults a missing key takes. Sizes and
// distances are design points, times seconds, angles degrees (counter-clockwise from +x
// for emission, as particle editors write them). A "Variance" widens the value to
// value ± variance, uniformly.
struct ParticleDefinition {
    enum class EmitterType { Gravity = 0, Radius = 1 };
    // Written by editors as OpenGL blend factors; kept as numbers so a file round-trips.
    static constexpr int kBlendZero = 0;
    static constexpr int kBlendOne = 1;
    static constexpr int kBlendSrcAlpha = 0x0302;
    static constexpr int kBlendOneMinusSrcAlpha = 0x0303;
    // Keeps a damaged file from asking for a gigabyte of particles.
    static constexpr int kMaxParticlesLimit = 10000;
    // A finish size of -1 means "the particle keeps its start size".
    static constexpr float kSameAsStart = -1;
    // A duration of -1 emits for ever.
    static constexpr float kForever = -1;

    int maxParticles = 100;
    float duration = kForever;
    EmitterType emitterType = EmitterType::Gravity;

    float lifespan = 1;
    float lifespanVariance = 0;
    float startSize = 16;
    float startSizeVariance = 0;
    float finishSize = kSameAsStart;
    float finishSizeVariance = 0;
    float angle = 90;
    float angleVariance = 0;
    float rotationStart = 0;
    float rotationStartVariance = 0;
    float rotationEnd = 0;
    float rotationEndVariance = 0;

    Vec2 sourcePosition;
    Vec2 sourcePositionVariance;

    // Gravity emitter.
    Vec2 gravity;
    float speed = 100;
    float speedVariance = 0;
    float radialAcceleration = 0;
    float radialAccelerationVariance = 0;
    float tangentialAcceleration = 0;
    float tangentialAccelerationVariance = 0;

    // Radius emitter: particles circle the source, going from maxRadius to minRadius.
    float maxRadius = 100;
    float maxRadiusVariance = 0;
    float minRadius = 0;
    float minRadiusVariance = 0;
    float rotatePerSecond = 0;
    float rotatePerSecondVariance = 0;

    Color4F startColor{1, 1, 1, 1};
    Color4F startColorVariance{0, 0, 0, 0};
    Color4F finishColor{1, 1, 1, 0};
    Color4F finishColorVariance{0, 0, 0, 0};

    int blendSource = kBlendSrcAlpha;
    int blendDestination = kBlendOneMinusSrcAlpha;

    // As written in the file; resolved against the file's folder by the loader.
    std::string textureFileName;

    // Particles born per second: the whole pool renews once per lifespan.
    float emissionRate() const;
};

// Reads an Apple XML property list of emitter keys. Unknown keys are ignored; a key
// whose value is missing, of the wrong kind or out of range keeps its default and is
// reported ("particle.bad_member"). A document that is not a property list with a
// dictionary is reported ("particle.bad_file") and gives nothing. `sourceName` only
// names the document in log lines.
std::optional<ParticleDefinition> parseParticleDefinition(std::string_view xml,
                                                          std::string_view sourceName);

// Reads the file through the asset search folders; a missing file is "particle.bad_file".
std::optional<ParticleDefinition> loadParticleDefinition(std::string_view file);

}  // namespace engine
