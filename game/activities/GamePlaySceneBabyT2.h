#pragma once

#include "engine/base/Geometry.h"
#include "game/activities/ActivityScene.h"
#include "game/base/ItemPickerList.h"

class Coins;

namespace engine {
class MenuItem;
class ParticleSystem;
class Sprite;
}  // namespace engine

// Third activity: the child puts a plate on the table, picks one of twelve cakes, spreads
// cream on it, pipes a second layer with the tube and drops a strawberry on top; the
// strawberry pays five coins and shows level 3. The chosen cake's number is kept under
// "lipstick_number" for the scenes that show the cake later.
class GamePlaySceneBabyT2 : public ActivityScene<GamePlaySceneBabyT2, "GamePlaySceneBabyT2">,
                            public ItemPickerList {
  public:
    GamePlaySceneBabyT2();
    bool init() override;

    // Hearts at every touch; then the plate or cream tap that is due, or the grip on the
    // tube or the strawberry.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The gripped tool follows the finger until it reaches its place.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    // A tool let go before its place goes back to its slot and shows the hint again.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    // Back leads to the cake mixing, next to the second tier.
    void eventHandler(engine::Node* sender);

  private:
    void addNavigation();
    void addTableNodes();

    void plateStep();
    void creamStep();
    void moveTube(engine::Vec2 point);
    void pipingStep();
    void moveStrawberry(engine::Vec2 point);
    void toppingStep();
    void releaseTube();
    void releaseStrawberry();

    // The hand shows the drag from `start` to the cake; a fresh hand unless `sameHand`.
    void showHint(engine::Vec2 start, float seconds, bool sameHand);

    Coins* coins = nullptr;
    engine::ParticleSystem* creamPaste = nullptr;
    engine::ParticleSystem* touchHearts = nullptr;
    engine::ParticleSystem* completionParticle = nullptr;
    engine::MenuItem* backButton = nullptr;
    engine::MenuItem* nextButton = nullptr;
    engine::Sprite* hand = nullptr;
    engine::Sprite* cakeCream = nullptr;
    engine::Sprite* plate = nullptr;
    engine::Sprite* topping = nullptr;
    engine::Sprite* plateButton = nullptr;
    engine::Sprite* creamButton = nullptr;
    engine::Sprite* pipingTube = nullptr;
    engine::Sprite* topCream = nullptr;
    engine::Sprite* strawberry = nullptr;
    engine::Sprite* cake = nullptr;
    bool creamButtonTappable = false;
    bool plateButtonTappable = false;
    bool tubeDragging = false;
    bool strawberryDragging = false;
    bool tubeTappable = false;
    bool strawberryTappable = false;
    engine::MenuItem* cakePickerButton = nullptr;
};
