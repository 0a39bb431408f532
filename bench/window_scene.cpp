// One scene of the game in a real 960 x 640 window at 30 frames a second, for measuring the
// windowed CPU cost beside bare_window (which only clears and presents):
//   window_scene SCENE WARMUP_SECONDS SECONDS [--renderer auto|gpu|software] [--full-redraw]
//                [--tap AT_SECONDS X Y]
// SCENE: menu, selection, card, mixing or party. After the warm-up it prints the process's
// CPU time over the measured seconds (all threads) and the output pixels redrawn a frame.
// --tap taps design point (X, Y) once, AT_SECONDS after the start (menu 2 480 192: the
// privacy notice's OK, for the menu as it stays once the notice is read).
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/net/Network.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/View.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "game/activities/GamePlaySceneBabyT1.h"
#include "game/activities/GamePlaySceneDress.h"
#include "game/activities/GamePlaySceneEating.h"
#include "game/app/AppSettings.h"
#include "game/menus/GamePlaySceneSelection.h"
#include "game/menus/MainMenu.h"
#include "game/promotion/PromotionServer.h"

namespace {

// A running total since the process began, so only the difference between two calls measures a
// stretch of work.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The map holds the creating functions and not scenes, so only the one asked for is built. An
// unknown name gives null, which `main` reports.
std::shared_ptr<engine::Scene> sceneNamed(const std::string& name) {
    const std::map<std::string, std::shared_ptr<engine::Scene> (*)()> scenes = {
        {"menu", &MainMenu::createScene},
        {"selection", &GamePlaySceneSelection::createScene},
        {"card", &GamePlaySceneBabyT1::createScene},
        {"mixing", &GamePlaySceneEating::createScene},
        {"party", &GamePlaySceneDress::createScene},
    };
    auto it = scenes.find(name);
    return it == scenes.end() ? nullptr : it->second();
}

}  // namespace

