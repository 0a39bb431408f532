/*
 * Resets the layer's vertical scale to 1 for a screen capture and puts the old value back from the
 * capture's callback.
 */
#include "game/bridge/UnsqueezedCapture.h"

#include <memory>
#include <utility>

#include "engine/scene/Layer.h"

void captureUnsqueezed(engine::Layer& layer, engine::ScreenCapture::Callback callback,
                       const std::string& filename) {
    const float squeeze = layer.getScaleY();
    layer.setScaleY(1);
    std::weak_ptr<engine::Node> alive = layer.weak();
    engine::captureScreen(
        [&layer, alive, squeeze, callback = std::move(callback)](bool ok, const std::string& path) {
            // `layer` is captured by reference and may be destroyed before the capture ends, so
            // the weak pointer is tested before it is touched. The caller's callback runs either
            // way.
            if (!alive.expired()) {
                layer.setScaleY(squeeze);
            }
            if (callback) {
                callback(ok, path);
            }
        },
        filename);
}
