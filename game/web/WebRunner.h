#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "game/desktop/CommandLine.h"
#include "game/desktop/Runner.h"
#include "game/desktop/ScriptPlayer.h"

namespace engine {
class SdlWindow;
}

namespace web {

// The desktop runner's frame loop, handed to the browser: each animation frame runs the
// steps that are due. A real page follows the wall clock at 30 steps a second; with
// --headless (the page's test mode) the clock is frame-stepped and steps run as fast as the
// browser allows, holding while a transfer is in flight, so a script plays as it does on
// the desktop. The canvas is the window in both.
class WebRunner {
  public:
    // Opens the canvas window and starts the game and the loop; false (logged) when the
    // window cannot be made or the script cannot be read.
    static bool start(const desktop::RunnerOptions& options, desktop::GameHooks hooks);
    static WebRunner* current();

    // The page went out of sight or came back: the app's background and foreground. The
    // browser runs no animation frame for a hidden page, so this acts at once.
    void pageHidden(bool hidden);
    // The page's size changed: the canvas follows it, and the view with it.
    void resize(int width, int height);

  private:
    WebRunner(const desktop::RunnerOptions& options, desktop::GameHooks hooks);
    static void animationFrame();
    void runDueSteps();
    // One step of the desktop loop; false once the run ends.
    bool step(bool lastOfBatch);
    void platformFrame();
    void finish();

    desktop::RunnerOptions options_;
    desktop::GameHooks hooks_;
    std::unique_ptr<engine::SdlWindow> window_;
    std::optional<desktop::ScriptPlayer> player_;
    std::uint64_t frames_ = 0;
    double lastStepAt_ = 0;  // wall-clock ms of the last step, real pages only
    bool quit_ = false;
    bool scriptFailed_ = false;
    bool finished_ = false;
    bool firstFrameShown_ = false;
};

}  // namespace web
