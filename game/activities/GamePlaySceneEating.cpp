/*
 * Runs a cake recipe as a chain of taps: bowl, egg, sugar, juice, milk, oven, then the oven's
 * start button. One flag per step says that its tap is due, and onTouchBegan matches the touch
 * against flag and trigger to run the step's method. A step adds its sprites, plays a timed list
 * of lambdas, and the last of them raises the next flag and pulses the next button, until baking
 * ends the chain with the coins, the popup and a shaking Next button. Later steps use sprites that
 * earlier ones made, so the order of the chain must hold.
 */
#include "game/activities/GamePlaySceneEating.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/activities/ActivityFrame.h"
#include "game/activities/GamePlaySceneBabyT1.h"
#include "game/activities/GamePlaySceneBabyT2.h"
#include "game/activities/ParticleSpec.h"
#include "game/activities/SpriteSpec.h"
#include "game/activities/TimedSteps.h"
#include "game/activities/TouchHearts.h"
#include "game/app/SceneFlow.h"
#include "game/base/Coins.h"

namespace {

using engine::Vec2;

// Indices into the tray, top to bottom.
enum Ingredient : int { kBowl, kEgg, kSugar, kJuice, kMilk, kOven };

// ---- node table (scene points)
constexpr int kCoinsZ = 20;
constexpr Vec2 kBucket{860, 500};
constexpr int kLevel = 2;
constexpr ParticleSpec kCompletion{"completionParticle", "Effects/Anim13.plist", {480, 320}, 50};
constexpr SpriteSpec kBackground{"background", "bath/bg.png", {0, 0}, 0, 1, true, {0, 0}};
constexpr int kButtonZ = 1;
constexpr Vec2 kBackButton{772, 80};
constexpr Vec2 kNextButton{872, 80};
constexpr int kMenuZ = 5;
constexpr int kHeartsZ = 10;
constexpr HeartSizes kHeartSizes{20, 5, 10};

// ---- made by the steps (all z 0 unless said)
constexpr SpriteSpec kBowlSprite{"bowl", "bath/bbowl.png", {424.5f, 170.5f}};
// The last number is the scale: at 0 the frames are in place but unseen until eggStep grows them
// one after another. The piles and layers below start the same way.
constexpr std::array<SpriteSpec, 4> kEggFrames{{
    {"eggFrame0", "bath/eg/0.png", {438, 440.5f}, 0, 0},
    {"eggFrame1", "bath/eg/1.png", {438, 350.5f}, 0, 0},
    {"eggFrame2", "bath/eg/2.png", {433.5f, 277}, 0, 0},
    {"eggFrame3", "bath/eg/3.png", {420, 238}, 0, 0},
}};
constexpr SpriteSpec kSugarBag{"sugarBag", "bath/sugar/sugggggr.png", {252, 392.5f}};
constexpr SpriteSpec kSugarPileA{"sugarPileA", "bath/sugar/suger (2).png", {345, 244}, 0, 0};
constexpr SpriteSpec kSugarPileB{"sugarPileB", "bath/sugar/suger (2).png", {306, 206.5f}, 0, 0};
constexpr ParticleSpec kSugarPour{
    "sugarParticle", "Effects/sugar.plist", {310.7f, 355.3f}, 50, true, {0.5f, 1}};
constexpr SpriteSpec kJuiceBottle{"juiceBottle", "bath/juice/juice  (1).png", {679.5f, 530.5f}};
constexpr SpriteSpec kJuiceLayer{"juiceLayer", "bath/liqude  (2).png", {426, 221.5f}, 0, 0};
constexpr ParticleSpec kJuicePour{"juiceParticle", "Effects/juice.plist", {448.5f, 529}, 50, true,
                                  {0.5f, 1}};
constexpr SpriteSpec kMilkCarton{"milkCarton", "bath/milk/2.png", {234, 484}};
constexpr SpriteSpec kMilkLayer{"milkLayer", "bath/liqude  (1).png", {424, 222}, 0, 0};
constexpr ParticleSpec kMilkPour{"milkParticle", "Effects/milk.plist", {354.7f, 472}, 50, true,
                                 {0.5f, 1}};

// The oven, each part drawn over the one before.
constexpr SpriteSpec kOvenSprite{"oven", "bath/oven/oven.png", {397.5f, 206.5f}};
constexpr SpriteSpec kOvenCake3{"ovenCake3", "bath/oven/oven cack (3).png", {349.5f, 158.5f}};
constexpr SpriteSpec kOvenCake1{"ovenCake1", "bath/oven/oven cack (1).png", {349.5f, 191.5f}};
// The false keeps the light hidden when the oven is built; bakeStep shows it and cakeReady hides
// it again.
constexpr SpriteSpec kOvenLight{"ovenLight", "bath/oven/light.png", {352.5f, 199}, 0, 1, false};
constexpr SpriteSpec kOvenStartButton{"ovenStartButton", "bath/oven/button  (1).png", {614, 183}};
constexpr SpriteSpec kOvenDoor{"ovenDoor", "bath/oven/cover (1).png", {352.5f, 196}};

// ---- where things move
constexpr Vec2 kPouredAway{-200, 392.5f};
constexpr Vec2 kBowlAway{-200, 170.5f};
constexpr Vec2 kMilkLayerAway{-200, 221.5f};
constexpr Vec2 kTrayAway{60, 800};
constexpr Vec2 kEggButtonAway{61.5f, 800};
constexpr Vec2 kOvenButtonInTray{60, 319};
// The baked cake on its tray, out of the oven.
constexpr Vec2 kCakeOut{800, 241.5f};
constexpr Vec2 kCakeTrayOut{800, 201.5f};
// Above the other oven parts at z 0 and the tray buttons at z 1, so the cake passes in front of
// them as it slides out.
constexpr int kCakeOutZ = 2;

using namespace engine;

// The image number is the Ingredient value, so juice, index 3, gives "bath/buttons/3.png".
// Reordering the enum would also change which picture each step answers to.
std::string buttonImage(int index) {
    return "bath/buttons/" + std::to_string(index) + ".png";
}

// Starts and ends slowly. The caller receives ownership of the new action and hands it straight to
// runAction.
std::unique_ptr<Action> easedMove(float seconds, Vec2 target) {
    return EaseCubicActionInOut::create(MoveTo::create(seconds, target));
}

}  // namespace

