/*
 * Gives engine tests a fixture that redirects the shared file lookup to the generated pack for the
 * length of one test. SetUp saves the old root and search paths before replacing them, and
 * TearDown empties the frame and texture caches and puts the saved values back, so later tests
 * don't see the pack's contents.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "tests/engine/assets/PackFixture.h"

namespace assets_test {

// The engine's file lookup pointed at the generated pack, with the game's search folders.
class EnginePackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& files = engine::FileUtils::getInstance();
        previousRoot_ = files.getAssetRoot();
        previousSearch_ = files.getSearchPaths();
        files.setAssetRoot(packFolder());
        files.setSearchPaths({"Armatures", "misc", "scenes", "sounds"});
    }
    void TearDown() override {
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        auto& files = engine::FileUtils::getInstance();
        files.setAssetRoot(previousRoot_);
        files.setSearchPaths(previousSearch_);
    }

    // Returns entries in manifest order. The pointers refer to the static manifest, so they stay
    // valid after the call.
    static std::vector<const assetgen::ManifestEntry*> entriesOfKind(
        std::initializer_list<const char*> kinds) {
        std::vector<const assetgen::ManifestEntry*> out;
        for (const assetgen::ManifestEntry& e : manifest().entries) {
            for (const char* k : kinds) {
                if (e.kind == k)
                    out.push_back(&e);
            }
        }
        return out;
    }

  private:
    std::string previousRoot_;
    std::vector<std::string> previousSearch_;
};

}  // namespace assets_test
