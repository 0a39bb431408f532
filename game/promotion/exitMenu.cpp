/*
 * Runs a quit panel over a scene, from set-up through the back key and button touches to closing.
 * Set-up loads the plain layout at once when the exit image is not marked complete; otherwise it
 * requests the exit rules and picks the layout when the answer comes. The key listener is
 * registered at that same point, so the back key does nothing before then, while touches are
 * listened for from the start and turned away by notReady. open() takes the banner, scene touches
 * and host menu away; close() hands them back, touches last, after a rest.
 */
#include "game/promotion/exitMenu.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "game/base/QuitPanelState.h"
#include "game/bridge/BridgeMessages.h"
#include "game/bridge/SendMessageWithParams.h"
#include "game/promotion/DocumentRequest.h"
#include "game/promotion/PanelInput.h"
#include "game/promotion/Promotion.h"
#include "game/promotion/PromotionKeys.h"
#include "game/promotion/PromotionServer.h"
#include "game/promotion/StoreLinks.h"

namespace keys = promotion::keys;

namespace {

engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}

engine::EventDispatcher& events() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

std::shared_ptr<exitMenu> exitMenu::create(engine::Menu* menu, engine::Layer* layer) {
    // init may pass weak_from_this() to a request, and that is empty until a shared_ptr owns the
    // panel; hence make_shared first and init second.
    auto panel = std::make_shared<exitMenu>();
    if (!panel->init(menu, layer)) {
        return nullptr;
    }
    return panel;
}

std::shared_ptr<exitMenu> exitMenu::createExitMenu(engine::Menu* menu, engine::Layer* layer) {
    return create(menu, layer);
}

bool exitMenu::init(engine::Menu* menu, engine::Layer* layer) {
    if (!loadAd::init()) {
        return false;
    }
    hostMenu = menu;
    hostLayer = layer;
    onMain = store().getBoolForKey(keys::kIsOnMain, false);
    onLoading = store().getBoolForKey(keys::kIsOnLoading, false);
    exitImageReady = store().getBoolForKey(keys::kExitImageComplete, false);

    touchListener = promotion::listenToTouches(*this, events());

    Promotion::instance().callForLinks();

    // Reads hostLayer, onMain and onLoading, so it has to follow their assignment above.
    giveScreenBack();

    notReady = true;
    iconRow = 0;
    nodes = {};
    if (!exitImageReady) {
        loadDefault();
    } else {
        promotion::requestDocument(
            promotion::exitRulesUrl(),
            [this](const engine::HttpResponse& response) { onHttpRequestCompleted(response); },
            weak_from_this());
    }
    return true;
}

void exitMenu::registerKeyListener() {
    keyListener = promotion::listenToKeys(*this, events());
}

void exitMenu::loadLayout(std::string_view file) {
    layout = promotion::loadQuitLayout(*this, file, nodes);
}

void exitMenu::loadDefault() {
    notReady = false;
    shown = false;
    registerKeyListener();
    loadLayout("exitMenu.csb");
}

void exitMenu::onHttpRequestCompleted(const engine::HttpResponse& response) {
    if (!promotion::documentArrived(response, "exit panel") || !exitImageReady) {
        loadDefault();
        return;
    }
    // The rules are parsed from the stored text, not from the response's body.
    const std::string document = store().getStringForKey(keys::kExitDocument);
    loadLayout("exitMenuLand.csb");
    notReady = false;
    // Works on the nodes and the layout that the load above has just filled, so it cannot come
    // earlier.
    promotion::takePromotionButtons(nodes, layout);
    rules = promotion::parseExitRules(document, std::move(rules));
    shown = false;
    registerKeyListener();

    const std::string imagePath =
        store().getStringForKey(keys::kExitImagePath, keys::kNothingStored);
    // Without a stored image path the plain layout replaces the promotion one; the parsed rules
    // and the key listener stay.
    if (imagePath == keys::kNothingStored) {
        loadLayout("exitMenu.csb");
        return;
    }
    promotion::showExitImage(nodes, imagePath, iconRow);
}

