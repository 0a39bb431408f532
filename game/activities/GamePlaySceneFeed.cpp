/*
 * Plays a balloon game as a chain of four taps on one pump. init builds the nodes and arms the
 * first step; onTouchBegan matches a tap on the pump with the step whose flag is set and runs it.
 * Each step starts a timed sequence, and in the first three a late callback of that sequence arms
 * the next step, so the four flags hold the progress of the game. The fourth arms nothing and ends
 * with the reward, the level popup and the shaking next button.
 */
#include "game/activities/GamePlaySceneFeed.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/activities/ActivityFrame.h"
#include "game/activities/EasedMotion.h"
#include "game/activities/GamePlaySceneMakeUp.h"
#include "game/activities/GamePlaySceneToTailor.h"
#include "game/activities/ParticleSpec.h"
#include "game/activities/SpriteSpec.h"
#include "game/activities/TimedSteps.h"
#include "game/activities/TouchHearts.h"
#include "game/app/SceneFlow.h"
#include "game/base/Coins.h"

namespace {

using engine::Vec2;

// ---- node table (scene points)
constexpr int kCoinsZ = 5;
constexpr Vec2 kBucket{770, 520};
constexpr int kLevel = 6;
constexpr ParticleSpec kCompletion{"completionParticle", "Effects/Anim13.plist", {480, 320}, 50};
constexpr int kHeartsZ = 10;
constexpr HeartSizes kHeartSizes{20, 5, 10};
constexpr Vec2 kBackButton{150, 560};
constexpr Vec2 kNextButton{870, 560};
constexpr int kMenuZ = 5;
constexpr SpriteSpec kBackground{"background", "eating/bg.png", {0, 0}, 0, 1, true, {0, 0}};
constexpr SpriteSpec kPump{"pump", "eating/machine.png", {435, 167}, 2};
// In the pump's own space: the air comes out of its nozzle.
constexpr ParticleSpec kAirA{"airParticleA", "Effects/balloonAir.plist", {337.8f, 282}, 5};
constexpr ParticleSpec kAirB{"airParticleB", "Effects/balloonAir.plist", {364.2f, 275}, 5};
// Every balloon starts at the nozzle at half size, hanging from its knot.
constexpr Vec2 kNozzle{570, 346};
// The middle of the bottom edge, so scaling makes a balloon grow upwards while its knot stays on
// the nozzle.
constexpr Vec2 kKnot{0.5f, 0};
constexpr int kBalloonZ = 1;
constexpr float kDeflated = 0.5f;
constexpr int kPieceZ = 6;

// ---- where things move
constexpr std::array<Vec2, 5> kPieceTargets{{
    {550.5f, -100},
    {100, -100},
    {1000, 200},
    {800, 1090},
    {-100, 1000},
}};
// Indexed like keptBalloons, as is kRow. Balloon 0 goes from x 80 to 380 and balloon 2 from 120 to
// 580, so the gaps widen from 20 to 100 points when the balloons return to full size.
constexpr std::array<Vec2, 3> kBunch{{{80, 156}, {100, 156}, {120, 156}}};
constexpr std::array<Vec2, 3> kRow{{{380, 156}, {480, 156}, {580, 156}}};
constexpr Vec2 kPumpGone{435, -200};

const char* const kFillPrompt = "sounds/scene6/speaking/fill-baloons.mp3";
const char* const kFillingSound = "sounds/scene6/baloon-filling.mp3";

using namespace engine;

std::string pieceImage(int index) {
    return "eating/tor/" + std::to_string(index) + ".png";
}

// Shifted by one because eating/0.png is the balloon that bursts: index 0 gives eating/1.png,
// index 2 gives eating/3.png.
std::string keptImage(int index) {
    return "eating/" + std::to_string(index + 1) + ".png";
}

}  // namespace

bool GamePlaySceneFeed::init() {
    if (!ActivityScene::init()) {
        return false;
    }
    // The coins are kept in a member because finale and the level popup need them again.
    coins = addCoins(kCoinsZ, kBucket, kLevel);
    addEffects();
    listenToTouches();
    addNavigation();
    addBlackBand();
    // Needs the scene's menu, so the navigation has to be added first.
    addExitPanel(*this, sceneMenu);
    background = addSprite(*this, kBackground);
    addPump();
    addBalloons();
    // Arms the first tap. The flag and the pulse go together here and in the timed steps, so a
    // pulsing pump tells the child that a tap is due.
    fill1StepActive = true;
    pulsePump();
    addPieces();
    setSceneScale(this);
    return true;
}

