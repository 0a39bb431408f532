#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "tests/game/promotion/PromotionTestKit.h"
#include "tests/game/support/GameHarness.h"

namespace engine {
class Layer;
class Menu;
class Node;
class Scene;
}  // namespace engine

// A promotion panel over a small host scene, in the game harness: the host layer has a
// navigation menu with one button and a touch listener that never claims, so a test sees
// which touches pass the panel. Network answers are delivered at the start of every frame,
// as the runner does.
class PanelTest : public ::testing::Test {
  protected:
    static constexpr engine::Vec2 kHostButton{600, 60};

    void SetUp() override;
    void TearDown() override;

    // Runs a real feed against the served fixtures, leaving its keys and files.
    void storeFeedResults();
    // The host scene; `addPanel` puts the panel on the host layer.
    std::shared_ptr<engine::Scene> makeHostScene();

    // Where a node's anchor point is on screen.
    static engine::Vec2 onScreen(const engine::Node* node);
    // Messages sent through the bridge whose name is `name`.
    int messagesSent(const std::string& name) const;
    std::vector<std::string> openedUrls() const { return opened_; }
    std::string storeLink(const std::string& id) const { return "market://details?id=" + id; }

    gametest::GameHarness game;
    test_support::HttpTestServer server;
    engine::Layer* hostLayer = nullptr;
    engine::Menu* hostMenu = nullptr;
    int buttonPresses = 0;
    int hostTouches = 0;

  private:
    int networkHook_ = 0;
    std::vector<std::string> sent_;
    std::vector<std::string> opened_;
};
