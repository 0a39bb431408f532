/*
 * Runs the decorating of a two-tier cake as a chain of taps in a fixed order. init builds the
 * scene and makes the first button tappable. After that, a tap accepted in onTouchBegan starts
 * timed steps that end by raising the tappable flag of the next target and pulsing it. The order
 * is first button, decorations 1 to 7, second button, top candles, last decoration, then the
 * reward. The flags and the decorations array are the state these steps share, and the tables at
 * the top hold places, scales and draw order.
 */
#include "game/activities/GamePlaySceneToTailor.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/activities/ActivityFrame.h"
#include "game/activities/GamePlaySceneFeed.h"
#include "game/activities/GamePlaySceneT3.h"
#include "game/activities/ParticleSpec.h"
#include "game/activities/SpriteSpec.h"
#include "game/activities/StoredCake.h"
#include "game/activities/TimedSteps.h"
#include "game/activities/TouchHearts.h"
#include "game/app/SceneFlow.h"
#include "game/base/Coins.h"
#include "game/base/ItemImage.h"

namespace {

using engine::Vec2;
using Decoration = GamePlaySceneToTailor::Decoration;

// ---- node table (scene points)
constexpr int kCoinsZ = 20;
constexpr Vec2 kBucket{700, 580};
constexpr int kLevel = 5;
constexpr Vec2 kBackButton{200, 530};
constexpr Vec2 kNextButton{200, 400};
constexpr int kMenuZ = 5;
// Higher than the other z values in this table: cake parts 2, menu 5, coins 20, completion effect
// 50.
constexpr int kHeartsZ = 1000;
constexpr HeartSizes kHeartSizes{20, 5, 10};
// The row leaves `running` at false, so the effect is made stopped and waits for resetSystem in
// completeLevel.
constexpr ParticleSpec kCompletion{"completionParticle", "Effects/Anim13.plist", {480, 320}, 50};

constexpr SpriteSpec kBackground{"background", "tailor/bg.png", {480, 320}, 0};
constexpr SpriteSpec kPlate{"plate", "shave2/plate.png", {453, 121}, 0};
// SpriteSpec has a single scale for both axes, so the uneven plate scale is kept apart and set
// after addSprite.
constexpr float kPlateScaleX = 0.768f;
constexpr float kPlateScaleY = 0.767f;

// The lower tier: the first cake chosen, with its cream and topping on it (in the tier's
// own space), all shrunk together onto the plate.
constexpr Vec2 kLowerTier{453, 202};
// Between the plate at 0 and the upper tier's parts at 2, so the upper base overlaps the lower
// cake.
constexpr int kLowerTierZ = 1;
constexpr float kLowerTierScaleX = 0.7568f;
constexpr float kLowerTierScaleY = 0.7562f;
constexpr SpriteSpec kLowerCream{"lowerCream", "shave2/cake/cream.png", {266, 203}, 2};
constexpr SpriteSpec kLowerTopCream{"lowerTopCream", "shave2/cream.png", {266, 314}, 2};
constexpr SpriteSpec kLowerTopping{"lowerTopping", "shave2/chari.png", {268, 325}, 2};

// The upper tier: the second cake chosen on its base, each part drawn over the one before.
constexpr int kCakeZ = 2;
constexpr Vec2 kUpperTier{454.5f, 380.5f};
constexpr int kUpperTierTag = 1;
constexpr SpriteSpec kUpperBase{"upperBase", "shave3/bace.png", {456, 328}, kCakeZ};
// These share one z, so the order of the rows is the drawing order; moving a row changes what
// covers what.
constexpr SpriteSpec kUpperTierParts[] = {
    {"upperCream", "shave3/cream.png", {456, 403}, kCakeZ},
    {"upperYellow", "shave3/yellow.png", {456, 445}, kCakeZ},
    {"ring", "shave3/ring.png", {462, 395.5f}, kCakeZ},
    {"innerRing", "shave3/ringInner.png", {462, 395}, kCakeZ},
    {"chocolate", "shave3/chocolate.png", {454, 88}, kCakeZ},
    {"top", "shave3/top.png", {450, 520}, kCakeZ},
};

constexpr SpriteSpec kDecorationButton1{
    "decorationButton1", "tailor/deco btn (1).png", {69, 536.5f}, kCakeZ};
constexpr SpriteSpec kDecorationButton2{
    "decorationButton2", "tailor/deco btn (2).png", {69, 416.5f}, kCakeZ};
constexpr SpriteSpec kTray{"tray", "shave2/grid.png", {871.5f, 287.5f}, kCakeZ, 1, false};

// Scale of a decoration while it waits; makeDue pulses it between this value and 0.6.
constexpr float kInTray = 0.5f;

// One decoration: where it waits in the tray, what it says when tapped and where it goes.
struct DecorationRow {
    // Its name and file are used again for the sprite on the cake; only position and scale change.
    SpriteSpec inTray;
    const char* sound;
    Vec2 placedAt;
    // Most rows keep 1, so they double from 0.5 when placed; the top candles go from 0.5 to 0.75.
    float placedScale = 1;
};

// Indexed by Decoration, so the rows must stay in the order of the enum. A trailing `false` after
// kInTray means the sprite starts hidden.
constexpr DecorationRow kDecorations[GamePlaySceneToTailor::kDecorationCount] = {
    {{"decoration1", "tailor/1.png", {900, 484}, kCakeZ, kInTray, false},
     "sounds/scene5/speaking/decoration (2).mp3",
     {564, 362.5f}},
    {{"decoration2", "tailor/2.png", {897, 393}, kCakeZ, kInTray, false},
     "sounds/scene5/speaking/decoration (3).mp3",
     {444, 484}},
    {{"decoration3", "tailor/3.png", {895.5f, 329}, kCakeZ, kInTray, false},
     "sounds/scene2/expressions-sound/5.mp3",
     {433.5f, 398.5f}},
    {{"decoration4", "tailor/4.png", {915, 226.5f}, kCakeZ, kInTray, false},
     "sounds/scene2/expressions-sound/4.mp3",
     {342, 134.5f}},
    {{"decoration5", "tailor/5.png", {897, 114}, kCakeZ, kInTray, false},
     "sounds/scene2/expressions-sound/3.mp3",
     {432, 247}},
    // Made, already showing, in the tray once decoration 5 is on the cake.
    {{"decoration6", "tailor/6.png", {897, 373}, kCakeZ, kInTray},
     "sounds/scene2/expressions-sound/2.mp3",
     {550, 475}},
    {{"decoration7", "tailor/7.png", {900, 137}, kCakeZ, kInTray},
     "sounds/scene2/expressions-sound/1.mp3",
     {342, 424}},
    {{"topCandles", "tailor/top candless  (2).png", {897, 373}, kCakeZ, kInTray, false},
     "sounds/scene2/expressions-sound/4.mp3",
     {444, 589},
     0.75f},
    {{"lastDecoration", "tailor/last.png", {930, 237}, kCakeZ, kInTray, false},
     "sounds/scene2/expressions-sound/3.mp3",
     {450, 147}},
};

// The first tray shows these one by one, the second tray these.
constexpr Decoration kFirstTray[] = {
    GamePlaySceneToTailor::kDecoration1, GamePlaySceneToTailor::kDecoration2,
    GamePlaySceneToTailor::kDecoration3, GamePlaySceneToTailor::kDecoration4,
    GamePlaySceneToTailor::kDecoration5};
// The top candles wait at (897, 373), the place decoration 6 had; it is free by then, because the
// second button becomes tappable only after decoration 7 is placed.
constexpr Decoration kSecondTray[] = {GamePlaySceneToTailor::kTopCandles,
                                      GamePlaySceneToTailor::kLastDecoration};

// Seconds between two decorations appearing in the tray, and from a decoration's tap to
// the next one being due.
constexpr float kStepGap = 0.25f;

using namespace engine;

}  // namespace

