#pragma once

#include <memory>

#include "engine/base/Geometry.h"

namespace engine {
class Action;
}  // namespace engine

// The springy moves and scalings the activities use for things that pop in and fly off.
std::unique_ptr<engine::Action> elasticMove(float seconds, engine::Vec2 target);
std::unique_ptr<engine::Action> elasticScale(float seconds, float scale);
