/*
 * Builds the party and runs it in three parts: decorating with menu buttons, feeding two children
 * by dragging slices, and taking the photo. Only the knife button leads on: cutCake offers the
 * first slice, eating that one offers the second, and eating the second ends in finishFeeding. The
 * Offered flags say which slice may be picked up, and the holding flags whether the finger has it.
 * The cake is rebuilt from numbers that earlier activities left in the settings. The photo button
 * does not ask how far the party has come.
 */
#include "game/activities/GamePlaySceneDress.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "game/activities/ActivityFrame.h"
#include "game/activities/CharacterMotion.h"
#include "game/activities/GamePlaySceneBabyT1.h"
#include "game/activities/GamePlaySceneMakeUp.h"
#include "game/activities/ParticleSpec.h"
#include "game/activities/SpriteSpec.h"
#include "game/activities/StoredCake.h"
#include "game/activities/TimedSteps.h"
#include "game/activities/TouchHearts.h"
#include "game/app/SceneFlow.h"
#include "game/bridge/UnsqueezedCapture.h"
#include "game/menus/GamePlaySceneSnapShot.h"
#include "game/menus/MainMenu.h"

namespace {

using engine::Vec2;

// ---- node table (scene points)
constexpr int kHeartsZ = 500;
constexpr HeartSizes kHeartSizes{40, 10, 20};
constexpr ParticleSpec kCompletionSparkle{
    "completionSparkle", "Effects/Anim13.plist", {480, 320}, 50};
constexpr SpriteSpec kBackground{"background", "Dress2/bg.png", {480, 320}};
constexpr SpriteSpec kHostBody{"hostBody", "mainMenu/man.png", {1912, 164.5f}, 3};
constexpr SpriteSpec kHostHead{"hostHead", "mainMenu/head.png", {1912, 431.5f}, 3};
constexpr SpriteSpec kHostLips{"hostLips", "mainMenu/lips.png", {100, 49.5f}, 3};  // on the head
constexpr SpriteSpec kHostEye{"hostEye", "mainMenu/eye.png", {870.5f, 418}, 3, 1, false};
// This decoration is created hidden, ahead of the children, and only switched on by its button;
// the other four are added when their buttons are pressed.
constexpr SpriteSpec kDecorationC{"decorationC", "Dress2/decor/2.png", {356, 356}, 0, 1, false};
constexpr std::array<SpriteSpec, 3> kChildren{{
    {"child1", "Dress2/boy1.png", {135, 280}},
    {"child2", "Dress2/boy2.png", {210, 272.5f}},
    {"child3", "Dress2/boy3.png", {291, 281.5f}},
}};
constexpr std::array<SpriteSpec, 3> kChildEyes{{
    {"childEye1", "Dress2/eyes1.png", {138.7f, 503.3f}},
    {"childEye2", "Dress2/eyes2.png", {211.3f, 493}},
    {"childEye3", "Dress2/eyes1.png", {292.7f, 501.3f}},
}};
// Each child blinks for its own time, so the three never blink as one.
constexpr std::array<float, 3> kChildBlinks{0.3f, 0.4f, 0.5f};
constexpr SpriteSpec kTable{"table", "Dress2/decor/table.png", {268, 122}};
constexpr SpriteSpec kPenguin{"penguin", "Dress2/penguin/penguin.png", {489, 143.5f}};
constexpr SpriteSpec kPenguinAnimation{
    "penguinAnimation", "Dress2/penguin/Anim/0.png", {403.5f, 134.7f}};
constexpr SpriteSpec kPhotoFrame{"photoFrame", "Dress/frame.png", {480, 320}, 102, 1, false};

// The cake of the earlier activities, its tiers shrunk onto the party table.
constexpr Vec2 kTierScale{0.3568f, 0.3562f};
constexpr SpriteSpec kPlate{"plate", "shave2/plate.png", {238, 218}, 0};
constexpr Vec2 kPlateScale{0.368f, 0.367f};
constexpr Vec2 kLowerTier{238, 258};
constexpr int kLowerTierZ = 1;
constexpr Vec2 kUpperTier{238, 338};
constexpr int kCakeZ = 2;
constexpr SpriteSpec kUpperBase{"upperBase", "shave3/bace.png", {238, 308}, kCakeZ};
// On the lower tier.
constexpr std::array<SpriteSpec, 3> kLowerTierToppings{{
    {"lowerCream", "shave2/cake/cream.png", {266, 203}, kCakeZ},
    {"topCream", "shave2/cream.png", {266, 314}, kCakeZ},
    {"topping", "shave2/chari.png", {268, 325}, kCakeZ},
}};
constexpr float kChocolateY = 10;
// On the upper tier.
constexpr std::array<SpriteSpec, 5> kUpperTierToppings{{
    {"upperCream", "shave3/cream.png", {156, 132}, kCakeZ},
    {"yellowLayer", "shave3/yellow.png", {158, 182}, kCakeZ},
    {"ring", "shave3/ring.png", {158, 126}, kCakeZ},
    {"innerRing", "shave3/ringInner.png", {158, 126}, kCakeZ},
    {"top", "shave3/top.png", {147, 238}, kCakeZ},
}};

constexpr SpriteSpec kSlice3{"slice3", "Dress2/decor/buttons/11 (3).png", {528, 190}, 0, 1, false};
constexpr SpriteSpec kMouth1{"mouth1", "Dress2/decor/buttons/lip 1 (2).png", {138, 471}, 0, 1,
                             false};
constexpr SpriteSpec kMouth2{"mouth2", "Dress2/decor/buttons/3 (1).png", {207, 462}, 0, 1, false};
// Starts at scale 0 and is grown by cutCake, while slices 2 and 3 have their full size but are
// hidden until the cut.
constexpr SpriteSpec kSlice1{"slice1", "Dress2/decor/buttons/11 (1).png", {368, 204}, 0, 0};
constexpr SpriteSpec kSlice2{"slice2", "Dress2/decor/buttons/11 (2).png", {608, 202}, 0, 1, false};

constexpr Vec2 kHomeButton{640, 540};
constexpr Vec2 kRefreshButton{740, 540};
constexpr Vec2 kCameraButton{700, 420};
constexpr Vec2 kBackButton{540, 540};
constexpr int kBackdropZ = 2;
constexpr int kMenuZ = 89;

// ---- the party buttons, by tag
constexpr int kKnifeTag = 5;
// What one decoration button does: the sound it plays and the sprite it adds to the scene.
struct Decoration {
    const char* sound;
    SpriteSpec made;  // empty file: the button shows decoration C instead
};
// Read with tag - 1: tag 1 gives decoration0, tag 3 the entry without a file, and tag 5 the knife.
// If the knife changes its place in the table, kKnifeTag must change with it.
constexpr std::array<Decoration, 5> kDecorations{{
    {"sounds/scene2/expressions-sound/1.mp3", {"decoration0", "Dress2/decor/0.png", {456, 476}}},
    {"sounds/scene2/expressions-sound/2.mp3", {"decoration1", "Dress2/decor/1.png", {476, 312}}},
    {"sounds/scene2/expressions-sound/3.mp3", {}},
    {"sounds/scene2/expressions-sound/4.mp3", {"decoration3", "Dress2/decor/3.png", {356, 356}}},
    {"sounds/scene2/expressions-sound/5.mp3", {"knife", "Dress2/decor/4.png", {296, 338}, 6}},
}};

// ---- where things move
constexpr Vec2 kHostBodyAtTable{850.5f, 164.5f};
constexpr Vec2 kHostHeadAtTable{870, 431.5f};
// Used twice: the cut slides the slice here, and a slice let go too early returns here.
constexpr Vec2 kSlice1Offered{468, 204};
constexpr Vec2 kSlice2Offered{608, 202};
constexpr Vec2 kSlice1Eaten{151, 477};
constexpr Vec2 kSlice2Eaten{202, 474};
constexpr float kAwayLeftX = -200;
constexpr float kAwayRightX = 1550;
constexpr int kHeldSliceZ = 105;

const char* const kButtonSound = "sounds/Selection.mp3";
const char* const kEatSound = "sounds/scene6/eat-sound.mp3";

// The cake chosen for a tier in an earlier activity; a key never written holds 0 and
// becomes cake 1, written back so that every later reader agrees.
int storedCake(const char* key) {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    if (settings.getIntegerForKey(key) == 0) {
        settings.setIntegerForKey(key, 1);
    }
    return storedCakeNumber(key);
}

using namespace engine;

// The scale also applies to whatever is added to the tier later. A topping at {268, 325} therefore
// appears about {95.6, 115.8} from the tier's corner, and the toppings can keep the positions they
// have on the full-size cake.
engine::Sprite* addTier(Node& parent, const char* name, const std::string& file, Vec2 position) {
    Sprite* tier = addSprite(parent, {name, file, position, kCakeZ});
    tier->setScale(kTierScale.x, kTierScale.y);
    return tier;
}

// Rocks a little to each side, then rests, eased as a whole.
std::unique_ptr<Action> headWobble() {
    // The four turns add up to 0, so the head does not drift. The ease covers the whole 6 s cycle,
    // which shifts the times: the first tilt takes about 2.1 s, the other three are done by about
    // 3.4 s, and the rest of the cycle is the pause.
    return RepeatForever::create(EaseCubicActionInOut::create(
        Sequence::create(RotateBy::create(1, -2), RotateBy::create(1, 2), RotateBy::create(1, 2),
                         RotateBy::create(1, -2), DelayTime::create(2))));
}

void pulse(Animations& scene, Node* node) {
    scene.scaleUpDown(node, 0.15f, 1.1f, 1.0f);
}

}  // namespace

