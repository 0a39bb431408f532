#pragma once

#include <string_view>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// One row of a scene's node table: an image placed on a parent as the scene starts. The
// name is for node dumps and tests.
struct SpriteSpec {
    std::string_view name;
    std::string_view file;
    engine::Vec2 position;
    int z = 0;
    float scale = 1;
    bool visible = true;
    engine::Vec2 anchor{0.5f, 0.5f};
};

// Adds the sprite to `parent` as the row describes and returns it (owned by the parent).
engine::Sprite* addSprite(engine::Node& parent, const SpriteSpec& spec);
