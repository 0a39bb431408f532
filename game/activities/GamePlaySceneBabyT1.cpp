/*
 * Plays the birthday card scene as a chain in which each finished part arms the next. init builds
 * the nodes and starts the intro, the intro arms the card, opening the card arms the phone, and
 * answering it runs the call up to the reward. The flags cardTappable and phoneTappable tell
 * onTouchBegan which prop may react. The timetables run on the scene, while each motion runs on
 * the node it moves.
 */
#include "game/activities/GamePlaySceneBabyT1.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/activities/ActivityFrame.h"
#include "game/activities/CharacterMotion.h"
#include "game/activities/EasedMotion.h"
#include "game/activities/GamePlaySceneEating.h"
#include "game/activities/ParticleSpec.h"
#include "game/activities/SpriteSpec.h"
#include "game/activities/TimedSteps.h"
#include "game/activities/TouchHearts.h"
#include "game/app/SceneFlow.h"
#include "game/menus/GamePlaySceneSelection.h"

namespace {

using engine::Vec2;

// ---- node table (scene points)
constexpr int kCoinsZ = 8;
constexpr Vec2 kBucket{570, 530};
constexpr int kLevel = 1;
constexpr int kHeartsZ = 500;
constexpr HeartSizes kHeartSizes{40, 10, 20};
constexpr Vec2 kBackButton{70, 560};
constexpr Vec2 kNextButton{170, 560};
constexpr int kMenuZ = 1;
constexpr ParticleSpec kCompletionSparkle{
    "completionSparkle", "Effects/Anim13.plist", {480, 320}, 50};
constexpr ParticleSpec kCakeBurst{"cakeBurst", "Effects/cakeExpo.plist", {480, 320}, 50};
constexpr SpriteSpec kBackground{"background", "shave1/bg.png", {480, 320}, 0};
// Body and head are separate nodes that start at the same x, 1922, and slide in during the same
// second, the body by 1157 points and the head by 1139.
constexpr SpriteSpec kBody{"body", "shave1/body.png", {1922, 167.5f}, 3};
constexpr SpriteSpec kHead{"head", "shave1/head.png", {1922, 433}, 3};
constexpr SpriteSpec kMouth{"mouth", "shave1/lips.png", {100, 49.5f}, 3};  // inside the head
constexpr SpriteSpec kEye{"eye", "shave1/eye.png", {785, 422}, 3, 1, false};
constexpr SpriteSpec kBox{"box", "shave1/box.png", {-124.5f, 99}, 0};
// Starts at scale 0, so it takes no room until the intro scales it to 1; the large card, the text
// board and the text start the same way.
constexpr SpriteSpec kCardInBox{"cardInBox", "shave1/cardInBox.png", {97, 185.5f}, 0, 0};
constexpr SpriteSpec kCard{"card", "shave1/card.png", {389.5f, 371}, 0, 0};
constexpr SpriteSpec kPhone{"phone", "shave1/btn.png", {-389.5f, 439}, 0};
constexpr SpriteSpec kTextBoard{"textBoard", "shave1/textBord.png", {301.5f, 308.5f}, 10, 0};
constexpr SpriteSpec kText{"text", "shave1/text.png", {304.5f, 317.5f}, 10, 0};
constexpr SpriteSpec kHandLight{"handLight", "hand-light.png", {81, 305.5f}, 0, 1, false};
constexpr SpriteSpec kHand{"hand", "hand.png", {81, 305.5f}, 0, 1, false};
// The mouth after the call, where the talking one stood on the screen.
constexpr SpriteSpec kStillMouth{"mouth", "shave1/lips.png", {784, 348.5f}, 3};

// ---- where things move
constexpr Vec2 kBodyOnStage{765, 167.5f};
constexpr Vec2 kHeadOnStage{783, 433};
constexpr Vec2 kBoxOnStage{124.5f, 99};
constexpr float kBoxAwayX = -192;
constexpr Vec2 kPhoneRinging{108, 439};
constexpr Vec2 kPhoneAtEar{876, 382};
constexpr Vec2 kPhoneGone{1876, 382};

// Seconds the card takes to open before its steps start.
constexpr float kCardScaleUp = 1;

using namespace engine;

}  // namespace

