/*
 * Sets up the main menu's promotion panel and turns two stored documents into what the player
 * sees. The config document decides between the promotion image, the privacy modal and the cycling
 * new-apps button; the exit rules document decides which quit layout is loaded. Each is requested
 * separately and has its own fallback, so the two answers may come in either order. The callbacks
 * read the texts back from the settings store and leave their results in members that the key and
 * touch handlers use later.
 */
#include "game/promotion/mainAd.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "game/promotion/DocumentRequest.h"
#include "game/promotion/ImageFile.h"
#include "game/promotion/PanelInput.h"
#include "game/promotion/PromotionKeys.h"
#include "game/promotion/PromotionServer.h"
#include "game/promotion/StoredIntegers.h"

namespace keys = promotion::keys;

namespace {

// Overlays come up this long after the answer that decides them.
constexpr float kOverlayDelay = 0.1f;
// Touches are enabled this many seconds after init, unless loadDefault or showPromotionImage
// enables them sooner.
constexpr float kFirstTouchDelay = 1.0f;
// Goes with the anchor (0, 0) that lookUpPanelNodes gives the link; another anchor would shift it.
constexpr engine::Vec2 kPrivacyLinkPosition{13, 220};
constexpr engine::Vec2 kNewAppsFramePosition{75.9f, 85.76f};

engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}

engine::EventDispatcher& events() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

// Holds for an empty string too unless that is the marker itself, so a caller that cannot use
// empty text has to test for it separately.
bool isStored(const std::string& value) {
    return value != keys::kNothingStored;
}

}  // namespace

std::shared_ptr<mainAd> mainAd::create(engine::Menu* menu, engine::Layer* layer) {
    // The panel must be owned by a shared_ptr before init runs, because init hands
    // weak_from_this() to its requests.
    auto panel = std::make_shared<mainAd>();
    if (!panel->init(menu, layer)) {
        return nullptr;
    }
    return panel;
}

std::shared_ptr<mainAd> mainAd::createmainAd(engine::Menu* menu, engine::Layer* layer) {
    return create(menu, layer);
}

bool mainAd::init(engine::Menu* menu, engine::Layer* layer) {
    if (!loadAd::init()) {
        return false;
    }
    hostMenu = menu;
    hostLayer = layer;
    configText.clear();
    exitRulesText.clear();
    tileSize = 150;
    onMain = store().getBoolForKey(keys::kIsOnMain, false);
    exitImageReady = store().getBoolForKey(keys::kExitImageComplete, false);
    adImageReady = store().getBoolForKey(keys::kAdImageComplete, false);
    thumbImageReady = store().getBoolForKey(keys::kThumbImageComplete, false);

    touchListener = promotion::listenToTouches(*this, events());

    // Cleared before anything is shown; loadDefault, which init may call further down, turns it on
    // again.
    store().setBoolForKey(keys::kIsAdShowing, false);
    exitLayoutPending = true;
    useCase = load = show = 0;
    exitShown = configSwitch1 = panelShowing = false;
    // With switch 1 off and switch 2 on, applyPrivacyButtonRule keeps the privacy button hidden.
    // These values stay in force when no config document can be read.
    configSwitch2 = true;

    panelLayout = promotion::loadPanelLayout(*this, "mainAd.csb");
    lookUpPanelNodes();
    // The opacity counts as well as the visibility: isPromotionOverlayIn goes by opacity alone, so
    // at 0 neither the back key nor a touch takes the image for an open overlay.
    if (!adImageReady && adImage != nullptr) {
        adImage->setVisible(false);
        adImage->setOpacity(0);
    }
    if (!thumbImageReady && newAppsButton != nullptr) {
        newAppsButton->setVisible(false);
        newAppsButton->setOpacity(0);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kFirstTouchDelay),
                                       engine::CallFunc::create([this] { enableSceneTouch(); })));

    // Here the text just decides whether a request is worth making; the answer's handler reads it
    // from the store again.
    configText = store().getStringForKey(keys::kConfigDocument, keys::kNothingStored);
    if (!isStored(configText)) {
        loadDefault();
    } else {
        promotion::requestDocument(
            promotion::configUrl(),
            [this](const engine::HttpResponse& response) { onHttpRequestCompleted(response); },
            weak_from_this());
    }

    // This state has to be reset before the branch below, since loadDefault2 runs at once and sets
    // notReady to false.
    notReady = true;
    startPolicyClosed = false;
    exitNodes = {};
    exitRulesText = store().getStringForKey(keys::kExitDocument);
    if (!exitImageReady) {
        loadDefault2();
    } else {
        promotion::requestDocument(
            promotion::exitRulesUrl(),
            [this](const engine::HttpResponse& response) { onHttpRequestCompleted2(response); },
            weak_from_this());
    }
    return true;
}

