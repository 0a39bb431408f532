/*
 * Runs the cake decorating as a chain of plate, cake picker, cream, piping tube and strawberry,
 * where each step readies the next tool. Taps are settled in onTouchBegan, while the tube and the
 * strawberry are gripped there, follow the finger in onTouchMoved and are put back by onTouchEnded
 * unless they reached their place. For these two, the Tappable flag says that the tool is due and
 * the Dragging flag that the finger holds it; a move needs both. Delayed steps run on the scene,
 * so stopping the scene's actions cancels those still waiting.
 */
#include "game/activities/GamePlaySceneBabyT2.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "game/activities/ActivityFrame.h"
#include "game/activities/GamePlaySceneEating.h"
#include "game/activities/GamePlaySceneT3.h"
#include "game/activities/ParticleSpec.h"
#include "game/activities/SpriteSpec.h"
#include "game/activities/TimedSteps.h"
#include "game/activities/TouchHearts.h"
#include "game/app/SceneFlow.h"
#include "game/base/Coins.h"

namespace {

using engine::Vec2;

// The settings key is also written by init and read by the dress scene, so it must be the same
// text in all three. The cake's number fills the %i: cake 3 is "shave2/cake/3.png".
constexpr ItemPickerDescription kCakePicker{
    .openingPrompt = "sounds/scene3/speaking/cake-layer-4.mp3",
    .thumbnailImages = "shave2/cake/t%i.png",
    .fullImages = "shave2/cake/%i.png",
    .settingsKey = "lipstick_number",
    .choiceSound = "sounds/scene3/selection-1.mp3",
};

// ---- node table (scene points)
constexpr int kCoinsZ = 49;
constexpr Vec2 kBucket{480, 540};
constexpr int kLevel = 3;
constexpr ParticleSpec kCompletion{"completionParticle", "Effects/Anim13.plist", {480, 320}, 50};
constexpr float kCompletionStartSize = 30;
constexpr float kCompletionEndSize = 10;
constexpr int kHeartsZ = 310;
constexpr HeartSizes kHeartSizes{20, 5, 10};
constexpr Vec2 kBackButton{255, 560};
constexpr Vec2 kNextButton{705, 560};
constexpr Vec2 kCakePickerButton{72, 419.5f};
constexpr int kMenuZ = 10;

constexpr SpriteSpec kBackground{"background", "shave2/bg.png", {0, 0}, 0, 1, true, {0, 0}};
constexpr SpriteSpec kPlateButton{"plateButton", "shave2/0.png", {73.5f, 539.5f}};
// The plate carries the cake, and the cake carries the cream layers and the topping, so scale 0
// here hides them all until plateStep.
constexpr SpriteSpec kPlate{"plate", "shave2/plate.png", {453, 121}, 0, 0};
constexpr SpriteSpec kCake{"cake", "shave2/cake/1.png", {298, 224}, 1, 1, false};
constexpr SpriteSpec kCakeCream{"cakeCream", "shave2/cake/cream.png", {266, 203}, 2};
constexpr SpriteSpec kTopCream{"topCream", "shave2/cream.png", {266, 314}, 2};
constexpr SpriteSpec kTopping{"topping", "shave2/chari.png", {268, 325}, 2};
constexpr SpriteSpec kCreamButton{"creamButton", "shave2/2.png", {72, 296.5f}};
constexpr SpriteSpec kTubeSlot{"tubeSlot", "shave2/back.png", {72, 175}};
constexpr SpriteSpec kTrayTube{"pipingTube", "shave2/btnTube.png", {72, 175}};
constexpr SpriteSpec kHand{"hand", "hand.png", {153, 197.5f}, 10, 1, false};
constexpr SpriteSpec kStrawberrySlot{"strawberrySlot", "shave2/back.png", {70.5f, 59.5f}, 2};
constexpr SpriteSpec kStrawberry{"strawberry", "shave2/strawberry.png", {70.5f, 64}, 2};

// ---- the steps
constexpr float kStartPrompt = 0.25f;
constexpr float kNextToolAfter = 0.5f;
// The tube is taken to the cake as soon as the finger passes this x.
constexpr float kTubeDropX = 320;
// Placed at the first point of kPipingThere, so the tube starts its way from where it appears.
constexpr SpriteSpec kHeldTube{"heldTube", "shave2/tube.png", {232, 538}, 50};
constexpr int kCreamPasteZ = -1;
constexpr float kTopCreamSeconds = 10;
constexpr float kPipingLeg = 4;
// The third point is where the curve ends. From {232, 538} the tube is near {372, 561} halfway
// through the first leg and stops at {673.5, 490}.
constexpr engine::BezierConfig kPipingThere{{232, 538}, {457, 614.5f}, {673.5f, 490}};
constexpr engine::BezierConfig kPipingBack{{673.5f, 484}, {438, 400}, {253.5f, 524.5f}};
constexpr SpriteSpec kEmptyTube{"emptyTube", "shave2/3.png", {72, 175}};
constexpr int kStrawberryDroppedZ = 50;
constexpr int kStrawberryReturnedZ = 51;
constexpr int kTubeReturnedZ = 1;
constexpr Vec2 kStrawberryHome{72, 59.5f};

// ---- hints: the hand goes from the tool to the cake
constexpr Vec2 kTubeHintStart{153, 197.5f};
constexpr Vec2 kStrawberryHintStart{153, 97.5f};
constexpr Vec2 kHintBend{243, 339.5f};
constexpr Vec2 kHintEnd{369, 338.5f};
constexpr float kHintSeconds = 2;
constexpr float kRepeatedHintSeconds = 1;

using namespace engine;

void pulse(Animations& scene, Node* node) {
    scene.scaleUpDown(node, 0.15f, 1.1f, 1.0f);
}

// A node's box in the space of one of its ancestors.
Rect boxIn(const Node& ancestor, const Node& node) {
    const Rect content({0, 0}, node.getContentSize());
    // Read from right to left: the node's content box goes to world space and from there into the
    // ancestor's space. The topping needs this because it lies below the plate and the cake, so
    // its own bounding box is in the cake's space.
    return (ancestor.getWorldToNodeTransform() * node.getNodeToWorldTransform()).apply(content);
}

}  // namespace

