// Cost of one touch (began, moved, ended) through 1,000 scene-graph listeners on 1,000 nodes.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Director;
using engine::EventDispatcher;
using Phase = EventDispatcher::TouchPhase;

constexpr int kListeners = 1000;

enum class Claimer { BottomOnly, SwallowingTop };

// Ten groups of a hundred nodes, one listener each. The bottom-most node in drawing order
// is the first node of the first group; the topmost the last node of the last group.
void buildScene(Claimer claimer) {
    Director* director = Director::getInstance();
    director->reset();
    auto scene = engine::Scene::create();
    EventDispatcher* events = director->getEventDispatcher();
    for (int group = 0; group < 10; ++group) {
        engine::Node* parent = scene->addChild(engine::Node::create(), group);
        for (int i = 0; i < kListeners / 10; ++i) {
            engine::Node* node = parent->addChild(engine::Node::create(), i % 3);
            bool bottom = group == 0 && i == 0;
            bool top = group == 9 && i == kListeners / 10 - 1;
            bool claims = claimer == Claimer::BottomOnly ? bottom : top;
            auto listener = engine::EventListenerTouchOneByOne::create();
            listener->setSwallowTouches(true);
            listener->onTouchBegan = [claims](engine::Touch*, engine::Event*) { return claims; };
            listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
            listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
            events->addEventListenerWithSceneGraphPriority(listener, node);
        }
    }
    director->runWithScene(scene);
}

void runTouches(benchmark::State& state, engine::Node* reorder) {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    int z = 0;
    for (auto _ : state) {
        if (reorder) {
            reorder->setLocalZOrder(++z % 2);
        }
        events->dispatchTouch(Phase::Began, 0, {480, 320});
        events->dispatchTouch(Phase::Moved, 0, {481, 321});
        events->dispatchTouch(Phase::Ended, 0, {482, 322});
    }
    state.SetItemsProcessed(state.iterations() * 3);
}

void BM_TouchClaimedByTheLastListener(benchmark::State& state) {
    buildScene(Claimer::BottomOnly);
    runTouches(state, nullptr);
    Director::getInstance()->reset();
}

void BM_TouchSwallowedAtTheTop(benchmark::State& state) {
    buildScene(Claimer::SwallowingTop);
    runTouches(state, nullptr);
    Director::getInstance()->reset();
}

// The tree changes order before every touch, so the drawing order is walked again each time.
void BM_TouchAfterTreeChange(benchmark::State& state) {
    buildScene(Claimer::BottomOnly);
    engine::Node* someNode = Director::getInstance()->getRunningScene()->getChildren()[5].get();
    runTouches(state, someNode);
    Director::getInstance()->reset();
}

BENCHMARK(BM_TouchClaimedByTheLastListener);
BENCHMARK(BM_TouchSwallowedAtTheTop);
BENCHMARK(BM_TouchAfterTreeChange);

}  // namespace

BENCHMARK_MAIN();
