/*
 * Steps a ParticleEmitter by hand and checks births, ageing, motion and repeatability without a
 * scene or a renderer. Most tests start from steady(), change a few fields, and advance time with
 * run(), which calls update() in fixed steps of 1/32 s. Random numbers come from a seeded Random
 * passed to the emitter, so results repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Random.h"
#include "engine/scene/ParticleEmitter.h"

namespace engine::test {
namespace {

constexpr float kFrame = 1.0F / 32;  // adds up exactly in binary

// 10 particles a second (20 over a 2 s life), no motion unless a test adds some.
ParticleDefinition steady() {
    ParticleDefinition def;
    def.maxParticles = 20;
    def.lifespan = 2;
    def.duration = ParticleDefinition::kForever;
    def.speed = 0;
    return def;
}

void run(ParticleEmitter& emitter, float seconds) {
    // Rounds to whole steps: 0.5 s is 16 steps, and 1.1 s is 35.2, so 35 steps or 1.09375 s.
    const int steps = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < steps; ++i) {
        emitter.update(kFrame, {});
    }
}

TEST(ParticleEmitter, BirthsFollowTheRateUntilThePoolIsFull) {
    Random random(1);
    ParticleEmitter emitter(steady(), random);
    struct Mark {
        float at;  // seconds since the start
        std::size_t count;
    };
    float elapsed = 0;
    // The marks are absolute times, so each run covers just the gap since the last one. From 2 s
    // on, births balance deaths at 10 x 2 = 20, which is also the pool size.
    for (Mark m : {Mark{0.5F, 5}, Mark{1, 10}, Mark{1.5F, 15}, Mark{3, 20}, Mark{6, 20}}) {
        run(emitter, m.at - elapsed);
        elapsed = m.at;
        EXPECT_EQ(emitter.particleCount(), m.count) << "at " << m.at << " s";
    }
}

TEST(ParticleEmitter, ADurationEndsEmissionAndTheParticlesAgeOut) {
    Random random(1);
    auto def = steady();
    def.duration = 0.5F;
    ParticleEmitter emitter(def, random);
    run(emitter, 0.5F);
    EXPECT_FALSE(emitter.isActive());
    EXPECT_EQ(emitter.particleCount(), 5u);
    // This reaches 1.75 s. The first particle, born at about 0.1 s, lives until about 2.1 s, so
    // the five are still there; by 2.75 s the last one, born at 0.5 s, has gone too.
    run(emitter, 1.25F);
    EXPECT_EQ(emitter.particleCount(), 5u) << "no new births, no early deaths";
    run(emitter, 1);
    EXPECT_TRUE(emitter.isFinished());
}

TEST(ParticleEmitter, StopKeepsLivingParticlesAndResetStartsAfresh) {
    Random random(1);
    ParticleEmitter emitter(steady(), random);
    run(emitter, 1);
    emitter.stop();
    run(emitter, 1);
    EXPECT_EQ(emitter.particleCount(), 10u);
    // The last birth was at 1 s and ends at 3 s; this run reaches about 3.09 s.
    run(emitter, 1.1F);
    EXPECT_EQ(emitter.particleCount(), 0u);

    emitter.reset();
    EXPECT_TRUE(emitter.isActive());
    run(emitter, 0.5F);
    EXPECT_EQ(emitter.particleCount(), 5u);
    emitter.reset();
    EXPECT_EQ(emitter.particleCount(), 0u) << "reset drops what is out";
}

TEST(ParticleEmitter, GravityAndSizeChangeFollowTheDefinition) {
    Random random(1);
    auto def = steady();
    def.maxParticles = 8;
    def.lifespan = 4;  // 2 births a second: the first after 16 steps
    def.angle = 0;
    def.speed = 100;
    def.gravity = {0, -50};
    def.startSize = 40;
    def.finishSize = 20;
    ParticleEmitter emitter(def, random);
    run(emitter, 0.5F);
    ASSERT_EQ(emitter.particleCount(), 1u);
    run(emitter, 2);
    // The first born is still at the front because no particle has reached its life of 4 s.
    const Particle& p = emitter.particles().front();
    const float age = 65 * kFrame;  // it moves in the step it is born in
    EXPECT_NEAR(p.position.x, 100 * age, 0.01);
    // Gravity added step by step strays from the formula by up to 50 x age x kFrame / 2, about
    // 1.6, hence the tolerance of 2.
    EXPECT_NEAR(p.position.y, -50 * age * age / 2, 2);
    // The size falls from 40 to 20 over 4 s, which is 5 a second.
    EXPECT_NEAR(p.size, 40 - 5 * age, 0.01);
}

TEST(ParticleEmitter, RadiusEmittersCircleTheOrigin) {
    Random random(1);
    auto def = steady();
    def.emitterType = ParticleDefinition::EmitterType::Radius;
    def.maxRadius = 80;
    // Equal radii keep the distance constant while the particles turn, so the check holds at
    // whatever age and angle they have.
    def.minRadius = 80;
    def.rotatePerSecond = 90;
    def.angleVariance = 180;
    ParticleEmitter emitter(def, random);
    run(emitter, 1.5F);
    ASSERT_GT(emitter.particleCount(), 10u);
    for (const auto& p : emitter.particles()) {
        EXPECT_NEAR(p.position.length(), 80, 0.01);
    }
}

TEST(ParticleEmitter, TheSameSeedGivesTheSameParticles) {
    auto def = steady();
    def.speedVariance = 50;
    def.angleVariance = 180;
    def.startSizeVariance = 10;
    Random a(42);
    Random b(42);
    ParticleEmitter first(def, a);
    ParticleEmitter second(def, b);
    run(first, 1);
    run(second, 1);
    ASSERT_EQ(first.particleCount(), second.particleCount());
    for (std::size_t i = 0; i < first.particleCount(); ++i) {
        // Exact equality is right here: equal seeds and equal steps repeat the same arithmetic.
        EXPECT_EQ(first.particles()[i].position, second.particles()[i].position);
        EXPECT_EQ(first.particles()[i].size, second.particles()[i].size);
    }
}

TEST(ParticleEmitter, ALongStallDoesNotOverfillThePool) {
    Random random(1);
    ParticleEmitter emitter(steady(), random);
    // A step of 1000 s makes 10,000 births due at once, far more than the pool of 20.
    emitter.update(1000, {});
    EXPECT_LE(emitter.particleCount(), 20u);
    emitter.setMaxParticles(3);
    run(emitter, 1);
    EXPECT_LE(emitter.particleCount(), 3u);
}

}  // namespace
}  // namespace engine::test
