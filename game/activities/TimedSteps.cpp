/*
 * Turns a list of timed call-backs into one action sequence on a node; a timetable of absolute
 * times is first rewritten into gaps and then takes the same path.
 */
#include "game/activities/TimedSteps.h"

#include <memory>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

void runSteps(engine::Node& node, std::vector<TimedStep> steps) {
    std::vector<std::unique_ptr<engine::FiniteTimeAction>> actions;
    actions.reserve(steps.size() * 2);
    for (TimedStep& step : steps) {
        // A step with a zero or negative time gets no delay action and follows the previous
        // call-back directly.
        if (step.seconds > 0) {
            actions.push_back(engine::DelayTime::create(step.seconds));
        }
        actions.push_back(engine::CallFunc::create(std::move(step.run)));
    }
    node.runAction(engine::Sequence::create(std::move(actions)));
}

void runTimetable(engine::Node& node, std::vector<TimedStep> steps) {
    float previous = 0;
    for (TimedStep& step : steps) {
        const float at = step.seconds;
        // Times 1, 3, 6 become gaps 1, 2, 3. Entries must be in ascending order: an earlier time
        // gives a negative gap, so that step runs without any wait.
        step.seconds = at - previous;
        previous = at;
    }
    runSteps(node, std::move(steps));
}