bool GamePlaySceneToTailor::init() {
    if (!ActivityScene::init()) {
        return false;
    }
    // Emptied before this method loads its own images, so those are not among the textures
    // dropped.
    TextureCache::getInstance().removeAllTextures();
    coins = addCoins(kCoinsZ, kBucket, kLevel);
    runSteps(*this, {{kStepGap, [this] { playEffect("sounds/scene5/speaking/start.mp3"); }}});
    listenToTouches();
    addNavigation();
    addBlackBand();
    addExitPanel(*this, sceneMenu);
    touchHearts = addTouchHearts(*this, kHeartsZ, kHeartSizes);
    completionSparkle = addParticles(*this, kCompletion);
    // Has to come before addCake: the plate shares z 0 with the background and is drawn over it
    // only by being added later.
    addSprite(*this, kBackground);
    addCake();
    decorationButton1 = addSprite(*this, kDecorationButton1);
    decorationButton2 = addSprite(*this, kDecorationButton2);
    addTray();
    // Only the first button starts out tappable; the second is already in view but waits for
    // afterPlacing(kDecoration7).
    decorationButton1Tappable = true;
    scaleUpDown(decorationButton1, 0.15f, 1.1f, 1.0f);
    setSceneScale(this);
    return true;
}

void GamePlaySceneToTailor::addNavigation() {
    const BackAndNext buttons = addBackAndNext(kBackButton, kNextButton, kMenuZ,
                                               [this](Node* sender) { eventHandler(sender); });
    backButton = buttons.back;
    nextButton = buttons.next;
}

