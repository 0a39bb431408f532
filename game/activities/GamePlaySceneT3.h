#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "game/activities/ActivityScene.h"
#include "game/base/ItemPickerList.h"

class Coins;

namespace engine {
class MenuItem;
class ParticleSystem;
class Sprite;
}  // namespace engine

// The tray, top to bottom: the base layer, the layers (under the picker button), the
// cream, the decoration tube, the white ring, and the chocolate, which waits below the
// screen until the ring is on.
inline constexpr std::array<engine::Vec2, 6> btnPositions_sT{{
    {73.5f, 539.5f},
    {72, 419.5f},
    {72, 296.5f},
    {72, 175},
    {72, 59.5f},
    {72, -140.5f},
}};

// Fourth activity: on the cake of the layering scene the child builds a second tier from
// the tray, a base, a layer picked from twelve, cream, a piped decoration, a white ring,
// chocolate and a topper; the topper pays five coins and shows level 4.
// The layer comes from the item picker, opened with the button over the tray's second
// place; the first choice offers the cream.
class GamePlaySceneT3 : public ActivityScene<GamePlaySceneT3, "GamePlaySceneT3">,
                        public ItemPickerList {
  public:
    GamePlaySceneT3();
    bool init() override;

    // Hearts at every touch, then the tool that is due when it is hit; the decoration
    // tube is picked up instead, to be dragged onto the cake.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    // Letting go of the tube before it reaches the cake puts it back in the tray.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    // Back leads to the cake layering, next to the cake decoration.
    void eventHandler(engine::Node* sender);

  private:
    void addNavigation();
    void addLowerCake();
    void addUpperTier();
    void addTray();

    // One function per tool: what happens at the tap, then its timed sequence.
    void baseStep();
    void creamStep();
    void ringStep();
    void chocolateStep();
    void topStep();
    // The tube reached the cake: it pipes the decoration along the tier and back.
    void pipingStep();
    void returnTube();

    void pulse(engine::Node* node);
    void showHandHint();

    Coins* coins = nullptr;
    engine::ParticleSystem* touchHearts = nullptr;
    engine::ParticleSystem* completionSparkle = nullptr;
    engine::MenuItem* backButton = nullptr;
    engine::MenuItem* nextButton = nullptr;
    engine::Sprite* lowerPlate = nullptr;
    engine::Sprite* cakeCreamOverlay = nullptr;
    engine::Sprite* topCreamOverlay = nullptr;
    engine::Sprite* toppingOverlay = nullptr;
    std::array<engine::Sprite*, 6> trayButtons{};
    engine::Sprite* background = nullptr;
    engine::Sprite* creamLayer = nullptr;
    engine::Sprite* hand = nullptr;
    engine::Sprite* lowerCake = nullptr;
    engine::Sprite* chosenLayer = nullptr;
    engine::Sprite* baseLayer = nullptr;
    engine::Sprite* pipingTube = nullptr;
    engine::Sprite* decorationLayer = nullptr;
    engine::Sprite* ring = nullptr;
    engine::Sprite* innerRing = nullptr;
    engine::Sprite* chocolate = nullptr;
    engine::Sprite* lastSlot = nullptr;
    engine::Sprite* slotTop = nullptr;
    engine::Sprite* topDecoration = nullptr;
    engine::ParticleSystem* decorationPaste = nullptr;
    bool lastSlotTappable = false;
    bool tool4Tappable = false;
    bool tool5Tappable = false;
    bool tool0Tappable = false;
    bool tool2Tappable = false;
    bool tool3Tappable = false;
    bool tool3Dragging = false;
    engine::MenuItem* layerPickerButton = nullptr;
};
