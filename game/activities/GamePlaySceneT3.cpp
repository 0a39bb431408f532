/*
 * Builds the upper tier of a cake, one tray tool after another. Taps on the tools fade in parts
 * that wait at opacity 0, and timed callbacks arm the next tool. Two links of the chain differ:
 * the cake layer is chosen in the picker, which arms the cream tool through the flag given to
 * setPickerFollowUp, and the tube must be dragged onto the lower cake. The tray itself is made
 * half a second after init, so code that reads trayButtons has to allow for the time before. The
 * last step pays the coins and shows the level popup.
 */
#include "game/activities/GamePlaySceneT3.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "game/activities/ActivityFrame.h"
#include "game/activities/GamePlaySceneBabyT2.h"
#include "game/activities/GamePlaySceneToTailor.h"
#include "game/activities/ParticleSpec.h"
#include "game/activities/SpriteSpec.h"
#include "game/activities/StoredCake.h"
#include "game/activities/TimedSteps.h"
#include "game/activities/TouchHearts.h"
#include "game/app/SceneFlow.h"
#include "game/base/Coins.h"

namespace {

using engine::Vec2;

// Indices into the tray, top to bottom.
enum Tool : int { kBaseTool, kLayersTool, kCreamTool, kTubeTool, kRingTool, kChocolateTool };

// ---- node table (scene points)
constexpr int kCoinsZ = 21;
constexpr Vec2 kBucket{720, 539.5f};
constexpr int kLevel = 4;
constexpr int kHeartsZ = 1000;
constexpr HeartSizes kHeartSizes{20, 5, 10};
constexpr ParticleSpec kCompletion{"completionSparkle", "Effects/Anim13.plist", {480, 320}, 50};
constexpr Vec2 kBackButton{200, 540};
constexpr Vec2 kNextButton{215, 440};
constexpr Vec2 kLayerPickerButton{72, 419.5f};
constexpr int kMenuZ = 2;
// The images are numbered patterns: choice 2 uses t2.png as its thumbnail and 2.png at full size.
// The settings key is the one that init resets to 1.
constexpr ItemPickerDescription kLayerPicker{
    .openingPrompt = "sounds/scene3/speaking/cake-layer.mp3",
    .thumbnailImages = "shave3/cake/t%i.png",
    .fullImages = "shave3/cake/%i.png",
    .settingsKey = "dress_number",
    .choiceSound = "sounds/scene3/selection-2.mp3",
};

constexpr SpriteSpec kBackground{"background", "shave3/bg.png", {480, 320}, 0};
constexpr SpriteSpec kLowerPlate{"lowerPlate", "shave2/plate.png", {453, 121}, 0};
constexpr Vec2 kLowerPlateScale{0.768f, 0.767f};
constexpr Vec2 kLowerCakePosition{453, 202};
constexpr int kLowerCakeZ = 1;
constexpr Vec2 kLowerCakeScale{0.7568f, 0.7562f};
// Inside the lower cake, as the layering scene left them.
constexpr SpriteSpec kCakeCreamOverlay{"cakeCreamOverlay", "shave2/cake/cream.png", {266, 203}, 2};
constexpr SpriteSpec kTopCreamOverlay{"topCreamOverlay", "shave2/cream.png", {266, 314}, 2};
constexpr SpriteSpec kToppingOverlay{"toppingOverlay", "shave2/chari.png", {268, 325}, 2};
// Shared by the sprite and by kHandPath, so the hint starts exactly where the hand stands.
constexpr Vec2 kHandStart{153, 197.5f};
constexpr SpriteSpec kHand{"hand", "hand.png", kHandStart, 10, 1, false};

// The upper tier, each part fading in with its tool.
constexpr SpriteSpec kBaseLayer{"baseLayer", "shave3/bace.png", {456, 328}, 2};
// Hidden by visibility and not by opacity, unlike the parts around it: the picker brings it up,
// not a tool's fade. Its file is number 1, matching the value init stores.
constexpr SpriteSpec kChosenLayer{"chosenLayer", "shave3/cake/1.png", {454.5f, 380.5f}, 2, 1,
                                  false};
constexpr SpriteSpec kCreamLayer{"creamLayer", "shave3/cream.png", {456, 403}, 2};
constexpr SpriteSpec kDecorationLayer{"decorationLayer", "shave3/yellow.png", {456, 445}, 2};
constexpr SpriteSpec kRing{"ring", "shave3/ring.png", {462, 395.5f}, 2};
constexpr SpriteSpec kInnerRing{"innerRing", "shave3/ringInner.png", {462, 395}, 2};
constexpr SpriteSpec kChocolate{"chocolate", "shave3/chocolate.png", {454, 88}, 2};
// Waits below the screen until chocolateStep raises it to kTrayBottom.
constexpr SpriteSpec kLastSlot{"lastSlot", "shave2/back.png", {70, -140}, 2};
constexpr SpriteSpec kTopDecoration{"topDecoration", "shave3/top.png", {450, 520}, 2};
constexpr Vec2 kSlotTopScale{0.3f, 0.35f};

// ---- the tray, made 0.5 s after the scene
constexpr float kTrayDelay = 0.5f;
constexpr SpriteSpec kTraySlot{"traySlot", "shave3/buttons/back.png", {72, 175}, 1};
constexpr int kTrayZ = 1;

// ---- the decoration
constexpr Vec2 kTubeHome = btnPositions_sT[kTubeTool];
constexpr Vec2 kPipingStart{325.5f, 613};
constexpr int kPipingTubeZ = 50;
// Its last point, (582, 608.5), is the first one of kPipeBack. The two strokes form one movement,
// so change them together.
constexpr engine::BezierConfig kPipeAcross{{325.5f, 613}, {436.5f, 659.5f}, {582, 608.5f}};
constexpr engine::BezierConfig kPipeBack{{582, 608.5f}, {448.5f, 578.5f}, {325.5f, 617.5f}};
constexpr float kPipeSeconds = 4;
constexpr engine::BezierConfig kHandPath{kHandStart, {243, 339.5f}, {369, 338.5f}};
constexpr float kHandSeconds = 2;

// ---- where the tray tools go
constexpr Vec2 kTrayAway{70.5f, -140};
constexpr Vec2 kTrayBottom{70.5f, 60};

constexpr float kFadeSeconds = 1;

using namespace engine;

std::string trayImage(int index) {
    return "shave3/buttons/" + std::to_string(index) + ".png";
}

// Waits in place, drawn but unseen, until its tool fades it in.
Sprite* addUnseen(Node& parent, const SpriteSpec& spec) {
    // The opacity is set to 0 while the sprite stays visible, so a fade alone is enough to show it
    // later.
    Sprite* sprite = addSprite(parent, spec);
    sprite->setOpacity(0);
    return sprite;
}

void fadeIn(Node* node, float seconds) {
    node->runAction(FadeTo::create(seconds, 255));
}

}  // namespace

