#include "game/bridge/loadBanner.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/bridge/BannerScale.h"
#include "game/bridge/BridgeMessages.h"
#include "game/bridge/NDKHelper.h"
#include "game/bridge/SendMessageWithParams.h"

namespace {

void logLine(const char* format, double value) {
    char line[64];
    std::snprintf(line, sizeof line, format, value);
    engine::log(line);
}

// "adData" as the bridge stored it; a stored height that is no banner's (a damaged or
// edited store, or one a smaller screen stored) keeps the scene whole.
float storedBannerPixels(int screenPixels) {
    int banner = engine::SettingsStore::getInstance().getIntegerForKey("adData", 0);
    if (!bridge::isBannerHeight(banner, screenPixels)) {
        engine::logEvent("bridge.badBannerHeight",
                         "stored banner height " + std::to_string(banner) + " is not used");
        return 0;
    }
    return static_cast<float>(banner);
}

}  // namespace

loadBanner::~loadBanner() {
    scaledLayer = nullptr;
}

void loadBanner::loadBannerAd(engine::Layer* layer) {
    if (!engine::SettingsStore::getInstance().getBoolForKey("scaleY", false)) {
        scaledLayer = layer;
        setScale();
    } else {
        setSceneScale(layer);
    }
}

void loadBanner::setSceneScale(engine::Layer* layer) {
    auto& settings = engine::SettingsStore::getInstance();
    bool scaleY = settings.getBoolForKey("scaleY", false);
    bool bannerAllowed = settings.getBoolForKey("bannerAllowed", false);
    if (scaleY) {
        SendMessageWithParams(bridge::kShowAd);
        int screenPixels = bridge::screenHeightPixels();
        float banner = storedBannerPixels(screenPixels);
        float scale = bridge::sceneScaleForBanner(banner, screenPixels);
        logLine("ad size form java %f", banner);
        char line[64];
        std::snprintf(line, sizeof line, "device scene height %d", screenPixels);
        engine::log(line);
        logLine("scale of scene %f", scale);
        if (layer != nullptr) {
            layer->setAnchorPoint({0, 0});
            layer->setScaleY(scale);
        }
    } else if (bannerAllowed) {
        scaledLayer = layer;
        setScale();
    }
}

void loadBanner::setScale() {
    NDKHelper::RemoveSelectorsInGroup(bridge::kBannerSelectors);
    // The answer is registered on the layer that asked; should that layer not be a link of
    // the scene chain, on this object, so the selector is always one its target has.
    auto* target = dynamic_cast<loadBanner*>(scaledLayer);
    NDKHelper::AddSelector(std::string(bridge::kBannerSelectors),
                           std::string(bridge::kReturnFromBanner), &loadBanner::returnFromBanner,
                           target != nullptr ? target : this);
    // Registered before asking: a platform side may answer from inside the send, and the
    // first answer of a run would otherwise find no one to take it.
    SendMessageWithParams(bridge::kLoadBanner, bridge::adRequestParams());
}

void loadBanner::returnFromBanner(engine::Node* /*node*/, void* /*data*/) {}
