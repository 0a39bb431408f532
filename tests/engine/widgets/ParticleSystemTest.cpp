/*
 * Checks ParticleSystem as a scene node: loading from a file, finding the texture, settings made
 * through the node, and drawing. Systems go into the fixture's scene through add(), time passes
 * with frames() at 30 frames a second, and results are read from the node or from pixels of a
 * canvas. Births that fall on a frame boundary may land a frame early or late, so counts are
 * compared with a tolerance of 1.
 */
#include "PlistText.h"
#include "WidgetFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ParticleFlower.h"
#include "engine/scene/ParticleSystem.h"

namespace engine::test {
namespace {

class ParticleSystemTest : public WidgetTest {
  protected:
    // The scene takes over the system, and the returned pointer is good until the node is removed.
    ParticleSystem* add(std::shared_ptr<ParticleSystem> system) {
        return static_cast<ParticleSystem*>(scene().addChild(std::move(system)));
    }
    // Draws the scene on a 960 x 640 canvas; returns the SDL_RenderGeometry calls made.
    int drawCalls() {
        rendertest::useView(960, 640);
        rendertest::Canvas canvas(960, 640);
        canvas.renderer().beginFrame({960, 640});
        scene().visit(canvas.renderer(), AffineTransform::identity());
        canvas.renderer().endFrame();
        return canvas.renderer().getDrawCallCount();
    }
};

TEST_F(ParticleSystemTest, AFileFindsItsTextureBesideItAndPlacesTheEmitter) {
    // Two images share a file name but differ in width, so the 8 read back below proves that the
    // one beside the plist was chosen.
    image("Effects/heart.png", 8, 8, {255, 0, 0, 255});
    image("heart.png", 16, 16);  // the search folders come second
    assets.write("Effects/hearts.plist",
                 plistText({{"maxParticles", "<integer>30</integer>"},
                            {"particleLifespan", real(2)},
                            {"sourcePositionx", real(480)},
                            {"sourcePositiony", real(320)},
                            {"textureFileName", "<string>heart.png</string>"}}));
    auto* system = add(ParticleSystem::create("Effects/hearts.plist"));
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);
    EXPECT_EQ(system->getPosition(), Vec2(480, 320));
    frames(30);  // 15 births a second
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 15, 1);
    EXPECT_EQ(drawCalls(), 1) << "all particles in one batch";
}

TEST_F(ParticleSystemTest, AMissingFileGivesASystemThatEmitsNothing) {
    rendertest::LogRecorder log;
    // Creation still yields a node that can be added and stepped; the failure shows in the log
    // alone.
    auto* system = add(ParticleSystem::create("Effects/none.plist"));
    frames(30);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(log.count("particle.bad_file"), 1);
}

TEST_F(ParticleSystemTest, StopResetAndSettingsWorkThroughTheNode) {
    auto* system = add(ParticleFlower::createWithTotalParticles(100));
    system->setLife(1);
    // Without variance the numbers are exact: 100 particles over 1 s are 100 births a second, or
    // 50 in 15 frames.
    system->setLifeVar(0);
    system->setStartSize(12);
    system->setStartSizeVar(0);
    system->setEndSize(4);
    frames(15);
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 50, 1);
    for (const auto& p : system->getParticles()) {
        // Both bounds are strict. A particle starts to shrink in the step it is born in, and after
        // half a second none has come near the end of its life.
        EXPECT_LT(p.size, 12.0F);
        EXPECT_GT(p.size, 4.0F);
    }
    system->stopSystem();
    // One frame more than the life of 1 s, so the last born expires as well.
    frames(31);
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->resetSystem();
    system->setDuration(0.2F);
    frames(30);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getBlendMode(), BlendMode::Additive);
    EXPECT_NE(system->getTexture(), nullptr) << "the preset brings its own texture";
}

TEST_F(ParticleSystemTest, PositionTypesDecideWhetherParticlesFollowTheNode) {
    ParticleDefinition def;
    // One particle with a life of 1 s means one birth a second, so the first appears after about
    // 30 frames, and 31 make sure of it.
    def.maxParticles = 1;
    def.lifespan = 1;
    def.speed = 0;
    struct Case {
        ParticleSystem::PositionType type;
        bool follows;
    };
    for (Case c : {Case{ParticleSystem::PositionType::Free, false},
                   Case{ParticleSystem::PositionType::Grouped, true}}) {
        auto* system = add(ParticleSystem::createWithDefinition(def, nullptr));
        system->setPositionType(c.type);
        system->setPosition(100, 100);
        frames(31);
        ASSERT_EQ(system->getParticleCount(), 1u);
        // No frame runs between this move and the drawing, so whatever shift the picture shows
        // comes from the position type and not from an update.
        system->setPosition(300, 100);

        rendertest::useView(960, 640);
        rendertest::Canvas canvas(960, 640);
        canvas.renderer().beginFrame({960, 640});
        canvas.renderer().clear({0, 0, 0, 255});
        scene().visit(canvas.renderer(), AffineTransform::identity());
        canvas.renderer().endFrame();
        // A 16-point white square at the birth place or at the node.
        EXPECT_EQ(canvas.pixel(100, 540).r > 128, !c.follows);
        EXPECT_EQ(canvas.pixel(300, 540).r > 128, c.follows);
        // Removed so that the next case draws its own particle alone.
        system->removeFromParent();
    }
}

}  // namespace
}  // namespace engine::test
