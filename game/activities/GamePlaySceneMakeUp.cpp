/*
 * Plays a phone call and a cake delivery as two taps joined by timed sequences. init sets up the
 * scene and lets the character walk in, and bringPhone makes the phone tappable after two seconds.
 * Answering it starts callSteps, which ends the call, brings in the delivery man and makes the
 * cake tappable. Taking the cake moves it from the man to the scene, pays the coins and shows the
 * level popup. The two tappable flags hold the progress, and onTouchBegan hands them to takeTap.
 */
#include "game/activities/GamePlaySceneMakeUp.h"

#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/activities/ActivityFrame.h"
#include "game/activities/CharacterMotion.h"
#include "game/activities/EasedMotion.h"
#include "game/activities/GamePlaySceneDress.h"
#include "game/activities/GamePlaySceneToTailor.h"
#include "game/activities/ParticleSpec.h"
#include "game/activities/SpriteSpec.h"
#include "game/activities/TimedSteps.h"
#include "game/activities/TouchHearts.h"
#include "game/app/SceneFlow.h"

namespace {

using engine::Vec2;

// ---- node table (scene points)
constexpr int kHeartsZ = 500;
constexpr HeartSizes kHeartSizes{20, 5, 10};
constexpr ParticleSpec kCompletionSparkle{
    "completionSparkle", "Effects/Anim13.plist", {480, 280}, 50};
constexpr int kCoinsZ = 2;
constexpr Vec2 kBucket{650, 550};
constexpr int kLevel = 7;
constexpr SpriteSpec kStreet{"backBackground", "makeUp/bg (2).png", {480, 320}, 0};
constexpr SpriteSpec kHall{"frontBackground", "makeUp/bg (1).png", {480, 320}, 1};
constexpr SpriteSpec kBody{"body", "shave1/body.png", {-922, 169}, 3};
constexpr SpriteSpec kHead{"head", "shave1/head.png", {-922, 431.5f}, 3};
constexpr SpriteSpec kLips{"lips", "shave1/lips.png", {99, 49.5f}, 3};  // inside the head
// Placed on the scene and not inside the head, at the spot that fits kHeadOnStage. It starts
// hidden, because the head is still far off to the left at that time.
constexpr SpriteSpec kEye{"eye", "shave1/eye.png", {207, 418}, 3, 1, false};
constexpr SpriteSpec kPhone{"phone", "shave1/btn.png", {-389.5f, 444.5f}, 3};
// Starts at scale 0, like the speech bubble, so both are unseen until answerPhone scales them up
// to 1.
constexpr SpriteSpec kTextBoard{"textBoard", "shave1/textBord.png", {610.5f, 269.5f}, 10, 0};
constexpr SpriteSpec kSpeechBubble{"speechBubble", "makeUp/pop (1).png", {616.5f, 259}, 10, 0};
constexpr SpriteSpec kDeliveryMan{"deliveryMan", "makeUp/dlivryb man/boy.png", {1500, 281.5f}, 10};
// Inside the delivery man.
constexpr SpriteSpec kCakeInHands{"cake", "makeUp/dlivryb man/cake.png", {146, 297}, 10};
constexpr SpriteSpec kHand{"deliveryHand", "makeUp/dlivryb man/hand.png", {331, 204}, 10};
constexpr SpriteSpec kDeliveryEye{"deliveryEye", "makeUp/dlivryb man/eye.png", {303, 456}, 10};
// The cake in the child's hands, on the scene.
constexpr SpriteSpec kCakeHeld{"cake", "makeUp/dlivryb man/cake.png", {186, 158.5f}, 10};
constexpr Vec2 kBackButton{90, 540};
constexpr Vec2 kNextButton{525, 540};
constexpr int kMenuZ = 23;

// ---- where things move
constexpr Vec2 kBodyOnStage{187.5f, 169};
constexpr Vec2 kHeadOnStage{205.5f, 431.5f};
constexpr Vec2 kPhoneRinging{60, 414};
constexpr Vec2 kPhoneAtEar{292, 428.5f};
constexpr Vec2 kPhoneGone{1876, 382};
// He comes from x 1500, stops at 714 and leaves to 1300, with his y unchanged on both ways.
constexpr Vec2 kDeliveryManAtDoor{714, 281.5f};
constexpr Vec2 kDeliveryManGone{1300, 281.5f};

using namespace engine;

}  // namespace

bool GamePlaySceneMakeUp::init() {
    if (!ActivityScene::init()) {
        return false;
    }
    addEffects();
    // The head is added before the eye and the phone, which share its z of 3; the later nodes are
    // drawn in front, so the phone covers the head when it is held to the ear.
    addCharacter();
    eye = addSprite(*this, kEye);
    startEyeLoop(*this, *eye);
    addProps();
    addDeliveryMan();
    bringPhone();
    addNavigation();
    addBlackBand();
    addExitPanel(*this, sceneMenu);
    listenToTouches();
    setSceneScale(this);
    return true;
}

void GamePlaySceneMakeUp::onEnterTransitionDidFinish() {
    ActivityScene::onEnterTransitionDidFinish();
    playEffect("sounds/scene7/speaking/start.mp3");
}

void GamePlaySceneMakeUp::addEffects() {
    touchHearts = addTouchHearts(*this, kHeartsZ, kHeartSizes);
    completionSparkle = addParticles(*this, kCompletionSparkle);
    coins = addCoins(kCoinsZ, kBucket, kLevel);
}

void GamePlaySceneMakeUp::addCharacter() {
    addSprite(*this, kStreet);
    addSprite(*this, kHall);
    body = addSprite(*this, kBody);
    head = addSprite(*this, kHead);
    // A child of the head, so the mouth follows both the walk and the rocking without actions of
    // its own.
    lips = addSprite(*head, kLips);
    body->runAction(walkIn(kBodyOnStage));
    head->runAction(walkIn(kHeadOnStage));
    head->runAction(headRocking());
}