// The scene base is listed first in the class, so it is already built when the picker base
// receives the scene.
GamePlaySceneBabyT2::GamePlaySceneBabyT2() : ItemPickerList(*this, kCakePicker) {}

// The table nodes must exist before the picker is given the cake and the cream button, and the
// navigation must fill sceneMenu before the exit panel takes it.
bool GamePlaySceneBabyT2::init() {
    if (!ActivityScene::init()) {
        return false;
    }
    coins = addCoins(kCoinsZ, kBucket, kLevel);
    // Every visit starts from the first cake, so a visit without a choice leaves 1.
    SettingsStore::getInstance().setIntegerForKey("lipstick_number", 1);
    completionParticle = addParticles(*this, kCompletion);
    completionParticle->setStartSize(kCompletionStartSize);
    completionParticle->setEndSize(kCompletionEndSize);
    touchHearts = addTouchHearts(*this, kHeartsZ, kHeartSizes);
    listenToTouches();
    addNavigation();
    addBlackBand();
    addExitPanel(*this, sceneMenu);
    addTableNodes();
    setPickerResult(cake);
    // The picker gets the address of the flag because nothing in this class sets
    // creamButtonTappable to true; without this line the chain would stop after the cake is
    // chosen.
    setPickerFollowUp(creamButton, &creamButtonTappable);
    runSteps(*this, {{kStartPrompt, [this] {
                          playEffect("sounds/scene3/speaking/start.mp3");
                          plateButtonTappable = true;
                          pulse(*this, plateButton);
                      }}});
    setSceneScale(this);
    return true;
}

void GamePlaySceneBabyT2::addNavigation() {
    const MenuItem::Callback press = [this](Node* sender) { eventHandler(sender); };
    const MenuItem::Callback openPicker = [this](Node* sender) { loadLeftScrollView(sender); };
    const BackAndNext buttons = addBackAndNext(kBackButton, kNextButton, kMenuZ, press,
                                               {{"shave2/1.png", kCakePickerButton, openPicker}});
    backButton = buttons.back;
    nextButton = buttons.next;
    // Extra buttons follow back and next in the menu, so the last child is the picker button.
    // Another button added after it would be taken instead.
    cakePickerButton = static_cast<MenuItem*>(sceneMenu->getChildren().back().get());
    cakePickerButton->setTag(kOpeningTag);
    cakePickerButton->setName("cakePickerButton");
}

void GamePlaySceneBabyT2::addTableNodes() {
    addSprite(*this, kBackground);
    plateButton = addSprite(*this, kPlateButton);
    plate = addSprite(*this, kPlate);
    cake = addSprite(*plate, kCake);
    cakeCream = addSprite(*cake, kCakeCream);
    topCream = addSprite(*cake, kTopCream);
    topping = addSprite(*cake, kTopping);
    // The layers are transparent, not invisible, so a fade to 255 is enough to show them, each in
    // its own step.
    for (Sprite* overlay : {cakeCream, topCream, topping}) {
        overlay->setOpacity(0);
    }
    creamButton = addSprite(*this, kCreamButton);
    addSprite(*this, kTubeSlot);
    pipingTube = addSprite(*this, kTrayTube);
    hand = addSprite(*this, kHand);
    addSprite(*this, kStrawberrySlot);
    strawberry = addSprite(*this, kStrawberry);
}