// The picker base gets the scene while it is still being built. The layer sprite and the follow-up
// flag do not exist for it yet, so init hands them over.
GamePlaySceneT3::GamePlaySceneT3() : ItemPickerList(*this, kLayerPicker) {}

bool GamePlaySceneT3::init() {
    if (!ActivityScene::init()) {
        return false;
    }
    coins = addCoins(kCoinsZ, kBucket, kLevel);
    // Clears the choice of an earlier visit, so the stored number agrees with the picture
    // kChosenLayer starts with.
    SettingsStore::getInstance().setIntegerForKey("dress_number", 1);
    touchHearts = addTouchHearts(*this, kHeartsZ, kHeartSizes);
    completionSparkle = addParticles(*this, kCompletion);
    // These times count from the start of the timetable and do not add up, unlike those of
    // runSteps: the prompt comes at 0.25 s and the tray at 0.5 s.
    runTimetable(*this, {
                            {0.25f, [this] { playEffect("sounds/scene4/speaking/start.mp3"); }},
                            {kTrayDelay, [this] { addTray(); }},
                        });
    listenToTouches();
    addNavigation();
    addBlackBand();
    addExitPanel(*this, sceneMenu);
    background = addSprite(*this, kBackground);
    addLowerCake();
    hand = addSprite(*this, kHand);
    addUpperTier();
    // Has to follow addUpperTier, which creates chosenLayer.
    setPickerResult(chosenLayer);
    // The cream tool comes with the tray; the loading screen can let the picker be used
    // before that.
    setPickerFollowUp(nullptr, &tool2Tappable);
    setSceneScale(this);
    return true;
}

