/*
 * Builds the title screen from constant tables of images and start positions, then brings it to
 * life with actions. init() lays the scene out through the add...() methods, which start the
 * motions as they create the nodes; the parent node owns them, and the class keeps plain pointers
 * to those it needs later. The order in init() matters: the buttons must exist before the
 * promotion panel and the button's sparkle, which use them. A press reaches eventHandler(), which
 * compares the sender with the kept pointers and calls openMoreApps() or play(). play() stops the
 * motion, closes input and schedules the scene change.
 */
#include "game/menus/MainMenu.h"

#include <memory>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleFlower.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/SceneFlow.h"
#include "game/bridge/BridgeMessages.h"
#include "game/bridge/SendMessageWithParams.h"
#include "game/menus/GamePlaySceneSelection.h"
#include "game/promotion/PromotionKeys.h"
#include "game/promotion/mainAd.h"

namespace {

using namespace engine;

constexpr const char* kMusic = "sounds/bg.mp3";
constexpr const char* kGreeting = "sounds/welcome.mp3";
constexpr const char* kMoreAppsPage = "market://search?q=pub:quillorb";

constexpr int kChefZ = 3;
constexpr int kMenuZ = 5;
constexpr int kPanelZ = 30;
// Over the title, under the promotion panel, whose quit panel and privacy modal cover it.
constexpr int kSparkleZ = kPanelZ - 1;

// One sprite as data, turned into a node by addSprite(). Sprites that travel take their end point
// from the separate k...End constants.
struct SpriteNode {
    const char* name;
    const char* image;
    Vec2 position;  // where it starts, in its parent's space
    int z;
};

constexpr SpriteNode kBackground{"background", "mainMenu/bg.png", {480, 320}, 0};
// The chef walks in from off the left edge; the eyes are an overlay of closed lids.
constexpr SpriteNode kChefBody{"chefBody", "mainMenu/man.png", {-192, 164.5f}, kChefZ};
constexpr SpriteNode kChefHead{"chefHead", "mainMenu/head.png", {-192, 431.5f}, kChefZ};
// Relative to the head, whose child the lips are, so they travel and rock with it and need no
// motion of their own.
constexpr SpriteNode kChefLips{"chefLips", "mainMenu/lips.png", {100, 49.5f}, kChefZ};
// Placed where the head ends up, not off screen: the lids stay hidden until the eye loop first
// shows them at 3 s, and the head has arrived at 0.25 + 1 = 1.25 s.
constexpr SpriteNode kChefEyes{"chefEyes", "mainMenu/eye.png", {270.5f, 418}, kChefZ};
// The title waits above the screen and drops; its frames are in place from the start.
constexpr SpriteNode kTitleBack{"titleBack", "mainMenu/text/text (5).png", {619.5f, 1000}, 1};
constexpr SpriteNode kTitleFrames{"titleFrames", "mainMenu/text/1.png", {619.5f, 449.5f}, 1};
constexpr SpriteNode kTitleText{"titleText", "mainMenu/text/text.png", {619.5f, 1000}, 2};
// The cake waits below the screen and rises.
constexpr SpriteNode kCake{"cake", "mainMenu/cake.png", {621, -500}, kChefZ};

constexpr float kChefDelay = 0.25f;
constexpr Vec2 kBodyEnd{250.5f, 164.5f};
constexpr Vec2 kHeadEnd{270, 431.5f};
constexpr float kTitleDropDelay = 1.75f;
constexpr Vec2 kTitleEnd{619.5f, 449.5f};
constexpr float kCakeRiseDelay = 2.0f;
constexpr Vec2 kCakeEnd{621, 175};

constexpr Vec2 kTitleSparklePosition{619.5f, 450};
constexpr Vec2 kTitleSparkleSpread{142, 55};
constexpr int kTitleSparkleParticles = 100;

constexpr Vec2 kPlayPosition{834, 145};
constexpr Vec2 kMoreAppsPosition{330.5f, 53.5f};
constexpr float kMoreAppsScale = 0.7f;

// After `delay`, to `end` in 1 s under `Ease`.
template <class Ease>
std::unique_ptr<Sequence> arriveAt(float delay, Vec2 end) {
    // The delay stands outside the ease, so the curve shapes only the 1 s move. The title, delayed
    // by 1.75 s, lands at 2.75 s and the cake at 3 s.
    return Sequence::create(DelayTime::create(delay), Ease::create(MoveTo::create(1, end)));
}

std::unique_ptr<RepeatForever> skewLoop(float dx, float dy) {
    // The second step undoes the first, so the sprite is back in shape after 2 s and no skew
    // builds up.
    return RepeatForever::create(
        Sequence::create(SkewBy::create(1, dx, dy), SkewBy::create(1, -dx, -dy)));
}

std::unique_ptr<RepeatForever> headRocking() {
    // The turns add up to zero (-2 + 2 + 2 - 2), so the head does not creep round as the loop
    // repeats. The ease wraps the whole 6 s sequence, pause included, and so bends its timing as
    // one piece instead of easing the four turns separately.
    return RepeatForever::create(EaseCubicActionInOut::create(
        Sequence::create(RotateBy::create(1, -2), RotateBy::create(1, 2), RotateBy::create(1, 2),
                         RotateBy::create(1, -2), DelayTime::create(2))));
}

std::unique_ptr<RepeatForever> eyeFlutter() {
    // One cycle takes 0.6 s, so the 3 s phase in startEyeLoop() holds five of them.
    return RepeatForever::create(Sequence::create(FadeIn::create(0.2f), DelayTime::create(0.1f),
                                                  FadeOut::create(0.2f), DelayTime::create(0.1f)));
}

std::unique_ptr<RepeatForever> playPulse() {
    // ScaleTo is absolute: the first round shrinks from whatever scale the button has, later
    // rounds swing between 0.9 and 0.85, 1.5 s a round.
    return RepeatForever::create(EaseSineInOut::create(Sequence::create(
        ScaleTo::create(0.5f, 0.85f), DelayTime::create(0.5f), ScaleTo::create(0.5f, 0.9f))));
}

std::unique_ptr<RepeatForever> moreAppsWobble() {
    constexpr float kStep = 0.25f;
    // The angles run 0, 7, -7, 7, 0. They end where they began, so rounds of 7 x 0.25 = 1.75 s
    // repeat without drift.
    return RepeatForever::create(EaseSineInOut::create(Sequence::create(
        RotateBy::create(kStep, 7), DelayTime::create(kStep), RotateBy::create(kStep, -14),
        DelayTime::create(kStep), RotateBy::create(kStep, 14), DelayTime::create(kStep),
        RotateBy::create(kStep, -7))));
}

// Hands ownership of the new sprite to `parent` and returns a plain pointer for starting actions;
// it is valid only while the node lives in the tree.
Node* addSprite(Node& parent, const SpriteNode& node) {
    auto sprite = Sprite::create(node.image);
    sprite->setPosition(node.position);
    sprite->setName(node.name);
    return parent.addChild(std::move(sprite), node.z);
}

}  // namespace