// A tap goes through takeTap, but a grip leaves the Tappable flag set, so that a tool let go too
// early can be gripped again. Returning true keeps the touch, which the later move and end calls
// need.
bool GamePlaySceneBabyT2::onTouchBegan(Touch* touch, Event*) {
    const Vec2 point = scenePoint(*this, *touch);
    burstHearts(*touchHearts, point);
    if (takeTap(plateButtonTappable, plateButton, point)) {
        plateStep();
    }
    if (takeTap(creamButtonTappable, creamButton, point)) {
        creamStep();
    }
    if (tubeTappable && pipingTube->getBoundingBox().containsPoint(point)) {
        hand->setVisible(false);
        stopPulse(pipingTube);
        tubeDragging = true;
    }
    if (strawberryTappable && strawberry->getBoundingBox().containsPoint(point)) {
        hand->setVisible(false);
        stopPulse(strawberry);
        strawberryDragging = true;
    }
    return true;
}

// No flag is set here: the next tool is a menu button with a callback of its own, so it only needs
// to pulse.
void GamePlaySceneBabyT2::plateStep() {
    playEffect("sounds/scene3/speaking/cake-layer-2.mp3");
    stopPulse(plateButton);
    plate->runAction(EaseExponentialInOut::create(ScaleTo::create(1, 1)));
    runSteps(*this, {{kNextToolAfter, [this] { pulse(*this, cakePickerButton); }}});
}

void GamePlaySceneBabyT2::creamStep() {
    playEffect("sounds/scene3/speaking/yummy-cream.mp3");
    stopPulse(creamButton);
    cakeCream->runAction(EaseExponentialInOut::create(FadeTo::create(1, 255)));
    runSteps(*this, {{kNextToolAfter, [this] {
                          // The first hint can reuse the hand, because the hand was created at
                          // this very starting point.
                          showHint(kTubeHintStart, kHintSeconds, true);
                          tubeTappable = true;
                          pulse(*this, pipingTube);
                      }}});
}

void GamePlaySceneBabyT2::onTouchMoved(Touch* touch, Event*) {
    const Vec2 point = scenePoint(*this, *touch);
    if (tubeTappable && tubeDragging) {
        moveTube(point);
    }
    if (strawberryTappable && strawberryDragging) {
        moveStrawberry(point);
    }
}

// Only x decides, and the test is strict: from its slot at x 72 the tube must go beyond 320, a way
// of more than 248 points, at any height.
void GamePlaySceneBabyT2::moveTube(Vec2 point) {
    pipingTube->setPosition(point);
    if (point.x > kTubeDropX) {
        pipingStep();
    }
}

// The steps follow one another: the first leg starts at 0.5 s, the second at 4.5 s, the tube is
// put away at 8.5 s, and the strawberry is due at 9 s. The top cream fades in on its own node over
// 10 s, so it is still finishing then.
void GamePlaySceneBabyT2::pipingStep() {
    playEffect("sounds/scene3/speaking/layer.mp3");
    // Both flags are cleared before the sprite is replaced, so the rest of this touch cannot move
    // the new tube, and lifting the finger does not send it back.
    tubeTappable = false;
    tubeDragging = false;
    pipingTube->removeFromParent(true);
    pipingTube = addSprite(*this, kHeldTube);
    const Size tubeSize = pipingTube->getContentSize();
    // The paste is a child of the tube, set at the middle of its lower edge, so it travels with
    // the tip along both legs.
    creamPaste = addParticles(
        *pipingTube,
        {"creamPaste", "Effects/creamPaste.plist", {tubeSize.width / 2, 0}, kCreamPasteZ, true});
    topCream->runAction(FadeTo::create(kTopCreamSeconds, 255));
    runSteps(*this, {
                        {0.5f,
                         [this] {
                             playEffect("sounds/creamSound.mp3");
                             pipingTube->runAction(BezierTo::create(kPipingLeg, kPipingThere));
                         }},
                        {kPipingLeg,
                         [this] {
                             playEffect("sounds/creamSound.mp3");
                             pipingTube->runAction(BezierTo::create(kPipingLeg, kPipingBack));
                         }},
                        {kPipingLeg,
                         [this] {
                             creamPaste->stopSystem();
                             // Removing the tube takes the paste with it, so the pointer to the
                             // paste is cleared, and `pipingTube` then points to the sprite in the
                             // slot.
                             pipingTube->removeFromParent(true);
                             creamPaste = nullptr;
                             pipingTube = addSprite(*this, kEmptyTube);
                         }},
                        {kNextToolAfter,
                         [this] {
                             strawberryTappable = true;
                             pulse(*this, strawberry);
                             showHint(kStrawberryHintStart, kHintSeconds, false);
                         }},
                    });
}

