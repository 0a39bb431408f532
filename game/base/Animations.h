#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "game/bridge/loadBanner.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// Second link of the scene base chain: the ready-made motions that draw a child's
// attention, frame animations, the standard scene change and the scene-touch switch.
// The motions start at once, add to whatever the node runs already, and loop until the
// node's actions are stopped.
class Animations : public loadBanner {
  public:
    // Every new scene starts with scene touches marked as allowed.
    Animations();

    // The pulsing prompt: delay t, scale to s1 in t, delay t, scale to s2 in t, bounce
    // easing over the whole 4t cycle.
    void scaleUpDown(engine::Node* node, float t, float s1, float s2);
    // The same cycle with sine easing.
    void scaleUpDownLittle(engine::Node* node, float t, float s1, float s2);
    // Stops every action of the node and gives it back the scale its pulse rests at, so a
    // tool taken mid-pulse does not stay enlarged.
    void stopPulse(engine::Node* node, float restScale = 1);
    // Out by (dx, dy) in t and back in t.
    void shakeNode(engine::Node* node, float dx, float dy, float t);
    // A closed-eyelid overlay: shows for t seconds, then hides for 5 s.
    void eyeBlink(engine::Node* node, float t);
    // Shows prefix + n + ".png" for n = 1 .. count-1 (the node shows frame 0 already), or
    // n = count-1 .. 0 reversed, `delay` seconds each, `times` times; the last frame stays.
    void playAnimation(engine::Node* node, int count, const std::string& prefix, float delay,
                       int times, bool reverse);
    // Swaps the image and takes its size; position, anchor, scale, rotation and children
    // stay. A missing file keeps the old image.
    void changeTexture(engine::Sprite* sprite, const std::string& path);
    // The child's bounding box with its origin carried into the parent's parent space; the
    // size is not scaled by the parent. For hit tests of scene-space touches on nested nodes.
    engine::Rect getChildRect(const engine::Node* parent, const engine::Node* child) const;
    // Replaces the running scene through the short fade.
    void runScene(std::shared_ptr<engine::Scene> scene);
    void enableSceneTouch();
    void disableSceneTouch();
};
