// The main-menu panel's back key and touches: each handler acts on the first row of its
// table that matches.
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "game/bridge/BridgeMessages.h"
#include "game/bridge/SendMessageWithParams.h"
#include "game/promotion/PanelInput.h"
#include "game/promotion/PromotionKeys.h"
#include "game/promotion/PromotionServer.h"
#include "game/promotion/StoreLinks.h"
#include "game/promotion/mainAd.h"

namespace keys = promotion::keys;

namespace {

// Opacity of the promotion image once it is fully in.
constexpr std::uint8_t kOverlayInOpacity = 251;
// Rest after the privacy link has been followed, used there in place of kRestDelay.
constexpr float kLinkRestDelay = 0.2f;

engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}

}  // namespace

// Goes by opacity, so an image still fading counts as not in: at 250 a touch or back key passes it
// by, at 251 it is taken. A layout without the image gives false.
bool mainAd::isPromotionOverlayIn() const {
    return adImage != nullptr && adImage->getOpacity() >= kOverlayInOpacity;
}

// The wait runs as an action of the panel itself, which is why callers can capture this. An empty
// function must not be passed, as it would be called when the time is up.
void mainAd::afterRest(float seconds, std::function<void()> then) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create(std::move(then))));
}

// Touches and the menu come back at the end of a rest unless the quit panel has been opened
// meanwhile: it keeps both until it closes itself.
void mainAd::giveTouchAndMenuBack() {
    if (exitShown) {
        return;
    }
    enableSceneTouch();
    if (hostMenu != nullptr) {
        hostMenu->setEnabled(true);
    }
}

void mainAd::overlayGone() {
    // The flag goes off even when the quit panel is open; just the touches and the menu are held
    // back in that case.
    store().setBoolForKey(keys::kIsAdShowing, false);
    giveTouchAndMenuBack();
}

void mainAd::onKeyReleased(engine::KeyCode key, engine::Event* /*event*/) {
    if (!promotion::isBackKey(key)) {
        return;
    }
    const bool nothingToPromote = !adImageReady && !thumbImageReady;
    const bool privacyHidden = privacyButton == nullptr || !privacyButton->isVisible();
    // The rows run from the topmost thing to the quit panel, so one press closes one thing. An
    // open promotion image comes before everything else.
    if (isPromotionOverlayIn() && (adImageReady || thumbImageReady)) {
        closePromotionOverlay({});
    } else if (privacyHidden && nothingToPromote && !startPolicyClosed) {
        // With nothing to promote, the privacy modal came up by itself at the start. The first
        // press is spent on it, and the flag keeps later presses from landing here again.
        startPolicyClosed = true;
        closePrivacyModal();
    } else if (privacyHidden && nothingToPromote && exitLayoutPending) {
        // Used up by one press as well, unless loadDefault2 has already cleared the flag; after
        // that presses move on to the quit panel.
        exitLayoutPending = false;
        closePrivacyModal();
    } else if (exitShown) {
        closeQuitPanel();
    } else {
        openQuitPanel();
    }
}

void mainAd::closePromotionOverlay(std::function<void()> whenOut) {
    // Touches go off at once, so a second tap during the rest cannot close the overlay twice.
    disableSceneTouch();
    // The quit panel may have been opened during the rest: it stays open.
    afterRest(promotion::kRestDelay, [this, whenOut = std::move(whenOut)] {
        // Runs once the rest is over and before touches return, so a store page opens after the
        // image has had time to leave. A close without a follow-up passes an empty function, which
        // has to be tested before the call.
        if (whenOut) {
            whenOut();
        }
        overlayGone();
    });
    promotion::playOnce(panelLayout, "adOutGoing");
}

void mainAd::slidePrivacyModalOut() {
    // Playing the slide-out on a modal that is not up would first bring it to the centre.
    if (panelShowing) {
        promotion::playOnce(panelLayout, "policyOutGoing");
    }
    // Cleared whether or not the animation played, so the next back key can open the quit panel.
    panelShowing = false;
}

void mainAd::closePrivacyModal() {
    disableSceneTouch();
    // May show the privacy button again. While the modal is up that button is hidden, and
    // onTouchBegan relies on this to tell whether the modal's own buttons count.
    applyPrivacyButtonRule();
    if (privacyLink != nullptr) {
        privacyLink->setVisible(false);
    }
    slidePrivacyModalOut();
    afterRest(promotion::kRestDelay, [this] { overlayGone(); });
}

void mainAd::openQuitPanel() {
    // With the privacy modal up this key only closes the modal, and like every other way of
    // closing it gives the menu back (left disabled, the play button would stay dead).
    if (panelShowing) {
        closePrivacyModal();
        return;
    }
    if (exitNodes.icon0 != nullptr) {
        // Drawn at each opening and kept, since quitPanelTouch needs the row to find the app
        // behind an icon.
        iconRow = engine::Random::getInstance().nextInt(0, 1);
        promotion::showIconRow(exitNodes.icon0, exitNodes.icon1, iconRow);
    }
    promotion::playOnce(exitLayout, "exitIn");
    // Set before any rest still running has ended, so that rest's giveTouchAndMenuBack finds it
    // and leaves touches and the menu off.
    exitShown = true;
    hideBanner();
    applyPrivacyButtonRule();
    disableSceneTouch();
    if (hostMenu != nullptr) {
        hostMenu->setEnabled(false);
    }
}

