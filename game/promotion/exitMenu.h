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

// The z a scene gives its quit panel: over everything the scene draws, particles too (the
// touch hearts stand as high as 1000).
inline constexpr int kQuitPanelZ = 2000;

// The quit panel a scene adds on top of its content: the back key opens and closes it; yes
// ends the app, no closes it; with the promotion feed's exit image stored it also shows two
// icons of other apps and a rate button. Touches are never claimed, so they also reach the
// scene beneath.
class exitMenu : public loadAd {
  public:
    // `menu` (may be null) is disabled while the panel is open; `layer` is the scene layer
    // the banner squeeze applies to. Nothing when the set-up fails.
    static std::shared_ptr<exitMenu> create(engine::Menu* menu, engine::Layer* layer);
    static std::shared_ptr<exitMenu> createExitMenu(engine::Menu* menu, engine::Layer* layer);
    ~exitMenu() override;

    using loadAd::init;
    bool init(engine::Menu* menu, engine::Layer* layer);
    // The plain quit layout, without promotion.
    void loadDefault();
    // The panel's own request for the exit rules document.
    void onHttpRequestCompleted(const engine::HttpResponse& response);

    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    bool isShown() const { return shown; }
    // A quit layout is loaded: the back key and the buttons answer.
    bool isReady() const { return !notReady; }
    int getIconRow() const { return iconRow; }
    const promotion::QuitNodes& quitNodes() const { return nodes; }
    const promotion::ExitRules& exitRules() const { return rules; }

  private:
    void registerKeyListener();
    void loadLayout(std::string_view file);
    void open();
    // `action` runs first in the closing sequence, before touches come back.
    void close(std::function<void()> action);
    void openStoreOfIcon(int icon);
    // Banner back, unless the main menu or a loading screen is showing.
    void giveScreenBack();
    void unsqueezeHost();

    std::shared_ptr<engine::EventListenerTouchOneByOne> touchListener;
    promotion::QuitNodes nodes;
    std::shared_ptr<engine::EventListenerKeyboard> keyListener;
    promotion::PanelLayout layout;
    bool shown = false;
    bool onMain = false;
    bool onLoading = false;
    bool exitImageReady = false;
    bool notReady = true;
    int iconRow = 0;
    promotion::ExitRules rules;
};