void exitMenu::onKeyReleased(engine::KeyCode key, engine::Event* /*event*/) {
    if (!promotion::isBackKey(key)) {
        return;
    }
    if (!shown) {
        open();
    } else {
        close({});
    }
}

exitMenu::~exitMenu() {
    // open() set a flag that is kept outside the panel, so a panel destroyed while shown has to
    // clear it.
    if (shown) {
        setQuitPanelOpen(false);
    }
}

void exitMenu::open() {
    if (nodes.icon0 != nullptr) {
        // The row is drawn anew at each opening and kept, because a later touch needs it to tell
        // which app an icon stands for.
        iconRow = engine::Random::getInstance().nextInt(0, 1);
        promotion::showIconRow(nodes.icon0, nodes.icon1, iconRow);
    }
    shown = true;
    setQuitPanelOpen(true);
    SendMessageWithParams(bridge::kHideAd);
    unsqueezeHost();
    disableSceneTouch();
    promotion::playOnce(layout, "exitIn");
    if (hostMenu != nullptr) {
        hostMenu->setEnabled(false);
    }
}

void exitMenu::close(std::function<void()> action) {
    shown = false;
    setQuitPanelOpen(false);
    // Loading may have begun or ended since init, and both giveScreenBack and the menu test below
    // go by this value.
    onLoading = store().getBoolForKey(keys::kIsOnLoading, false);
    giveScreenBack();
    auto first = std::move(action);
    if (!first) {
        // Calling an empty std::function throws, so a close without an action gets one that does
        // nothing.
        first = [] {};
    }
    runAction(engine::Sequence::create(engine::CallFunc::create(std::move(first)),
                                       engine::DelayTime::create(promotion::kRestDelay),
                                       engine::CallFunc::create([this] { enableSceneTouch(); })));
    promotion::playOnce(layout, "exitOut");
    // Under the loading screen the scene's buttons stay off until the screen itself closes;
    // giving them back here would let a child leave from beneath it.
    if (hostMenu != nullptr && !onLoading) {
        hostMenu->setEnabled(true);
    }
}

void exitMenu::giveScreenBack() {
    // The order matters: the banner is asked for first, and where none may show the hide message
    // comes last and the layer's vertical scale returns to 1 after setSceneScale.
    SendMessageWithParams(bridge::kShowAd);
    setSceneScale(hostLayer);
    // The main menu and the loading screen show no banner.
    if (onMain || onLoading) {
        SendMessageWithParams(bridge::kHideAd);
        unsqueezeHost();
    }
}

void exitMenu::unsqueezeHost() {
    if (hostLayer != nullptr) {
        hostLayer->setScaleY(1);
    }
}

void exitMenu::openStoreOfIcon(int icon) {
    // Worked out before closing and captured by value, so a row drawn by a later open() cannot
    // change which page opens.
    const int index = promotion::appIdOfIcon(iconRow, icon);
    close([this, index] { promotion::openStorePage(rules.exitAppIds[index]); });
}

bool exitMenu::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (notReady || nodes.text == nullptr) {
        return false;
    }
    // The buttons are tested in the space of nodes.text, which is why a layout without that node
    // answers no touch.
    const engine::Vec2 point = nodes.text->convertToNodeSpace(touch->getLocation());
    if (promotion::contains(nodes.no, point)) {
        close({});
    }
    if (promotion::contains(nodes.rate, point)) {
        // Rate opens its page right after starting the close, whereas the icons open theirs from
        // inside the closing sequence.
        close({});
        promotion::openStorePage(promotion::appStoreId());
    }
    if (promotion::contains(nodes.icon0, point)) {
        openStoreOfIcon(0);
    }
    if (promotion::contains(nodes.icon1, point)) {
        openStoreOfIcon(1);
    }
    if (promotion::contains(nodes.yes, point)) {
        engine::Director::getInstance()->end();
    }
    return false;
}
