#pragma once

#include <memory>

#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Renderer;
}  // namespace engine

namespace desktop {

// How the simulated ad SDK looks: a banner strip across the top of the window and a
// full-screen interstitial with a close button, drawn over the game in a pass of their
// own. Sizes are design points, except the banner's height, which is the SDK's pixels.
class AdOverlay {
  public:
    // The close button, top right, large enough for a child's finger.
    static constexpr engine::Rect kCloseButton{960 - 88, 640 - 88, 72, 72};

    AdOverlay();
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    // Draws what is showing; nothing at all when neither is.
    void draw(engine::Renderer& renderer, int bannerPixels, bool banner, bool interstitial);

  private:
    void drawBanner(engine::Renderer& renderer, int bannerPixels);
    void drawInterstitial(engine::Renderer& renderer);

    std::shared_ptr<engine::Label> bannerText_;
    std::shared_ptr<engine::Label> title_;
    std::shared_ptr<engine::Label> subtitle_;
    std::shared_ptr<engine::Label> closeMark_;
    int bannerTextPixels_ = 0;
};

}  // namespace desktop
