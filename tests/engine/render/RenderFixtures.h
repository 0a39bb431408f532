/*
 * Gives the render tests plain colours, a four-quadrant test image, a pixel check and a fixture
 * with its own asset folder. The fixture points the process-wide FileUtils at that folder, so
 * short file names resolve to images the test has just written. A derived fixture runs the base
 * SetUp before it writes or loads assets and the base TearDown last, because that one empties the
 * caches and puts the saved paths back.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "support/RenderTestKit.h"

namespace rendertest {

inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kGreen{0, 255, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};
inline constexpr engine::Color4B kClear{0, 0, 0, 0};

// The quadrant colours of the test image, by pixel from its top-left corner:
// red top-left, green top-right, blue bottom-left, white bottom-right.
inline engine::Color4B quadrant(int x, int y, int width, int height) {
    // The halves split at the truncated middle: with width 8, x 0..3 is left and 4..7 right; with
    // width 5, the middle column 2 already counts as right.
    bool right = x >= width / 2;
    bool bottom = y >= height / 2;
    if (bottom) {
        return right ? kWhite : kBlue;
    }
    return right ? kGreen : kRed;
}

// Assets in a scratch folder that FileUtils looks in; the caches start and end empty.
class AssetFolderTest : public ::testing::Test {
  protected:
    // Both settings are read before they are replaced, because FileUtils is one instance for the
    // whole test program and TearDown has to restore them.
    void SetUp() override {
        auto& files = engine::FileUtils::getInstance();
        savedRoot_ = files.getAssetRoot();
        savedSearch_ = files.getSearchPaths();
        files.setAssetRoot(folder_.path());
        files.setSearchPaths({});
        engine::TextureCache::getInstance().removeAllTextures();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    }
    void TearDown() override {
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        auto& files = engine::FileUtils::getInstance();
        files.setAssetRoot(savedRoot_);
        files.setSearchPaths(savedSearch_);
        engine::Director::getInstance()->reset();
    }

    // An 8 x 4 image of the four quadrant colours.
    std::string writeQuadrants(const std::string& name, int width = 8, int height = 4) {
        writePng(folder_.file(name), width, height,
                 [=](int x, int y) { return quadrant(x, y, width, height); });
        return name;
    }

    ScratchFolder folder_;

  private:
    std::string savedRoot_;
    std::vector<std::string> savedSearch_;
};

// The tolerance leaves room for rounding in blending and sampling. The message prints both
// colours, as the comparison itself yields only true or false.
inline void expectPixel(const Canvas& canvas, int x, int y, engine::Color4B expected,
                        int tolerance = 2) {
    engine::Color4B got = canvas.pixel(x, y);
    EXPECT_TRUE(near(got, expected, tolerance))
        << "pixel (" << x << ", " << y << ") is " << describe(got) << ", expected "
        << describe(expected);
}

}  // namespace rendertest
