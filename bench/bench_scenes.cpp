// What real scenes cost to draw on the offscreen software renderer, each under the 50 px
// banner the simulated ad platform shows: the engine's whole frame (scene walk,
// transforms, dropping, ordering, batching, SDL's drawing) against the same frame's
// draw list replayed by plain SDL calls, made in advance. Counters: both frame times in
// thread CPU milliseconds and their ratio, the pixels the frame blends (overdraw) and
// copies as multiples of the screen, the SDL calls made and the draws dropped.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench/support/DrawReplay.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/net/Network.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/View.h"
#include "engine/render/FrameDraw.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "game/activities/GamePlaySceneBabyT1.h"
#include "game/activities/GamePlaySceneEating.h"
#include "game/app/AppSettings.h"
#include "game/menus/GamePlaySceneSelection.h"
#include "game/menus/MainMenu.h"
#include "game/promotion/PromotionServer.h"

namespace {

engine::Director& director() {
    return *engine::Director::getInstance();
}

constexpr int kBannerPixels = 50;
// Scene y shows at y * kSqueeze under the banner: where a finger taps.
constexpr float kSqueeze = 1.0f - static_cast<float>(kBannerPixels) / 640;

// The game as the headless runner sets it up, in a data folder of its own.
class SceneBench {
  public:
    SceneBench() {
        char pattern[] = "/tmp/frosta-bench-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::abort();
        }
        folder_ = std::string(pattern) + "/";
        engine::setLogToStderr(false);
        director().reset();
        director().setClockMode(engine::Director::ClockMode::FrameStepped);
        director().setAnimationInterval(app::kFrameInterval);
        auto view = std::make_shared<engine::View>(std::string(app::kViewName));
        view->setDesignResolutionSize(app::designResolutionSize.width,
                                      app::designResolutionSize.height,
                                      engine::View::Policy::ExactFit);
        director().setView(std::move(view));
        window_ = engine::SdlWindow::create("bench", 960, 640, true);

        auto& files = engine::FileUtils::getInstance();
        files.setAssetRoot(FROSTA_ASSET_DIR);
        files.setSearchPaths({app::kSearchFolders.begin(), app::kSearchFolders.end()});
        files.setWritablePath(folder_);
        auto& store = engine::SettingsStore::getInstance();
        store.open(folder_ + std::string(engine::SettingsStore::kFileName));
        store.setIntegerForKey("adData", kBannerPixels);
        store.setBoolForKey("scaleY", true);
        engine::AudioEngine::getInstance().setOutput(engine::AudioEngine::Output::Silent);
        engine::Network::setDeterministic(true);
        engine::UrlOpener::getInstance().setLaunchEnabled(false);
        promotion::setServerBaseUrl("http://127.0.0.1:9");
        // The same particles and choices in every run.
        engine::Random::getInstance().seed(1);
        networkHook_ = director().addFrameStartHook([] { engine::Network::deliverPending(); });
    }

    ~SceneBench() {
        director().reset();
        director().removeFrameStartHook(networkHook_);
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::SettingsStore::getInstance().openInMemory();
        window_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    SceneBench(const SceneBench&) = delete;
    SceneBench& operator=(const SceneBench&) = delete;

    void run(std::shared_ptr<engine::Scene> scene) { director().runWithScene(std::move(scene)); }
    void advance(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += app::kFrameInterval) {
            director().mainLoop();
        }
    }
    // At a design point of the scene, squeezed under the banner as the screen shows it.
    void tap(float x, float sceneY) {
        auto* events = director().getEventDispatcher();
        const engine::Vec2 point(x, sceneY * kSqueeze);
        events->dispatchTouch(engine::EventDispatcher::TouchPhase::Began, 0, point);
        events->dispatchTouch(engine::EventDispatcher::TouchPhase::Ended, 0, point);
        director().mainLoop();
    }

    engine::Renderer& renderer() { return window_->getRenderer(); }

  private:
    std::string folder_;
    std::unique_ptr<engine::SdlWindow> window_;
    int networkHook_ = 0;
};

using Staging = std::function<void(SceneBench&)>;

void mainMenu(SceneBench& game) {
    game.run(MainMenu::createScene());
    game.advance(3);
}

void selection(SceneBench& game) {
    game.run(GamePlaySceneSelection::createScene());
    game.advance(2);
}

// The card is open and the phone rings; hearts from the tap are still in the air.
void birthdayCardRinging(SceneBench& game) {
    game.run(GamePlaySceneBabyT1::createScene());
    game.advance(5.5);
    game.tap(97, 185.5);
    game.advance(3.3);
    game.tap(108, 439);
    game.advance(0.4);
}

// The egg cracked and the sugar is due.
void cakeMixingSugar(SceneBench& game) {
    game.run(GamePlaySceneEating::createScene());
    game.advance(6.2);
    game.tap(60, 548.5);
    game.advance(0.6);
    game.tap(61.5, 437.5);
    game.advance(1.2);
}

// Seconds of this thread's CPU time: what the machine's other work does not inflate.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Each iteration draws the scene's frame with the engine, then replays the frame's draw
// list through plain SDL calls, so both meet the same machine. The timed figure is the
// engine's frame; `replay` and `ratio` give the plain loop beside it.
void BM_Scene(benchmark::State& state, const Staging& stage) {
    SceneBench game;
    stage(game);
    director().stopAnimation();
    const benchkit::RecordedFrame frame = benchkit::recordDirectorFrame(game.renderer());
    SDL_Renderer* sdl = game.renderer().getSdlRenderer();
    double engineSeconds = 0;
    double replaySeconds = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        engine::drawDirectorFrame(game.renderer());
        SDL_RenderFlush(sdl);
        const double drawn = threadSeconds();
        benchkit::replay(sdl, frame);
        const double replayed = threadSeconds();
        engineSeconds += drawn - start;
        replaySeconds += replayed - drawn;
        state.SetIterationTime(drawn - start);
    }
    const auto iterations = static_cast<double>(state.iterations());
    const benchkit::PixelCost cost = benchkit::pixelCost(frame);
    state.counters["engine_ms"] = engineSeconds / iterations * 1e3;
    state.counters["replay_ms"] = replaySeconds / iterations * 1e3;
    state.counters["ratio"] = replaySeconds > 0 ? engineSeconds / replaySeconds : 0;
    state.counters["overdraw"] = cost.blended;
    state.counters["copied"] = cost.copied;
    state.counters["calls"] = static_cast<double>(frame.draws.size());
    state.counters["dropped"] = static_cast<double>(game.renderer().getDroppedCount());
    director().startAnimation();
}

#define SCENE_BENCHMARK(name, stage)                  \
    BENCHMARK_CAPTURE(BM_Scene, name, Staging(stage)) \
        ->UseManualTime()                             \
        ->MinTime(2)                                  \
        ->Unit(benchmark::kMillisecond)

SCENE_BENCHMARK(main_menu, mainMenu);
SCENE_BENCHMARK(selection, selection);
SCENE_BENCHMARK(birthday_card_ringing, birthdayCardRinging);
SCENE_BENCHMARK(cake_mixing_sugar, cakeMixingSugar);

}  // namespace

BENCHMARK_MAIN();