// Reads the options, sets up the engine in a temporary data folder, runs the scene at a fixed pace
// and prints the cost of the part after the warm-up. Exits with 2 for too few arguments or an
// unknown scene, and with 1 when the folder or the window can't be made.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: window_scene SCENE WARMUP_SECONDS SECONDS [--renderer "
                     "auto|gpu|software] [--full-redraw] [--tap AT_SECONDS X Y]\n");
        return 2;
    }
    const std::string sceneName = argv[1];
    const double warmup = std::atof(argv[2]);
    const double seconds = std::atof(argv[3]);
    engine::WindowOptions options;
    // Negative means no tap is due: either none was asked for or it has been played.
    double tapAt = -1;
    engine::Vec2 tapPoint;
    // An option counts only if all its values are there, and anything unrecognised is passed over.
    // With `--tap` at index 4 the values sit at 5, 6 and 7, so `argc` must be at least 8.
    for (int i = 4; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tap" && i + 3 < argc) {
            tapAt = std::atof(argv[i + 1]);
            tapPoint = {static_cast<float>(std::atof(argv[i + 2])),
                        static_cast<float>(std::atof(argv[i + 3]))};
            i += 3;
        } else if (arg == "--full-redraw") {
            options.damageTracking = false;
        } else if (arg == "--renderer" && i + 1 < argc) {
            const std::string path = argv[++i];
            // Any word other than gpu or software selects Auto.
            options.renderPath = path == "gpu"        ? engine::RenderPath::Accelerated
                                 : path == "software" ? engine::RenderPath::Software
                                                      : engine::RenderPath::Auto;
        }
    }

    // `mkdtemp` writes the chosen name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/frosta-window-XXXXXX";
    if (!mkdtemp(pattern)) {
        return 1;
    }
    const std::string folder = std::string(pattern) + "/";
    engine::setLogToStderr(false);
    auto* director = engine::Director::getInstance();
    director->setClockMode(engine::Director::ClockMode::WallClock);
    director->setAnimationInterval(app::kFrameInterval);
    auto view = std::make_shared<engine::View>(std::string(app::kViewName));
    view->setDesignResolutionSize(app::designResolutionSize.width, app::designResolutionSize.height,
                                  engine::View::Policy::ExactFit);
    director->setView(std::move(view));
    auto window = engine::SdlWindow::create("window_scene", 960, 640, false, {}, options);
    // From here on the folder exists, so each early return has to remove it.
    if (!window) {
        std::fprintf(stderr, "window_scene: no window\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(FROSTA_ASSET_DIR);
    files.setSearchPaths({app::kSearchFolders.begin(), app::kSearchFolders.end()});
    files.setWritablePath(folder);
    auto& store = engine::SettingsStore::getInstance();
    // The folder is new, so a run doesn't pick up settings saved by an earlier one.
    store.open(folder + std::string(engine::SettingsStore::kFileName));
    engine::AudioEngine::getInstance().setOutput(engine::AudioEngine::Output::Silent);
    engine::Network::setDeterministic(true);
    engine::UrlOpener::getInstance().setLaunchEnabled(false);
    promotion::setServerBaseUrl("http://127.0.0.1:9");
    engine::Random::getInstance().seed(1);
    // Built only now, after the view, the window, the asset paths and the settings are in place.
    auto scene = sceneNamed(sceneName);
    if (!scene) {
        std::fprintf(stderr, "window_scene: no scene '%s'\n", sceneName.c_str());
        window.reset();
        std::filesystem::remove_all(folder);
        return 2;
    }
    director->runWithScene(std::move(scene));

    using Clock = std::chrono::steady_clock;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 30));
    const auto start = Clock::now();
    const auto measureFrom =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(warmup));
    const auto end = measureFrom + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(seconds));
    // The deadline moves on by a fixed step from the start, not from the end of the last frame, so
    // delays don't add up. If the first frame takes 50 ms, its deadline at 33 ms has passed and
    // the second starts at once; should that one finish at 55 ms, the loop sleeps until 67 ms and
    // is back on schedule.
    auto next = start;
    bool measuring = false;
    bool tapping = false;
    double cpuAtStart = 0;
    long long frames = 0;
    // A full redraw is 614,400 pixels, so a 32-bit sum would overflow after some 3,500 frames,
    // about two minutes.
    long long redrawn = 0;
    while (Clock::now() < end) {
        // The baseline is taken before this pass draws, so the first measured frame has both its
        // CPU time and its pixels counted.
        if (!measuring && Clock::now() >= measureFrom) {
            measuring = true;
            cpuAtStart = processCpuSeconds();
        }
        // Down one frame, up the next, as a tap.
        using Phase = engine::EventDispatcher::TouchPhase;
        // `tapAt` stays set after the press, so the next frame gets in here again and sends the
        // release, which then sets it to -1. A tap at 0 seconds is valid and starts on the first
        // frame.
        if (tapAt >= 0 && Clock::now() >= start + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(tapAt))) {
            window->injectMouse(tapping ? Phase::Ended : Phase::Began, tapPoint);
            // Must come before the flip below, as it needs to know whether this pass sent the
            // press or the release.
            tapAt = tapping ? -1 : tapAt;
            tapping = !tapping;
        }
        window->pollEvents();
        window->drawFrame();
        director->mainLoop();
        if (measuring) {
            ++frames;
            redrawn += window->getRenderer().getRedrawnPixels();
        }
        next += frame;
        std::this_thread::sleep_until(next);
    }
    // Read before the teardown, so the cost of freeing the scene and the textures stays out of the
    // figure.
    const double cpu = processCpuSeconds() - cpuAtStart;
    const double screen = 960.0 * 640.0;
    // For example, 1.5 s of CPU over 10 seconds and 300 frames prints as 15 % of a core and 5 ms a
    // frame, and 92,160,000 redrawn pixels as 0.5 screens a frame. With several threads busy the
    // share can pass 100 %. The checks on `frames` avoid a division by zero when no frame was
    // measured.
    std::printf(
        "%s %s%s: %lld frames, cpu %.3f s (%.1f %% of a core, %.2f ms a frame), "
        "redrawn %.3f screens a frame\n",
        sceneName.c_str(), window->drawsInSoftware() ? "software" : "accelerated",
        window->getRenderer().isDamageTracking() ? " damage" : " full", frames, cpu,
        100 * cpu / seconds, frames ? 1e3 * cpu / static_cast<double>(frames) : 0,
        frames ? static_cast<double>(redrawn) / static_cast<double>(frames) / screen : 0);
    // The order matters: the director lets go of the scene first, then the caches drop their
    // frames and textures while the window's renderer still exists, since SDL destroys a
    // renderer's textures along with it. The settings store is closed before its folder is
    // deleted, and SDL shuts down only once the window is gone.
    director->reset();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::SettingsStore::getInstance().close();
    engine::Network::shutdown();
    window.reset();
    SDL_Quit();
    std::filesystem::remove_all(folder);
    return 0;
}