// addButtons must come before the lines that use sceneMenu and before the loop at the end, because
// it creates the menu and fills decorationButtons. Among sprites of equal z the later one is drawn
// on top, so the order of the add calls also sets what covers what.
bool GamePlaySceneDress::init() {
    if (!SceneFactory::init()) {
        return false;
    }
    touchHearts = addTouchHearts(*this, kHeartsZ, kHeartSizes);
    completionSparkle = addParticles(*this, kCompletionSparkle);
    completionSparkle->setStartSize(30);
    completionSparkle->setEndSize(10);
    listenToTouches();
    playIntro();
    addSprite(*this, kBackground);
    addHost();
    addChildren();
    addTable();
    addCake();
    addSlices();
    addButtons();
    setSceneScale(this);
    loadInterAd(this, sceneMenu);
    addBlackBand();
    addExitPanel(*this, sceneMenu);
    for (MenuItem* button : decorationButtons) {
        pulse(*this, button);
    }
    return true;
}

// This sound waits for the transition to end, so it does not play over the fade into the scene.
void GamePlaySceneDress::onEnterTransitionDidFinish() {
    SceneFactory::onEnterTransitionDidFinish();
    playEffect("sounds/dressUp/speaking/star.mp3");
}

void GamePlaySceneDress::playIntro() {
    runSteps(*this, {{0.25f, [this] { playEffect("sounds/scene8/speaking/start.mp3"); }}});
}

