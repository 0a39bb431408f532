/*
 * Sets up and tears down the shared ground for menu tests and steps the game until a condition
 * holds. Observers installed in SetUp append to the fixture's own vectors, which the counting
 * helpers then search. The waiting helpers advance one frame at a time and return game time, so a
 * test can compare durations. TearDown must run before the fixture dies, because those observers
 * hold its address.
 */
#include "tests/game/menus/MenuSceneTest.h"

#include <jansson.h>

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Network.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/bridge/PlatformSide.h"
#include "game/promotion/PromotionServer.h"

namespace {

// Jansson passes null along, so text that does not parse, or has no string under this key, yields
// an empty name and still adds an entry to the sent list.
std::string methodName(std::string_view text) {
    json_t* message = json_loadb(text.data(), text.size(), 0, nullptr);
    const char* name = json_string_value(json_object_get(message, "calling_method_name"));
    std::string result = name != nullptr ? name : "";
    json_decref(message);
    return result;
}

}  // namespace

void MenuSceneTest::SetUp() {
    engine::Random::getInstance().seed(7);
    engine::Network::setDeterministic(true);
    networkHook_ = engine::Director::getInstance()->addFrameStartHook(
        [] { engine::Network::deliverPending(); });
    bridge::setMessageObserver(
        {[this](std::string_view text) { sent_.push_back(methodName(text)); },
         [](std::string_view) {}});
    engine::UrlOpener::getInstance().setLaunchEnabled(false);
    engine::UrlOpener::getInstance().setObserver(
        [this](const std::string& url) { opened_.push_back(url); });
    promotion::setServerBaseUrl(server.baseUrl());
}

void MenuSceneTest::TearDown() {
    engine::Director::getInstance()->reset();
    engine::HttpClient::instance().shutdown();
    engine::Network::shutdown();
    engine::Network::setDeterministic(false);
    engine::Director::getInstance()->removeFrameStartHook(networkHook_);
    bridge::setMessageObserver({});
    engine::UrlOpener::getInstance().setObserver({});
}

// Only the harness's records are cleared on a replacement; sent messages and opened URLs keep
// adding up for the whole test.
void MenuSceneTest::runFresh(std::shared_ptr<engine::Scene> scene) {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getRunningScene()) {
        game.run(std::move(scene));
        return;
    }
    // Lets a fade still running end first, then swaps at the end of one frame.
    while (director->isInTransition()) {
        game.frames(1);
    }
    director->replaceScene(std::move(scene), 0);
    game.frames(1);
    game.clearRecords();
}

// Returns 0 without stepping when the scene is already running.
double MenuSceneTest::secondsUntilScene(std::string_view name, double limit) {
    const double start = game.now();
    while (game.runningSceneName() != name) {
        if (game.now() - start > limit) {
            return -1;
        }
        game.frames(1);
    }
    return game.now() - start;
}

// Gives up after about 5 s and returns that time, so a stuck fade fails the caller's comparison
// instead of hanging the test.
double MenuSceneTest::secondsUntilFadeEnds() {
    constexpr double kLongest = 5;
    const double start = game.now();
    while (engine::Director::getInstance()->isInTransition() && game.now() - start < kLongest) {
        game.frames(1);
    }
    return game.now() - start;
}

// The assertion leaves only this helper; on a null node the calling test carries on.
void MenuSceneTest::tapNode(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Size size = node->getContentSize();
    game.tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

engine::Node* MenuSceneTest::node(std::string_view name) const {
    return game.find(name);
}

int MenuSceneTest::messageCount(std::string_view name) const {
    return static_cast<int>(std::count(sent_.begin(), sent_.end(), name));
}

int MenuSceneTest::scenesEnteredNamed(std::string_view name) const {
    const auto& scenes = game.scenesEntered();
    return static_cast<int>(std::count(scenes.begin(), scenes.end(), name));
}