void GamePlaySceneFeed::addEffects() {
    completionParticle = addParticles(*this, kCompletion);
    // One second of emission with particles that live about a second and shrink from 30 to 10, so
    // the burst restarted in fill4Step dies out by itself.
    completionParticle->setDuration(1);
    completionParticle->setLife(1);
    completionParticle->setStartSize(30);
    completionParticle->setEndSize(10);
    touchHearts = addTouchHearts(*this, kHeartsZ, kHeartSizes);
}

void GamePlaySceneFeed::addNavigation() {
    const BackAndNext buttons = addBackAndNext(
        kBackButton, kNextButton, kMenuZ, [this](Node*) { backButtonTapped(); },
        [this](Node*) { forwardButtonTapped(); });
    backButton = buttons.back;
    nextButton = buttons.next;
}

void GamePlaySceneFeed::addPump() {
    pump = addSprite(*this, kPump);
    // The air belongs to the pump node, so it follows the pump when fill4Step drops it off the
    // screen.
    airParticleA = addParticles(*pump, kAirA);
    airParticleB = addParticles(*pump, kAirB);
}

void GamePlaySceneFeed::addBalloons() {
    burstBalloon = addSprite(
        *this, {"burstBalloon", "eating/0.png", kNozzle, kBalloonZ, kDeflated, false, kKnot});
    // The kept balloons wait hidden on the same nozzle point; startKeptBalloon shows them one at a
    // time.
    for (int index = 0; index < static_cast<int>(keptBalloons.size()); ++index) {
        const std::string name = "keptBalloon" + std::to_string(index + 1);
        const std::string image = keptImage(index);
        keptBalloons[index] =
            addSprite(*this, {name, image, kNozzle, kBalloonZ, kDeflated, false, kKnot});
    }
}

void GamePlaySceneFeed::addPieces() {
    for (int index = 0; index < static_cast<int>(balloonPieces.size()); ++index) {
        const std::string name = "balloonPiece" + std::to_string(index);
        const std::string image = pieceImage(index);
        // The index ties together the picture, the start point in ballonTorPos and the flight
        // target in kPieceTargets, so the three lists must keep the same order.
        balloonPieces[index] =
            addSprite(*this, {name, image, ballonTorPos[index], kPieceZ, 1, false});
    }
}

bool GamePlaySceneFeed::onTouchBegan(Touch* touch, Event*) {
    const Vec2 point = scenePoint(*this, *touch);
    burstHearts(*touchHearts, point);
    struct Step {
        // A reference, so that takeTap works on the scene's own flag and not on a copy in this
        // table.
        bool& due;
        void (GamePlaySceneFeed::*run)();
    };
    const Step steps[] = {
        {fill1StepActive, &GamePlaySceneFeed::fill1Step},
        {fill2StepActive, &GamePlaySceneFeed::fill2Step},
        {fill3StepActive, &GamePlaySceneFeed::fill3Step},
        {fill4StepActive, &GamePlaySceneFeed::fill4Step},
    };
    for (const Step& step : steps) {
        if (takeTap(step.due, pump, point)) {
            (this->*step.run)();
            // One touch runs one step at most, although the four steps share the same trigger.
            break;
        }
    }
    return true;
}

// The delays add up: the balloon starts to grow at 0.25 s, bursts at 2.25 s just as its two
// seconds of growth end, and the pump is ready again at 2.75 s.
void GamePlaySceneFeed::fill1Step() {
    playEffect("sounds/Selection.mp3");
    burstBalloon->setVisible(true);
    startPump();
    std::vector<TimedStep> steps = {
        {0.25f,
         [this] {
             playEffect(kFillPrompt);
             inflate(burstBalloon);
         }},
        {2, [this] { burst(); }},
        {0.5f,
         [this] {
             // The pieces fly for a second after the burst, so the next tap is already possible
             // while they are still on their way.
             fill2StepActive = true;
             pulsePump();
         }},
    };
    runSteps(*this, std::move(steps));
}

