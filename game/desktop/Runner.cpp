#include "game/desktop/Runner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/net/Network.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/View.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/StoreAdoption.h"
#include "game/desktop/AssetPackSearch.h"
#include "game/desktop/Script.h"
#include "game/desktop/ScriptPlayer.h"
#include "game/desktop/ScriptedWindow.h"
#include "game/desktop/StopSignals.h"
#include "game/desktop/Trace.h"
#include "game/desktop/TraceHooks.h"
#include "game/desktop/UserFolders.h"

namespace desktop {
namespace {

constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 640;
constexpr double kFrameInterval = 1.0 / 30.0;
// The menu entry's name without ".desktop"; the desktop finds the window's entry by it.
constexpr const char* kDesktopId = "com.quillorb.Frostaville";

std::string binaryFolder() {
    char* base = SDL_GetBasePath();
    std::string folder = base ? base : "";
    SDL_free(base);
    return folder;
}

AssetPackSearch searchAssetPack(const RunnerOptions& options) {
    const char* variable = std::getenv(kAssetsVariable);
    return findAssetPack(options.assetsDir, variable ? variable : "", binaryFolder());
}

void prepareEngine(const RunnerOptions& options, const std::string& assetFolder) {
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(assetFolder);
    if (!options.dataDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.dataDir, error);
        files.setWritablePath(std::filesystem::absolute(options.dataDir).string());
    } else if (const UserFolders user = userFolders(); !user.state.empty()) {
        files.setWritablePath(user.state);
        files.setCachePath(user.cache);
        const std::string store(engine::SettingsStore::kFileName);
        engine::adoptStore((std::filesystem::path(user.earlierState) / store).string(),
                           (std::filesystem::path(user.state) / store).string());
    }
    engine::Random::getInstance().seed(options.seed);

    auto* director = engine::Director::getInstance();
    director->setClockMode(options.headless ? engine::Director::ClockMode::FrameStepped
                                            : engine::Director::ClockMode::WallClock);
    director->addFrameStartHook([] { engine::Network::deliverPending(); });
    director->addFrameStartHook([] { engine::AudioEngine::getInstance().update(); });
    engine::Network::setDeterministic(options.headless);
    if (options.headless) {
        engine::AudioEngine::getInstance().setOutput(engine::AudioEngine::Output::Silent);
    }
    // Headless runs are for checking behaviour: they say which URL they would open.
    engine::UrlOpener::getInstance().setLaunchEnabled(!options.headless);
}

// The command line first, then the environment; a value of neither kind is logged and
// left for the default.
engine::WindowOptions windowOptions(const RunnerOptions& options) {
    engine::WindowOptions window;
    std::string renderer = options.renderer;
    if (const char* variable = std::getenv("FROSTAVILLE_RENDERER");
        renderer.empty() && variable && *variable) {
        renderer = variable;
        if (!isRendererChoice(renderer)) {
            engine::logEvent("runner.badRenderer", "FROSTAVILLE_RENDERER=" + renderer +
                                                       " is not auto, gpu or software: auto");
        }
    }
    using Path = engine::RenderPath;
    window.renderPath = renderer == "gpu"        ? Path::Accelerated
                        : renderer == "software" ? Path::Software
                                                 : Path::Auto;
    const char* fullRedraw = std::getenv("FROSTAVILLE_FULL_REDRAW");
    window.damageTracking = !options.fullRedraw && !(fullRedraw && std::string(fullRedraw) == "1");
    return window;
}

bool limitReached(const RunnerOptions& options, std::uint64_t frames, double runTime) {
    if (options.maxFrames > 0 && frames >= options.maxFrames) {
        return true;
    }
    return options.maxSeconds > 0 && runTime >= options.maxSeconds - 1e-9;
}

// Nobody looks at a headless frame or a window in the background unless the frame is
// captured; drawing is most of a frame's cost, and what the game does never depends on
// whether a frame was drawn.
bool frameIsSeen(const RunnerOptions& options, const engine::SdlWindow& window) {
    if (engine::ScreenCapture::getInstance().isWaitingForFrame()) {
        return true;
    }
    return !window.isInBackground() && (!options.headless || options.drawEveryFrame);
}

}  // namespace

