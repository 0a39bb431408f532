/*
 * Builds a sprite from a table row and hands it to its parent.
 */
#include "game/activities/SpriteSpec.h"

#include <string>

#include "engine/scene/Sprite.h"

engine::Sprite* addSprite(engine::Node& parent, const SpriteSpec& spec) {
    auto sprite = engine::Sprite::create(spec.file);
    sprite->setName(std::string(spec.name));
    sprite->setAnchorPoint(spec.anchor);
    sprite->setPosition(spec.position);
    // One scale for both axes; a caller needing two sets them afterwards.
    sprite->setScale(spec.scale);
    sprite->setVisible(spec.visible);
    return static_cast<engine::Sprite*>(parent.addChild(std::move(sprite), spec.z));
}
