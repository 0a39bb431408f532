#include "game/web/WebRunner.h"

#include <emscripten.h>

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/net/Network.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/ScreenCapture.h"
#include "engine/storage/SettingsStore.h"
#include "game/desktop/Script.h"
#include "game/desktop/ScriptedWindow.h"
#include "game/desktop/Trace.h"
#include "game/desktop/TraceHooks.h"

namespace web {
namespace {

constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 640;
constexpr double kFrameInterval = 1.0 / 30.0;
constexpr double kFrameMs = 1000.0 * kFrameInterval;
// A frame-stepped page hands the browser back its thread this often, so the page stays
// alive and transfers can finish.
constexpr double kSteppedBatchMs = 30.0;

std::unique_ptr<WebRunner> running;

}  // namespace

WebRunner::WebRunner(const desktop::RunnerOptions& options, desktop::GameHooks hooks)
    : options_(options), hooks_(std::move(hooks)) {}

WebRunner* WebRunner::current() {
    return running.get();
}

bool WebRunner::start(const desktop::RunnerOptions& options, desktop::GameHooks hooks) {
    std::optional<desktop::ScriptParseResult> script;
    if (!options.scriptFile.empty()) {
        script = desktop::parseScriptFile(options.scriptFile);
        if (!script->ok()) {
            engine::logEvent("runner.badScript", "script: " + script->error);
            return false;
        }
    }
    if (!options.traceFile.empty() && !desktop::Trace::instance().open(options.traceFile)) {
        engine::logEvent("runner.badTrace", "trace: cannot write " + options.traceFile);
        return false;
    }
    desktop::installTraceHooks();
    running.reset(new WebRunner(options, std::move(hooks)));
    WebRunner& runner = *running;
    // Not headless in SDL's sense: the canvas is the window, drawn by the browser's GPU.
    // The browser's WebGL is the renderer: no probing for a CPU rasteriser, which would make
    // a second window where the page has one canvas.
    engine::WindowOptions windowOptions;
    windowOptions.renderPath = engine::RenderPath::Accelerated;
    runner.window_ = engine::SdlWindow::create("Frostaville", kWindowWidth, kWindowHeight, false,
                                               {}, windowOptions);
    if (!runner.window_) {
        desktop::removeTraceHooks();
        desktop::Trace::instance().close();
        running.reset();
        return false;
    }
    runner.window_->setCallbacks(desktop::windowCallbacks(runner.hooks_, runner.quit_));
    if (runner.hooks_.platformDraw) {
        runner.window_->setOverlayDrawer(runner.hooks_.platformDraw);
    }
    if (script) {
        runner.player_.emplace(std::move(script->commands),
                               desktop::scriptActions(*runner.window_, runner.hooks_, runner.quit_,
                                                      runner.scriptFailed_));
    }
    if (runner.hooks_.launch) {
        runner.hooks_.launch();
    }
    engine::Director::getInstance()->setClockObserver([&runner] {
        desktop::Trace::instance().setTime(static_cast<double>(runner.frames_ + 1) *
                                           kFrameInterval);
        runner.platformFrame();
    });
    // A frame-stepped page runs steps as soon as it can, a real one at the display's pace.
    emscripten_set_main_loop(&WebRunner::animationFrame, 0, 0);
    if (options.headless) {
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    }
    EM_ASM({ Module.frostaStarted(); });
    return true;
}

void WebRunner::animationFrame() {
    if (running) {
        running->runDueSteps();
    }
}

void WebRunner::runDueSteps() {
    const double now = emscripten_get_now();
    if (!firstFrameShown_ && frames_ > 0) {
        // The first step's picture reached the canvas when the browser got its thread back.
        firstFrameShown_ = true;
        EM_ASM({ Module.frostaFirstFrame(); });
    }
    if (options_.headless) {
        // What a step asks of the network is answered before the next one, as on the
        // desktop, where the frame waits for it: here the browser needs its thread back.
        while (engine::Network::inFlight() == 0 && !finished_) {
            const bool last = emscripten_get_now() - now >= kSteppedBatchMs;
            if (!step(last)) {
                finish();
            } else if (last) {
                break;
            }
        }
        return;
    }
    // After a stall (a hidden page, a busy machine) start pacing afresh instead of racing.
    if (now - lastStepAt_ > 250.0) {
        lastStepAt_ = now - kFrameMs;
    }
    while (now - lastStepAt_ >= kFrameMs && !finished_) {
        lastStepAt_ += kFrameMs;
        if (!step(true)) {
            finish();
        }
    }
}

void WebRunner::platformFrame() {
    if (hooks_.platformUpdate) {
        hooks_.platformUpdate(static_cast<float>(kFrameInterval));
    }
}

bool WebRunner::step(bool lastOfBatch) {
    auto* director = engine::Director::getInstance();
    const double runTime = static_cast<double>(frames_) * kFrameInterval;
    desktop::Trace::instance().setTime(runTime);
    if ((options_.maxFrames > 0 && frames_ >= options_.maxFrames) ||
        (options_.maxSeconds > 0 && runTime >= options_.maxSeconds - 1e-9)) {
        return false;
    }
    // With the game in the background, the platform side goes on by itself.
    if (frames_ > 0 && !director->isAnimating()) {
        platformFrame();
    }
    if (player_) {
        player_->runFrame(runTime);
    }
    window_->pollEvents();
    if (quit_) {
        return false;
    }
    // Only the picture a batch ends on is seen, and any a capture reads; what the game does
    // never depends on whether a frame was drawn.
    if (engine::ScreenCapture::getInstance().isWaitingForFrame() ||
        (!window_->isInBackground() && (!options_.headless || lastOfBatch))) {
        window_->drawFrame();
    }
    director->mainLoop();
    ++frames_;
    return !director->isEnded();
}

void WebRunner::pageHidden(bool hidden) {
    if (finished_) {
        return;
    }
    window_->injectMinimized(hidden);
    window_->pollEvents();
}

void WebRunner::resize(int width, int height) {
    if (!finished_ && width > 0 && height > 0) {
        window_->setWindowSize(width, height);
    }
}

void WebRunner::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    emscripten_cancel_main_loop();
    desktop::Trace::instance().write(desktop::TraceEvent("quit"));
    engine::ScreenCapture::getInstance().deliverResults();
    if (hooks_.shutdown) {
        hooks_.shutdown();
    }
    engine::Director::getInstance()->reset();
    engine::Network::shutdown();
    engine::AudioEngine::getInstance().shutdown();
    engine::SettingsStore::getInstance().close();
    desktop::removeTraceHooks();
    desktop::Trace::instance().close();
    const int status = scriptFailed_ ? 3 : 0;
    EM_ASM({ Module.frostaEnded($0); }, status);
}

}  // namespace web
