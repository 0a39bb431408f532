/*
 * Builds sprite frames from a shared texture; the whole-texture form hands over to the region
 * form, and a null texture gives a null frame.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

std::shared_ptr<SpriteFrame> SpriteFrame::createWithTexture(std::shared_ptr<Texture> texture) {
    if (!texture) {
        return nullptr;
    }
    // Taken before the move below, which leaves `texture` empty.
    Size size = texture->getContentSize();
    return createWithTexture(std::move(texture), Rect({0, 0}, size));
}

std::shared_ptr<SpriteFrame> SpriteFrame::createWithTexture(std::shared_ptr<Texture> texture,
                                                            Rect rect) {
    if (!texture) {
        return nullptr;
    }
    auto frame = std::make_shared<SpriteFrame>();
    frame->texture = std::move(texture);
    frame->rect = rect;
    frame->originalSize = rect.size;
    return frame;
}

}  // namespace engine
