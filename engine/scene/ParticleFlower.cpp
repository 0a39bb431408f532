/*
 * Builds a ParticleSystem from fixed settings instead of a file. createWithTotalParticles joins a
 * Gravity definition, sized by the caller's count, with a round dot texture that is computed pixel
 * by pixel when the texture cache does not hold it yet.
 */
#include "engine/scene/ParticleFlower.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kDotKey = "engine/particle-dot";
constexpr int kDotPixels = 32;

// A white disc whose alpha falls off towards the rim, made once and kept in the cache.
std::shared_ptr<Texture> softDot() {
    auto& cache = TextureCache::getInstance();
    if (auto cached = cache.getTextureForKey(kDotKey)) {
        return cached;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kDotPixels * kDotPixels * 4));
    // Pixel indices run from 0 to 31, so the middle is 15.5, between two pixels, which keeps the
    // disc symmetric.
    const float centre = (kDotPixels - 1) / 2.0F;
    for (int y = 0; y < kDotPixels; ++y) {
        for (int x = 0; x < kDotPixels; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) /
                (kDotPixels / 2.0F);
            // The distance is in units of 16 pixels. At d = 0.5 alpha is 0.75, stored as 191; in
            // the corners d is about 1.37, and the clamp turns the negative result into 0.
            const float alpha = std::clamp(1.0F - d * d, 0.0F, 1.0F);
            std::uint8_t* px = &rgba[static_cast<std::size_t>((y * kDotPixels + x) * 4)];
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0F));
        }
    }
    auto dot = Texture::createFromRgba(kDotPixels, kDotPixels, rgba.data(), kDotKey);
    // A failed creation is not cached, so the next call tries again, and the null pointer goes on
    // to the caller.
    if (dot) {
        cache.addTexture(kDotKey, dot);
    }
    return dot;
}

}  // namespace

ParticleDefinition ParticleFlower::definition(int count) {
    ParticleDefinition def;
    def.maxParticles = std::clamp(count, 0, ParticleDefinition::kMaxParticlesLimit);
    def.duration = ParticleDefinition::kForever;
    def.emitterType = ParticleDefinition::EmitterType::Gravity;
    def.angle = 90;
    def.angleVariance = 360;
    def.speed = 80;
    def.speedVariance = 10;
    // Pulled back towards the centre while turning around it: the petal swirl.
    def.radialAcceleration = -60;
    def.tangentialAcceleration = 15;
    // With 250 particles this gives 62.5 births per second, each living 3 to 5 seconds.
    def.lifespan = 4;
    def.lifespanVariance = 1;
    def.startSize = 30;
    def.startSizeVariance = 10;
    def.finishSize = ParticleDefinition::kSameAsStart;
    def.startColor = {0.5F, 0.5F, 0.5F, 1};
    def.startColorVariance = {0.5F, 0.5F, 0.5F, 0.5F};
    def.finishColor = {0, 0, 0, 1};
    def.finishColorVariance = {0, 0, 0, 0};
    def.blendSource = ParticleDefinition::kBlendSrcAlpha;
    // As the destination factor is one, a particle adds its light to what lies behind it. Ending
    // in black therefore makes it vanish, even though the finish alpha is 1.
    def.blendDestination = ParticleDefinition::kBlendOne;
    return def;
}

std::shared_ptr<ParticleSystem> ParticleFlower::createWithTotalParticles(int count) {
    return ParticleSystem::createWithDefinition(definition(count), softDot());
}

}  // namespace engine
