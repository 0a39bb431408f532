#include "game/bridge/loadBanner.h"

loadBanner::~loadBanner() {
    scaledLayer = nullptr;
}

void loadBanner::loadBannerAd(engine::Layer* layer) {
    scaledLayer = layer;
}

void loadBanner::setSceneScale(engine::Layer* /*layer*/) {}

void loadBanner::setScale() {}

void loadBanner::returnFromBanner(engine::Node* /*node*/, void* /*data*/) {}
