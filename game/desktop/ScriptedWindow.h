#pragma once

#include "engine/platform/SdlWindow.h"
#include "game/desktop/Runner.h"
#include "game/desktop/ScriptPlayer.h"

namespace desktop {

// What a script's commands and the window's own events do to the running game; the desktop
// and the browser runners share them, so a script plays and traces alike in both.

// A command that cannot do its work (a picture or dump that cannot be written) sets
// `failed`, which fails the run once it ends; "quit" sets `quit`.
ScriptActions scriptActions(engine::SdlWindow& window, const GameHooks& hooks, bool& quit,
                            bool& failed);

// The app in the background, as a phone has it: the game's frame loop stops (the game's
// own calls), and what plays holds where it is until the window comes back. Closing the
// window sets `quit`.
engine::SdlWindow::Callbacks windowCallbacks(const GameHooks& hooks, bool& quit);

}  // namespace desktop
