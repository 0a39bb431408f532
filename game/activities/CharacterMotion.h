#pragma once

#include <memory>

#include "engine/base/Geometry.h"

class Animations;

namespace engine {
class Action;
class Node;
}  // namespace engine

// Motions of the characters several activities share.

// A short pause, then a 1 s slide to `target`, eased as a whole: a character walking on.
std::unique_ptr<engine::Action> walkIn(engine::Vec2 target);

// The head's slow rocking for ever: a tilt each way and back, then a 1 s rest.
std::unique_ptr<engine::Action> headRocking();

// Fades in and out for ever, holding `shown` and `hidden` seconds.
std::unique_ptr<engine::Action> flicker(float shown, float hidden);

// The idle loop of a character's eye overlay: unseen for 3 s, fluttering for 3 s, then
// one short blink, again and again. It runs on the scene layer, so leaving the scene ends it.
void startEyeLoop(Animations& scene, engine::Node& eye);