void GamePlaySceneToTailor::addCake() {
    addSprite(*this, kPlate)->setScale(kPlateScaleX, kPlateScaleY);

    // SpriteSpec only views its strings, so the path is held in a local while addSprite reads it.
    const std::string lowerImage =
        itemImage("shave2/cake/%i.png", storedCakeNumber("lipstick_number"));
    Sprite* lowerTier = addSprite(*this, {"lowerTier", lowerImage, kLowerTier, kLowerTierZ});
    // The overlays are children of the tier, so its scale below shrinks their offsets too: the
    // topping's (268, 325) comes to about (202.8, 245.8) scene points.
    for (const SpriteSpec& overlay : {kLowerCream, kLowerTopCream, kLowerTopping}) {
        addSprite(*lowerTier, overlay);
    }
    lowerTier->setScale(kLowerTierScaleX, kLowerTierScaleY);

    addSprite(*this, kUpperBase);
    const std::string upperImage =
        itemImage("shave3/cake/%i.png", storedCakeNumber("dress_number"));
    addSprite(*this, {"upperTier", upperImage, kUpperTier, kCakeZ})->setTag(kUpperTierTag);
    for (const SpriteSpec& part : kUpperTierParts) {
        addSprite(*this, part);
    }
}

void GamePlaySceneToTailor::addTray() {
    // The tray goes in before the decorations, which share its z and must be drawn over it.
    tray = addSprite(*this, kTray);
    for (Decoration decoration : kFirstTray) {
        decorations[decoration] = addSprite(*this, kDecorations[decoration].inTray);
    }
    for (Decoration decoration : kSecondTray) {
        decorations[decoration] = addSprite(*this, kDecorations[decoration].inTray);
    }
}

bool GamePlaySceneToTailor::onTouchBegan(Touch* touch, Event*) {
    const Vec2 point = scenePoint(*this, *touch);
    burstHearts(*touchHearts, point);
    // Tells the caller whether the decoration was placed, so that one touch leads to one step at
    // most.
    const auto tapDecoration = [this, point](Decoration decoration) {
        if (takeTap(decorationTappable[decoration], decorations[decoration], point)) {
            placeDecoration(decoration);
            return true;
        }
        return false;
    };
    if (takeTap(decorationButton1Tappable, decorationButton1, point)) {
        openFirstTray();
        return true;
    }
    // The slots of decorations 6 and 7 are null until addLaterDecorations runs; their flags stay
    // false until then.
    for (std::size_t index = kDecoration1; index <= kDecoration7; ++index) {
        if (tapDecoration(static_cast<Decoration>(index))) {
            return true;
        }
    }
    if (takeTap(decorationButton2Tappable, decorationButton2, point)) {
        openSecondTray();
        return true;
    }
    if (!tapDecoration(kTopCandles)) {
        tapDecoration(kLastDecoration);
    }
    // A touch that hits nothing returns true as well.
    return true;
}

// With 0.25 s between steps the five decorations appear from 0.25 s to 1.25 s after the tap, and
// decoration 1 becomes tappable at 1.5 s, once the whole tray is showing.
void GamePlaySceneToTailor::openFirstTray() {
    playEffect("sounds/Selection.mp3");
    stopPulse(decorationButton1);
    tray->setVisible(true);
    std::vector<TimedStep> steps;
    for (Decoration decoration : kFirstTray) {
        // `decoration` is captured by value because the loop is over when the step runs.
        steps.push_back(
            {kStepGap, [this, decoration] { decorations[decoration]->setVisible(true); }});
    }
    steps.push_back({kStepGap, [this] { makeDue(kDecoration1); }});
    runSteps(*this, std::move(steps));
}

