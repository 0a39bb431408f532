/*
 * Gives action tests an entered node and a clock they step by hand. The director is shared by the
 * whole process, so it is reset before the node is made and again after the node is released.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"

namespace engine::test {

// A running node on a clean director; frames step the director's action manager only.
class ActionTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 30;

    void SetUp() override {
        Director::getInstance()->reset();
        node = runningNode();
    }
    void TearDown() override {
        node.reset();
        Director::getInstance()->reset();
    }

    static std::shared_ptr<Node> runningNode() {
        auto n = Node::create();
        n->onEnter();
        return n;
    }
    static ActionManager& actions() { return *Director::getInstance()->getActionManager(); }
    // With the default step, frames(15) is half a second; frames(4, 0.125f) covers the same time.
    static void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            actions().update(dt);
        }
    }

    std::shared_ptr<Node> node;
};

}  // namespace engine::test
