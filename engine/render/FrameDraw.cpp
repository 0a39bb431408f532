/*
 * Draws one frame in a fixed order: a black clear, the scene if there is one, the fade, then the
 * capture hook once the frame has ended. The fade must come before endFrame to be part of the
 * picture.
 */
#include "engine/render/FrameDraw.h"

#include <cmath>
#include <limits>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Scene.h"

namespace engine {

void drawDirectorFrame(Renderer& renderer) {
    Director* director = Director::getInstance();
    const Size design = director->getWinSize();
    renderer.beginFrame(design);
    renderer.clear({0, 0, 0, 255});
    if (Scene* scene = director->getVisibleScene()) {
        scene->visit(renderer, AffineTransform::identity());
    }
    if (float fade = director->getFadeAmount(); fade > 0) {
        // The cap at 1 keeps the value within a byte; a fade of 0.5 gives 127.5, rounded to 128.
        auto alpha = static_cast<std::uint8_t>(std::lround(std::min(fade, 1.0f) * 255));
        // Above every global z, so nothing shows through the fade.
        renderer.drawSolidRect(Rect({0, 0}, design), {0, 0, 0, alpha}, BlendMode::Alpha,
                               std::numeric_limits<float>::max());
    }
    renderer.endFrame();
    ScreenCapture::getInstance().onFrameDrawn(renderer);
}

}  // namespace engine