// The lips are on the head and rock with it, while the eye is placed on the scene where the head
// will stop. The eye is first shown after 3 s, long after the walk has ended.
void GamePlaySceneDress::addHost() {
    hostBody = addSprite(*this, kHostBody);
    hostHead = addSprite(*this, kHostHead);
    hostLips = addSprite(*hostHead, kHostLips);
    hostBody->runAction(walkIn(kHostBodyAtTable));
    hostHead->runAction(walkIn(kHostHeadAtTable));
    hostHead->runAction(headWobble());
    hostEye = addSprite(*this, kHostEye);
    startEyeLoop(*this, *hostEye);
}

void GamePlaySceneDress::addChildren() {
    decorationC = addSprite(*this, kDecorationC);
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i] = addSprite(*this, kChildren[i]);
    }
    for (std::size_t i = 0; i < childEyes.size(); ++i) {
        childEyes[i] = addSprite(*this, kChildEyes[i]);
        eyeBlink(childEyes[i], kChildBlinks[i]);
    }
}

void GamePlaySceneDress::addTable() {
    addSprite(*this, kTable);
    addSprite(*this, kPenguin);
    Sprite* notes = addSprite(*this, kPenguinAnimation);
    playAnimation(notes, 3, "Dress2/penguin/Anim/", 0.3f, -1, false);
    photoFrame = addSprite(*this, kPhotoFrame);
}