// The tray is still visible from openFirstTray, so only its two new decorations are revealed, at
// 0.25 s and 0.5 s; the candles are due at 0.75 s.
void GamePlaySceneToTailor::openSecondTray() {
    playEffect("sounds/Selection.mp3");
    stopPulse(decorationButton2);
    std::vector<TimedStep> steps;
    for (Decoration decoration : kSecondTray) {
        steps.push_back(
            {kStepGap, [this, decoration] { decorations[decoration]->setVisible(true); }});
    }
    steps.push_back({kStepGap, [this] { makeDue(kTopCandles); }});
    runSteps(*this, std::move(steps));
}

void GamePlaySceneToTailor::placeDecoration(Decoration decoration) {
    const DecorationRow& row = kDecorations[decoration];
    playEffect(row.sound);
    // Ends the pulse that makeDue started on the tray sprite.
    decorations[decoration]->stopAllActions();
    decorations[decoration]->removeFromParent(true);
    // The parent owned the removed sprite, so the slot gets its replacement at once and the old
    // pointer is not used again. Being added last, the new sprite lies over the cake parts of
    // equal z.
    decorations[decoration] =
        addSprite(*this, {row.inTray.name, row.inTray.file, row.placedAt, kCakeZ, row.placedScale});
    // The last decoration must not reach afterPlacing: its default case would step to
    // kDecorationCount, one past the end of both arrays.
    if (decoration == kLastDecoration) {
        completeLevel();
        return;
    }
    runSteps(*this, {{kStepGap, [this, decoration] { afterPlacing(decoration); }}});
}

void GamePlaySceneToTailor::afterPlacing(Decoration decoration) {
    switch (decoration) {
        case kDecoration5:
            // Must run before makeDue, which pulses the sprite in slot 6 and needs it to exist.
            addLaterDecorations();
            makeDue(kDecoration6);
            break;
        case kDecoration7:
            decorationButton2Tappable = true;
            scaleUpDown(decorationButton2, 0.15f, 1.1f, 1.0f);
            break;
        default:
            // Relies on the enum order: decoration 1 leads to 2, 6 to 7, and the top candles to
            // the last decoration.
            makeDue(static_cast<Decoration>(decoration + 1));
            break;
    }
}

// Both rows are visible from the start, so the two appear together, though 7 cannot be tapped
// until 6 is placed.
void GamePlaySceneToTailor::addLaterDecorations() {
    for (Decoration decoration : {kDecoration6, kDecoration7}) {
        decorations[decoration] = addSprite(*this, kDecorations[decoration].inTray);
    }
}

// The sprite must already be in its slot. The pulse sizes fit the tray scale of 0.5, while the
// buttons, at scale 1, use 1.1 and 1.0.
void GamePlaySceneToTailor::makeDue(Decoration decoration) {
    decorationTappable[decoration] = true;
    scaleUpDownLittle(decorations[decoration], 0.15f, 0.6f, 0.5f);
}

void GamePlaySceneToTailor::completeLevel() {
    // Each delay counts from the step before: coins at 0.25 s after the last tap, sparkle at 1.25
    // s, level popup at 2.25 s and the next button's shake at 3.25 s.
    std::vector<TimedStep> steps = {
        {kStepGap, [this] { rewardCoins(coins); }},
        {1,
         [this] {
             playEffect("sounds/completion.mp3");
             completionSparkle->resetSystem();
         }},
        {1, [this] { showLevelPopup(coins); }},
        {1, [this] { shakeNode(nextButton, 7, 0, 0.3f); }},
    };
    runSteps(*this, std::move(steps));
}

// Looks only at which button was pressed, not at how many decorations are on the cake.
void GamePlaySceneToTailor::eventHandler(Node* sender) {
    // The listeners go at the press, so nothing due can start in a scene that is leaving.
    if (sender == backButton) {
        leaveTo<GamePlaySceneT3>(app::kShortFade, PressSound::overPlayingEffects);
    } else if (sender == nextButton) {
        leaveTo<GamePlaySceneFeed>(app::kShortFade, PressSound::overPlayingEffects);
    }
}