// The order matters: addNavigation fills sceneMenu before addExitPanel uses it, addEye makes the
// eye before startEyeLoop takes it, and the props and the pointer exist before playIntro schedules
// steps that move them.
bool GamePlaySceneBabyT1::init() {
    if (!ActivityScene::init()) {
        return false;
    }
    coins = addCoins(kCoinsZ, kBucket, kLevel);
    touchHearts = addTouchHearts(*this, kHeartsZ, kHeartSizes);
    listenToTouches();
    addNavigation();
    addBlackBand();
    addExitPanel(*this, sceneMenu);
    addEffects();
    addCharacter();
    addEye();
    startEyeLoop(*this, *eye);
    addProps();
    addPointer();
    playIntro();
    setSceneScale(this);
    return true;
}

void GamePlaySceneBabyT1::addNavigation() {
    const BackAndNext buttons = addBackAndNext(kBackButton, kNextButton, kMenuZ,
                                               [this](Node* sender) { eventHandler(sender); });
    backButton = buttons.back;
    nextButton = buttons.next;
}

void GamePlaySceneBabyT1::addEffects() {
    completionSparkle = addParticles(*this, kCompletionSparkle);
    completionSparkle->setStartSize(30);
    completionSparkle->setEndSize(10);
    cakeBurst = addParticles(*this, kCakeBurst);
}

void GamePlaySceneBabyT1::addCharacter() {
    background = addSprite(*this, kBackground);
    body = addSprite(*this, kBody);
    Sprite* head = addSprite(*this, kHead);
    // As a child of the head, the mouth follows its slide and its rocking, and its position counts
    // in the head's space.
    mouth = addSprite(*head, kMouth);
    body->runAction(walkIn(kBodyOnStage));
    head->runAction(walkIn(kHeadOnStage));
    // The walk changes the position and the rocking changes the rotation, so both can run on the
    // head at once.
    head->runAction(headRocking());
}

// The eye stands on the scene at the head's final place, not on the head. It starts hidden, and
// the loop first shows it after 3 s, when the 1.25 s walk is over.
void GamePlaySceneBabyT1::addEye() {
    eye = addSprite(*this, kEye);
}

void GamePlaySceneBabyT1::addProps() {
    box = addSprite(*this, kBox);
    cardInBox = addSprite(*this, kCardInBox);
    card = addSprite(*this, kCard);
    phone = addSprite(*this, kPhone);
    textBoard = addSprite(*this, kTextBoard);
    text = addSprite(*this, kText);
}

void GamePlaySceneBabyT1::addPointer() {
    handLight = addSprite(*this, kHandLight);
    handLight->runAction(flicker(0.1f, 0.1f));
    hand = addSprite(*this, kHand);
}

void GamePlaySceneBabyT1::playIntro() {
    // The times count from the start of the intro and fit the motions: the box starts at 1 s and
    // needs 1.25 s, so the card grows from 2.25 s and is full size at 2.75 s, when the hand
    // appears and the tap is allowed.
    std::vector<TimedStep> steps = {
        {1.0f,
         [this] {
             playEffect("sounds/scene1/speaking/start.mp3");
             box->runAction(walkIn(kBoxOnStage));
         }},
        {2.25f,
         [this] { cardInBox->runAction(EaseCubicActionInOut::create(ScaleTo::create(0.5f, 1))); }},
        {2.75f,
         [this] {
             hand->setVisible(true);
             handLight->setVisible(true);
             cardTappable = true;
         }},
    };
    runTimetable(*this, std::move(steps));
}

// One touch cannot both open the card and answer the phone, because phoneTappable is set only 3 s
// after the card was opened.
bool GamePlaySceneBabyT1::onTouchBegan(Touch* touch, Event*) {
    const Vec2 point = scenePoint(*this, *touch);
    burstHearts(*touchHearts, point);
    if (takeTap(cardTappable, cardInBox, point)) {
        openCard();
    }
    if (takeTap(phoneTappable, phone, point)) {
        answerPhone();
    }
    return true;
}

