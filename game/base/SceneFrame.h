#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"
#include "game/bridge/loadAd.h"

class Coins;

namespace engine {
class Menu;
class Scene;
}  // namespace engine

// One image button of a scene's navigation menu.
struct NavButton {
    std::string image;
    engine::Vec2 position;
    engine::MenuItem::Callback onPress;
    // Empty: the pressed look is the normal image.
    std::string pressedImage{};
};

// The frame every scene repeats around its own content: the coin counter, the touch
// listener, the navigation menu and the way a navigation button leaves the scene.
class SceneFrame : public loadAd {
  public:
    // Seconds between a leave button's press and the scene change.
    static constexpr float kLeaveDelay = 0.25f;

  protected:
    // Adds the coin counter at z with its basket at `basket` showing `level`; null (and
    // nothing added) when the counter cannot be made.
    Coins* addCoins(int z, engine::Vec2 basket, int level);
    // One touch at a time, claimed touches swallowed, delivered to this layer's four
    // touch operations; ordered by this layer's place in the scene graph.
    void listenToTouches();
    // Puts the buttons in one menu at (0, 0) on this layer and keeps it as sceneMenu.
    engine::Menu* addSceneMenu(const std::vector<NavButton>& buttons, int z);
    // The black strip lying just above the design area, at z 20, so that nothing drawn
    // above the top edge shows when the layer is squeezed for a banner.
    void addBlackBand();

    // The sound of the navigation buttons.
    static constexpr const char* kNavigationSound = "sounds/Selection.mp3";

    // Whether a leave button's sound first silences the effects that are playing (most
    // scenes) or plays over them until the scene change silences everything.
    enum class PressSound { afterSilence, overPlayingEffects };

    // Any navigation button: silences the effects and plays the button sound.
    void pressButton(const std::string& sound = kNavigationSound);
    // A button that leaves: after its sound, cancels every timed step of the scene,
    // disables sceneMenu and removes every touch and key listener, so nothing else can be
    // pressed; kLeaveDelay later silences the effects and fades to the new scene.
    void leaveScene(std::function<std::shared_ptr<engine::Scene>()> makeTarget, float fadeSeconds,
                    PressSound sound = PressSound::afterSilence,
                    const std::string& buttonSound = kNavigationSound);
    template <class Target>
    void leaveTo(float fadeSeconds, PressSound sound = PressSound::afterSilence) {
        leaveScene([] { return Target::createScene(); }, fadeSeconds, sound);
    }

    engine::Menu* sceneMenu = nullptr;
};