void mainAd::hideBanner() {
    SendMessageWithParams(bridge::kHideAd);
    if (hostLayer != nullptr) {
        hostLayer->setScaleY(1);
    }
}

void mainAd::closeQuitPanel() {
    // Must be false before the rest ends, or giveTouchAndMenuBack would return early and the menu
    // would stay disabled.
    exitShown = false;
    // Read again at each close, because loading may have started since the last one; onMain keeps
    // its value from init.
    onLoading = store().getBoolForKey(keys::kIsOnLoading, false);
    if (onMain || onLoading) {
        hideBanner();
    }
    restAfterQuitPanel({});
}

void mainAd::closeQuitPanelByButton(std::function<void()> first) {
    exitShown = false;
    onLoading = store().getBoolForKey(keys::kIsOnLoading, false);
    hideBanner();
    restAfterQuitPanel(std::move(first));
}

void mainAd::restAfterQuitPanel(std::function<void()> first) {
    std::vector<std::unique_ptr<engine::FiniteTimeAction>> steps;
    // The step is left out when there is nothing to run, since an empty function cannot be called.
    if (first) {
        steps.push_back(engine::CallFunc::create(std::move(first)));
    }
    steps.push_back(engine::DelayTime::create(promotion::kRestDelay));
    // If the quit panel is opened again during the rest, this leaves touches and the menu to the
    // next close.
    steps.push_back(engine::CallFunc::create([this] { giveTouchAndMenuBack(); }));
    runAction(engine::Sequence::create(std::move(steps)));
    promotion::playOnce(exitLayout, "exitOut");
}

bool mainAd::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    // hitsAt takes this location as it is; quitPanelTouch converts it to the space of its own
    // layout first.
    const engine::Vec2 point = touch->getLocation();
    const bool privacyVisible = privacyButton != nullptr && privacyButton->isVisible();
    // The cross is a child of the promotion image, so a point on it may lie on the image too.
    // Testing it first makes such a touch close the overlay instead of opening the store.
    if (promotion::hitsAt(adClose, point) && isPromotionOverlayIn()) {
        closePromotionOverlay({});
    } else if (promotion::hitsAt(adImage, point) && isPromotionOverlayIn()) {
        closePromotionOverlay([this] { promotion::openStorePage(configDocument.configField7); });
    } else if (exitShown) {
        quitPanelTouch(point);
    } else if (promotion::hitsAt(newAppsButton, point) && newAppsButton->isVisible() &&
               !panelShowing) {
        disableSceneTouch();
        // The entry belongs to the tile on display at this moment, index 0 to 3, and is copied
        // before the cycle can move on.
        const std::string id = configDocument.promoList[static_cast<std::size_t>(newAppsIndex)];
        promotion::openStorePage(id);
        afterRest(promotion::kRestDelay, [this] { giveTouchAndMenuBack(); });
    } else if (promotion::hitsAt(privacyButton, point) && privacyVisible) {
        disableSceneTouch();
        // Hiding the button is what lets the tests for the modal's cross, ok and link pass, as
        // they ask for it not to be visible.
        privacyButton->setVisible(false);
        if (privacyLink != nullptr) {
            privacyLink->setVisible(true);
        }
        promotion::playOnce(panelLayout, "policyInComing");
        store().setBoolForKey(keys::kIsAdShowing, true);
        panelShowing = true;
        afterRest(promotion::kRestDelay, [this] { giveTouchAndMenuBack(); });
    } else if ((promotion::hitsAt(privacyClose, point) || promotion::hitsAt(privacyOk, point)) &&
               !privacyVisible) {
        closePrivacyModal();
    } else if (promotion::hitsAt(privacyLink, point) && !privacyVisible &&
               privacyLink->isVisible()) {
        // Hidden at once, so the same link cannot be followed twice while the modal slides out.
        privacyLink->setVisible(false);
        disableSceneTouch();
        promotion::openPrivacyPolicy();
        afterRest(kLinkRestDelay, [this] { giveTouchAndMenuBack(); });
        // Has to run before the flag panelShowing is changed elsewhere, as it plays the slide-out
        // just for a modal that is up.
        slidePrivacyModalOut();
        applyPrivacyButtonRule();
    } else {
        quitPanelTouch(point);
    }
    return false;
}

// Each test on its own, in this order; none before a quit layout is loaded.
void mainAd::quitPanelTouch(engine::Vec2 point) {
    if (notReady || exitNodes.text == nullptr) {
        return;
    }
    const engine::Vec2 inText = exitNodes.text->convertToNodeSpace(point);
    if (promotion::contains(exitNodes.no, inText)) {
        closeQuitPanelByButton({});
    }
    if (promotion::contains(exitNodes.rate, inText)) {
        closeQuitPanelByButton({});
        promotion::openStorePage(promotion::appStoreId());
    }
    for (int icon = 0; icon < 2; ++icon) {
        if (promotion::contains(icon == 0 ? exitNodes.icon0 : exitNodes.icon1, inText)) {
            // Worked out at the touch and captured by value, so a row drawn at a later opening
            // does not change the page; the id itself is looked up when the closing sequence runs.
            const auto index = static_cast<std::size_t>(promotion::appIdOfIcon(iconRow, icon));
            closeQuitPanelByButton([this, index] {
                exitShown = false;
                promotion::openStorePage(exitRulesDocument.exitAppIds[index]);
            });
        }
    }
    // Yes ends the app directly, without a closing animation or a rest.
    if (promotion::contains(exitNodes.yes, inText)) {
        engine::Director::getInstance()->end();
    }
}