void GamePlaySceneMakeUp::addProps() {
    phone = addSprite(*this, kPhone);
    textBoard = addSprite(*this, kTextBoard);
    speechBubble = addSprite(*this, kSpeechBubble);
}

void GamePlaySceneMakeUp::addDeliveryMan() {
    deliveryMan = addSprite(*this, kDeliveryMan);
    // The cake starts as a child of the delivery man, so it comes in with him and needs no move of
    // its own.
    cake = addSprite(*deliveryMan, kCakeInHands);
    addSprite(*deliveryMan, kHand);
    eyeBlink(addSprite(*deliveryMan, kDeliveryEye), 0.07f);
}

void GamePlaySceneMakeUp::bringPhone() {
    std::vector<TimedStep> steps = {
        {2,
         [this] {
             phone->runAction(elasticMove(0.5f, kPhoneRinging));
             // Set as the phone starts to slide in, so a tap can already land during that half
             // second.
             phoneTappable = true;
             scaleUpDown(phone, 0.15f, 1.1f, 1.0f);
         }},
    };
    runSteps(*this, std::move(steps));
}

void GamePlaySceneMakeUp::addNavigation() {
    // The back button is first in the menu, as backAndNextOf expects.
    const BackAndNext buttons = addBackAndNext(
        kBackButton, kNextButton, kMenuZ, [this](Node*) { previousButtonTapped(); },
        [this](Node*) { forwardButtonTapped(); });
    backButton = buttons.back;
    nextButton = buttons.next;
}

bool GamePlaySceneMakeUp::onTouchBegan(Touch* touch, Event*) {
    const Vec2 point = scenePoint(*this, *touch);
    burstHearts(*touchHearts, point);
    if (takeTap(phoneTappable, phone, point)) {
        answerPhone();
    } else if (takeTap(cakeTappable, getChildRect(deliveryMan, cake), point)) {
        takeCake();
    }
    return true;
}

void GamePlaySceneMakeUp::answerPhone() {
    playEffect("sounds/Selection.mp3");
    // Must come before the new actions. It also ends a slide that is still under way, which would
    // otherwise compete with the move to the ear.
    stopPulse(phone);
    changeTexture(phone, "shave1/cell.png");
    phone->runAction(elasticMove(0.5f, kPhoneAtEar));
    phone->runAction(RotateBy::create(0.25f, -50));
    textBoard->runAction(elasticScale(0.5f, 1));
    speechBubble->runAction(elasticScale(1, 1));
    callSteps();
}

// Counted from the answer: the talking starts at 1 s, the call ends at 4 s, the man sets off at 5
// s and the cake is due at 5.5 s, when his half-second move is over.
void GamePlaySceneMakeUp::callSteps() {
    std::vector<TimedStep> steps = {
        {1,
         [this] {
             playEffect("sounds/scene7/speaking/popup.mp3");
             lips->runAction(flicker(0.2f, 0.5f));
         }},
        {3, [this] { endCall(); }},
        {1, [this] { deliveryMan->runAction(elasticMove(0.5f, kDeliveryManAtDoor)); }},
        {0.5f,
         [this] {
             playEffect("sounds/scene7/speaking/take-it-sir.mp3");
             scaleUpDown(cake, 0.15f, 1.1f, 1.0f);
             cakeTappable = true;
         }},
    };
    runSteps(*this, std::move(steps));
}

void GamePlaySceneMakeUp::endCall() {
    // A fresh, fully shown mouth: the talking one may stop half faded.
    lips->stopAllActions();
    lips->removeFromParent();
    // The pointer has to be renewed, as the old sprite has just left the head.
    lips = addSprite(*head, kLips);
    speechBubble->stopAllActions();
    // Ends any scaling left over from answerPhone, so that nothing works against the shrinking
    // below.
    textBoard->stopAllActions();
    textBoard->runAction(elasticScale(1, 0));
    speechBubble->runAction(elasticScale(0.5f, 0));
    phone->runAction(elasticMove(0.5f, kPhoneGone));
}

// Puts a new cake on the scene before the man leaves half a second later; a cake that stayed his
// child would go out with him.
void GamePlaySceneMakeUp::takeCake() {
    playEffect("sounds/scene7/completion.mp3");
    cake->stopAllActions();
    cake->removeFromParent();
    // A new sprite also starts at its normal scale, whatever point of the pulse the old one had
    // reached.
    cake = addSprite(*this, kCakeHeld);
    // The delays add up: coins at 0.5 s, completion effect at 1 s, popup and shaking next button
    // at 1.5 s.
    std::vector<TimedStep> steps = {
        {0.5f,
         [this] {
             deliveryMan->runAction(elasticMove(0.5f, kDeliveryManGone));
             rewardCoins(coins);
         }},
        {0.5f,
         [this] {
             playEffect("sounds/completion.mp3");
             completionSparkle->resetSystem();
         }},
        {0.5f,
         [this] {
             showLevelPopup(coins);
             shakeNode(nextButton, 7, 0, 0.3f);
         }},
    };
    runSteps(*this, std::move(steps));
}

void GamePlaySceneMakeUp::forwardButtonTapped() {
    leaveTo<GamePlaySceneDress>(app::kLongFade, PressSound::overPlayingEffects);
}

// The lambda puts off building the target scene until leaveScene calls it.
void GamePlaySceneMakeUp::previousButtonTapped() {
    // Written with a capital S; the pack carries the sound under this name too.
    leaveScene([] { return GamePlaySceneToTailor::createScene(); }, app::kLongFade,
               PressSound::overPlayingEffects, "Sounds/Selection.mp3");
}