bool GamePlaySceneEating::init() {
    if (!ActivityScene::init()) {
        return false;
    }
    // Emptied before this scene adds its first sprites; done further down, it would also drop the
    // textures just loaded for them from the cache.
    TextureCache::getInstance().removeAllTextures();
    coins = addCoins(kCoinsZ, kBucket, kLevel);
    // The coins may be null, and the scene still opens without them.
    if (coins) {
        coins->basket->setVisible(false);
    }
    completionParticle = addParticles(*this, kCompletion);
    listenToTouches();
    background = addSprite(*this, kBackground);
    addIngredientButtons();
    // The only flag raised outside a step: it starts the chain, and every later flag is raised by
    // the step before it.
    bowlStepActive = true;
    pulseButton(kBowl);
    addNavigation();
    addBlackBand();
    addExitPanel(*this, sceneMenu);
    // onTouchBegan dereferences this at every touch without a check, so it has to exist before the
    // first touch arrives.
    touchHearts = addTouchHearts(*this, kHeartsZ, kHeartSizes);
    setSceneScale(this);
    return true;
}

void GamePlaySceneEating::addIngredientButtons() {
    for (int index = 0; index < static_cast<int>(ingredientButtons.size()); ++index) {
        const std::string name = "ingredientButton" + std::to_string(index);
        const std::string image = buttonImage(index);
        // The index links three things: the Ingredient value, the picture and the place in
        // btnPositions_bT1, which therefore needs an entry for each button.
        ingredientButtons[index] =
            addSprite(*this, {name, image, btnPositions_bT1[index], kButtonZ});
    }
}

