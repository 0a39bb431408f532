/*
 * Times one 1/30 s step of the action manager and the scheduler, together and each alone, under
 * the same load of 10000 actions and 1000 timers. Each benchmark first builds a World, which
 * resets the shared Director and fills it through the nodes, and only then fetches the managers to
 * step. Building and tearing down stay outside the timed loops. The benchmark argument is the
 * number of nodes the load is spread over.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 30;
constexpr int kActions = 10000;
constexpr int kTimers = 1000;
// Long enough that no finite action ends while the benchmark runs.
constexpr float kLong = 1e6f;

// The motions the game runs most: the eased pulse, the shake, plain and eased moves.
std::unique_ptr<Action> mixedAction(int i) {
    // The 10000 actions split into 2500 of each kind. With 1000 nodes, a multiple of 4, all ten
    // actions on a node are of one kind: node 5 gets actions 5, 1005, 2005 and so on, all case 1.
    switch (i % 4) {
        case 0:
            return RepeatForever::create(EaseBounceInOut::create(
                Sequence::create(DelayTime::create(0.15f), ScaleTo::create(0.15f, 1.1f),
                                 DelayTime::create(0.15f), ScaleTo::create(0.15f, 1.0f))));
        case 1:
            // The two moves cancel out, so the node does not drift however long the benchmark
            // repeats.
            return RepeatForever::create(
                Sequence::create(MoveBy::create(0.25f, {7, 0}), MoveBy::create(0.25f, {-7, 0})));
        case 2:
            return MoveBy::create(kLong, {100, 0});
        default:
            return EaseCubicActionInOut::create(ScaleTo::create(kLong, 2));
    }
}

// Nodes with kActions actions spread over them and kTimers timers of mixed intervals.
class World {
  public:
    explicit World(int nodeCount) {
        Director::getInstance()->reset();
        for (int n = 0; n < nodeCount; ++n) {
            nodes_.push_back(Node::create());
            // The nodes are in no scene, so they are entered by hand.
            nodes_.back()->onEnter();
        }
        for (int i = 0; i < kActions; ++i) {
            nodes_[static_cast<std::size_t>(i % nodeCount)]->runAction(mixedAction(i));
        }
        const float intervals[] = {0, 0.1f, 0.5f};
        for (int i = 0; i < kTimers; ++i) {
            // The callback holds this World's address, so a World must stay where it was built,
            // hence the deleted copies. The index in the key keeps two timers on one node from
            // sharing a name.
            nodes_[static_cast<std::size_t>(i % nodeCount)]->schedule(
                [this](float) { ++calls_; }, "timer" + std::to_string(i), intervals[i % 3]);
        }
    }
    ~World() {
        // Nodes go before the reset, and calls_ outlives both because members are destroyed after
        // this body.
        nodes_.clear();
        Director::getInstance()->reset();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    std::size_t calls() const { return calls_; }

  private:
    std::vector<std::shared_ptr<Node>> nodes_;
    std::size_t calls_ = 0;
};

void BM_ActionsAndTimersPerFrame(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    ActionManager& actions = *Director::getInstance()->getActionManager();
    Scheduler& scheduler = *Director::getInstance()->getScheduler();
    for (auto _ : state) {
        actions.update(kFrame);
        scheduler.update(kFrame);
    }
    state.counters["actions"] = static_cast<double>(actions.getNumberOfRunningActions());
    // The count starts at zero with each World, so dividing by the iterations gives the mean per
    // frame.
    state.counters["timerCalls/frame"] =
        static_cast<double>(world.calls()) / static_cast<double>(state.iterations());
}
// At 1000 nodes each has ten actions and one timer; at 10000 each has one action and only the
// first 1000 have a timer.
BENCHMARK(BM_ActionsAndTimersPerFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The timers are scheduled here too, but the scheduler is not stepped, so the load matches the
// combined benchmark.
void BM_ActionsOnlyPerFrame(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    ActionManager& actions = *Director::getInstance()->getActionManager();
    for (auto _ : state) {
        actions.update(kFrame);
    }
}
BENCHMARK(BM_ActionsOnlyPerFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TimersOnlyPerFrame(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    Scheduler& scheduler = *Director::getInstance()->getScheduler();
    for (auto _ : state) {
        scheduler.update(kFrame);
    }
}
BENCHMARK(BM_TimersOnlyPerFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