void GamePlaySceneT3::addNavigation() {
    const auto onPress = [this](Node* sender) { eventHandler(sender); };
    const auto openPicker = [this](Node* sender) { loadLeftScrollView(sender); };
    const BackAndNext buttons =
        addBackAndNext(kBackButton, kNextButton, kMenuZ, onPress,
                       {{"shave3/buttons/1.png", kLayerPickerButton, openPicker}});
    backButton = buttons.back;
    nextButton = buttons.next;
    // The extra picker button is the last child of the menu at this moment. Read it before
    // anything else is added, or the cast would take hold of another node.
    layerPickerButton = static_cast<MenuItem*>(sceneMenu->getChildren().back().get());
    layerPickerButton->setName("layerPickerButton");
    layerPickerButton->setTag(kOpeningTag);
}

void GamePlaySceneT3::addLowerCake() {
    lowerPlate = addSprite(*this, kLowerPlate);
    lowerPlate->setScale(kLowerPlateScale.x, kLowerPlateScale.y);
    // The number chosen for the lower cake picks the file: a stored 3 gives shave2/cake/3.png.
    const std::string cake =
        "shave2/cake/" + std::to_string(storedCakeNumber("lipstick_number")) + ".png";
    lowerCake = addSprite(*this, {"lowerCake", cake, kLowerCakePosition, kLowerCakeZ});
    lowerCake->runAction(ScaleTo::create(0, kLowerCakeScale.x, kLowerCakeScale.y));
    // The overlays are children of the cake, so they shrink with it; their positions are in the
    // cake's own unscaled points.
    cakeCreamOverlay = addSprite(*lowerCake, kCakeCreamOverlay);
    topCreamOverlay = addSprite(*lowerCake, kTopCreamOverlay);
    toppingOverlay = addSprite(*lowerCake, kToppingOverlay);
}

void GamePlaySceneT3::addUpperTier() {
    baseLayer = addUnseen(*this, kBaseLayer);
    chosenLayer = addSprite(*this, kChosenLayer);
    creamLayer = addUnseen(*this, kCreamLayer);
    decorationLayer = addUnseen(*this, kDecorationLayer);
    ring = addUnseen(*this, kRing);
    innerRing = addUnseen(*this, kInnerRing);
    chocolate = addUnseen(*this, kChocolate);
    lastSlot = addSprite(*this, kLastSlot);
    const Size slot = lastSlot->getContentSize();
    // A small copy of the top decoration, centred in the slot and raised by 5 points. In a slot of
    // 100 by 80 it would stand at (50, 45).
    slotTop =
        addSprite(*lastSlot,
                  {"slotTop", kTopDecoration.file, {slot.width * 0.5f, slot.height * 0.5f + 5}, 2});
    slotTop->setScale(kSlotTopScale.x, kSlotTopScale.y);
    topDecoration = addUnseen(*this, kTopDecoration);
}

void GamePlaySceneT3::addTray() {
    addSprite(*this, kTraySlot);
    for (int index = 0; index < static_cast<int>(trayButtons.size()); ++index) {
        const std::string name = "trayButton" + std::to_string(index);
        const std::string image = trayImage(index);
        trayButtons[index] = addSprite(*this, {name, image, btnPositions_sT[index], kTrayZ});
    }
    // Replaces the null button given in init. From now on the picker has a real cream tool to
    // point at.
    setPickerFollowUp(trayButtons[kCreamTool], &tool2Tappable);
    // The flag may already be set if a layer was chosen before the tray came. There was no button
    // to pulse then, so it is done here.
    if (tool2Tappable) {
        pulse(trayButtons[kCreamTool]);
    }
    tool0Tappable = true;
    pulse(trayButtons[kBaseTool]);
}