void GamePlaySceneBabyT1::openCard() {
    playEffect("sounds/scene1/speaking/card.mp3");
    // Ends the growing of the small card, which the large card replaces from here on.
    cardInBox->stopAllActions();
    hand->setVisible(false);
    handLight->setVisible(false);
    cardInBox->setVisible(false);
    card->runAction(elasticScale(kCardScaleUp, 1));
    cardOpeningSteps();
}

// From the tap: the card opens until 1 s, the box leaves until 1.5 s, the cake bursts at 1.5 s,
// the card shrinks from 2 s to 2.5 s, and the phone slides in until 3 s. Only then does it pulse
// and accept a tap.
void GamePlaySceneBabyT1::cardOpeningSteps() {
    // Counted from the tap; the card has opened kCardScaleUp seconds after it. They run on
    // the scene layer, not on the card, so that leaving cancels their sounds and the phone.
    std::vector<TimedStep> steps = {
        {kCardScaleUp + 0.0f,
         [this] {
             box->runAction(elasticMove(0.5f, {kBoxAwayX, box->getContentSize().height}));
         }},
        {kCardScaleUp + 0.5f,
         [this] {
             playEffect("sounds/scene1/happy-bday.mp3");
             cakeBurst->resetSystem();
         }},
        {kCardScaleUp + 1.0f, [this] { card->runAction(ScaleTo::create(0.5f, 0)); }},
        {kCardScaleUp + 1.5f,
         [this] {
             phone->runAction(elasticMove(0.5f, kPhoneRinging));
             playEffect("sounds/scene1/speaking/phone-call.mp3");
         }},
        {kCardScaleUp + 2.0f,
         [this] {
             scaleUpDown(phone, 0.15f, 1.1f, 1.0f);
             phoneTappable = true;
         }},
    };
    runTimetable(*this, std::move(steps));
}

// The pulse stops before the phone changes its picture and moves to the ear. The turn takes half
// as long as the move, so the phone is already tilted when it arrives.
void GamePlaySceneBabyT1::answerPhone() {
    stopPulse(phone);
    changeTexture(phone, "shave1/cell.png");
    phone->runAction(elasticMove(0.5f, kPhoneAtEar));
    phone->runAction(RotateBy::create(0.25f, -40));
    playEffect("sounds/scene1/speaking/popup.mp3");
    textBoard->runAction(elasticScale(0.5f, 1));
    text->runAction(elasticScale(1, 1));
    callSteps();
}

// The mouth flickers from 1 s to 4 s in cycles of 1.1 s. The closing motions of endCall take up to
// 1 s, so the board is gone when the coins are paid at 5 s.
void GamePlaySceneBabyT1::callSteps() {
    // Counted from the phone tap.
    std::vector<TimedStep> steps = {
        {1, [this] { mouth->runAction(flicker(0.2f, 0.5f)); }},
        {4, [this] { endCall(); }},
        {5, [this] { rewardCoins(coins); }},
        {5.5f,
         [this] {
             playEffect("sounds/completion.mp3");
             completionSparkle->resetSystem();
         }},
        {6, [this] { showLevelPopup(coins); }},
        {7, [this] { shakeNode(nextButton, 7, 0, 0.25f); }},
    };
    runTimetable(*this, std::move(steps));
}

// The talking mouth is a child of the rocking head, so it is replaced by a still one placed in
// scene points, and `mouth` is set again at once. The board and the text drop their running
// actions first, so that no opening scale works against the closing one.
void GamePlaySceneBabyT1::endCall() {
    mouth->stopAllActions();
    mouth->removeFromParent();
    mouth = addSprite(*this, kStillMouth);
    text->stopAllActions();
    textBoard->stopAllActions();
    textBoard->runAction(elasticScale(1, 0));
    text->runAction(elasticScale(0.5f, 0));
    phone->runAction(elasticMove(0.5f, kPhoneGone));
}

// Both buttons share this callback, so the sender decides where to go; any other sender does
// nothing.
void GamePlaySceneBabyT1::eventHandler(Node* sender) {
    if (sender == backButton) {
        leaveTo<GamePlaySceneSelection>(app::kLongFade);
    } else if (sender == nextButton) {
        leaveTo<GamePlaySceneEating>(app::kLongFade);
    }
}
