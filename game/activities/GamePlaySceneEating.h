#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "game/activities/ActivityScene.h"

class Coins;

namespace engine {
class MenuItem;
class ParticleSystem;
class Sprite;
}  // namespace engine

// The ingredient tray, top to bottom: bowl, egg, sugar, juice, milk, and the oven, which
// waits below the screen until the milk is in.
inline constexpr std::array<engine::Vec2, 6> btnPositions_bT1{{
    {60, 548.5f},
    {61.5f, 437.5f},
    {60, 319},
    {61.5f, 212.5f},
    {61.5f, 95.5f},
    {61.5f, -200},
}};

// Second activity: the child fills a mixing bowl from the tray in a fixed order, then
// bakes the cake in the oven; the bake pays five coins and shows level 2.
class GamePlaySceneEating : public ActivityScene<GamePlaySceneEating, "GamePlaySceneEating"> {
  public:
    bool init() override;

    // Hearts at every touch, then the step that is due when its trigger is hit.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Back leads to the birthday card, next to the cake layering.
    void eventHandler(engine::Node* sender);

  private:
    void addIngredientButtons();
    void addNavigation();

    // One function per step: what happens at the tap, then its timed sequence.
    void bowlStep();
    void eggStep();
    void sugarStep();
    void juiceStep();
    void milkStep();
    void ovenStep();
    void bakeStep();

    void clearTray();
    void buildOven();
    void cakeReady();
    // One egg-cracking frame gives way to the next, which grows to full size.
    void swapEggFrame(int from, int to, float growSeconds);
    void pulseButton(int index);
    void stopButton(int index);

    Coins* coins = nullptr;
    engine::ParticleSystem* completionParticle = nullptr;
    engine::ParticleSystem* sugarParticle = nullptr;
    engine::ParticleSystem* juiceParticle = nullptr;
    engine::ParticleSystem* milkParticle = nullptr;
    engine::MenuItem* backButton = nullptr;
    engine::MenuItem* nextButton = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* bowl = nullptr;
    std::array<engine::Sprite*, 6> ingredientButtons{};
    engine::Sprite* sugarBag = nullptr;
    engine::Sprite* sugarPileA = nullptr;
    engine::Sprite* sugarPileB = nullptr;
    engine::Sprite* milkCarton = nullptr;
    engine::Sprite* milkLayer = nullptr;
    engine::Sprite* juiceBottle = nullptr;
    engine::Sprite* juiceLayer = nullptr;
    std::array<engine::Sprite*, 4> eggFrames{};
    engine::Sprite* oven = nullptr;
    engine::Sprite* ovenCake3 = nullptr;
    engine::Sprite* ovenCake1 = nullptr;
    engine::Sprite* ovenLight = nullptr;
    engine::Sprite* ovenDoor = nullptr;
    engine::Sprite* ovenStartButton = nullptr;
    bool bowlStepActive = false;
    bool eggStepActive = false;
    bool sugarStepActive = false;
    bool juiceStepActive = false;
    bool milkStepActive = false;
    bool ovenStepActive = false;
    bool bakeStepActive = false;
    engine::ParticleSystem* touchHearts = nullptr;
};