bool GamePlaySceneT3::onTouchBegan(Touch* touch, Event*) {
    const Vec2 point = scenePoint(*this, *touch);
    burstHearts(*touchHearts, point);
    // The flag is tested first, so the tube is not touched before the tray exists. Only creamStep
    // sets it, and that step runs on a tray tool.
    if (tool3Tappable && trayButtons[kTubeTool]->getBoundingBox().containsPoint(point)) {
        tool3Dragging = true;
        // Ends the pulse while the tube follows the finger; returnTube starts it again if the drag
        // misses the cake.
        stopPulse(trayButtons[kTubeTool]);
        return true;
    }
    struct Step {
        // Refers to the member flag itself, so takeTap does not work on a copy. The triggers are
        // plain pointers, read anew at each touch because the tray arrives late.
        bool& due;
        const Node* trigger;
        void (GamePlaySceneT3::*run)();
    };
    const Step steps[] = {
        {tool0Tappable, trayButtons[kBaseTool], &GamePlaySceneT3::baseStep},
        {tool2Tappable, trayButtons[kCreamTool], &GamePlaySceneT3::creamStep},
        {tool4Tappable, trayButtons[kRingTool], &GamePlaySceneT3::ringStep},
        {tool5Tappable, trayButtons[kChocolateTool], &GamePlaySceneT3::chocolateStep},
        {lastSlotTappable, lastSlot, &GamePlaySceneT3::topStep},
    };
    for (const Step& step : steps) {
        if (takeTap(step.due, step.trigger, point)) {
            (this->*step.run)();
            // Stops after the first step that takes the tap, so one touch cannot run two steps.
            break;
        }
    }
    return true;
}

void GamePlaySceneT3::onTouchMoved(Touch* touch, Event*) {
    if (!tool3Dragging) {
        return;
    }
    Sprite* tube = trayButtons[kTubeTool];
    tube->setPosition(scenePoint(*this, *touch));
    // Both nodes are children of the scene, so their boxes share one space. Touching edges of the
    // boxes is enough; the finger need not be over the cake.
    if (tube->getBoundingBox().intersectsRect(lowerCake->getBoundingBox())) {
        // Clears tool3Dragging, so later moves of the same touch do nothing and lifting the finger
        // does not bring the tube back into play.
        pipingStep();
    }
}

void GamePlaySceneT3::onTouchEnded(Touch*, Event*) {
    if (tool3Dragging) {
        returnTube();
    }
}

void GamePlaySceneT3::onTouchCancelled(Touch* touch, Event* event) {
    // A cancelled touch counts as a drop; without this the tube would stay where it was, with the
    // drag still on.
    onTouchEnded(touch, event);
}

// Arms no tool of its own. It points at the layer picker, and the choice made there arms the cream
// tool.
void GamePlaySceneT3::baseStep() {
    playEffect("sounds/scene4/speaking/cake-layer.mp3");
    stopPulse(trayButtons[kBaseTool]);
    fadeIn(baseLayer, kFadeSeconds);
    runSteps(*this, {{1, [this] {
                          // The tray sprite and the picker button show the same picture,
                          // buttons/1.png. Hiding the sprite leaves only the button, which pulses
                          // and opens the picker.
                          trayButtons[kLayersTool]->setVisible(false);
                          pulse(layerPickerButton);
                      }}});
}

// The tube becomes due after one second, when the cream has fully faded in, and the hand then
// shows how to drag it.
void GamePlaySceneT3::creamStep() {
    playEffect("sounds/scene4/speaking/cream-layer.mp3");
    stopPulse(trayButtons[kCreamTool]);
    fadeIn(creamLayer, kFadeSeconds);
    runSteps(*this, {{1, [this] {
                          tool3Tappable = true;
                          pulse(trayButtons[kTubeTool]);
                          showHandHint();
                      }}});
}

void GamePlaySceneT3::showHandHint() {
    hand->setVisible(true);
    hand->runAction(
        Sequence::create(BezierTo::create(kHandSeconds, kHandPath), CallFunc::create([this] {
                             // The hint runs once: after its two seconds along the path the hand
                             // is hidden again.
                             hand->stopAllActions();
                             hand->setVisible(false);
                         })));
}

// Leaves tool3Tappable set, so the child can pick the tube up again after a miss.
void GamePlaySceneT3::returnTube() {
    stopAllEffect();
    tool3Dragging = false;
    trayButtons[kTubeTool]->setPosition(kTubeHome);
    pulse(trayButtons[kTubeTool]);
}