// Swaps the whole balloon for its five pieces. They end at scale 0, which hides them without
// removing them from the scene.
void GamePlaySceneFeed::burst() {
    playEffect("sounds/scene6/baloon-blast.mp3");
    playEffect("sounds/scene6/speaking/blast.mp3");
    stopAir();
    burstBalloon->setVisible(false);
    for (std::size_t index = 0; index < balloonPieces.size(); ++index) {
        Sprite* piece = balloonPieces[index];
        piece->setVisible(true);
        piece->runAction(
            EaseElasticInOut::create(Spawn::create(ScaleTo::create(1, 0), RotateBy::create(1, 360),
                                                   MoveTo::create(1, kPieceTargets[index]))));
    }
}

void GamePlaySceneFeed::fill2Step() {
    fillKeptBalloon(0, fill3StepActive);
}

void GamePlaySceneFeed::fill3Step() {
    fillKeptBalloon(1, fill4StepActive);
}

// The callback that sets nextStep runs 2.25 s after this function has returned, so the reference
// must name a member of the scene, never a local variable.
void GamePlaySceneFeed::fillKeptBalloon(int index, bool& nextStep) {
    startKeptBalloon(index);
    std::vector<TimedStep> steps = {
        {0.25f, [this, index] { inflate(keptBalloons[index]); }},
        {2,
         [this, index, &nextStep] {
             // Comes two seconds after inflate, when the growth is over; any earlier, two scale
             // actions would pull at the same balloon.
             bunchKeptBalloon(index);
             nextStep = true;
             pulsePump();
         }},
    };
    runSteps(*this, std::move(steps));
}

// Has its own sequence because no further tap follows. Counted from the tap: bunch at 2.25 s, pump
// away at 3.25 s, finale at 4.75 s, completion effect at 5.75 s, popup at 6.75 s and the hint at
// the next button at 7.75 s.
void GamePlaySceneFeed::fill4Step() {
    startKeptBalloon(2);
    std::vector<TimedStep> steps = {
        {0.25f, [this] { inflate(keptBalloons[2]); }},
        {2, [this] { bunchKeptBalloon(2); }},
        {1, [this] { pump->runAction(elasticMove(1.5f, kPumpGone)); }},
        {1.5f, [this] { finale(); }},
        {1,
         [this] {
             playEffect("sounds/completion.mp3");
             completionParticle->resetSystem();
         }},
        {1, [this] { showLevelPopup(coins); }},
        {1, [this] { shakeNode(nextButton, 7, 0, 0.25f); }},
    };
    runSteps(*this, std::move(steps));
}

void GamePlaySceneFeed::startKeptBalloon(int index) {
    keptBalloons[index]->setVisible(true);
    startPump();
    playEffect(kFillPrompt);
}

void GamePlaySceneFeed::inflate(Sprite* balloon) {
    playEffect(kFillingSound);
    // Grows from kDeflated to full size. The two seconds must match the delay of the step after it
    // in the three sequences that call this.
    balloon->runAction(EaseCubicActionInOut::create(ScaleTo::create(2, 1)));
}

void GamePlaySceneFeed::bunchKeptBalloon(int index) {
    stopAir();
    keptBalloons[index]->runAction(EaseCubicActionInOut::create(
        Spawn::create(MoveTo::create(0.5f, kBunch[index]), ScaleTo::create(0.5f, kDeflated))));
}

// Moves the bunch into the row and pays the coins, two seconds before fill4Step shows the level
// popup.
void GamePlaySceneFeed::finale() {
    for (std::size_t index = 0; index < keptBalloons.size(); ++index) {
        keptBalloons[index]->runAction(EaseElasticInOut::create(
            Spawn::create(ScaleTo::create(1, 1), MoveTo::create(1, kRow[index]))));
    }
    rewardCoins(coins);
}

void GamePlaySceneFeed::startPump() {
    // Ends the invitation to tap before the air starts, since no step is due until a timed
    // callback arms one.
    stopPulse(pump);
    airParticleA->resetSystem();
    airParticleB->resetSystem();
}

// Stops the emission only, so air already in flight fades out; startPump restarts both systems for
// the next balloon.
void GamePlaySceneFeed::stopAir() {
    airParticleA->stopSystem();
    airParticleB->stopSystem();
}

void GamePlaySceneFeed::pulsePump() {
    scaleUpDown(pump, 0.15f, 1.1f, 1.0f);
}

void GamePlaySceneFeed::backButtonTapped() {
    leaveTo<GamePlaySceneToTailor>(app::kLongFade, PressSound::overPlayingEffects);
}

void GamePlaySceneFeed::forwardButtonTapped() {
    leaveTo<GamePlaySceneMakeUp>(app::kLongFade, PressSound::overPlayingEffects);
}
