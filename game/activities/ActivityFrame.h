#pragma once

#include "engine/base/Geometry.h"

class Coins;

namespace engine {
class Layer;
class Menu;
class MenuItem;
class Node;
class Touch;
}  // namespace engine

// Pieces of the frame every activity scene puts around its content, next to the shared
// ones of SceneFrame.

// The quit panel above everything; it owns the back key of the scene.
void addExitPanel(engine::Layer& scene, engine::Menu* sceneMenu);

// Where a touch lies in the scene layer's own space, which is what its nodes' boxes are
// in also while the layer is squeezed for a banner.
engine::Vec2 scenePoint(const engine::Node& sceneLayer, const engine::Touch& touch);

// A step's tap: when the step is due (`due` set) and the point is inside the trigger's
// box, clears `due` and answers true, so each step is taken at most once. A trigger not
// made yet is never hit.
bool takeTap(bool& due, const engine::Node* trigger, engine::Vec2 point);
// The same with the trigger's box given in the scene's space.
bool takeTap(bool& due, const engine::Rect& box, engine::Vec2 point);

// The two navigation buttons of an activity.
struct BackAndNext {
    engine::MenuItem* back = nullptr;
    engine::MenuItem* next = nullptr;
};

// The menu's first two buttons as back and next, named "backButton" and "nextButton" for
// node dumps and tests.
BackAndNext backAndNextOf(const engine::Menu& menu);

// The reward of a finished activity: the coin basket shown (some activities hide it until
// then) and five coins added. Nothing when the scene has no coin counter.
void rewardCoins(Coins* coins);
// The level-complete popup that follows the reward.
void showLevelPopup(Coins* coins);
