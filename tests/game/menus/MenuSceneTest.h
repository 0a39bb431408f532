#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "tests/game/support/GameHarness.h"
#include "tests/support/HttpTestServer.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// A menu scene in the game harness, with what leaves the game recorded: bridge messages
// sent, URLs asked to be opened, and a loopback promotion server whose answers are
// delivered at the start of every frame, as the runner does. Random choices are seeded.
class MenuSceneTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Makes this scene the running one at once: the first scene, or a replacement without
    // a fade once any fade in progress has ended. Records start afresh.
    void runFresh(std::shared_ptr<engine::Scene> scene);
    // Advances frame by frame until the named scene is the running scene; the seconds that
    // took, or a negative number when it did not come within `limit` seconds.
    double secondsUntilScene(std::string_view name, double limit);
    // Right after a scene change has begun: the seconds until its fade is over.
    double secondsUntilFadeEnds();
    // Taps the middle of the node's content.
    void tapNode(const engine::Node* node);
    engine::Node* node(std::string_view name) const;

    // The method names of the bridge messages sent, in order.
    const std::vector<std::string>& messagesSent() const { return sent_; }
    int messageCount(std::string_view name) const;
    const std::vector<std::string>& urlsOpened() const { return opened_; }
    int scenesEnteredNamed(std::string_view name) const;

    gametest::GameHarness game;
    test_support::HttpTestServer server;

  private:
    int networkHook_ = 0;
    std::vector<std::string> sent_;
    std::vector<std::string> opened_;
};
