/*
 * Covers a host layer with a loading screen, asks the platform side for an interstitial and takes
 * the screen down again. showImage builds the nodes, registers a callback, sends the request and
 * starts the timed steps of scheduleClosing. The screen closes through removalStep or
 * onCloseReturn, whichever comes first; both use removeLoadingScreen, where a null loadingRoot
 * means it is already gone. The stored flag "isOnLoading" is set in showImage and cleared in
 * releaseStep and onCloseReturn.
 */
#include "game/bridge/loadAd.h"

#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/actions/ProgressTo.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "game/base/QuitPanelState.h"
#include "game/bridge/BridgeMessages.h"
#include "game/bridge/NDKHelper.h"
#include "game/bridge/SendMessageWithParams.h"

namespace {

constexpr int kLoadingZ = 91;

// Seconds from the promotion feed; a negative one is read as 0.
float seconds(const char* key, int defaultValue) {
    int value = engine::SettingsStore::getInstance().getIntegerForKey(key, defaultValue);
    if (value < 0) {
        engine::logEvent("ads.badTiming", std::string(key) + " " + std::to_string(value) +
                                              " is negative; 0 is used");
        return 0;
    }
    return static_cast<float>(value);
}

}  // namespace

loadAd::~loadAd() = default;

void loadAd::loadInterAd(engine::Layer* layer, engine::Menu* menu) {
    hostLayer = layer;
    hostMenu = menu;
    showImage();
}

// Decides which object's member function the bridge calls. The dynamic_cast also gives null for a
// null host layer, and then this object is used.
loadAd* loadAd::selectorTarget() {
    // The host layer is the scene itself; should it not be a link of the scene chain,
    // this object answers, so the selector is always one its target has.
    auto* host = dynamic_cast<loadAd*>(hostLayer);
    return host != nullptr ? host : this;
}

// Without a host layer it returns before anything has changed: the menu stays enabled, no flag is
// set and no message goes out.
void loadAd::showImage() {
    if (hostLayer == nullptr) {
        engine::logEvent("ads.noHost", "the loading screen has no layer to cover");
        return;
    }
    auto root = engine::Sprite::create("Adloading/bg.png");
    root->setAnchorPoint({0, 0});
    root->setPosition(0, 0);
    // The raw pointer is taken before the move, because addChild hands ownership to the layer's
    // tree. The other nodes below follow the same pattern.
    loadingRoot = root.get();
    hostLayer->addChild(std::move(root), kLoadingZ);
    if (hostMenu != nullptr) {
        hostMenu->setEnabled(false);
    }

    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float w = visible.width;
    float h = visible.height;
    // Fractions of the visible height measured from the centre: at h = 640 the bar sits at 320 -
    // 217.6 = 102.4 and the text panel at 320 + 83.2 = 403.2. Both are set before
    // buildLoadingScreen, which reads them.
    barPosition = {w / 2, h / 2 - 0.34f * h};
    textPanelPosition = {w / 2, h / 2 + 0.13f * h};

    engine::SettingsStore::getInstance().setBoolForKey("isOnLoading", true);
    SendMessageWithParams(bridge::kHideAd);
    // Undoes a banner's vertical squeeze, so that the loading screen, a child of this layer, is
    // not squeezed with it. setSceneScale brings the squeeze back when the screen closes.
    hostLayer->setScaleY(1.0f);

    buildLoadingScreen(w < h);

    // The group is emptied first, so no callback from an earlier ad stays in it, and the new one
    // is registered before the request because the platform side may answer from inside the send.
    NDKHelper::RemoveSelectorsInGroup(bridge::kAdSelectors);
    NDKHelper::AddSelector(std::string(bridge::kAdSelectors), std::string(bridge::kReturnFromAD),
                           &loadAd::returnFromAD, selectorTarget());
    SendMessageWithParams(bridge::kRequestInterstitial, bridge::adRequestParams());

    scheduleClosing();
}