// Draws the chosen cake again from its parts. A stored 4 under "lipstick_number" loads
// "shave2/cake/4.png" for the lower tier, and "dress_number" does the same for the upper one.
void GamePlaySceneDress::addCake() {
    Sprite* plate = addSprite(*this, kPlate);
    plate->setScale(kPlateScale.x, kPlateScale.y);

    const std::string lowerFile =
        "shave2/cake/" + std::to_string(storedCake("lipstick_number")) + ".png";
    Sprite* lower = addTier(*this, "lowerTier", lowerFile, kLowerTier);
    // addTier puts each tier at z 2; the lower one goes down to 1, so that the upper base and the
    // upper tier are drawn over it.
    lower->setLocalZOrder(kLowerTierZ);
    for (const SpriteSpec& topping : kLowerTierToppings) {
        addSprite(*lower, topping);
    }

    Sprite* base = addSprite(*this, kUpperBase);
    base->setScale(kTierScale.x, kTierScale.y);
    const std::string upperFile =
        "shave3/cake/" + std::to_string(storedCake("dress_number")) + ".png";
    Sprite* upper = addTier(*this, "upperTier", upperFile, kUpperTier);
    for (const SpriteSpec& topping : kUpperTierToppings) {
        addSprite(*upper, topping);
    }
    // The position is in the tier's own unscaled points: the middle of its width and 10 points up,
    // which is about 3.6 points in the scene.
    addSprite(*lower, {"chocolate",
                       "shave3/chocolate.png",
                       {lower->getContentSize().width * 0.5f, kChocolateY},
                       kCakeZ});
}

// The two mouths belong to the first and second child and are shown only while the matching slice
// is held.
void GamePlaySceneDress::addSlices() {
    slice3 = addSprite(*this, kSlice3);
    mouth1 = addSprite(*this, kMouth1);
    mouth2 = addSprite(*this, kMouth2);
    slice1 = addSprite(*this, kSlice1);
    slice2 = addSprite(*this, kSlice2);
}

// The menu keeps the buttons in the order they are pushed, decorations first and then back,
// camera, home and refresh, and the code below finds them by that order. Pushing a button
// elsewhere would shift the pointers taken here.
void GamePlaySceneDress::addButtons() {
    std::vector<NavButton> buttons;
    for (std::size_t i = 0; i < btnPositions_bD.size(); ++i) {
        buttons.push_back({"Dress2/decor/buttons/" + std::to_string(i) + ".png", btnPositions_bD[i],
                           [this](Node* sender) { buttonHandler(sender); }});
    }
    buttons.push_back({"Dress/back.png", kBackButton, [this](Node*) { previousButtonTapped(); }});
    buttons.push_back(
        {"Dress/camera.png", kCameraButton, [this](Node*) { forwardButtonTapped(); }});
    buttons.push_back({"Dress/home.png", kHomeButton, [this](Node*) { againButtonTapped(); }});
    buttons.push_back({"Dress/refresh.png", kRefreshButton, [this](Node*) { backButtonTapped(); }});
    addSceneMenu(buttons, kMenuZ);

    const auto& items = sceneMenu->getChildren();
    for (std::size_t i = 0; i < decorationButtons.size(); ++i) {
        decorationButtons[i] = static_cast<MenuItem*>(items[i].get());
        // Tags start at 1, and decorate subtracts 1 again to find the entry in kDecorations.
        decorationButtons[i]->setTag(static_cast<int>(i) + 1);
        decorationButtons[i]->setName("decorationButton" + std::to_string(i + 1));
        buttonBackdrops[i] =
            addSprite(*this, {"buttonBackdrop" + std::to_string(i), "Dress2/decor/buttons/back.png",
                              btnPositions_bD[i], kBackdropZ});
    }
    // With five decorations, back is item 5, camera 6, home 7 and refresh 8.
    const std::size_t first = decorationButtons.size();
    backButton = static_cast<MenuItem*>(items[first].get());
    cameraButton = static_cast<MenuItem*>(items[first + 1].get());
    homeButton = static_cast<MenuItem*>(items[first + 2].get());
    refreshButton = static_cast<MenuItem*>(items[first + 3].get());
    backButton->setName("backButton");
    cameraButton->setName("cameraButton");
    homeButton->setName("homeButton");
    refreshButton->setName("refreshButton");
}

// ---- decorating

void GamePlaySceneDress::buttonHandler(Node* sender) {
    pressButton();
    static_cast<MenuItem*>(sender)->setEnabled(false);
    stopPulse(sender);
    decorate(sender->getTag());
}

// The tag must be from 1 to 5, since it is used as an index without a check.
void GamePlaySceneDress::decorate(int tag) {
    const Decoration& decoration = kDecorations[tag - 1];
    playEffect(decoration.sound);
    // The entry without a file stands for the sprite that addChildren has already made, so it is
    // only shown and nothing is added.
    if (decoration.made.file.empty()) {
        decorationC->setVisible(true);
        return;
    }
    Sprite* made = addSprite(*this, decoration.made);
    if (tag == kKnifeTag) {
        knife = made;
        cutCake();
    }
}

