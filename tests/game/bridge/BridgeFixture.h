#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/View.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/bridge/BridgeMessages.h"
#include "game/bridge/BridgeObject.h"
#include "game/bridge/NDKHelper.h"
#include "game/bridge/PlatformSide.h"
#include "tests/game/bridge/BridgeObjectPrint.h"
#include "tests/game/bridge/RecordingPlatformSide.h"

namespace bridge::test {

// A callback target that writes down each call and the parameters it got.
class ProbeNode : public engine::Node {
  public:
    struct Call {
        std::string who;
        bool hadData = false;
        BridgeObject data = BridgeObject::dictionary();
    };

    ProbeNode(std::string who, std::vector<Call>* calls) : who_(std::move(who)), calls_(calls) {}

    void answer(engine::Node* /*self*/, void* data) {
        Call call{who_};
        if (data != nullptr) {
            call.hadData = true;
            call.data = *static_cast<BridgeObject*>(data);
        }
        calls_->push_back(std::move(call));
    }

  private:
    std::string who_;
    std::vector<Call>* calls_;
};

// A running scene in a frame-stepped director, an in-memory settings store and a
// recording platform side. Every callback group a test may use starts and ends empty,
// since the registry lives as long as the process.
class BridgeTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 30;

    void SetUp() override {
        director().reset();
        director().setClockMode(engine::Director::ClockMode::FrameStepped);
        director().setAnimationInterval(kFrame);
        useScreen(960, 640);
        engine::SettingsStore::getInstance().openInMemory();
        setPlatformSide(platform);
        clearRegistry();
        scene = engine::Scene::create();
        director().runWithScene(scene);
    }

    void TearDown() override {
        clearRegistry();
        setPlatformSide(nullptr);
        setMessageObserver({});
        engine::SettingsStore::getInstance().setObserver(nullptr);
        scene.reset();
        director().reset();
        director().setView(nullptr);
    }

    static engine::Director& director() { return *engine::Director::getInstance(); }

    // Before and after each test: scenes of other tests may have registered too.
    static void clearRegistry() {
        for (std::string_view group : {std::string_view("test"), std::string_view("other"),
                                       std::string_view("third"), kAdSelectors, kBannerSelectors}) {
            NDKHelper::RemoveSelectorsInGroup(group);
        }
    }

    // A 960 x 640 design area shown on a screen of the given pixels.
    static void useScreen(float widthPixels, float heightPixels) {
        auto view = std::make_shared<engine::View>("test", engine::Size(widthPixels, heightPixels));
        view->setDesignResolutionSize(960, 640, engine::View::Policy::ExactFit);
        director().setView(view);
    }

    // A probe in the running scene, registered under name in group.
    ProbeNode* addProbe(const std::string& who, std::string_view group, std::string_view name) {
        auto node = std::make_shared<ProbeNode>(who, &calls);
        ProbeNode* probe = node.get();
        scene->addChild(std::move(node));
        NDKHelper::AddSelector(std::string(group), std::string(name), &ProbeNode::answer, probe);
        return probe;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            director().mainLoop();
        }
    }

    std::vector<std::string> callers() const {
        std::vector<std::string> who;
        for (const auto& call : calls) {
            who.push_back(call.who);
        }
        return who;
    }

    std::shared_ptr<RecordingPlatformSide> platform = std::make_shared<RecordingPlatformSide>();
    std::shared_ptr<engine::Scene> scene;
    std::vector<ProbeNode::Call> calls;
};

}  // namespace bridge::test
