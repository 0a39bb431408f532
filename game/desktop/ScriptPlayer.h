#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/desktop/Script.h"

namespace desktop {

// What a script can do to the running game; the runner fills these in.
struct ScriptActions {
    std::function<void(int phase, engine::Vec2 point)> touch;  // EventDispatcher::TouchPhase
    std::function<void(const std::string& key)> key;
    std::function<void(const std::string& json)> bridge;
    std::function<void()> background;
    std::function<void()> foreground;
    std::function<void(const std::string& file)> screenshot;
    std::function<void(const std::string& file)> dump;
    std::function<void()> quit;
};

// Plays a parsed script against run time, one frame at a time.
class ScriptPlayer {
  public:
    ScriptPlayer(std::vector<ScriptCommand> commands, ScriptActions actions);

    // Runs everything due at this frame's run time: commands whose time has come, the
    // lift of a tap one frame after its press, and the moves of drags in progress.
    void runFrame(double runTime);
    bool finished() const;

  private:
    struct ActiveDrag {
        ScriptCommand command;
        double start;
    };

    void run(const ScriptCommand& command, double runTime);

    std::vector<ScriptCommand> commands_;
    ScriptActions actions_;
    std::size_t next_ = 0;
    std::vector<engine::Vec2> liftsNextFrame_;
    std::vector<ActiveDrag> drags_;
};

}  // namespace desktop