void GamePlaySceneEating::addNavigation() {
    const BackAndNext buttons = addBackAndNext(kBackButton, kNextButton, kMenuZ,
                                               [this](Node* sender) { eventHandler(sender); });
    backButton = buttons.back;
    nextButton = buttons.next;
}

bool GamePlaySceneEating::onTouchBegan(Touch* touch, Event*) {
    const Vec2 point = scenePoint(*this, *touch);
    burstHearts(*touchHearts, point);
    struct Step {
        // A reference, so takeTap works on the member flag itself and not on a copy. The step
        // methods only ever raise flags, never lower their own.
        bool& due;
        const Node* trigger;
        void (GamePlaySceneEating::*run)();
    };
    // Built anew for each touch because the trigger pointers change: ovenStartButton gets its
    // sprite only in buildOven, half a second before bakeStepActive is raised.
    const Step steps[] = {
        {bowlStepActive, ingredientButtons[kBowl], &GamePlaySceneEating::bowlStep},
        {eggStepActive, ingredientButtons[kEgg], &GamePlaySceneEating::eggStep},
        {sugarStepActive, ingredientButtons[kSugar], &GamePlaySceneEating::sugarStep},
        {juiceStepActive, ingredientButtons[kJuice], &GamePlaySceneEating::juiceStep},
        {milkStepActive, ingredientButtons[kMilk], &GamePlaySceneEating::milkStep},
        {ovenStepActive, ingredientButtons[kOven], &GamePlaySceneEating::ovenStep},
        {bakeStepActive, ovenStartButton, &GamePlaySceneEating::bakeStep},
    };
    for (const Step& step : steps) {
        if (takeTap(step.due, step.trigger, point)) {
            (this->*step.run)();
            // One touch starts one step at most.
            break;
        }
    }
    return true;
}

void GamePlaySceneEating::bowlStep() {
    playEffect("sounds/scene2/expressions-sound/1.mp3");
    stopButton(kBowl);
    bowl = addSprite(*this, kBowlSprite);
    std::vector<TimedStep> steps = {
        {0.25f,
         [this] {
             playEffect("sounds/scene2/speaking/egg.mp3");
             eggStepActive = true;
             pulseButton(kEgg);
         }},
    };
    runSteps(*this, std::move(steps));
}

void GamePlaySceneEating::eggStep() {
    stopButton(kEgg);
    playEffect("sounds/scene2/egg-crack.mp3");
    // All four frames are made up front at scale 0, so the timed swaps below only change scales.
    // eggFrames must not be longer than kEggFrames.
    for (std::size_t frame = 0; frame < eggFrames.size(); ++frame) {
        eggFrames[frame] = addSprite(*this, kEggFrames[frame]);
    }
    // Each wait counts from the entry before it. Frame 0 grows from 0.15 to 0.3 s, frame 1 from
    // 0.3 to 0.45 s, and the last two follow 0.015 s apart, so the sugar button comes alive at
    // about 0.48 s. A swap falls just as the outgoing frame finishes growing, which is why the
    // grow time passed for one frame equals the wait before the next swap.
    std::vector<TimedStep> steps = {
        {0.15f, [this] { eggFrames[0]->runAction(ScaleTo::create(0.15f, 1)); }},
        {0.15f, [this] { swapEggFrame(0, 1, 0.15f); }},
        {0.15f, [this] { swapEggFrame(1, 2, 0.015f); }},
        {0.015f, [this] { swapEggFrame(2, 3, 0.015f); }},
        {0.015f,
         [this] {
             playEffect("sounds/scene2/speaking/suger.mp3");
             sugarStepActive = true;
             pulseButton(kSugar);
         }},
    };
    runSteps(*this, std::move(steps));
}

// The old frame vanishes at once by scale and the new one grows in its place, so the egg never
// shows two full frames together.
void GamePlaySceneEating::swapEggFrame(int from, int to, float growSeconds) {
    // Stopped first: its own grow may end on this very frame and would show it again.
    eggFrames[from]->stopAllActions();
    eggFrames[from]->setScale(0);
    eggFrames[to]->runAction(ScaleTo::create(growSeconds, 1));
}