// Each delay counts from the step before, so the steps run at 0.25 s, 2.25 s and 3.25 s. Slice 1
// grows and slides for 1 s from the second step, so it has arrived when the third one offers it.
void GamePlaySceneDress::cutCake() {
    std::vector<TimedStep> steps = {
        {0.25f,
         [this] {
             slice3->setVisible(true);
             slice2->setVisible(true);
             shakeNode(knife, 10, 5, 0.25f);
             playEffect("sounds/scene1/happy-bday.mp3");
             playEffect("sounds/scene8/knife-cut.mp3");
         }},
        {2,
         [this] {
             playEffect("sounds/scene8/clap-sound.mp3");
             slice1->runAction(EaseElasticInOut::create(
                 Sequence::create(ScaleTo::create(0.5f, 1), MoveTo::create(0.5f, kSlice1Offered))));
         }},
        {1,
         [this] {
             // Only x changes, from 296 to -200, so the knife leaves at the height where it is.
             knife->runAction(EaseElasticInOut::create(
                 MoveTo::create(0.5f, {kAwayLeftX, knife->getPosition().y})));
             slice1Offered = true;
             pulse(*this, slice1);
         }},
    };
    runSteps(*this, std::move(steps));
}

// ---- feeding

bool GamePlaySceneDress::onTouchBegan(Touch* touch, Event*) {
    const Vec2 point = scenePoint(*this, *touch);
    burstHearts(*touchHearts, point);
    pickUpSlices(point);
    return true;
}

// At most one slice is offered at a time, because slice1Offered is cleared before slice2Offered is
// set. The pulse stops at the grip, so the slice keeps its size while it is dragged.
void GamePlaySceneDress::pickUpSlices(Vec2 point) {
    if (slice1Offered && slice1->getBoundingBox().containsPoint(point)) {
        playEffect(kButtonSound);
        stopPulse(slice1);
        mouth1->setVisible(true);
        holdingSlice1 = true;
    }
    if (slice2Offered && slice2->getBoundingBox().containsPoint(point)) {
        playEffect("sounds/scene8/Selection.mp3");
        stopPulse(slice2);
        mouth2->setVisible(true);
        holdingSlice2 = true;
    }
}

// Eating slice 1 offers slice 2 within the same call, but dragSlice2 then does nothing, because
// holdingSlice2 needs a new touch.
void GamePlaySceneDress::onTouchMoved(Touch* touch, Event*) {
    const Vec2 point = scenePoint(*this, *touch);
    dragSlice1(point);
    dragSlice2(point);
}

// The slice is eaten as soon as its box meets the box of the whole first child, not only the
// mouth. At z 105 it is drawn over the menu at 89 while it is held.
void GamePlaySceneDress::dragSlice1(Vec2 point) {
    if (!slice1Offered || !holdingSlice1) {
        return;
    }
    slice1->setPosition(point);
    slice1->setLocalZOrder(kHeldSliceZ);
    if (!slice1->getBoundingBox().intersectsRect(children[0]->getBoundingBox())) {
        return;
    }
    eatSlice(slice1, kSlice1Eaten, mouth1);
    // With both flags cleared, further moves of this touch leave the eaten slice alone, and
    // lifting the finger does not bring it back.
    slice1Offered = false;
    holdingSlice1 = false;
    slice2Offered = true;
    pulse(*this, slice2);
}

// The same for the second child, except that nothing is offered afterwards and the closing steps
// start.
void GamePlaySceneDress::dragSlice2(Vec2 point) {
    if (!slice2Offered || !holdingSlice2) {
        return;
    }
    slice2->setPosition(point);
    slice2->setLocalZOrder(kHeldSliceZ);
    if (!slice2->getBoundingBox().intersectsRect(children[1]->getBoundingBox())) {
        return;
    }
    eatSlice(slice2, kSlice2Eaten, mouth2);
    slice2Offered = false;
    holdingSlice2 = false;
    finishFeeding();
}

// The slice jumps to the mouth and shrinks to nothing there in 0.25 s. Running actions are stopped
// before the shrinking starts, because a leftover pulse would change the scale as well. The sprite
// stays in the scene at scale 0.
void GamePlaySceneDress::eatSlice(Sprite* slice, Vec2 mouthPlace, Sprite* mouth) {
    playEffect(kEatSound);
    slice->setPosition(mouthPlace);
    slice->stopAllActions();
    slice->runAction(ScaleTo::create(0.25f, 0));
    mouth->setVisible(false);
}

