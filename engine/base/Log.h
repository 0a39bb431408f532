#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// One log line. `code` names the event for failures a test or a tool checks
// ("settings.damaged", "url.refused", ...); plain debug lines have an empty code.
struct LogRecord {
    std::string code;
    std::string text;
};

using LogSink = std::function<void(const LogRecord&)>;

// Plain debug line, as the game writes them ("policy", ...).
void log(std::string_view text);
// Named event: a failure of outside input or of a platform service.
void logEvent(std::string_view code, std::string_view text);

// Sinks receive every line on the thread that logged it; the default sink writes the named
// events (warnings and errors) to stderr, and the plain debug lines too once verbose.
// Returns an id for removeLogSink.
int addLogSink(LogSink sink);
void removeLogSink(int id);
// Mutes the stderr sink (tests that provoke many failures).
void setLogToStderr(bool enabled);
void setVerboseStderr(bool verbose);

}  // namespace engine
