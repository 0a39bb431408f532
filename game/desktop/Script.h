#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace desktop {

// One line of an automation script: `TIME COMMAND ARGS` (docs/automation.md).
struct ScriptCommand {
    enum class Kind {
        Tap,
        Down,
        Move,
        Up,
        Drag,
        Key,
        Bridge,
        Background,
        Foreground,
        Screenshot,
        Dump,
        Quit,
    };

    double time = 0;
    Kind kind = Kind::Quit;
    engine::Vec2 from;   // tap/down/move/up point, drag start
    engine::Vec2 to;     // drag end
    double seconds = 0;  // drag duration
    std::string text;    // key name, bridge JSON, file name
    int line = 0;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;  // in time order; equal times keep line order
    std::string error;                    // "line N: ..." when the script is refused
    bool ok() const { return error.empty(); }
};

ScriptParseResult parseScript(std::string_view text);
ScriptParseResult parseScriptFile(const std::string& path);

}  // namespace desktop
