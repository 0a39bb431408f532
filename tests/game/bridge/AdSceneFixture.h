/*
 * Supplies the host scene and fixture for tests of the loading screen and ads. The host opens the
 * loading screen from its own set-up and exposes the parts that loadAd keeps, while the fixture
 * puts it into the running scene, points the engine at the asset directory and collects log
 * records. Tests then step frames by elapsed time, tap the button and count messages or log lines.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "game/bridge/loadAd.h"
#include "tests/game/bridge/BridgeFixture.h"

namespace bridge::test {

// A scene of the chain whose set-up opens the loading screen over itself, as the
// activity scenes do, with one navigation button that counts its presses.
class HostScene : public loadAd {
  public:
    bool init() override {
        // The qualified call runs engine::Layer's set-up directly, so no init override between
        // that class and this one takes part.
        if (!engine::Layer::init()) {
            return false;
        }
        auto button = std::make_shared<engine::MenuItem>();
        button->setContentSize({100, 100});
        button->setPosition(50, 50);
        button->setCallback([this](engine::Node*) { ++presses; });
        auto menu = engine::Menu::create(button);
        menu->setPosition(0, 0);
        // The pointer is taken before the move below hands ownership to the layer; it stays valid
        // while the layer keeps the menu.
        sceneMenu = menu.get();
        addChild(std::move(menu), 5);
        // Comes last because it is given the menu, which must already exist and belong to the
        // scene.
        loadInterAd(this, sceneMenu);
        return true;
    }

    engine::Node* loadingScreen() const { return loadingRoot; }
    engine::ProgressTimer* bar() const { return progressBar; }
    engine::Sprite* panel() const { return textPanel; }
    engine::Sprite* publisher() const { return publisherImage; }
    engine::Sprite* title() const { return titleImage; }
    engine::Sprite* frame() const { return strip; }
    engine::ParticleSystem* sparkle() const { return titleSparkle; }

    engine::Menu* sceneMenu = nullptr;
    int presses = 0;
};

// A running scene, the generated asset pack, and every log line kept.
class AdSceneTest : public BridgeTest {
  protected:
    void SetUp() override {
        BridgeTest::SetUp();
        savedRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(FROSTA_ASSET_DIR);
        engine::setLogToStderr(false);
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        sink_ = engine::addLogSink([this](const engine::LogRecord& r) { logs.push_back(r); });
    }
    void TearDown() override {
        engine::removeLogSink(sink_);
        engine::setLogToStderr(true);
        engine::FileUtils::getInstance().setAssetRoot(savedRoot_);
        BridgeTest::TearDown();
    }

    static engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }

    HostScene* openHost() {
        auto host = engine::makeNode<HostScene>();
        // The scene owns the host after the move, so the returned pointer is valid until the host
        // is removed from it.
        HostScene* raw = host.get();
        scene->addChild(std::move(host));
        return raw;
    }

    // Runs frames until `seconds` have passed since the start of the test's clock.
    void runUntil(double seconds) {
        // Half a frame of tolerance keeps rounding in the sum from adding a frame. With 1/30 s
        // frames, runUntil(0.1) runs three, and a following runUntil(0.2) runs three more. Frames
        // stepped through frames() directly are not counted in this clock.
        while (elapsed_ + kFrame / 2 < seconds) {
            frames(1);
            elapsed_ += kFrame;
        }
    }

    long countSent(const std::string& name) const {
        auto names = platform->methodNames();
        return std::count(names.begin(), names.end(), name);
    }
    long countLogged(const std::string& text) const {
        return std::count_if(logs.begin(), logs.end(),
                             [&](const engine::LogRecord& r) { return r.text == text; });
    }
    long countCode(const std::string& code) const {
        return std::count_if(logs.begin(), logs.end(),
                             [&](const engine::LogRecord& r) { return r.code == code; });
    }

    void tapButton() {
        auto* events = director().getEventDispatcher();
        // Both phases use the same touch id and the button's own position, which makes them one
        // complete press.
        events->dispatchTouch(engine::EventDispatcher::TouchPhase::Began, 0, {50, 50});
        events->dispatchTouch(engine::EventDispatcher::TouchPhase::Ended, 0, {50, 50});
    }

    std::vector<engine::LogRecord> logs;

  private:
    double elapsed_ = 0;
    std::string savedRoot_;
    int sink_ = 0;
};

}  // namespace bridge::test