// The remaining slice leaves to the right at 0.5 s with the sparkle, and at 1 s the camera button
// shakes to point out the next step.
void GamePlaySceneDress::finishFeeding() {
    std::vector<TimedStep> steps = {
        {0.5f,
         [this] {
             slice3->runAction(MoveTo::create(0.5f, {kAwayRightX, slice3->getPosition().y}));
             playEffect("sounds/completion.mp3");
             completionSparkle->resetSystem();
         }},
        {0.5f, [this] { shakeNode(cameraButton, 7, 0, 0.5f); }},
    };
    runSteps(*this, std::move(steps));
}

void GamePlaySceneDress::onTouchEnded(Touch*, Event*) {
    // The finger lets go of the slice: a later touch must pick it up again before it moves,
    // and its pulse is started once, not again at every lift of the finger.
    if (holdingSlice1) {
        holdingSlice1 = false;
        putSliceBack(slice1, kSlice1Offered, mouth1);
    }
    if (holdingSlice2) {
        holdingSlice2 = false;
        putSliceBack(slice2, kSlice2Offered, mouth2);
    }
}

// A cancelled touch counts as a lift; otherwise the slice would stay where the finger left it,
// still marked as held.
void GamePlaySceneDress::onTouchCancelled(Touch* touch, Event* event) {
    onTouchEnded(touch, event);
}

// The Offered flag is left as it is, so the slice can be picked up again from its place.
void GamePlaySceneDress::putSliceBack(Sprite* slice, Vec2 place, Sprite* mouth) {
    mouth->setVisible(false);
    slice->setPosition(place);
    pulse(*this, slice);
}

// ---- leaving

void GamePlaySceneDress::againButtonTapped() {
    // The button sound again as the fade starts, over the silenced scene.
    leaveScene(
        [this] {
            playEffect(kButtonSound);
            return MainMenu::createScene();
        },
        app::kLongFade);
}

// Called by the refresh button: it starts the activities again from the first one.
void GamePlaySceneDress::backButtonTapped() {
    leaveTo<GamePlaySceneBabyT1>(app::kLongFade);
}

// Called by the back button: it returns to the make-up activity.
void GamePlaySceneDress::previousButtonTapped() {
    leaveTo<GamePlaySceneMakeUp>(app::kLongFade);
}

// Called by the camera button. It hides the controls, the sparkle, the eye overlays and the last
// slice, shows the frame, and only then captures, so the picture holds the framed party without
// them.
void GamePlaySceneDress::forwardButtonTapped() {
    playEffect(kButtonSound);
    completionSparkle->stopSystem();
    completionSparkle->setVisible(false);
    for (Sprite* eye : childEyes) {
        // The blink is stopped before the eye is hidden, so that it cannot go on changing the
        // sprite during the capture.
        eye->stopAllActions();
        eye->setVisible(false);
    }
    hostEye->stopAllActions();
    hostEye->setVisible(false);
    slice3->setVisible(false);
    for (Sprite* backdrop : buttonBackdrops) {
        backdrop->setVisible(false);
    }
    for (MenuItem* button : {cameraButton, refreshButton, homeButton, backButton}) {
        button->setVisible(false);
    }
    for (MenuItem* button : decorationButtons) {
        button->setVisible(false);
    }
    photoFrame->setVisible(true);
    // The capture reports back through a callback, and the scene may be gone by then. The weak
    // pointer lets the callback find that out before it touches `this`.
    std::weak_ptr<Node> alive = weak();
    captureUnsqueezed(
        *this,
        [this, alive](bool succeeded, const std::string& path) {
            if (!alive.expired()) {
                onScreenShot(succeeded, path);
            }
        },
        GamePlaySceneSnapShot::kPictureFile);
    backButton->setEnabled(false);
    cameraButton->setEnabled(false);
}

// Moves on only when the picture was written; a failure is logged with its path and the scene
// stays.
void GamePlaySceneDress::onScreenShot(bool succeeded, const std::string& path) {
    if (!succeeded) {
        logEvent("dress.captureFailed", "the party photo could not be written to " + path +
                                            "; the photo stays on the screen");
        return;
    }
    Director* director = Director::getInstance();
    // Listeners are removed before the scene is replaced, so that no touch can start anything
    // during the fade.
    director->getEventDispatcher()->removeAllEventListeners();
    director->replaceScene(GamePlaySceneSnapShot::createScene(), app::kLongFade);
}