// Fills plain pointers into the tree under panelLayout.root, so they are good for as long as that
// layout stays loaded. A node that is missing, or is not a sprite where one is needed, leaves its
// pointer null, and so do the children looked up through it; users of these pointers test for
// that.
void mainAd::lookUpPanelNodes() {
    engine::Node& root = *panelLayout.root;
    adImage = dynamic_cast<engine::Sprite*>(root.getChildByName("ad"));
    adClose = adImage ? adImage->getChildByName("cross") : nullptr;
    newAppsButton = dynamic_cast<engine::Sprite*>(root.getChildByName("newImg"));
    newAppsFrame = newAppsButton ? newAppsButton->getChildByName("newAppImages") : nullptr;
    privacyButton = root.getChildByName("privacyBtn");
    engine::Node* modal = root.getChildByName("modal");
    privacyClose = modal ? modal->getChildByName("cross") : nullptr;
    privacyLink = modal ? modal->getChildByName("link") : nullptr;
    privacyOk = modal ? modal->getChildByName("btnOk") : nullptr;
    if (privacyLink != nullptr) {
        privacyLink->setAnchorPoint({0, 0});
        privacyLink->setPosition(kPrivacyLinkPosition);
    }
}

// The modal comes up by itself: there is nothing to promote.
void mainAd::loadDefault() {
    if (privacyButton != nullptr) {
        privacyButton->setVisible(false);
    }
    enableSceneTouch();
    setScaleY(1);
    store().setBoolForKey(keys::kIsAdShowing, true);
    // Set now although the modal slides in a moment later, so a back key pressed in between
    // already counts it as up and closes it.
    panelShowing = true;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kOverlayDelay),
        engine::CallFunc::create([this] { promotion::playOnce(panelLayout, "policyInComing"); })));
}

void mainAd::loadDefault2() {
    // Lets the back key reach the quit panel without spending a press on the pending-layout row of
    // onKeyReleased.
    exitLayoutPending = false;
    notReady = false;
    exitShown = false;
    registerKeyListener();
    loadQuitLayout("exitMenu.csb");
}

// Called when a quit layout has been chosen, by loadDefault2 or the exit rules handler, so the
// back key is dead until then even though touches are already listened for.
void mainAd::registerKeyListener() {
    keyListener = promotion::listenToKeys(*this, events());
}

void mainAd::loadQuitLayout(std::string_view file) {
    // exitNodes and exitLayout are filled by the same load and belong together: the nodes are
    // hit-tested while the layout plays the animations.
    exitLayout = promotion::loadQuitLayout(*this, file, exitNodes);
}

void mainAd::onHttpRequestCompleted(const engine::HttpResponse& response) {
    if (!promotion::documentArrived(response, "main-menu panel")) {
        loadDefault();
        return;
    }
    configText = store().getStringForKey(keys::kConfigDocument, keys::kNothingStored);
    if (configText.empty() || !isStored(configText)) {
        if (newAppsButton != nullptr) {
            newAppsButton->setOpacity(0);
        }
        loadDefault();
        return;
    }
    configDocument = promotion::parseConfig(configText, std::move(configDocument));
    // The switches must be copied before the calls below, because applySwitchesToPrivacyButton and
    // showPromotionImage decide by them.
    configSwitch1 = configDocument.configSwitch1;
    configSwitch2 = configDocument.configSwitch2;
    promotion::storeConfigIntegers(configDocument, useCase, load, show);

    showNewApps();
    applySwitchesToPrivacyButton();
    showPromotionImage();
}