bool MainMenu::init() {
    if (!SceneFactory::init()) {
        return false;
    }
    // Comes before the first sprite is created, so the images loaded below stay in the cache.
    TextureCache::getInstance().removeAllTextures();
    playbackGroundMusic(kMusic);
    // Runs on the scene itself, so a button press within the first 2 s drops the greeting:
    // eventHandler() stops the scene's actions.
    runAction(Sequence::create(DelayTime::create(kGreetingDelay),
                               CallFunc::create([this] { playEffect(kGreeting, false); })));
    addBackground();
    addChef();
    addTitle();
    startEyeLoop();
    addCake();
    addButtons();
    addBlackBand();
    SettingsStore::getInstance().setBoolForKey("bannerAllowed", true);
    // Needs `menu`, which addButtons() has set by now. The panel is attached only after
    // announceMainMenu() has stored the title-screen flags.
    auto panel = mainAd::createmainAd(menu, this);
    announceMainMenu();
    setScaleY(1.0f);
    addChild(std::move(panel), kPanelZ);
    addButtonSparkle();
    return true;
}

void MainMenu::addBackground() {
    addSprite(*this, kBackground);
}

void MainMenu::addChef() {
    // Body and head share delay, duration and ease, so they slide in together. The body covers
    // 442.5 units and the head 462, which leaves the head 19.5 further right than the body.
    addSprite(*this, kChefBody)->runAction(arriveAt<EaseCubicActionInOut>(kChefDelay, kBodyEnd));
    Node* head = addSprite(*this, kChefHead);
    head->runAction(arriveAt<EaseCubicActionInOut>(kChefDelay, kHeadEnd));
    head->runAction(headRocking());
    addSprite(*head, kChefLips);
    chefEyes = addSprite(*this, kChefEyes);
    chefEyes->setVisible(false);
}

void MainMenu::addTitle() {
    Node* back = addSprite(*this, kTitleBack);
    back->runAction(skewLoop(2, 1));
    back->runAction(arriveAt<EaseBounceInOut>(kTitleDropDelay, kTitleEnd));
    playAnimation(addSprite(*this, kTitleFrames), 3, "mainMenu/text/", 1.0f, 1, false);
    // Gets the same two actions as the title's back, so both drop and sway in step. Skew and
    // position are separate properties and can be animated side by side.
    Node* text = addSprite(*this, kTitleText);
    text->runAction(skewLoop(2, 1));
    text->runAction(arriveAt<EaseBounceInOut>(kTitleDropDelay, kTitleEnd));

    auto sparkle = ParticleFlower::createWithTotalParticles(kTitleSparkleParticles);
    sparkle->setTexture(TextureCache::getInstance().addImage("star.png"));
    sparkle->setPosition(kTitleSparklePosition);
    sparkle->setPosVar(kTitleSparkleSpread);
    addChild(std::move(sparkle), kSparkleZ, "titleSparkle");
}

