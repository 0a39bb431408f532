#pragma once

#include <array>
#include <cstddef>

#include "game/activities/ActivityScene.h"

class Coins;

namespace engine {
class MenuItem;
class ParticleSystem;
class Sprite;
}  // namespace engine

// Fifth activity: the two-tier cake of the two earlier cake scenes stands on its plate;
// two buttons open a tray of decorations, which the child taps one after another onto the
// cake. The last one pays five coins and shows level 5.
class GamePlaySceneToTailor : public ActivityScene<GamePlaySceneToTailor, "GamePlaySceneToTailor"> {
  public:
    // The nine decorations in the order they go onto the cake.
    enum Decoration : std::size_t {
        kDecoration1,
        kDecoration2,
        kDecoration3,
        kDecoration4,
        kDecoration5,
        kDecoration6,
        kDecoration7,
        kTopCandles,
        kLastDecoration,
        kDecorationCount
    };

    bool init() override;

    // Hearts at every touch, then the button or decoration that is due when it is hit.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Back leads to the second tier, next to the balloons.
    void eventHandler(engine::Node* sender);

  private:
    void addNavigation();
    void addCake();
    void addTray();

    // The steps: the two buttons fill the tray, each decoration jumps onto the cake.
    void openFirstTray();
    void openSecondTray();
    void placeDecoration(Decoration decoration);
    // What the placing of `decoration` leads to, 0.25 s after its tap.
    void afterPlacing(Decoration decoration);
    void addLaterDecorations();
    void makeDue(Decoration decoration);
    void completeLevel();

    Coins* coins = nullptr;
    engine::MenuItem* backButton = nullptr;
    engine::MenuItem* nextButton = nullptr;
    engine::ParticleSystem* completionSparkle = nullptr;
    engine::ParticleSystem* touchHearts = nullptr;
    engine::Sprite* decorationButton1 = nullptr;
    engine::Sprite* decorationButton2 = nullptr;
    engine::Sprite* tray = nullptr;
    // In the tray until tapped, then on the cake; 6 and 7 are made only after 5 is placed.
    std::array<engine::Sprite*, kDecorationCount> decorations{};
    bool decorationButton1Tappable = false;
    bool decorationButton2Tappable = false;
    std::array<bool, kDecorationCount> decorationTappable{};
};
