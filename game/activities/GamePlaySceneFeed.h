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

// Where the five pieces of the burst balloon show when it bursts.
inline constexpr std::array<engine::Vec2, 5> ballonTorPos{{
    {550.5f, 233.5f},
    {402, 277},
    {639, 364},
    {616.5f, 521.5f},
    {480, 487},
}};

// Sixth activity: each tap on the pump blows up a balloon. The first one bursts, the next
// three go into a bunch and end up in a row while the pump drops away; that pays five
// coins and shows level 6.
class GamePlaySceneFeed : public ActivityScene<GamePlaySceneFeed, "GamePlaySceneFeed"> {
  public:
    bool init() override;

    // Hearts at every touch, then the pump's step when one is due.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Back leads to the cake decoration, next to the cake delivery.
    void backButtonTapped();
    void forwardButtonTapped();

  private:
    void addEffects();
    void addNavigation();
    void addPump();
    void addBalloons();
    void addPieces();

    // One function per step: what happens at the tap, then its timed sequence.
    void fill1Step();
    void fill2Step();
    void fill3Step();
    void fill4Step();

    // Steps 2 and 3: the kept balloon is blown up and goes into the bunch, then `nextStep`
    // is due.
    void fillKeptBalloon(int index, bool& nextStep);
    // The tap of steps 2 to 4: the kept balloon shows and the pump starts.
    void startKeptBalloon(int index);
    // The balloon grows to full size at the nozzle, with the sound of the air.
    void inflate(engine::Sprite* balloon);
    // The air stops and the kept balloon goes into the bunch at half size.
    void bunchKeptBalloon(int index);
    void burst();
    void finale();

    void startPump();
    void stopAir();
    void pulsePump();

    Coins* coins = nullptr;
    engine::ParticleSystem* airParticleA = nullptr;
    engine::ParticleSystem* airParticleB = nullptr;
    engine::ParticleSystem* completionParticle = nullptr;
    engine::MenuItem* backButton = nullptr;
    engine::MenuItem* nextButton = nullptr;
    engine::ParticleSystem* touchHearts = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* pump = nullptr;
    engine::Sprite* burstBalloon = nullptr;
    std::array<engine::Sprite*, 5> balloonPieces{};
    std::array<engine::Sprite*, 3> keptBalloons{};
    bool fill1StepActive = false;
    bool fill2StepActive = false;
    bool fill3StepActive = false;
    bool fill4StepActive = false;
};