void GamePlaySceneEating::sugarStep() {
    stopButton(kSugar);
    playEffect("sounds/scene2/expressions-sound/2.mp3");
    sugarBag = addSprite(*this, kSugarBag);
    sugarPileA = addSprite(*this, kSugarPileA);
    sugarPileB = addSprite(*this, kSugarPileB);
    // The stream starts at 0.25 s, the piles are full at 1.25 s, and the stream stops at 1.75 s.
    // Juice can be tapped from then on, while the bag is still sliding out until 2.25 s.
    std::vector<TimedStep> steps = {
        {0.25f,
         [this] {
             sugarParticle = addParticles(*this, kSugarPour);
             sugarPileA->runAction(ScaleTo::create(1, 1));
             sugarPileB->runAction(ScaleTo::create(1, 1));
         }},
        {1.5f,
         [this] {
             sugarParticle->stopSystem();
             sugarBag->runAction(easedMove(0.5f, kPouredAway));
             pulseButton(kJuice);
             juiceStepActive = true;
         }},
    };
    runSteps(*this, std::move(steps));
}

void GamePlaySceneEating::juiceStep() {
    playEffect("sounds/scene2/oil-drop.mp3");
    stopButton(kJuice);
    juiceBottle = addSprite(*this, kJuiceBottle);
    // Added after the egg and the sugar at the same z, so it is drawn over them as it grows; the
    // milk layer later covers it in the same way.
    juiceLayer = addSprite(*this, kJuiceLayer);
    std::vector<TimedStep> steps = {
        {0.25f,
         [this] {
             juiceParticle = addParticles(*this, kJuicePour);
             juiceLayer->runAction(ScaleTo::create(1, 1));
         }},
        {1.5f,
         [this] {
             juiceParticle->stopSystem();
             juiceBottle->runAction(easedMove(0.5f, kPouredAway));
             playEffect("sounds/scene2/speaking/milk.mp3");
             pulseButton(kMilk);
             milkStepActive = true;
         }},
    };
    runSteps(*this, std::move(steps));
}

void GamePlaySceneEating::milkStep() {
    stopButton(kMilk);
    playEffect("sounds/scene2/pouring-liquid.mp3");
    milkCarton = addSprite(*this, kMilkCarton);
    milkLayer = addSprite(*this, kMilkLayer);
    milkParticle = addParticles(*this, kMilkPour);
    // The milk already pours before this list begins; only the layer waits 0.25 s. The last entry
    // comes 1 s after clearTray, exactly as long as the oven button needs to slide into place, so
    // it is not tappable while it moves.
    std::vector<TimedStep> steps = {
        {0.25f, [this] { milkLayer->runAction(ScaleTo::create(1, 1)); }},
        {1.5f,
         [this] {
             milkParticle->stopSystem();
             milkCarton->runAction(easedMove(0.5f, kPouredAway));
             clearTray();
         }},
        {1,
         [this] {
             playEffect("sounds/scene2/speaking/start-oven.mp3");
             pulseButton(kOven);
             ovenStepActive = true;
         }},
    };
    runSteps(*this, std::move(steps));
}

// Makes room for the oven: the used buttons leave and the oven button moves into the tray. The
// egg, sugar and juice are hidden, but the milk layer stays because it is the visible filling that
// ovenStep moves out with the bowl. It relies on the sprites from the egg, sugar and juice steps.
void GamePlaySceneEating::clearTray() {
    for (int index : {kBowl, kSugar, kJuice, kMilk}) {
        ingredientButtons[index]->runAction(MoveTo::create(0.5f, kTrayAway));
    }
    ingredientButtons[kEgg]->runAction(MoveTo::create(0.5f, kEggButtonAway));
    ingredientButtons[kOven]->runAction(MoveTo::create(1, kOvenButtonInTray));
    eggFrames[3]->setVisible(false);
    sugarPileA->setVisible(false);
    sugarPileB->setVisible(false);
    juiceLayer->setVisible(false);
}

