// Cost of drawing one busy frame on the offscreen software renderer: 300 sprites in 10
// textures, a 200-particle system and 10 labels. The engine's frame (scene walk,
// transforms, ordering, batching) against plain loops of SDL_RenderGeometry over the
// same quads, prepared in advance: one call per texture run (what the engine aims to
// match) and one call per quad (the naive loop).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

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

using engine::AffineTransform;
using engine::Vec2;

constexpr int kTextures = 10;
constexpr int kSpritesPerTexture = 30;
constexpr int kParticles = 200;
constexpr int kLabels = 10;
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Geometry ready for SDL, in pixels, for one texture run.
struct Run {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

std::shared_ptr<engine::Texture> discTexture(int index) {
    constexpr int size = 64;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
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

class BusyFrame {
  public:
    BusyFrame() {
        auto view = std::make_shared<engine::View>("bench", engine::Size(960, 640));
        view->setDesignResolutionSize(960, 640, engine::View::Policy::ExactFit);
        engine::Director::getInstance()->setView(view);
        window_ = engine::SdlWindow::create("bench", 960, 640, true);
        scene_ = engine::Scene::create();
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(0, 960);
        std::uniform_real_distribution<float> y(0, 640);
        std::uniform_real_distribution<float> scale(0.5f, 1.2f);
        for (int t = 0; t < kTextures; ++t) {
            textures_.push_back(discTexture(t));
            for (int i = 0; i < kSpritesPerTexture; ++i) {
                auto sprite = engine::Sprite::createWithTexture(textures_.back());
                sprite->setPosition(x(random), y(random));
                sprite->setScale(scale(random));
                sprite->setRotation(i % 5 == 0 ? 30.0f : 0.0f);
                sprites_.push_back(sprite.get());
                scene_->addChild(sprite);
            }
        }
        flowers_ = engine::ParticleFlower::createWithTotalParticles(kParticles);
        flowers_->setPosition(480, 320);
        scene_->addChild(flowers_);
        for (int i = 0; i < kLabels; ++i) {
            auto label = engine::Label::createWithTTF("Score " + std::to_string(i * 37), kFont, 24);
            label->setPosition(100 + static_cast<float>(i % 5) * 180, i < 5 ? 600.0f : 40.0f);
            labels_.push_back(label.get());
            scene_->addChild(label);
        }
        auto* director = engine::Director::getInstance();
        director->runWithScene(scene_);
        // Let the particle system fill up, then freeze the picture: only drawing is timed.
        for (int i = 0; i < 120; ++i) {
            director->advance(1.0f / 30);
        }
        director->stopAnimation();
        preparePlainRuns();
    }

    ~BusyFrame() {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->startAnimation();
    }

    engine::Renderer& renderer() { return window_->getRenderer(); }
    SDL_Renderer* sdl() { return renderer().getSdlRenderer(); }
    const std::vector<Run>& runs() const { return runs_; }
    std::size_t particleCount() const { return flowers_->getParticleCount(); }

  private:
    // The plain loop gets its quads straight from the nodes, in pixels (y down).
    void addQuad(SDL_Texture* texture, SDL_BlendMode blend, const AffineTransform& toWorld,
                 const engine::Quad& quad) {
        if (runs_.empty() || runs_.back().texture != texture || runs_.back().blend != blend) {
            runs_.push_back({texture, blend, {}, {}});
        }
        Run& run = runs_.back();
        const int first = static_cast<int>(run.vertices.size());
        for (const engine::Vertex* v :
             {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight}) {
            Vec2 p = toWorld.apply(v->position);
            run.vertices.push_back({{p.x, 640 - p.y},
                                    {v->color.r, v->color.g, v->color.b, v->color.a},
                                    {v->uv.x, v->uv.y}});
        }
        run.indices.insert(run.indices.end(),
                           {first, first + 1, first + 2, first + 1, first + 3, first + 2});
    }

    void preparePlainRuns() {
        for (engine::Sprite* sprite : sprites_) {
            engine::Quad quad = sprite->getQuad();
            quad.setColor({255, 255, 255, 255});
            addQuad(sprite->getTexture()->getSdlTexture(renderer()), SDL_BLENDMODE_BLEND,
                    sprite->getNodeToWorldTransform(), quad);
        }
        SDL_Texture* petal =
            flowers_->getTexture() ? flowers_->getTexture()->getSdlTexture(renderer()) : nullptr;
        const AffineTransform emitter = flowers_->getNodeToWorldTransform();
        for (const auto& p : flowers_->getParticles()) {
            const float half = p.size / 2;
            const float c = std::cos(-p.rotation * 3.14159265f / 180);
            const float s = std::sin(-p.rotation * 3.14159265f / 180);
            engine::Quad quad;
            auto corner = [&](engine::Vertex& v, float dx, float dy, float u, float w) {
                v = {{p.position.x + dx * c - dy * s, p.position.y + dx * s + dy * c},
                     {static_cast<std::uint8_t>(p.color.r * 255),
                      static_cast<std::uint8_t>(p.color.g * 255),
                      static_cast<std::uint8_t>(p.color.b * 255),
                      static_cast<std::uint8_t>(p.color.a * 255)},
                     {u, w}};
            };
            corner(quad.bottomLeft, -half, -half, 0, 1);
            corner(quad.bottomRight, half, -half, 1, 1);
            corner(quad.topLeft, -half, half, 0, 0);
            corner(quad.topRight, half, half, 1, 0);
            addQuad(petal, SDL_BLENDMODE_ADD, emitter, quad);
        }
        for (engine::Label* label : labels_) {
            if (!label->getTexture()) {
                continue;
            }
            engine::Size size = label->getContentSize();
            engine::Quad quad;
            quad.bottomLeft = {{0, 0}, {20, 20, 60, 255}, {0, 1}};
            quad.bottomRight = {{size.width, 0}, {20, 20, 60, 255}, {1, 1}};
            quad.topLeft = {{0, size.height}, {20, 20, 60, 255}, {0, 0}};
            quad.topRight = {{size.width, size.height}, {20, 20, 60, 255}, {1, 0}};
            addQuad(label->getTexture()->getSdlTexture(renderer()), SDL_BLENDMODE_BLEND,
                    label->getNodeToWorldTransform(), quad);
        }
    }

    std::unique_ptr<engine::SdlWindow> window_;
    std::shared_ptr<engine::Scene> scene_;
    std::vector<std::shared_ptr<engine::Texture>> textures_;
    std::vector<engine::Sprite*> sprites_;
    std::vector<engine::Label*> labels_;
    std::shared_ptr<engine::ParticleSystem> flowers_;
    std::vector<Run> runs_;
};

BusyFrame& busyFrame() {
    static BusyFrame frame;
    return frame;
}

void clear(SDL_Renderer* sdl) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
}

void BM_EngineBusyFrame(benchmark::State& state) {
    BusyFrame& frame = busyFrame();
    for (auto _ : state) {
        engine::drawDirectorFrame(frame.renderer());
        SDL_RenderFlush(frame.sdl());
    }
    state.counters["drawCalls"] = frame.renderer().getDrawCallCount();
    state.counters["particles"] = static_cast<double>(frame.particleCount());
}
BENCHMARK(BM_EngineBusyFrame)->Unit(benchmark::kMillisecond);

void BM_PlainLoopOneCallPerRun(benchmark::State& state) {
    BusyFrame& frame = busyFrame();
    SDL_Renderer* sdl = frame.sdl();
    for (auto _ : state) {
        clear(sdl);
        for (const Run& run : frame.runs()) {
            if (run.texture) {
                SDL_SetTextureBlendMode(run.texture, run.blend);
            }
            SDL_RenderGeometry(sdl, run.texture, run.vertices.data(),
                               static_cast<int>(run.vertices.size()), run.indices.data(),
                               static_cast<int>(run.indices.size()));
        }
        SDL_RenderFlush(sdl);
    }
    state.counters["drawCalls"] = static_cast<double>(frame.runs().size());
}
BENCHMARK(BM_PlainLoopOneCallPerRun)->Unit(benchmark::kMillisecond);

void BM_PlainLoopOneCallPerQuad(benchmark::State& state) {
    BusyFrame& frame = busyFrame();
    SDL_Renderer* sdl = frame.sdl();
    const int quad[6] = {0, 1, 2, 1, 3, 2};
    std::size_t calls = 0;
    for (auto _ : state) {
        clear(sdl);
        calls = 0;
        for (const Run& run : frame.runs()) {
            if (run.texture) {
                SDL_SetTextureBlendMode(run.texture, run.blend);
            }
            for (std::size_t v = 0; v < run.vertices.size(); v += 4, ++calls) {
                SDL_RenderGeometry(sdl, run.texture, run.vertices.data() + v, 4, quad, 6);
            }
        }
        SDL_RenderFlush(sdl);
    }
    state.counters["drawCalls"] = static_cast<double>(calls);
}
BENCHMARK(BM_PlainLoopOneCallPerQuad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
