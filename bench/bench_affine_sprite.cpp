// Cost of a sprite drawn straight into a window-sized surface, turned and scaled or only
// tilted (as the menus' banners are), the scalar pixel walk against the vector one, for each
// blend mode, white and tinted. Items are output pixels the sprite covers.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/render/AffineSprite.h"

namespace {

using engine::AffinePixelPath;
using engine::BlendMode;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr int kSide = 256;

struct Shape {
    double turn;
    double scale;
};
constexpr Shape kShapes[] = {{0.3, 1.5}, {0.02, 1.0}};  // turned and scaled, tilted

// A disc with a soft rim on a clear ground: opaque, part-covering and clear texels, as
// the menus' pictures have them.
SurfacePtr discTexture() {
    SurfacePtr t{SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32),
                 &SDL_FreeSurface};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const double r = std::hypot(x - kSide / 2 + 0.5, y - kSide / 2 + 0.5);
            const double cover = std::clamp((kSide / 2 - r) / 12, 0.0, 1.0);
            const auto p =
                SDL_MapRGBA(t->format, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                            180, static_cast<std::uint8_t>(cover * 255));
            auto* row = static_cast<std::uint8_t*>(t->pixels) + y * t->pitch;
            std::memcpy(row + x * 4, &p, 4);
        }
    }
    return t;
}

engine::AffineSprite placedSprite(Shape shape, engine::Color4B colour) {
    const double c = std::cos(shape.turn) * shape.scale * kSide;
    const double s = std::sin(shape.turn) * shape.scale * kSide;
    auto at = [&](float u, float v) {
        return engine::Vertex{
            {static_cast<float>(300 + c * u - s * v), static_cast<float>(80 + s * u + c * v)},
            colour,
            {u, v}};
    };
    const std::array<engine::Vertex, 4> corners{at(0, 1), at(1, 1), at(0, 0), at(1, 0)};
    const std::array<int, 6> split{0, 1, 3, 0, 3, 2};
    return engine::affineSpriteOf(corners, split, kSide, kSide).value();
}

// Args: tilted (0 turned and scaled, 1 tilted), blend (0 alpha, 1 additive, 2 opaque),
// tinted (0, 1), path (0 scalar, 1 vectors).
void BM_AffineSprite(benchmark::State& state) {
    const Shape shape = kShapes[state.range(0)];
    const auto blend = static_cast<BlendMode>(state.range(1));
    const auto path = state.range(3) == 0 ? AffinePixelPath::Scalar : AffinePixelPath::Fastest;
    const engine::Color4B colour = state.range(2) != 0 ? engine::Color4B{250, 200, 255, 230}
                                                       : engine::Color4B{255, 255, 255, 255};
    if (path == AffinePixelPath::Fastest && !engine::affineSpritesUseVectors()) {
        state.SkipWithError("no vector path on this machine");
        return;
    }
    const SurfacePtr texture = discTexture();
    const SurfacePtr window{SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_RGB888),
                            &SDL_FreeSurface};
    SDL_FillRect(window.get(), nullptr, SDL_MapRGB(window->format, 40, 90, 160));
    const engine::AffineSprite sprite = placedSprite(shape, colour);
    for (auto _ : state) {
        engine::drawAffineSprite(sprite, *texture, blend, *window, {0, 0, 960, 640}, path);
        benchmark::DoNotOptimize(window->pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(shape.scale * shape.scale * kSide * kSide));
}
BENCHMARK(BM_AffineSprite)
    ->ArgNames({"tilted", "blend", "tinted", "vectors"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int shape : {0, 1}) {
            for (int blend : {0, 1, 2}) {
                for (int tinted : {0, 1}) {
                    b->Args({shape, blend, tinted, 0});
                    b->Args({shape, blend, tinted, 1});
                }
            }
        }
    })
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
