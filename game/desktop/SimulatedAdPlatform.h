#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/bridge/PlatformSide.h"
#include "game/desktop/AdOverlay.h"
#include "game/desktop/PhotoSaver.h"

namespace engine {
class EventListenerTouchOneByOne;
class Renderer;
}  // namespace engine

namespace desktop {

struct RunnerOptions;

// The desktop's platform side: an ad SDK that behaves like a real one, and the gallery.
// "loadAdMobBanner" is answered after a short delay with the banner's height;
// "showAd"/"hideAd" show and hide the banner strip once it has loaded;
// "requestAdMobInterstitial" loads an interstitial and answers "returnFromAD";
// "loadAdMobInterstitial" shows a loaded one until its close button is pressed (or, in
// headless runs, until a set time has passed), then answers "onCloseReturn"; "savePhoto"
// copies the game's picture into the pictures folder. With ads off, only photos are saved.
// While the interstitial shows, it takes every touch before the game does, through a
// listener of the engine's dispatcher, so mouse and scripted taps reach it alike.
class SimulatedAdPlatform : public bridge::PlatformSide {
  public:
    struct Options {
        bool adsEnabled = true;
        int bannerHeightPixels = 50;
        // Headless runs close the interstitial after this long; 0 or less: never.
        double interstitialAutoCloseSeconds = 0;
        std::string picturesFolder;
        // The game's picture, as the snapshot scene writes it.
        std::string picturePath;
    };

    // How long the SDK takes to load a banner and an interstitial.
    static constexpr double kBannerLoadSeconds = 0.5;
    static constexpr double kInterstitialLoadSeconds = 0.1;

    // The runner's options: --ads, --banner-height, --interstitial-seconds (headless only),
    // pictures in DIR/Pictures with --data-dir DIR.
    static Options optionsFor(const RunnerOptions& runner, const std::string& writableFolder);

    explicit SimulatedAdPlatform(Options options);
    ~SimulatedAdPlatform() override;

    void receiveCppMessage(const std::string& text) override;

    // Once a frame, as the game's clock moves: answers that have come due, the headless
    // interstitial's own close.
    void update(float dt);
    // Over the drawn game frame, before it is presented.
    void draw(engine::Renderer& renderer);

    bool isBannerShowing() const { return bannerLoaded_ && bannerWanted_; }
    bool isInterstitialShowing() const { return interstitialShowing_; }
    const Options& options() const { return options_; }

  private:
    struct Pending {
        double dueIn;
        std::function<void()> happen;
    };

    void handleAdMessage(const std::string& name);
    void showInterstitial();
    void closeInterstitial();
    void later(double seconds, std::function<void()> happen);
    void listenForClose();
    void stopListening();

    Options options_;
    PhotoSaver photos_;
    AdOverlay overlay_;
    std::vector<Pending> pending_;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = false;
    bool interstitialLoaded_ = false;
    bool interstitialShowing_ = false;
    double interstitialShownFor_ = 0;
    std::shared_ptr<engine::EventListenerTouchOneByOne> closeListener_;
};

}  // namespace desktop
