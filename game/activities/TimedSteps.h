#pragma once

#include <functional>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

// One entry of a timed sequence: a call-back and its time in seconds.
struct TimedStep {
    float seconds;
    std::function<void()> run;
};

// Runs the steps on `node`, each `seconds` after the previous one. The steps stop with
// the node's actions, so leaving a scene cancels whatever is still pending.
void runSteps(engine::Node& node, std::vector<TimedStep> steps);
// The same with every time counted from now, as in a timetable.
void runTimetable(engine::Node& node, std::vector<TimedStep> steps);
