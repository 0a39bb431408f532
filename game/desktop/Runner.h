#pragma once

#include <functional>
#include <string>

#include "game/desktop/CommandLine.h"

namespace engine {
class Renderer;
}

namespace desktop {

// What the runner needs from the game and from the simulated platform side.
struct GameHooks {
    std::function<bool()> launch;  // the application's start-up
    std::function<void()> enterBackground;
    std::function<void()> enterForeground;
    // Hands a message text to the native bridge's incoming entry.
    std::function<void(const std::string& json)> bridgeIncoming;
    // The simulated platform side: a frame of its own as each step moves the game's clock
    // (and every frame while the game is in the background), drawn over the game, first look
    // at touches.
    std::function<void(float dt)> platformUpdate;
    std::function<void(engine::Renderer& renderer)> platformDraw;
    std::function<void()> shutdown;
};

// Opens the window (or the headless surface), runs the game and the script until one
// of them ends, and returns the process's exit status: 0 normally, 2 for a script that
// cannot be used or no asset pack, 1 when the window cannot be made (no display and no
// --headless among others), 3 when a script command could not do its work.
int runGame(const RunnerOptions& options, const GameHooks& hooks);

}  // namespace desktop
