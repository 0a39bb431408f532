/*
 * Measures the screen in device pixels, tests a banner's height against it and works out the share
 * of the screen left for the scene.
 */
#include "game/bridge/BannerScale.h"

#include "engine/core/Director.h"
#include "engine/platform/View.h"

namespace bridge {

int screenHeightPixels() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::View* view = director->getView();
    // Without a view the scale counts as 1, which gives the design height.
    float scaleY = view != nullptr ? view->getScaleY() : 1.0f;
    return static_cast<int>(scaleY * director->getWinSize().height);
}

bool isBannerHeight(long long bannerPixels, int screenPixels) {
    // The upper bound is included: on a screen of 1000 pixels, 400 passes and 401 does not.
    return bannerPixels >= 0 &&
           static_cast<double>(bannerPixels) <=
               static_cast<double>(kMaxBannerShare) * static_cast<double>(screenPixels);
}

float sceneScaleForBanner(float bannerPixels, int screenPixels) {
    // Avoids a division by zero; 1.0 leaves the scene unscaled.
    if (screenPixels <= 0) {
        return 1.0f;
    }
    return 1.0f - bannerPixels / static_cast<float>(screenPixels);
}

}  // namespace bridge
