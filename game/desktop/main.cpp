/*
 * Starts the desktop game: reads the command line, settles the options, and hands the runner a set
 * of hooks through which it drives the app. Bad arguments, help and version end the program before
 * the app is created. The hooks hold references to locals of main, which stay alive because
 * runGame is called from here and returns before they go. Between launch and shutdown the
 * simulated ad platform answers the bridge, and bridge messages are traced.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "game/app/AppDelegate.h"
#include "game/bridge/NativeEntry.h"
#include "game/bridge/PlatformSide.h"
#include "game/desktop/CommandLine.h"
#include "game/desktop/ConfigFile.h"
#include "game/desktop/Runner.h"
#include "game/desktop/SimulatedAdPlatform.h"
#include "game/desktop/Trace.h"
#include "game/promotion/Promotion.h"
#include "game/promotion/PromotionServer.h"

#ifndef FROSTA_VERSION
#error "FROSTA_VERSION is the project's version, from CMakeLists.txt"
#endif

namespace {

// Messages the game sends are written as "bridge" and those it receives as "bridge_in", so a trace
// shows the direction.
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

}  // namespace

int main(int argc, char** argv) {
    // The first argument is the program's own name and is skipped.
    auto parsed = desktop::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        // A usage error goes to stderr with exit code 2, while requested help goes to stdout with
        // 0, so scripts can tell them apart.
        std::fprintf(stderr, "frostaville: %s\n%s", parsed.error.c_str(),
                     desktop::usageText().c_str());
        return 2;
    }
    desktop::RunnerOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(desktop::usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        // The two adjacent literals are joined when compiled, so FROSTA_VERSION must be defined as
        // a quoted string.
        std::puts("frostaville " FROSTA_VERSION);
        return 0;
    }
    engine::setVerboseStderr(options.verbose);
    // Has to come before the promotion settings below, which are read from the options it may
    // change.
    desktop::applyConfigFile(options);
    if (!options.promoServer.empty()) {
        Promotion::setServerBaseUrl(options.promoServer);
    }
    promotion::setOffline(options.offline);

    AppDelegate app;
    app.initGLContextAttrs();
    // Empty until the launch hook fills it. The hooks capture the pointer by reference, so they
    // see the object made later, and update and draw test it because they do nothing without one.
    std::shared_ptr<desktop::SimulatedAdPlatform> platform;

    desktop::GameHooks hooks;
    hooks.launch = [&] {
        // The writable folder is known once the runner has applied --data-dir.
        platform =
            std::make_shared<desktop::SimulatedAdPlatform>(desktop::SimulatedAdPlatform::optionsFor(
                options, engine::FileUtils::getInstance().getWritablePath()));
        // The platform and the message observer are in place before the app launches, so messages
        // sent during launch are answered and traced too.
        bridge::setPlatformSide(platform);
        traceBridgeMessages();
        return app.applicationDidFinishLaunching();
    };
    hooks.enterBackground = [&app] { app.applicationDidEnterBackground(); };
    hooks.enterForeground = [&app] { app.applicationWillEnterForeground(); };
    hooks.bridgeIncoming = [](const std::string& json) { bridge::nativeCallHandler(json); };
    hooks.platformUpdate = [&platform](float dt) {
        if (platform) {
            platform->update(dt);
        }
    };
    hooks.platformDraw = [&platform](engine::Renderer& renderer) {
        if (platform) {
            platform->draw(renderer);
        }
    };
    hooks.shutdown = [&platform] {
        // The bridge lets go of the observer and the platform before the last local reference is
        // dropped.
        bridge::setMessageObserver({});
        bridge::setPlatformSide(nullptr);
        platform.reset();
    };
    return desktop::runGame(options, hooks);
}
