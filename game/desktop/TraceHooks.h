#pragma once

#include <string>

namespace desktop {

// Connects every engine observer (scenes, log, settings, sounds, URLs, network, captures)
// to the trace file. Safe to call when no trace is open: the lines go nowhere.
void installTraceHooks();
// Screenshots the runner takes for a script are not the game's captures: keep them out.
void ignoreCaptureInTrace(const std::string& file);
// Disconnects them again, so nothing writes after the trace is closed.
void removeTraceHooks();

}  // namespace desktop