// A fast flutter of the eyelids for 3 s, then slow blinks for 3 s, over and over.
void MainMenu::startEyeLoop() {
    constexpr float kPhase = 3.0f;
    constexpr float kBlinkTime = 0.07f;
    // The sequence opens with a wait: the flutter runs from 3 s to 6 s, the blinks from 6 s to 9
    // s, then the flutter again.
    runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(kPhase), CallFunc::create([this] {
                                                   // Ends the blinking left from the previous round;
                                                   // otherwise both motions would drive the lids at
                                                   // once.
                                                   chefEyes->stopAllActions();
                                                   chefEyes->setVisible(true);
                                                   chefEyes->runAction(eyeFlutter());
                                               }),
                                               DelayTime::create(kPhase), CallFunc::create([this] {
                                                   chefEyes->stopAllActions();
                                                   eyeBlink(chefEyes, kBlinkTime);
                                               }))));
}

void MainMenu::addCake() {
    Node* cake = addSprite(*this, kCake);
    cake->runAction(arriveAt<EaseBounceInOut>(kCakeRiseDelay, kCakeEnd));
    cake->runAction(skewLoop(0, 1));
}

void MainMenu::addButtons() {
    auto press = [this](Node* sender) { eventHandler(sender); };
    menu = addSceneMenu(
        {{.image = "mainMenu/more-fun.png", .position = kMoreAppsPosition, .onPress = press},
         {.image = "mainMenu/play.png", .position = kPlayPosition, .onPress = press}},
        kMenuZ);
    // The indices rely on the order of the list above; reordering it without changing them would
    // swap the two buttons.
    moreAppsButton = static_cast<MenuItem*>(menu->getChildren()[0].get());
    playButton = static_cast<MenuItem*>(menu->getChildren()[1].get());
    moreAppsButton->setName("moreAppsButton");
    playButton->setName("playButton");
    // Puts the pivot at the bottom middle, so the wobble swings the button about its lower edge
    // and its position now means that point.
    moreAppsButton->setAnchorPoint({0.5f, 0});
    moreAppsButton->setScale(kMoreAppsScale);
    moreAppsButton->runAction(moreAppsWobble());
    playButton->runAction(playPulse());
}

void MainMenu::addButtonSparkle() {
    auto sparkle = ParticleSystem::create("Effects/smallStar.plist");
    sparkle->setTexture(TextureCache::getInstance().addImage("effect_done_img-1.png"));
    sparkle->setLife(1);
    const Size button = moreAppsButton->getContentSize();
    // In the button's own unscaled space, at the top middle: a 200 x 100 button gives (100, 95).
    // As a child of the button, the sparkle shares its scale and wobble.
    sparkle->setPosition(button.width * 0.5f, button.height - 5);
    moreAppsButton->addChild(std::move(sparkle), kSparkleZ, "buttonSparkle");
}

// From now on the promotion panel and the exit panels know the child is on the title
// screen, and no banner covers it.
void MainMenu::announceMainMenu() {
    SettingsStore& settings = SettingsStore::getInstance();
    settings.setBoolForKey(promotion::keys::kIsAdShowing, false);
    settings.setBoolForKey(promotion::keys::kIsOnMain, true);
    SendMessageWithParams(bridge::kHideAd);
}

void MainMenu::eventHandler(Node* sender) {
    // Stops what runs on the scene node itself, the greeting and the eye loop; motions started on
    // the child sprites are not touched here.
    stopAllActions();
    pressButton();
    if (sender == moreAppsButton) {
        openMoreApps();
    } else if (sender == playButton) {
        play();
    }
}

void MainMenu::openMoreApps() {
    UrlOpener::getInstance().open(kMoreAppsPage);
}

void MainMenu::play() {
    loadBannerAd(this);
    // Every motion on the screen freezes where it is.
    cleanup();
    // Reverses what announceMainMenu() set up: kIsOnMain goes back to false, and kShowAd answers
    // the earlier kHideAd.
    SettingsStore::getInstance().setBoolForKey(promotion::keys::kIsOnMain, false);
    SendMessageWithParams(bridge::kShowAd);
    playButton->stopAllActions();
    Director* director = Director::getInstance();
    // With the listeners gone and the button disabled, a second press cannot reach eventHandler(),
    // whose stopAllActions() would cancel the scene change scheduled below.
    director->getEventDispatcher()->removeAllEventListeners();
    playButton->setEnabled(false);
    // The pulse may have been stopped anywhere in its swing; this settles the button at 0.9.
    playButton->runAction(ScaleTo::create(0.1f, 0.9f));
    // Has to start after cleanup(), which would stop this sequence along with the other motions.
    runAction(Sequence::create(DelayTime::create(kLeaveDelay), CallFunc::create([this, director] {
                                   director->replaceScene(GamePlaySceneSelection::createScene(),
                                                          app::kShortFade);
                                   stopAllEffect();
                               })));
}