void mainAd::showNewApps() {
    const std::string path = store().getStringForKey(keys::kThumbImagePath, keys::kNothingStored);
    if (!thumbImageReady || !isStored(path) || newAppsButton == nullptr) {
        return;
    }
    auto sheet = promotion::loadDownloadedImage(path);
    if (!sheet) {
        // Without its sheet the button would show the layout's stand-in and open a tile
        // nobody sees.
        newAppsButton->setVisible(false);
        newAppsButton->setOpacity(0);
        return;
    }
    newAppsButton->setTexture(std::move(sheet));
    // Cuts out the first tile while the button may still be hidden, so the whole sheet is not what
    // appears.
    showTile(0);
    newAppsButton->setVisible(true);
    newAppsButton->setOpacity(255);
    if (newAppsFrame != nullptr) {
        newAppsFrame->setPosition(kNewAppsFramePosition);
        newAppsFrame->setVisible(true);
        newAppsFrame->setOpacity(255);
    }
    animateNewApps();
}

// Tiles of the sheet: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
void mainAd::showTile(int index) {
    // The index also picks the app a touch on the button opens, so it must change together with
    // the picture. Index 3 with a tile size of 150 gives column 1 and row 1, hence the square that
    // starts at (150, 150). newAppsButton must not be null here.
    newAppsIndex = index;
    const auto edge = static_cast<float>(tileSize);
    newAppsButton->setTextureRect(
        {static_cast<float>(index % 2) * edge, static_cast<float>(index / 2) * edge, edge, edge});
}

void mainAd::animateNewApps() {
    // After tile 3 comes (3 + 1) % 4 = 0. Four tiles of 0.7 seconds make a round of 2.8 seconds.
    auto nextTile = [this] { showTile((newAppsIndex + 1) % 4); };
    // Runs for as long as the panel does. A second call would start another cycle beside the first
    // and make the tiles change out of step.
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kTileSeconds), engine::CallFunc::create(std::move(nextTile)))));
}

void mainAd::applySwitchesToPrivacyButton() {
    if (configSwitch1 && configSwitch2) {
        return;  // the layout's own state stays
    }
    if (privacyButton != nullptr) {
        // Switch 1 alone decides here, unlike in applyPrivacyButtonRule: with both switches off
        // the button is hidden now, and that rule shows it once a modal closes or the quit panel
        // opens.
        privacyButton->setVisible(configSwitch1);
    }
    store().setBoolForKey(keys::kIsAdShowing, true);
}

void mainAd::applyPrivacyButtonRule() {
    if (privacyButton != nullptr) {
        // Hidden in a single case, switch 1 off and switch 2 on; the other three combinations show
        // the button.
        privacyButton->setVisible(configSwitch1 || !configSwitch2);
    }
}

void mainAd::showPromotionImage() {
    const std::string path = store().getStringForKey(keys::kAdImagePath, keys::kNothingStored);
    if (!adImageReady || !isStored(path) || adImage == nullptr) {
        return;
    }
    auto image = promotion::loadDownloadedImage(path);
    if (!image) {
        return;
    }
    adImage->setTexture(std::move(image));
    enableSceneTouch();
    runAction(engine::Sequence::create(engine::DelayTime::create(kOverlayDelay),
                                       engine::CallFunc::create([this] {
                                           // The switches are read when the delay ends. Both on
                                           // brings up nothing, switch 2 alone brings the privacy
                                           // modal, and the two remaining cases, with switch 2
                                           // off, bring the promotion image.
                                           if (configSwitch1 && configSwitch2) {
                                               return;
                                           }
                                           if (!configSwitch1 && configSwitch2) {
                                               panelShowing = true;
                                               promotion::playOnce(panelLayout, "policyInComing");
                                               return;
                                           }
                                           promotion::playOnce(panelLayout, "adIncoming");
                                       })));
}

void mainAd::onHttpRequestCompleted2(const engine::HttpResponse& response) {
    if (!promotion::documentArrived(response, "main-menu panel") || !exitImageReady) {
        loadDefault2();
        return;
    }
    exitRulesText = store().getStringForKey(keys::kExitDocument);
    loadQuitLayout("exitMenuLand.csb");
    // From here on quitPanelTouch accepts touches, so the layout has to be loaded first.
    notReady = false;
    promotion::takePromotionButtons(exitNodes, exitLayout);
    exitRulesDocument = promotion::parseExitRules(exitRulesText, std::move(exitRulesDocument));
    registerKeyListener();

    const std::string path = store().getStringForKey(keys::kExitImagePath, keys::kNothingStored);
    // The promotion layout has no picture to show without a stored path, so the plain one takes
    // its place; the key listener registered above serves both.
    if (!isStored(path)) {
        loadQuitLayout("exitMenu.csb");
        return;
    }
    promotion::showExitImage(exitNodes, path, iconRow);
}
