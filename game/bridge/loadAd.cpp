#include "game/bridge/loadAd.h"

#include "engine/base/Log.h"

loadAd::~loadAd() = default;

void loadAd::loadInterAd(engine::Layer* layer, engine::Menu* menu) {
    hostLayer = layer;
    hostMenu = menu;
    showImage();
}

void loadAd::showImage() {}

void loadAd::returnFromAD(engine::Node* /*node*/, void* /*data*/) {
    engine::log("i am called returnFromAD");
}

void loadAd::onCloseReturn(engine::Node* /*node*/, void* /*data*/) {}