void GamePlaySceneBabyT2::moveStrawberry(Vec2 point) {
    strawberry->setPosition(point);
    // Taken where the strawberries show on the cake top, and also where the topping's box
    // lies read unconverted in the cake's own space, the place the drop has always been
    // judged and the hint still ends.
    const Rect dropped = strawberry->getBoundingBox();
    if (dropped.intersectsRect(boxIn(*this, *topping)) ||
        dropped.intersectsRect(topping->getBoundingBox())) {
        toppingStep();
    }
}

// Clearing the flags first makes this run once for the drag and keeps onTouchEnded from returning
// the strawberry. The sprite stays where it was dropped while the topping fades in for 1 s, then
// goes home as the coins are paid; the sparkle follows at 2 s and the level at 3 s.
void GamePlaySceneBabyT2::toppingStep() {
    playEffect("sounds/scene3/speaking/strawbery.mp3");
    strawberry->setLocalZOrder(kStrawberryDroppedZ);
    strawberryTappable = false;
    strawberryDragging = false;
    topping->runAction(FadeTo::create(1, 255));
    if (coins) {
        coins->basket->setVisible(true);
    }
    runSteps(*this, {
                        {1,
                         [this] {
                             strawberry->setPosition(kStrawberryHome);
                             rewardCoins(coins);
                         }},
                        {1,
                         [this] {
                             playEffect("sounds/completion.mp3");
                             completionParticle->resetSystem();
                         }},
                        {1,
                         [this] {
                             showLevelPopup(coins);
                             shakeNode(nextButton, 7, 0, 0.3f);
                         }},
                    });
}

// A tool that reached its place has already lost its Dragging flag, so lifting the finger after
// that does nothing.
void GamePlaySceneBabyT2::onTouchEnded(Touch*, Event*) {
    if (tubeDragging) {
        releaseTube();
    }
    if (strawberryDragging) {
        releaseStrawberry();
    }
}

void GamePlaySceneBabyT2::onTouchCancelled(Touch* touch, Event* event) {
    onTouchEnded(touch, event);
}

// The hint runs on the hand, so stopping the scene's actions does not end it. No step of the chain
// is lost either, since the one that made the tube due was the last of creamStep. tubeTappable
// stays set for the next try.
void GamePlaySceneBabyT2::releaseTube() {
    showHint(kTubeHintStart, kRepeatedHintSeconds, false);
    stopAllActions();
    stopAllEffect();
    tubeDragging = false;
    pipingTube->setPosition(kTrayTube.position);
    pulse(*this, pipingTube);
    pipingTube->setLocalZOrder(kTubeReturnedZ);
}

// Works like releaseTube: the strawberry is armed by the last piping step, so none of those steps
// is still waiting when the scene's actions stop.
void GamePlaySceneBabyT2::releaseStrawberry() {
    showHint(kStrawberryHintStart, kRepeatedHintSeconds, false);
    stopAllActions();
    stopAllEffect();
    strawberryDragging = false;
    strawberry->setPosition(kStrawberryHome);
    pulse(*this, strawberry);
    strawberry->setLocalZOrder(kStrawberryReturnedZ);
}

// A fresh hand replaces the old one together with any hint still running on it, so two hints
// cannot pull at the same hand. The curve starts at `start`, bends through kHintBend and ends over
// the cake, and then the hand hides itself.
void GamePlaySceneBabyT2::showHint(Vec2 start, float seconds, bool sameHand) {
    if (!sameHand) {
        hand->removeFromParent(true);
        hand = addSprite(*this, {kHand.name, kHand.file, start, kHand.z});
    }
    hand->setVisible(true);
    hand->runAction(Sequence::create(BezierTo::create(seconds, {start, kHintBend, kHintEnd}),
                                     CallFunc::create([this] { hand->setVisible(false); })));
}

void GamePlaySceneBabyT2::eventHandler(Node* sender) {
    // The listeners go at the press, so neither a drag nor a due step can start anything
    // in a scene that is leaving.
    if (sender == backButton) {
        leaveTo<GamePlaySceneEating>(app::kLongFade, PressSound::overPlayingEffects);
    } else if (sender == nextButton) {
        leaveTo<GamePlaySceneT3>(app::kLongFade, PressSound::overPlayingEffects);
    }
}
