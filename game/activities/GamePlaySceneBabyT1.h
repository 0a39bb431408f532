#pragma once

#include "game/activities/ActivityScene.h"

class Coins;

namespace engine {
class MenuItem;
class ParticleSystem;
class Sprite;
}  // namespace engine

// First activity: a character and a box slide in, the child opens the birthday card in
// the box, then answers the ringing phone; the call pays five coins and shows level 1.
class GamePlaySceneBabyT1 : public ActivityScene<GamePlaySceneBabyT1, "GamePlaySceneBabyT1"> {
  public:
    bool init() override;

    // Hearts at every touch, then the card or the phone when it is due.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Back leads to the activity selection, next to the cake mixing.
    void eventHandler(engine::Node* sender);

  private:
    void addNavigation();
    void addEffects();
    void addCharacter();
    void addEye();
    void addProps();
    void addPointer();

    // Timed sequences on the scene layer; leaving the scene cancels them.
    void playIntro();
    void cardOpeningSteps();
    void callSteps();

    void openCard();
    void answerPhone();
    void endCall();

    Coins* coins = nullptr;
    engine::ParticleSystem* cakeBurst = nullptr;
    engine::ParticleSystem* completionSparkle = nullptr;
    engine::MenuItem* backButton = nullptr;
    engine::MenuItem* nextButton = nullptr;
    engine::ParticleSystem* touchHearts = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* box = nullptr;
    engine::Sprite* cardInBox = nullptr;
    engine::Sprite* card = nullptr;
    engine::Sprite* eye = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* hand = nullptr;
    // Talks during the call; a still copy on the scene afterwards.
    engine::Sprite* mouth = nullptr;
    engine::Sprite* handLight = nullptr;
    engine::Sprite* phone = nullptr;
    engine::Sprite* textBoard = nullptr;
    bool cardTappable = false;
    bool phoneTappable = false;
    engine::Sprite* text = nullptr;
};
