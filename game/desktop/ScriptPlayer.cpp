/*
 * Plays sorted commands against run time, with runFrame called once a frame. Each call first
 * carries on touches begun in earlier frames, then starts the commands that have come due. Most
 * commands are a single call into ScriptActions, while taps and drags also leave work behind in
 * liftsNextFrame_ and drags_. next_ only moves forward and stops at the first command not yet due,
 * so commands_ has to be in time order.
 */
#include "game/desktop/ScriptPlayer.h"

#include <algorithm>
#include <utility>

#include "engine/input/EventDispatcher.h"

namespace desktop {
namespace {

using Phase = engine::EventDispatcher::TouchPhase;

// ScriptActions::touch takes a plain int, so its header does not need the dispatcher's;
// scriptActions casts the value back.
int phase(Phase p) {
    return static_cast<int>(p);
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, ScriptActions actions)
    : commands_(std::move(commands)), actions_(std::move(actions)) {}

bool ScriptPlayer::finished() const {
    return next_ >= commands_.size() && liftsNextFrame_.empty() && drags_.empty();
}

void ScriptPlayer::runFrame(double runTime) {
    // Lifts and drag moves belong to touches that began in earlier frames: they go first.
    for (engine::Vec2 point : std::exchange(liftsNextFrame_, {})) {
        actions_.touch(phase(Phase::Ended), point);
    }
    for (auto it = drags_.begin(); it != drags_.end();) {
        const ScriptCommand& c = it->command;
        // A 2 s drag started at 1.0 is at 0.25 when run time is 1.5. The cap at 1.0 keeps a late
        // frame from moving the touch past the end point.
        double progress = std::min(1.0, (runTime - it->start) / c.seconds);
        engine::Vec2 point = c.from + (c.to - c.from) * static_cast<float>(progress);
        actions_.touch(phase(Phase::Moved), point);
        if (progress >= 1.0) {
            actions_.touch(phase(Phase::Ended), c.to);
            it = drags_.erase(it);
        } else {
            ++it;
        }
    }
    // A tiny epsilon so "0.1" in a script matches the frame at 3 × (1/30) s.
    constexpr double kTimeSlack = 1e-9;
    // A slow frame can make several commands due at once; they all run now, in order.
    while (next_ < commands_.size() && commands_[next_].time <= runTime + kTimeSlack) {
        run(commands_[next_++], runTime);
    }
}

void ScriptPlayer::run(const ScriptCommand& command, double runTime) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Tap:
            actions_.touch(phase(Phase::Began), command.from);
            // This frame's lifts have already gone out, so the release waits for the next runFrame
            // and the game sees press and release in separate frames.
            liftsNextFrame_.push_back(command.from);
            break;
        case Kind::Down:
            actions_.touch(phase(Phase::Began), command.from);
            break;
        case Kind::Move:
            actions_.touch(phase(Phase::Moved), command.from);
            break;
        case Kind::Up:
            actions_.touch(phase(Phase::Ended), command.from);
            break;
        case Kind::Drag:
            actions_.touch(phase(Phase::Began), command.from);
            // The drag counts from the frame that pressed, not from command.time, so a late start
            // does not shorten it.
            drags_.push_back({command, runTime});
            break;
        case Kind::Key:
            actions_.key(command.text);
            break;
        case Kind::Bridge:
            actions_.bridge(command.text);
            break;
        case Kind::Background:
            actions_.background();
            break;
        case Kind::Foreground:
            actions_.foreground();
            break;
        case Kind::Screenshot:
            actions_.screenshot(command.text);
            break;
        case Kind::Dump:
            actions_.dump(command.text);
            break;
        case Kind::Quit:
            actions_.quit();
            break;
    }
}

}  // namespace desktop
