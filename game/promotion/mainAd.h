#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/bridge/loadAd.h"
#include "game/promotion/DocumentCutting.h"
#include "game/promotion/PanelLayout.h"

namespace engine {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
struct HttpResponse;
}  // namespace engine

// The main menu's promotion panel: the promotion overlay ("ad"), the new-apps button cycling
// the thumbnail sheet's tiles ("newImg"), the privacy button and modal, and the main menu's
// own quit panel on the back key. It reads what the promotion feed stored and fetches both
// documents again to decide what to show. Touches are never claimed.
class mainAd : public loadAd {
  public:
    // Seconds each tile of the thumbnail sheet stays.
    static constexpr float kTileSeconds = 0.7f;

    // `menu` is the main menu's button menu, `layer` the main-menu layer. Nothing when the
    // set-up fails.
    static std::shared_ptr<mainAd> create(engine::Menu* menu, engine::Layer* layer);
    static std::shared_ptr<mainAd> createmainAd(engine::Menu* menu, engine::Layer* layer);

    using loadAd::init;
    bool init(engine::Menu* menu, engine::Layer* layer);
    // No promotion data: the privacy modal comes up by itself.
    void loadDefault();
    // The plain quit layout.
    void loadDefault2();
    void animateNewApps();
    // The config document.
    void onHttpRequestCompleted(const engine::HttpResponse& response);
    // The exit rules document.
    void onHttpRequestCompleted2(const engine::HttpResponse& response);

    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    bool isQuitPanelShown() const { return exitShown; }
    bool isPanelShowing() const { return panelShowing; }
    bool isQuitReady() const { return !notReady; }
    int getNewAppsIndex() const { return newAppsIndex; }
    int getIconRow() const { return iconRow; }
    const promotion::ConfigDocument& config() const { return configDocument; }
    const promotion::ExitRules& exitRules() const { return exitRulesDocument; }
    const promotion::QuitNodes& quitNodes() const { return exitNodes; }

  private:
    void lookUpPanelNodes();
    void applyPrivacyButtonRule();
    void applySwitchesToPrivacyButton();
    void showPromotionImage();
    void showNewApps();
    void showTile(int index);
    void registerKeyListener();
    void loadQuitLayout(std::string_view file);

    void closePrivacyModal();
    void slidePrivacyModalOut();
    void closePromotionOverlay(std::function<void()> whenOut);
    void openQuitPanel();
    // The back key hides the banner only where none may show; the buttons always do.
    void closeQuitPanel();
    // no, rate and the icons: `first` runs first in the closing sequence.
    void closeQuitPanelByButton(std::function<void()> first);
    void restAfterQuitPanel(std::function<void()> first);
    void hideBanner();
    void quitPanelTouch(engine::Vec2 point);
    bool isPromotionOverlayIn() const;
    // `then`, once `seconds` have passed.
    void afterRest(float seconds, std::function<void()> then);
    void giveTouchAndMenuBack();
    // An overlay of this panel has closed: "isAdShowing" off, touches and the menu back.
    void overlayGone();

    std::shared_ptr<engine::EventListenerTouchOneByOne> touchListener;
    engine::Node* adClose = nullptr;
    engine::Node* privacyClose = nullptr;
    engine::Sprite* adImage = nullptr;
    engine::Node* privacyButton = nullptr;
    engine::Sprite* newAppsButton = nullptr;
    engine::Node* privacyLink = nullptr;
    engine::Node* privacyOk = nullptr;
    engine::Node* newAppsFrame = nullptr;
    promotion::PanelLayout panelLayout;
    bool exitShown = false;
    bool configSwitch1 = false;
    bool configSwitch2 = true;
    bool startPolicyClosed = false;
    bool exitLayoutPending = true;
    bool exitImageReady = false;
    bool adImageReady = false;
    bool thumbImageReady = false;
    bool panelShowing = false;
    int newAppsIndex = 0;
    int useCase = 0;
    int load = 0;
    int show = 0;
    int tileSize = 150;
    std::string configText;
    std::string exitRulesText;
    promotion::ConfigDocument configDocument;
    promotion::ExitRules exitRulesDocument;
    promotion::QuitNodes exitNodes;
    std::shared_ptr<engine::EventListenerKeyboard> keyListener;
    promotion::PanelLayout exitLayout;
    bool onMain = false;
    bool onLoading = false;
    bool notReady = true;
    int iconRow = 0;
};
