#include <gtest/gtest.h>

#include "RenderFixtures.h"
#include "engine/render/FrameDraw.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace rendertest;
using engine::Sprite;
using engine::TextureCache;

class TextureCacheTest : public AssetFolderTest {};

TEST_F(TextureCacheTest, LoadsEachFileOnceWhateverNameReachesIt) {
    writeQuadrants("images/a.png");
    engine::FileUtils::getInstance().setSearchPaths({"images"});
    auto& cache = TextureCache::getInstance();
    auto first = cache.addImage("images/a.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(cache.addImage("images/a.png"), first);
    EXPECT_EQ(cache.addImage("a.png"), first);  // found through the search folder
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(first->getPixelsWide(), 8);
    EXPECT_EQ(first->getPixelsHigh(), 4);
}

TEST_F(TextureCacheTest, MissingFileGivesNothingAndALogLine) {
    LogRecorder log;
    EXPECT_EQ(TextureCache::getInstance().addImage("nope.png"), nullptr);
    EXPECT_EQ(log.count("texture.missing"), 1);
    folder_.write("broken.png", "not a png at all");
    EXPECT_EQ(TextureCache::getInstance().addImage("broken.png"), nullptr);
    EXPECT_EQ(log.count("texture.loadFailed"), 1);
}

// Removing textures drops the cache's reference only: a sprite still shows its image,
// and the texture goes away with the last sprite.
TEST_F(TextureCacheTest, RemovalNeverPullsATextureFromALiveSprite) {
    writeQuadrants("held.png");
    writeQuadrants("unused.png");
    auto& cache = TextureCache::getInstance();
    auto sprite = Sprite::create("held.png");
    cache.addImage("unused.png");
    std::weak_ptr<engine::Texture> held = sprite->getTexture();

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(cache.getTextureForKey("held.png"), sprite->getTexture());
    EXPECT_EQ(cache.getTextureForKey("unused.png"), nullptr);

    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    ASSERT_FALSE(held.expired());

    // Still drawable after the cache let go.
    useView(96, 64, 96, 64);
    auto scene = engine::Scene::create();
    sprite->setPosition(48, 32);
    sprite->setScale(4);
    scene->addChild(sprite);
    engine::Director::getInstance()->runWithScene(scene);
    Canvas canvas(96, 64);
    engine::drawDirectorFrame(canvas.renderer());
    expectPixel(canvas, 36, 28, kRed);

    // Loading again makes a fresh texture; the old one lives on in the sprite only.
    auto reloaded = cache.addImage("held.png");
    EXPECT_NE(reloaded, sprite->getTexture());
    engine::Director::getInstance()->reset();
    scene.reset();
    sprite.reset();
    EXPECT_TRUE(held.expired());
}

}  // namespace
