#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "support/RenderTestKit.h"

namespace engine::test {

// A running scene on a frame-stepped director, assets read from a scratch folder the
// test fills itself.
class WidgetTest : public ::testing::Test {
  protected:
    using Phase = EventDispatcher::TouchPhase;
    static constexpr float kFrame = 1.0F / 30;

    void SetUp() override {
        director().reset();
        director().setClockMode(Director::ClockMode::FrameStepped);
        previousRoot_ = FileUtils::getInstance().getAssetRoot();
        previousSearch_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setAssetRoot(assets.path());
        FileUtils::getInstance().setSearchPaths({});
        // Textures are cached by file name, and every test has its own files.
        TextureCache::getInstance().removeAllTextures();
        auto scene = Scene::create();
        scene_ = scene.get();
        director().runWithScene(std::move(scene));
    }
    void TearDown() override {
        director().reset();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setAssetRoot(previousRoot_);
        FileUtils::getInstance().setSearchPaths(previousSearch_);
    }

    static Director& director() { return *Director::getInstance(); }
    Scene& scene() { return *scene_; }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            director().advance(kFrame);
        }
    }
    void touch(Phase phase, Vec2 at, int id = 0) {
        director().getEventDispatcher()->dispatchTouch(phase, id, at);
    }
    void tap(Vec2 at) {
        touch(Phase::Began, at);
        touch(Phase::Ended, at);
    }
    // A drag in `steps` moves, one frame apart, then a release at the end point.
    void drag(Vec2 from, Vec2 to, int steps) {
        touch(Phase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            touch(Phase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
            frames(1);
        }
        touch(Phase::Ended, to);
    }
    // A w x h PNG of one colour under the asset root.
    void image(const std::string& name, int w, int h, Color4B colour = {255, 255, 255, 255}) {
        rendertest::writePng(assets.file(name), w, h, [colour](int, int) { return colour; });
    }

    rendertest::ScratchFolder assets;

  private:
    Scene* scene_ = nullptr;
    std::string previousRoot_;
    std::vector<std::string> previousSearch_;
};

}  // namespace engine::test