int runGame(const RunnerOptions& options, const GameHooks& hooks) {
    std::optional<ScriptParseResult> script;
    if (!options.scriptFile.empty()) {
        script = parseScriptFile(options.scriptFile);
        if (!script->ok()) {
            std::fprintf(stderr, "script: %s\n", script->error.c_str());
            return 2;
        }
    }
    if (!options.headless && !engine::SdlWindow::hasDisplay()) {
        std::fprintf(stderr,
                     "frostaville: no display to open the window on (is DISPLAY or "
                     "WAYLAND_DISPLAY set?); use --headless to run without a window\n");
        return 1;
    }
    if (!options.traceFile.empty() && !Trace::instance().open(options.traceFile)) {
        std::fprintf(stderr, "trace: cannot write '%s'\n", options.traceFile.c_str());
        return 2;
    }
    const AssetPackSearch pack = searchAssetPack(options);
    if (pack.found.empty()) {
        std::fprintf(stderr, "frostaville: %s\n", assetPackMissingText(pack).c_str());
        Trace::instance().close();
        return 2;
    }
    installTraceHooks();
    prepareEngine(options, pack.found);

    // SDL would turn the stop signals into a quit event that waits for the next poll of
    // the window; the runner looks for them itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const StopSignals stopSignals;
    engine::Network::setWaitInterrupt([] { return StopSignals::received() != 0; });
    auto window = engine::SdlWindow::create("Frostaville", kWindowWidth, kWindowHeight,
                                            options.headless, kDesktopId, windowOptions(options));
    if (!window) {
        std::fprintf(stderr, "frostaville: cannot open a window\n");
        removeTraceHooks();
        Trace::instance().close();
        return 1;
    }
    bool quit = false;
    bool scriptFailed = false;
    window->setCallbacks(windowCallbacks(hooks, quit));
    if (hooks.platformDraw) {
        window->setOverlayDrawer(hooks.platformDraw);
    }

    std::optional<ScriptPlayer> player;
    if (script) {
        player.emplace(std::move(script->commands),
                       scriptActions(*window, hooks, quit, scriptFailed));
    }

    if (hooks.launch) {
        hooks.launch();
    }

    auto* director = engine::Director::getInstance();
    std::uint64_t frames = 0;
    // What a step fires happens at the time the step reaches (docs/game-time.md). The
    // platform side's clock moves with the game's: what the game asks in a step counts from
    // the time that step reaches, what it asks between steps from the time before it.
    const auto platformFrame = [&hooks] {
        if (hooks.platformUpdate) {
            hooks.platformUpdate(static_cast<float>(kFrameInterval));
        }
    };
    director->setClockObserver([&frames, &platformFrame] {
        Trace::instance().setTime(static_cast<double>(frames + 1) * kFrameInterval);
        platformFrame();
    });
    auto nextFrame = std::chrono::steady_clock::now();
    while (!quit && !director->isEnded() && StopSignals::received() == 0) {
        double runTime = static_cast<double>(frames) * kFrameInterval;
        Trace::instance().setTime(runTime);
        if (limitReached(options, frames, runTime)) {
            break;
        }
        // With the game in the background, the platform side goes on by itself.
        if (frames > 0 && !director->isAnimating()) {
            platformFrame();
        }
        if (player) {
            player->runFrame(runTime);
        }
        window->pollEvents();
        if (quit || StopSignals::received() != 0) {
            break;
        }
        // The picture of this moment, input included; then the step to the next one.
        const bool captureDue = engine::ScreenCapture::getInstance().isWaitingForFrame();
        if (frameIsSeen(options, *window)) {
            window->drawFrame();
        }
        // Headless run time races ahead of the encoder on its wall-clock thread: waiting
        // for the file hands every capture's result to the step that follows its picture,
        // on any machine.
        if (options.headless && captureDue) {
            engine::ScreenCapture::getInstance().waitForWrites();
        }
        director->mainLoop();
        ++frames;
        if (!options.headless) {
            auto now = std::chrono::steady_clock::now();
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(kFrameInterval));
            // After a stall, start pacing afresh instead of racing to catch up.
            if (nextFrame < now - std::chrono::milliseconds(250)) {
                nextFrame = now;
            }
            std::this_thread::sleep_until(nextFrame);
        }
    }

    if (const int signal = StopSignals::received(); signal != 0) {
        engine::logEvent("runner.stopSignal",
                         std::string(strsignal(signal)) + ": the run ends here, settings written");
    }
    Trace::instance().write(TraceEvent("quit"));
    engine::ScreenCapture::getInstance().waitForWrites();
    engine::ScreenCapture::getInstance().deliverResults();
    if (hooks.shutdown) {
        hooks.shutdown();
    }
    director->reset();
    engine::Network::shutdown();
    engine::Network::setWaitInterrupt({});
    engine::AudioEngine::getInstance().shutdown();
    engine::SettingsStore::getInstance().close();
    removeTraceHooks();
    Trace::instance().close();
    window.reset();
    SDL_Quit();
    // A run ended by a signal says so, the way a shell reports one.
    if (const int signal = StopSignals::received(); signal != 0) {
        return 128 + signal;
    }
    return scriptFailed ? 3 : 0;
}

}  // namespace desktop