void GamePlaySceneEating::ovenStep() {
    stopButton(kOven);
    // Bowl and milk layer are separate sprites, so they get the same duration and easing and
    // almost the same path to look like one object. Both are gone after 0.5 s, before the oven is
    // built at 1 s.
    bowl->runAction(easedMove(0.5f, kBowlAway));
    milkLayer->runAction(easedMove(0.5f, kMilkLayerAway));
    std::vector<TimedStep> steps = {
        {1, [this] { buildOven(); }},
        {0.5f,
         [this] {
             bakeStepActive = true;
             scaleUpDown(ovenStartButton, 0.15f, 1.1f, 1.0f);
         }},
    };
    runSteps(*this, std::move(steps));
}

// The order of these calls is the drawing order, as all parts share z 0: the door has to come last
// to cover the cake and the light.
void GamePlaySceneEating::buildOven() {
    oven = addSprite(*this, kOvenSprite);
    ovenCake3 = addSprite(*this, kOvenCake3);
    ovenCake1 = addSprite(*this, kOvenCake1);
    ovenLight = addSprite(*this, kOvenLight);
    ovenStartButton = addSprite(*this, kOvenStartButton);
    ovenDoor = addSprite(*this, kOvenDoor);
}

void GamePlaySceneEating::bakeStep() {
    playEffect("sounds/scene2/oven-sound.mp3");
    stopPulse(ovenStartButton);
    changeTexture(ovenStartButton, "bath/oven/button  (2).png");
    ovenLight->setVisible(true);
    changeTexture(ovenDoor, "bath/oven/cover (2).png");
    // Counted from the tap: the cake comes out at 2 s, the sparkle at 3 s, the coins at 3.5 s, the
    // popup at 4 s and the shake of the Next button at 5 s.
    std::vector<TimedStep> steps = {
        {2, [this] { cakeReady(); }},
        {1,
         [this] {
             playEffect("sounds/completion.mp3");
             // The particle system was made once in init and is restarted here.
             completionParticle->resetSystem();
         }},
        {0.5f, [this] { rewardCoins(coins); }},
        {0.5f, [this] { showLevelPopup(coins); }},
        {1, [this] { shakeNode(nextButton, 7, 0, 0.3f); }},
    };
    runSteps(*this, std::move(steps));
}

void GamePlaySceneEating::cakeReady() {
    changeTexture(ovenCake1, "bath/oven/oven cack (2).png");
    ovenDoor->setVisible(false);
    // Raised before the moves start, otherwise the cake would slide out behind parts added after
    // it, such as the start button.
    ovenCake3->setLocalZOrder(kCakeOutZ);
    ovenCake1->setLocalZOrder(kCakeOutZ);
    // The two sprites travel separately but for the same 0.5 s. They sit 33 points apart in height
    // inside the oven and 40 apart outside, so the gap widens slightly on the way.
    ovenCake1->runAction(MoveTo::create(0.5f, kCakeOut));
    ovenCake3->runAction(MoveTo::create(0.5f, kCakeTrayOut));
    ovenLight->setVisible(false);
    changeTexture(ovenDoor, "bath/oven/cover (1).png");
    playEffect("sounds/scene2/speaking/its ready.mp3");
}

void GamePlaySceneEating::pulseButton(int index) {
    scaleUpDown(ingredientButtons[index], 0.15f, 1.1f, 1.0f);
}

void GamePlaySceneEating::stopButton(int index) {
    stopPulse(ingredientButtons[index]);
}

// The buttons are told apart by pointer; any other sender is ignored.
void GamePlaySceneEating::eventHandler(Node* sender) {
    // The listeners go at the press, not 0.25 s later with the scene change, so neither a
    // step still due nor the back key can start anything in a scene that is leaving.
    if (sender == backButton) {
        leaveTo<GamePlaySceneBabyT1>(app::kShortFade);
    } else if (sender == nextButton) {
        leaveTo<GamePlaySceneBabyT2>(app::kShortFade);
    }
}
