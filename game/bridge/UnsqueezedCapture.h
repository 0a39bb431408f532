#pragma once

#include <string>

#include "engine/render/ScreenCapture.h"

namespace engine {
class Layer;
}

// A photo is the scene as it is, not as the banner squeezes it (loadBanner): the layer is
// whole for the captured frame and squeezed again once the capture has ended, before
// `callback` runs. Nothing is restored for a layer gone by then.
void captureUnsqueezed(engine::Layer& layer, engine::ScreenCapture::Callback callback,
                       const std::string& filename);
