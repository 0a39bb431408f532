// Cost of drawing one busy frame on the offscreen software renderer: 300 sprites in 10
// textures, a 200-particle system (seeded, so every run draws the same petals) and 10
// labels. The engine's frame (scene walk, transforms, ordering, batching) against plain
// loops over the very draws the engine submitted, recorded in advance: one
// SDL_RenderGeometry call per batch (what the engine aims to match) and one per quad
// (the naive loop).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/support/DrawReplay.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/View.h"
#include "engine/render/FrameDraw.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleFlower.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Multiplied by kSpritesPerTexture this gives the 300 sprites of the frame.
constexpr int kTextures = 10;
constexpr int kSpritesPerTexture = 30;
constexpr int kParticles = 200;
constexpr int kLabels = 10;
// An absolute path, so the labels depend on this font being installed there.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Makes a hard-edged disc, opaque inside and clear outside, in a colour of its own for each index.
// The channels must fit a byte: index 9 gives red 225 and blue 70, while an index above 10 would
// wrap the red.
std::shared_ptr<engine::Texture> discTexture(int index) {
    constexpr int size = 64;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // 31.5 is the middle of pixels 0 to 63, so the disc is centred between the two middle
            // pixels.
            float dx = static_cast<float>(x) - 31.5f;
            float dy = static_cast<float>(y) - 31.5f;
            bool inside = dx * dx + dy * dy < 31 * 31;
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(25 * index), 120,
                                     static_cast<std::uint8_t>(250 - 20 * index),
                                     static_cast<std::uint8_t>(inside ? 255 : 0)});
        }
    }
    return engine::Texture::createFromRgba(size, size, rgba.data(), "disc");
}

// Owns the window, the scene and a recording of its draws, so the engine and the plain loops work
// on the same picture and the same renderer.
class BusyFrame {
  public:
    // The steps build on each other: the scene is filled, run and advanced, then frozen, and only
    // then recorded. A recording made before the freeze could differ from the frame the engine
    // benchmark draws.
    BusyFrame() {
        auto view = std::make_shared<engine::View>("bench", engine::Size(960, 640));
        view->setDesignResolutionSize(960, 640, engine::View::Policy::ExactFit);
        engine::Director::getInstance()->setView(view);
        window_ = engine::SdlWindow::create("bench", 960, 640, true);
        scene_ = engine::Scene::create();
        // A fixed seed, so sprite places and sizes repeat from run to run with the same build.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(0, 960);
        std::uniform_real_distribution<float> y(0, 640);
        std::uniform_real_distribution<float> scale(0.5f, 1.2f);
        // Sprites are added texture by texture, thirty in a row with the same one, so neighbours
        // in the scene can share a batch.
        for (int t = 0; t < kTextures; ++t) {
            textures_.push_back(discTexture(t));
            for (int i = 0; i < kSpritesPerTexture; ++i) {
                auto sprite = engine::Sprite::createWithTexture(textures_.back());
                sprite->setPosition(x(random), y(random));
                sprite->setScale(scale(random));
                // Every fifth sprite is turned, 6 of each 30 and 60 in all, so the frame also
                // holds quads that are not upright.
                sprite->setRotation(i % 5 == 0 ? 30.0f : 0.0f);
                sprites_.push_back(sprite.get());
                scene_->addChild(sprite);
            }
        }
        // This generator is separate from the local one above, and is seeded before the system is
        // created and advanced.
        engine::Random::getInstance().seed(7);
        flowers_ = engine::ParticleFlower::createWithTotalParticles(kParticles);
        flowers_->setPosition(480, 320);
        scene_->addChild(flowers_);
        for (int i = 0; i < kLabels; ++i) {
            auto label = engine::Label::createWithTTF("Score " + std::to_string(i * 37), kFont, 24);
            // Two rows of five, 180 apart: label 7 lands at x = 100 + 2 * 180 = 460 in the row at
            // y = 40.
            label->setPosition(100 + static_cast<float>(i % 5) * 180, i < 5 ? 600.0f : 40.0f);
            labels_.push_back(label.get());
            scene_->addChild(label);
        }
        auto* director = engine::Director::getInstance();
        director->runWithScene(scene_);
        // Let the particle system fill up, then freeze the picture: only drawing is timed.
        for (int i = 0; i < 120; ++i) {
            // 120 steps of 1/30 s make 4 s of game time.
            director->advance(1.0f / 30);
        }
        director->stopAnimation();
        recorded_ = benchkit::recordDirectorFrame(renderer());
    }

    ~BusyFrame() {
        // The Director is shared by the whole process, so it is reset and the stop made in the
        // constructor is undone. This runs before the members are destroyed, while the window
        // still exists.
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->startAnimation();
    }

    engine::Renderer& renderer() { return window_->getRenderer(); }
    SDL_Renderer* sdl() { return renderer().getSdlRenderer(); }
    const benchkit::RecordedFrame& recorded() const { return recorded_; }
    std::size_t particleCount() const { return flowers_->getParticleCount(); }

  private:
    // Declared first so that it is destroyed last, after the recording, the textures and the scene
    // references held below.
    std::unique_ptr<engine::SdlWindow> window_;
    std::shared_ptr<engine::Scene> scene_;
    std::vector<std::shared_ptr<engine::Texture>> textures_;
    std::vector<engine::Sprite*> sprites_;
    std::vector<engine::Label*> labels_;
    std::shared_ptr<engine::ParticleSystem> flowers_;
    benchkit::RecordedFrame recorded_;
};

// The frame is built on the first call and kept until the program exits. The benchmarks ask for it
// before their timed loops, so its setup is not measured, and whichever runs first builds it for
// the others.
BusyFrame& busyFrame() {
    static BusyFrame frame;
    return frame;
}

void BM_EngineBusyFrame(benchmark::State& state) {
    BusyFrame& frame = busyFrame();
    for (auto _ : state) {
        engine::drawDirectorFrame(frame.renderer());
        // SDL may queue render commands, so the flush makes the drawing itself happen inside the
        // timed iteration. Without it the loop could measure little more than the queueing.
        SDL_RenderFlush(frame.sdl());
    }
    state.counters["drawCalls"] = frame.renderer().getDrawCallCount();
    state.counters["particles"] = static_cast<double>(frame.particleCount());
}
BENCHMARK(BM_EngineBusyFrame)->Unit(benchmark::kMillisecond);

void BM_PlainLoopOneCallPerRun(benchmark::State& state) {
    BusyFrame& frame = busyFrame();
    for (auto _ : state) {
        benchkit::replay(frame.sdl(), frame.recorded());
    }
    // One call per recorded draw, so the size of the recording is the count for a frame.
    state.counters["drawCalls"] = static_cast<double>(frame.recorded().draws.size());
}
BENCHMARK(BM_PlainLoopOneCallPerRun)->Unit(benchmark::kMillisecond);

void BM_PlainLoopOneCallPerQuad(benchmark::State& state) {
    BusyFrame& frame = busyFrame();
    int calls = 0;
    for (auto _ : state) {
        // Assigned, not summed, so the counter shows the calls of one frame however many
        // iterations run.
        calls = benchkit::replayQuadByQuad(frame.sdl(), frame.recorded());
    }
    state.counters["drawCalls"] = calls;
}
BENCHMARK(BM_PlainLoopOneCallPerQuad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
