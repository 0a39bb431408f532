#pragma once

#include "engine/scene/Layer.h"

// First link of the scene base chain: squeezes a scene layer vertically so that the
// banner the platform side shows has a free band at the top.
class loadBanner : public engine::Layer {
  public:
    ~loadBanner() override;

    // The layer's own uniform and per-axis scale stay reachable next to setScale().
    using engine::Layer::setScale;

    void loadBannerAd(engine::Layer* layer);
    void setSceneScale(engine::Layer* layer);
    void setScale();
    void returnFromBanner(engine::Node* node, void* data);

  protected:
    // The layer for which a banner was last requested; not owned.
    engine::Layer* scaledLayer = nullptr;
};
