/*
 * Loads the pack's images, sprite sheets and particle files through the engine's own caches and
 * loaders and compares the results with the manifest. The fixture points file lookup at the pack,
 * and entriesOfKind picks the entries for each test. The minimum counts for images and particles
 * keep those loops from passing on an empty list.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleDefinition.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/engine/assets/EnginePackFixture.h"

namespace {

using assetgen::ManifestEntry;
using assets_test::EnginePackTest;

class EngineLoadsPack : public EnginePackTest {};

TEST_F(EngineLoadsPack, EveryImageDecodesAtItsManifestSize) {
    auto images = entriesOfKind({"image"});
    ASSERT_GT(images.size(), 200u);
    for (const ManifestEntry* e : images) {
        SCOPED_TRACE(e->path);
        auto texture = engine::TextureCache::getInstance().addImage(e->path);
        ASSERT_NE(texture, nullptr);
        // Both start at zero, so a size that doesn't parse as "10x10" does leaves a zero that a
        // real texture can't equal.
        int w = 0, h = 0;
        std::sscanf(e->attr("size").c_str(), "%dx%d", &w, &h);
        EXPECT_EQ(texture->getPixelsWide(), w);
        EXPECT_EQ(texture->getPixelsHigh(), h);
    }
}

TEST_F(EngineLoadsPack, SheetsGiveEveryFrameTheGameAsksFor) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    for (const ManifestEntry* e : entriesOfKind({"sheet"})) {
        SCOPED_TRACE(e->path);
        // Empties the shared cache first, so the count below covers this sheet's frames alone.
        frames.removeSpriteFrames();
        frames.addSpriteFramesWithFile(e->path);
        std::vector<std::string> names = assetgen::sheetFrameNames(*e);
        EXPECT_EQ(frames.getSpriteFrameCount(), names.size());
        for (const std::string& name : names) {
            EXPECT_NE(frames.getSpriteFrameByName(name), nullptr) << name;
        }
    }
}

TEST_F(EngineLoadsPack, ParticleFilesParseWithTheirTextures) {
    auto particles = entriesOfKind({"particle"});
    ASSERT_GE(particles.size(), 14u);
    for (const ManifestEntry* e : particles) {
        SCOPED_TRACE(e->path);
        auto definition = engine::loadParticleDefinition(e->path);
        ASSERT_TRUE(definition.has_value());
        EXPECT_GT(definition->maxParticles, 0);
        EXPECT_GT(definition->lifespan, 0);
        // Keeps the path up to and including its last slash. Without a slash, rfind gives npos,
        // adding 1 wraps to 0 and the folder is empty.
        std::string folder = e->path.substr(0, e->path.rfind('/') + 1);
        EXPECT_NE(
            engine::TextureCache::getInstance().addImage(folder + definition->textureFileName),
            nullptr);
        EXPECT_NE(engine::ParticleSystem::create(e->path), nullptr);
    }
}

}  // namespace
