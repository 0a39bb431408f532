// The browser build's entry: the page (site/index.html) passes its parameters as the
// desktop's command line, with the settings folder already loaded from IndexedDB.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/net/Network.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/AppDelegate.h"
#include "game/bridge/NativeEntry.h"
#include "game/bridge/PlatformSide.h"
#include "game/desktop/CommandLine.h"
#include "game/desktop/SimulatedAdPlatform.h"
#include "game/desktop/Trace.h"
#include "game/menus/GamePlaySceneSnapShot.h"
#include "game/promotion/Promotion.h"
#include "game/promotion/PromotionServer.h"
#include "game/web/JsPlatformSide.h"
#include "game/web/WebRunner.h"

namespace {

// Mounted on IndexedDB by the page before main runs.
constexpr const char* kSettingsFolder = "/data/";
constexpr const char* kAssetFolder = "/assets";

std::unique_ptr<AppDelegate> app;
std::shared_ptr<bridge::PlatformSide> platform;
// The same side as `platform`, when the page asked for the simulated ad SDK.
std::shared_ptr<desktop::SimulatedAdPlatform> simulatedAds;

void traceBridgeMessages() {
    bridge::MessageObserver observer;
    observer.sent = [](std::string_view text) {
        desktop::Trace::instance().write(desktop::TraceEvent("bridge").str("text", text));
    };
    observer.received = [](std::string_view text) {
        desktop::Trace::instance().write(desktop::TraceEvent("bridge_in").str("text", text));
    };
    bridge::setMessageObserver(std::move(observer));
}

void prepareEngine(const desktop::RunnerOptions& options) {
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(kAssetFolder);
    files.setWritablePath(kSettingsFolder);
    auto* director = engine::Director::getInstance();
    director->setClockMode(options.headless ? engine::Director::ClockMode::FrameStepped
                                            : engine::Director::ClockMode::WallClock);
    director->addFrameStartHook([] { engine::Network::deliverPending(); });
    director->addFrameStartHook([] { engine::AudioEngine::getInstance().update(); });
    engine::Network::setDeterministic(options.headless);
    if (options.headless) {
        engine::AudioEngine::getInstance().setOutput(engine::AudioEngine::Output::Silent);
    }
    engine::Random::getInstance().seed(options.seed);
    engine::UrlOpener::getInstance().setLaunchEnabled(!options.headless);
    engine::UrlOpener::getInstance().setHandler([](const std::string& target) {
        // clang-format off
        return EM_ASM_INT({ return Module.frostaOpenUrl(UTF8ToString($0)) ? 1 : 0; },
                          target.c_str()) != 0;
        // clang-format on
    });
    // The page's files live in memory; what reaches the store's file is copied out to
    // IndexedDB at once (the page batches the copies).
    engine::SettingsStore::getInstance().setFileWrittenHook(
        [] { EM_ASM({ Module.frostaPersist(); }); });
}

std::shared_ptr<bridge::PlatformSide> platformSide(const desktop::RunnerOptions& options) {
    const std::string writable = engine::FileUtils::getInstance().getWritablePath();
    if (options.ads == "simulate") {
        // The desktop's simulated ad SDK, for tests that compare the two.
        simulatedAds = std::make_shared<desktop::SimulatedAdPlatform>(
            desktop::SimulatedAdPlatform::optionsFor(options, writable));
        return simulatedAds;
    }
    return std::make_shared<web::JsPlatformSide>(writable + GamePlaySceneSnapShot::kPictureFile);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void frosta_bridge_incoming(const char* text) {
    bridge::nativeCallHandler(text);
}

EMSCRIPTEN_KEEPALIVE void frosta_page_hidden(int hidden) {
    if (web::WebRunner* runner = web::WebRunner::current()) {
        runner->pageHidden(hidden != 0);
    }
}

// Whether the game's frame loop runs (the page's tests look at it).
EMSCRIPTEN_KEEPALIVE int frosta_is_animating() {
    return engine::Director::getInstance()->isAnimating() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void frosta_resize(int width, int height) {
    if (web::WebRunner* runner = web::WebRunner::current()) {
        runner->resize(width, height);
    }
}
}

int main(int argc, char** argv) {
    auto parsed = desktop::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "frostaville: %s\n", parsed.error.c_str());
        EM_ASM({ Module.frostaEnded(2); });
        return 2;
    }
    const desktop::RunnerOptions options = *parsed.options;
    engine::setVerboseStderr(options.verbose);
    if (!options.promoServer.empty()) {
        Promotion::setServerBaseUrl(options.promoServer);
    }
    promotion::setOffline(options.offline);
    prepareEngine(options);
    app = std::make_unique<AppDelegate>();
    app->initGLContextAttrs();

    desktop::GameHooks hooks;
    hooks.launch = [options] {
        platform = platformSide(options);
        bridge::setPlatformSide(platform);
        traceBridgeMessages();
        return app->applicationDidFinishLaunching();
    };
    hooks.enterBackground = [] { app->applicationDidEnterBackground(); };
    hooks.enterForeground = [] { app->applicationWillEnterForeground(); };
    hooks.bridgeIncoming = [](const std::string& json) { bridge::nativeCallHandler(json); };
    hooks.platformUpdate = [](float dt) {
        if (simulatedAds) {
            simulatedAds->update(dt);
        }
    };
    hooks.platformDraw = [](engine::Renderer& renderer) {
        if (simulatedAds) {
            simulatedAds->draw(renderer);
        }
    };
    hooks.shutdown = [] {
        bridge::setMessageObserver({});
        bridge::setPlatformSide(nullptr);
        simulatedAds.reset();
        platform.reset();
    };
    if (!web::WebRunner::start(options, std::move(hooks))) {
        EM_ASM({ Module.frostaEnded(1); });
        return 1;
    }
    // The browser's loop runs the game from here on; returning leaves the runtime alive.
    return 0;
}
