#pragma once

#include <functional>
#include <memory>

#include "engine/base/Geometry.h"
#include "game/base/Animations.h"
#include "game/base/Music.h"

namespace engine {
class CallFunc;
class Menu;
class ParticleSystem;
class ProgressTimer;
class Sprite;
}  // namespace engine

// Last link of the scene base chain, with the scene's sound manager: the interstitial
// loading screen that covers a new activity scene while an ad is prepared.
class loadAd : public Animations, public Music {
  public:
    ~loadAd() override;

    // Covers `layer` with the loading screen; `menu` (may be null) stays disabled until
    // the screen closes.
    void loadInterAd(engine::Layer* layer, engine::Menu* menu);
    void showImage();
    void returnFromAD(engine::Node* node, void* data);
    // The platform side closed the interstitial.
    void onCloseReturn(engine::Node* node, void* data);

  private:
    // The object the bridge calls back: the host layer as a loadAd.
    loadAd* selectorTarget();
    void buildLoadingScreen(bool portrait);
    void scheduleClosing();
    // The scheduled steps of the closing.
    void interstitialStep();
    void releaseStep();
    void rescaleStep(const char* logLine);
    void removalStep();
    // The scene's buttons, unless its quit panel is up (it gives them back as it closes).
    void giveButtonsBack();
    void removeLoadingScreen();
    // A call-back action that does nothing once this object is gone.
    std::unique_ptr<engine::CallFunc> whileAlive(std::function<void()> step);

  protected:
    // Nodes are not owned: they live in the host layer's tree.
    engine::Layer* hostLayer = nullptr;
    engine::Sprite* loadingRoot = nullptr;
    engine::Sprite* strip = nullptr;
    engine::Sprite* textPanel = nullptr;
    engine::Sprite* publisherImage = nullptr;
    engine::Sprite* titleImage = nullptr;
    engine::Vec2 barPosition;
    engine::Vec2 textPanelPosition;
    engine::Vec2 publisherPosition;
    engine::Vec2 titlePosition;
    engine::ParticleSystem* titleSparkle = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    engine::Menu* hostMenu = nullptr;
};
