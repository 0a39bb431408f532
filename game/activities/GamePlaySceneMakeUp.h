#pragma once

#include "game/activities/ActivityScene.h"

class Coins;

namespace engine {
class MenuItem;
class ParticleSystem;
class Sprite;
}  // namespace engine

// Seventh activity: the child walks in and answers the phone to order a cake, then takes
// it from the delivery man's hands; that pays five coins and shows level 7.
class GamePlaySceneMakeUp : public ActivityScene<GamePlaySceneMakeUp, "GamePlaySceneMakeUp"> {
  public:
    bool init() override;
    // The greeting waits until the scene is fully shown.
    void onEnterTransitionDidFinish() override;

    // Hearts at every touch, then the phone or the cake when it is due.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Next leads to the party table, back to the cake decoration.
    void forwardButtonTapped();
    void previousButtonTapped();

  private:
    void addEffects();
    void addCharacter();
    void addProps();
    void addDeliveryMan();
    void addNavigation();
    void bringPhone();

    void answerPhone();
    void callSteps();
    void endCall();
    void takeCake();

    Coins* coins = nullptr;
    engine::ParticleSystem* touchHearts = nullptr;
    engine::ParticleSystem* completionSparkle = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* head = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* eye = nullptr;
    engine::Sprite* phone = nullptr;
    engine::Sprite* textBoard = nullptr;
    engine::Sprite* speechBubble = nullptr;
    engine::Sprite* deliveryMan = nullptr;
    engine::Sprite* cake = nullptr;
    engine::MenuItem* nextButton = nullptr;
    engine::MenuItem* backButton = nullptr;
    bool phoneTappable = false;
    bool cakeTappable = false;
};
