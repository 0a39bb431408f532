/*
 * Connects the script player and the window to the game. scriptActions builds the calls that
 * ScriptPlayer makes: input and background changes are injected into the window, while bridge
 * messages, screenshots and dumps go straight to the hooks or the engine. windowCallbacks does the
 * work when the window reports background, foreground or quit. The lambdas in both keep
 * references, so the window, the hooks and the flags must outlive the returned objects.
 */
#include "game/desktop/ScriptedWindow.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "game/desktop/NodeDump.h"
#include "game/desktop/Trace.h"
#include "game/desktop/TraceHooks.h"

namespace desktop {

ScriptActions scriptActions(engine::SdlWindow& window, const GameHooks& hooks, bool& quit,
                            bool& failed) {
    ScriptActions actions;
    actions.touch = [&window](int phase, engine::Vec2 point) {
        window.injectMouse(static_cast<engine::EventDispatcher::TouchPhase>(phase), point);
    };
    actions.key = [&window](const std::string& key) {
        // Any name but "back" becomes Backspace; parseScript has already refused everything except
        // these two.
        engine::KeyCode code = key == "back" ? engine::KeyCode::Back : engine::KeyCode::Backspace;
        window.injectKey(code, true);
        window.injectKey(code, false);
    };
    actions.bridge = [&hooks](const std::string& json) {
        if (hooks.bridgeIncoming) {
            hooks.bridgeIncoming(json);
        } else {
            engine::logEvent("runner.noBridge", "no bridge to hand the message to");
        }
    };
    actions.background = [&window] { window.injectMinimized(true); };
    actions.foreground = [&window] { window.injectMinimized(false); };
    // The absolute path is worked out once, so the trace and the capture are given the same name.
    // The outcome arrives through a callback, which only ever turns `failed` on: a later good
    // capture does not hide an earlier failure.
    actions.screenshot = [&failed](const std::string& file) {
        std::string path = std::filesystem::absolute(file).string();
        ignoreCaptureInTrace(path);
        // The capture itself logs why it failed ("capture.failed").
        engine::ScreenCapture::getInstance().capture(
            [&failed](bool ok, const std::string&) { failed = failed || !ok; }, path);
    };
    actions.dump = [&failed](const std::string& file) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // With no running scene the dump is still written, as an empty JSON object.
        const std::string text = (scene ? dumpNodeTree(*scene) : std::string("{}")) + '\n';
        // FileUtils logs the cause ("file.writeFailed").
        if (!engine::FileUtils::getInstance().writeFileAtomically(file, std::string_view(text))) {
            engine::logEvent("runner.dumpFailed", "could not write the node dump " + file);
            failed = true;
        }
    };
    actions.quit = [&quit] { quit = true; };
    return actions;
}

engine::SdlWindow::Callbacks windowCallbacks(const GameHooks& hooks, bool& quit) {
    engine::SdlWindow::Callbacks callbacks;
    // The trace line comes first, then the audio pause, then the game's own hook. Hooks are
    // optional, and calling an empty std::function would throw, hence the test.
    callbacks.onBackground = [&hooks] {
        Trace::instance().write(TraceEvent("background"));
        engine::AudioEngine::getInstance().pause();
        if (hooks.enterBackground) {
            hooks.enterBackground();
        }
    };
    callbacks.onForeground = [&hooks] {
        Trace::instance().write(TraceEvent("foreground"));
        engine::AudioEngine::getInstance().resume();
        if (hooks.enterForeground) {
            hooks.enterForeground();
        }
    };
    callbacks.onQuit = [&quit] { quit = true; };
    return callbacks;
}

}  // namespace desktop