void loadAd::buildLoadingScreen(bool portrait) {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto background = engine::Sprite::create("Adloading/bg.png");
    background->setPosition(visible.width / 2, visible.height / 2);
    // A visible area taller than it is wide gets the same picture turned by a quarter.
    if (portrait) {
        background->setRotation(90);
    }
    loadingRoot->addChild(std::move(background), 1);

    auto panel = engine::Sprite::create("Adloading/textBg.png");
    panel->setPosition(textPanelPosition);
    textPanel = panel.get();
    loadingRoot->addChild(std::move(panel), 2);

    // The two images are children of the panel, so their places come from its own size. With a
    // height of 200, the publisher sits at 100 + 51.4 = 151.4 and the title at 100 - 7.4 = 92.6.
    double p = textPanel->getContentSize().width;
    double q = textPanel->getContentSize().height;
    publisherPosition = {static_cast<float>(p / 2), static_cast<float>(q / 2 + q * 0.257)};
    titlePosition = {static_cast<float>(p / 2), static_cast<float>(q / 2 - q * 0.037)};

    auto publisher = engine::Sprite::create("Adloading/pub.png");
    publisher->setPosition(publisherPosition);
    publisherImage = publisher.get();
    textPanel->addChild(std::move(publisher), 2);

    auto title = engine::Sprite::create("Adloading/title.png");
    title->setPosition(titlePosition);
    titleImage = title.get();
    textPanel->addChild(std::move(title), 2);
    // Two endless loops run side by side: up and down in 2 seconds, right and left in 4.2. Each
    // one returns by as much as it moved, so the title drifts around its place without wandering
    // off, and the joint path repeats after 42 seconds.
    titleImage->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(1, {0, 10}), engine::MoveBy::create(1, {0, -10}))));
    titleImage->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(2.1f, {5, 0}), engine::MoveBy::create(2.1f, {-5, 0}))));

    auto frame = engine::Sprite::create("Adloading/strip.png");
    frame->setPosition(barPosition);
    strip = frame.get();
    loadingRoot->addChild(std::move(frame), 3);

    auto bar = engine::ProgressTimer::create(engine::Sprite::create("Adloading/bar.png"));
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    bar->setPosition(barPosition);
    progressBar = bar.get();
    // Placed at the strip's position but with a lower z, 2 against 3, so the strip lies over the
    // bar.
    loadingRoot->addChild(std::move(bar), 2);

    auto sparkle = engine::ParticleSystem::create("Adloading/title.plist");
    sparkle->setPosition(textPanelPosition);
    titleSparkle = sparkle.get();
    loadingRoot->addChild(std::move(sparkle), 2);
    titleSparkle->resetSystem();
}

// Plans the closing from the stored settings "useCase", "load" and "show". With the defaults 2, 5
// and 1, the bar waits 1 second and fills for 5. The ad is asked for at 2 seconds, the scale comes
// back at 6 and the screen goes at 6.2.
void loadAd::scheduleClosing() {
    int useCase = engine::SettingsStore::getInstance().getIntegerForKey("useCase", 2);
    float load = seconds("load", 5);
    float show = seconds("show", 1);
    auto call = [this](std::function<void()> step) { return whileAlive(std::move(step)); };
    // This case ignores both timings: the ad is asked for at 0.2 seconds and the screen closes at
    // 0.4. The steps run on the host layer, so stopping the bar's actions in onCloseReturn does
    // not cancel them.
    if (useCase == 3) {
        hostLayer->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.2f), call([this] { interstitialStep(); }),
            engine::DelayTime::create(0.2f), call([this] { releaseStep(); }),
            call([this] { rescaleStep("i am back form another hell"); }),
            call([this] { removalStep(); })));
        return;
    }
    if (useCase != 1 && useCase != 2) {
        // Nothing else would ever close the screen: it closes as for useCase 1.
        engine::logEvent("ads.unknownUseCase",
                         "useCase " + std::to_string(useCase) + " closes as useCase 1");
    }
    // The closing runs on the bar itself, so onCloseReturn can cancel it by stopping the bar's
    // actions.
    progressBar->runAction(engine::Sequence::create(
        engine::DelayTime::create(1), engine::ProgressTo::create(load, 100),
        call([this] { releaseStep(); }), call([this] { rescaleStep("i am back form hell"); }),
        engine::DelayTime::create(0.2f), call([this] { removalStep(); })));
    // The extra second matches the bar's initial delay, so `show` counts from the moment the bar
    // starts to fill. The host layer carries this step, which therefore does not depend on the bar
    // still being there.
    hostLayer->runAction(engine::Sequence::create(engine::DelayTime::create(show + 1),
                                                  call([this] { interstitialStep(); })));
}

