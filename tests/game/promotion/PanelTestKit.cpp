/*
 * Shared fixture code for panel tests: it redirects the feed to a local server, records outgoing
 * bridge messages and URLs, and builds a small scene that counts button presses and touches. Setup
 * installs a frame hook and observers, and teardown shuts the network down before removing them.
 * Those observers write into the fixture's own vectors, which the helpers then read.
 */
#include "tests/game/promotion/PanelTestKit.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Network.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "game/bridge/PlatformSide.h"
#include "game/promotion/Promotion.h"
#include "game/promotion/PromotionServer.h"

void PanelTest::SetUp() {
    engine::Network::setDeterministic(true);
    networkHook_ = engine::Director::getInstance()->addFrameStartHook(
        [] { engine::Network::deliverPending(); });
    // The first callback keeps a copy of the text, because a string_view doesn't own its
    // characters. The second discards what it gets.
    bridge::setMessageObserver(
        {[this](std::string_view text) { sent_.emplace_back(text); }, [](std::string_view) {}});
    // With launching off, a URL is recorded by the observer below instead of leaving the test.
    engine::UrlOpener::getInstance().setLaunchEnabled(false);
    engine::UrlOpener::getInstance().setObserver(
        [this](const std::string& url) { opened_.push_back(url); });
    promotion::setServerBaseUrl(server.baseUrl());
    promotion_test::resetPromotionKeys();
}

void PanelTest::TearDown() {
    engine::Director::getInstance()->reset();
    engine::HttpClient::instance().shutdown();
    engine::Network::shutdown();
    engine::Network::setDeterministic(false);
    engine::Director::getInstance()->removeFrameStartHook(networkHook_);
    // Both observers capture this fixture, so they must be replaced before it is destroyed.
    bridge::setMessageObserver({});
    engine::UrlOpener::getInstance().setObserver({});
}

void PanelTest::storeFeedResults() {
    promotion_test::serveFixtures(server);
    Promotion feed;
    feed.callForLinks();
    // Must finish while the local feed is still in scope, as the answers belong to its requests.
    promotion_test::settleNetwork();
}

std::shared_ptr<engine::Scene> PanelTest::makeHostScene() {
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    // Taken before the layer is moved into the scene, which would leave the local pointer null.
    // The scene owns the layer, so hostLayer is valid just as long as the scene keeps it.
    hostLayer = layer.get();
    auto button = engine::MenuItemImage::create("back_btn.png", "back_btn.png",
                                                [this](engine::Node*) { ++buttonPresses; });
    button->setPosition(kHostButton);
    auto menu = engine::Menu::create(button);
    menu->setPosition({0, 0});
    hostMenu = menu.get();
    layer->addChild(std::move(menu), 1);

    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        ++hostTouches;
        // Counting happens when a touch begins; returning false leaves it unclaimed.
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, hostLayer);
    scene->addChild(std::move(layer), 0);
    return scene;
}

engine::Vec2 PanelTest::onScreen(const engine::Node* node) {
    // A position is relative to the parent, so the parent does the conversion. The node must have
    // one.
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

int PanelTest::messagesSent(const std::string& name) const {
    // The quotes keep a name from matching inside a longer one: "show" is not found in "showAd". A
    // message counts once however often the name occurs.
    const std::string quoted = "\"" + name + "\"";
    return static_cast<int>(std::count_if(sent_.begin(), sent_.end(), [&](const std::string& t) {
        return t.find(quoted) != std::string::npos;
    }));
}