// The tray tube goes home and a second tube does the piping. Counted from here, the strokes start
// at 0.5 s and 4.5 s, the paste stops at 8.5 s and the ring tool is due at 9 s.
void GamePlaySceneT3::pipingStep() {
    trayButtons[kTubeTool]->setPosition(kTubeHome);
    playEffect("sounds/scene4/speaking/white-decoration.mp3");
    // Both flags are cleared before the sequence starts, so the piping cannot be set off a second
    // time while it runs.
    tool3Tappable = false;
    tool3Dragging = false;
    stopPulse(trayButtons[kTubeTool]);
    pipingTube = addSprite(*this, {"pipingTube", "shave2/tube.png", kPipingStart, kPipingTubeZ});
    // Sits at the middle of the tube's lower edge as its child, so the paste follows the tube
    // along both strokes.
    decorationPaste = addParticles(*pipingTube, {"decorationPaste",
                                                 "Effects/yellowCream.plist",
                                                 {pipingTube->getContentSize().width * 0.5f, 0},
                                                 -1,
                                                 true});
    // The fade lasts 10 s, so the decoration appears along with the piping and still has a second
    // to go when the ring tool is due.
    fadeIn(decorationLayer, 10);
    std::vector<TimedStep> steps = {
        {0.5f,
         [this] {
             playEffect("sounds/creamSound.mp3");
             pipingTube->runAction(BezierTo::create(kPipeSeconds, kPipeAcross));
         }},
        {kPipeSeconds,
         [this] {
             playEffect("sounds/creamSound.mp3");
             pipingTube->runAction(BezierTo::create(kPipeSeconds, kPipeBack));
         }},
        {kPipeSeconds,
         [this] {
             decorationPaste->stopSystem();
             pipingTube->setVisible(false);
         }},
        {0.5f,
         [this] {
             tool4Tappable = true;
             pulse(trayButtons[kRingTool]);
         }},
    };
    runSteps(*this, std::move(steps));
}

void GamePlaySceneT3::ringStep() {
    playEffect("sounds/scene4/speaking/white-layer.mp3");
    stopPulse(trayButtons[kRingTool]);
    fadeIn(ring, 0.5f);
    fadeIn(innerRing, kFadeSeconds);
    // The ring tool leaves at 1 s while the chocolate tool starts a one-second move into place. It
    // is due only at 2 s, once it has arrived.
    std::vector<TimedStep> steps = {
        {1,
         [this] {
             trayButtons[kRingTool]->runAction(MoveTo::create(0.5f, kTrayAway));
             trayButtons[kChocolateTool]->runAction(MoveTo::create(1, kTrayBottom));
         }},
        {1,
         [this] {
             tool5Tappable = true;
             pulse(trayButtons[kChocolateTool]);
         }},
    };
    runSteps(*this, std::move(steps));
}

void GamePlaySceneT3::chocolateStep() {
    stopPulse(trayButtons[kChocolateTool]);
    playEffect("sounds/scene3/speaking/layer.mp3");
    fadeIn(chocolate, kFadeSeconds);
    runSteps(*this, {{1, [this] {
                          // Due at the start of the rise and not at its end, which is why topStep
                          // has to settle the slot's position itself.
                          lastSlotTappable = true;
                          trayButtons[kChocolateTool]->runAction(MoveTo::create(0.5f, kTrayAway));
                          lastSlot->runAction(MoveTo::create(1, kTrayBottom));
                          pulse(lastSlot);
                      }}});
}

void GamePlaySceneT3::topStep() {
    // A tap while it still rises stops the rise too: it is put in its place at once.
    stopPulse(lastSlot);
    lastSlot->setPosition(kTrayBottom);
    playEffect("sounds/scene4/speaking/cake-layer.mp3");
    fadeIn(topDecoration, kFadeSeconds);
    // The coins come at 1 s, when the decoration has faded in, the completion effect at 2 s, and
    // the popup with the shaking next button at 3 s.
    std::vector<TimedStep> steps = {
        {1, [this] { rewardCoins(coins); }},
        {1,
         [this] {
             playEffect("sounds/completion.mp3");
             completionSparkle->resetSystem();
         }},
        {1,
         [this] {
             showLevelPopup(coins);
             shakeNode(nextButton, 7, 0, 0.3f);
         }},
    };
    runSteps(*this, std::move(steps));
}

void GamePlaySceneT3::pulse(Node* node) {
    scaleUpDown(node, 0.15f, 1.1f, 1.0f);
}

void GamePlaySceneT3::eventHandler(Node* sender) {
    // Tells the two buttons apart by pointer, so other senders do nothing here; the picker button
    // has its own callback.
    if (sender == backButton) {
        leaveTo<GamePlaySceneBabyT2>(app::kLongFade);
    } else if (sender == nextButton) {
        leaveTo<GamePlaySceneToTailor>(app::kLongFade);
    }
}