// The steps capture a bare `this` and run from actions on other nodes, so the weak pointer is
// checked when the action fires, not when it is created.
std::unique_ptr<engine::CallFunc> loadAd::whileAlive(std::function<void()> step) {
    return engine::CallFunc::create([self = weak(), step = std::move(step)] {
        if (self.lock()) {
            step();
        }
    });
}

// Swaps returnFromAD for onCloseReturn in the same selector group, so from here on the platform
// side can close the screen early. Registration comes before the send for the same reason as in
// showImage.
void loadAd::interstitialStep() {
    NDKHelper::RemoveSelectorsInGroup(bridge::kAdSelectors);
    NDKHelper::AddSelector(std::string(bridge::kAdSelectors), std::string(bridge::kOnCloseReturn),
                           &loadAd::onCloseReturn, selectorTarget());
    SendMessageWithParams(bridge::kLoadInterstitial, bridge::adRequestParams());
}

void loadAd::releaseStep() {
    engine::SettingsStore::getInstance().setBoolForKey("isOnLoading", false);
    SendMessageWithParams(bridge::kShowAd);
}

// setSceneScale does more than set a scale: depending on the stored settings it also sends a
// message to show the banner or to request one.
void loadAd::rescaleStep(const char* logLine) {
    engine::log(logLine);
    setSceneScale(hostLayer);
}

void loadAd::removalStep() {
    removeLoadingScreen();
    giveButtonsBack();
}

void loadAd::giveButtonsBack() {
    if (hostMenu != nullptr && !isQuitPanelOpen()) {
        hostMenu->setEnabled(true);
    }
}

void loadAd::removeLoadingScreen() {
    // Reached with null when onCloseReturn has closed the screen and a step on the host layer
    // still follows, or the other way round.
    if (loadingRoot == nullptr) {
        return;
    }
    // The members are cleared before the node leaves the tree, since its removal may destroy it
    // and its children, and a member left set would then dangle.
    engine::Node* root = loadingRoot;
    loadingRoot = nullptr;
    strip = nullptr;
    textPanel = nullptr;
    publisherImage = nullptr;
    titleImage = nullptr;
    titleSparkle = nullptr;
    progressBar = nullptr;
    root->removeFromParent();
}

// The answer to the first request is only logged; closing is left to the scheduled steps.
void loadAd::returnFromAD(engine::Node* /*node*/, void* /*data*/) {
    engine::log("i am called returnFromAD");
}

// Does at once what the release, rescale and removal steps would do later. It may also come after
// they have run, as when the ad stays open longer than the bar takes.
void loadAd::onCloseReturn(engine::Node* /*node*/, void* /*data*/) {
    engine::log("i am called onCloseReturn");
    bool open = loadingRoot != nullptr;
    // progressBar is null once the screen is gone, so it is touched only while loadingRoot is set.
    // Stopping its actions drops the closing steps still waiting there.
    if (open) {
        progressBar->stopAllActions();
    }
    setSceneScale(hostLayer);
    engine::SettingsStore::getInstance().setBoolForKey("isOnLoading", false);
    removeLoadingScreen();
    giveButtonsBack();
}
