/*
 * Sets up a running scene on a reset director and turns what touch listeners receive into a
 * journal of short strings. A test adds nodes, registers named listeners through listenOn or
 * listenFixed, sends touches straight to the dispatcher, and compares the result of take(). No
 * frames are stepped: dispatching happens inside the call to touch(). The listeners write to the
 * fixture itself, so they must not receive events after it is gone.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine::test {

// How a test listener answers a touch: claim is what onTouchBegan returns, and swallow is set on
// the listener before it is registered. A listener that doesn't claim gets no Moved or Ended for
// that touch.
struct TouchSpec {
    bool claim = true;
    bool swallow = true;
};

// A running scene plus listeners that write what they receive into one journal,
// as "name:phase" entries.
class DispatcherTest : public ::testing::Test {
  protected:
    using Phase = EventDispatcher::TouchPhase;

    void SetUp() override {
        Director::getInstance()->reset();
        auto scene = Scene::create();
        // Kept as a plain pointer because the scene is moved to the director on the next line. It
        // is valid until the director lets the scene go.
        scene_ = scene.get();
        Director::getInstance()->runWithScene(std::move(scene));
    }
    void TearDown() override { Director::getInstance()->reset(); }

    EventDispatcher& events() { return *Director::getInstance()->getEventDispatcher(); }
    Scene& scene() { return *scene_; }

    // The parent owns the new node, so the pointer is good only while the node stays attached or
    // is held elsewhere.
    Node* addNode(Node& parent, int localZ = 0) { return parent.addChild(Node::create(), localZ); }

    std::shared_ptr<EventListenerTouchOneByOne> makeTouchListener(const std::string& name,
                                                                  TouchSpec spec) {
        auto listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(spec.swallow);
        // Name and spec are captured by value, as the handlers outlive this call. A test may
        // replace a handler afterwards, and then the spec's claim no longer counts.
        listener->onTouchBegan = [this, name, spec](Touch*, Event*) {
            journal.push_back(name + ":began");
            return spec.claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) {
            journal.push_back(name + ":moved");
        };
        listener->onTouchEnded = [this, name](Touch*, Event*) {
            journal.push_back(name + ":ended");
        };
        listener->onTouchCancelled = [this, name](Touch*, Event*) {
            journal.push_back(name + ":cancelled");
        };
        return listener;
    }

    std::shared_ptr<EventListenerTouchOneByOne> listenOn(Node* node, const std::string& name,
                                                         TouchSpec spec = {}) {
        // The returned reference may be ignored: the dispatcher keeps a registered listener alive.
        auto listener = makeTouchListener(name, spec);
        events().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    std::shared_ptr<EventListenerTouchOneByOne> listenFixed(int priority, const std::string& name,
                                                            TouchSpec spec = {}) {
        auto listener = makeTouchListener(name, spec);
        events().addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }

    void touch(Phase phase, Vec2 at = {10, 10}, int id = 0) {
        events().dispatchTouch(phase, id, at);
    }
    // Both phases use touch id 0, so they belong to the same touch.
    void tap(Vec2 at = {10, 10}) {
        touch(Phase::Began, at);
        touch(Phase::Ended, at);
    }
    // The journal so far, emptied.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    std::vector<std::string> journal;

  private:
    Scene* scene_ = nullptr;
};

using Journal = std::vector<std::string>;

}  // namespace engine::test
