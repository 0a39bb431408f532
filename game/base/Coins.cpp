/*
 * Keeps the coin total and the level in the settings store and shows them with a basket, a flying
 * coin and a popup. init() builds the nodes in an order that must hold: the bar hangs on the
 * basket, the words, digits and sparkle hang on the popup, and the total label needs the counts
 * already read. Later calls change the counts and run actions on these nodes, and each award adds
 * a coin node of its own. The node tree owns the nodes; the raw pointers kept here only refer to
 * them.
 */
#include "game/base/Coins.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"

namespace {

// Lies outside 0..9, so it cannot be taken for a digit or an index into the digit arrays.
constexpr int kNoDigit = -1;
constexpr int kCoinFrames = 6;
constexpr float kCoinFrameDelay = 0.05f;
constexpr float kPopupFadeIn = 0.4f;
constexpr float kPopupFadeOut = 0.3f;
// Longer than the 0.3 s fade of the other parts. It is also the wait before a one-digit number
// moves back, so that move comes after the digit has faded out.
constexpr float kSecondDigitFadeOut = 0.4f;
// Both places are in the popup's own space, 45 apart on one line.
constexpr engine::Vec2 kFirstDigitPosition{248, 235};
constexpr engine::Vec2 kSecondDigitPosition{293, 235};
constexpr float kLevelTextShift = 10;
constexpr float kDigitShift = 20;

// The stored counts come from a file: a huge value must not overflow when coins are added.
int addClamped(int a, int b) {
    // The sum is formed in 64 bits, where two ints cannot overflow, and then cut back to the int
    // range: INT_MAX + 5 stays INT_MAX.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, INT_MIN, INT_MAX));
}

// The digits the popup shows. Both missing means no number, only the second missing means a
// one-digit level; the second is never set without the first.
struct LevelDigits {
    int first = kNoDigit;
    int second = kNoDigit;
};

// The popup has room for two digits; other levels show no number.
LevelDigits digitsOf(int level) {
    if (level < 0 || level > 99) {
        return {};
    }
    if (level < 10) {
        return {level, kNoDigit};
    }
    // 42 gives 4 and 2. 40 gives 4 and 0, where the 0 is a real digit and is shown.
    return {level / 10, level % 10};
}

engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

}  // namespace

std::shared_ptr<Coins> Coins::createCoins() {
    return engine::makeNode<Coins>();
}

Coins::~Coins() {
    // The caches are shared by the whole game, so frames loaded by others go too and must be
    // loaded again before they are looked up by name.
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
}

bool Coins::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // The size and the path prefixes come first because the helpers below build positions and file
    // names from them.
    visibleSize_ = engine::Director::getInstance()->getVisibleSize();
    assetPrefix_ = "coins/";
    soundPrefix_ = assetPrefix_ + "sounds/";
    frameCache_ = &engine::SpriteFrameCache::getInstance();

    createBasket();
    createPopup();
    readStoredCounts();

    // The text given here is only a start value; the total replaces it before the label joins the
    // tree.
    auto label =
        engine::Label::createWithTTF("Hello", assetPrefix_ + "fonts/ARLRDBD_0.TTF", 18, {},
                                     engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    const engine::Size bar = bar_->getContentSize();
    label->setName("coinTotal");
    label->setPosition(bar.width / 2 - 5, bar.height / 2 + 4);
    label->setString(std::to_string(totalCoins_));
    label->setTextColor({0, 0, 0, 255});
    totalLabel_ = static_cast<engine::Label*>(bar_->addChild(std::move(label)));

    createDigits();

    const engine::Size panel = popup_->getContentSize();
    auto sparkle = engine::ParticleSystem::create(assetPrefix_ + "complition.plist");
    sparkle->setName("completionSparkle");
    sparkle->setPosition(panel.width / 2, panel.height / 2);
    sparkle_ = static_cast<engine::ParticleSystem*>(popup_->addChild(std::move(sparkle), 1));
    // Held back until levelCompleted restarts it once the popup is fully shown.
    sparkle_->stopSystem();

    // The 0.4 s fade-in plus this hold gives the 3.9 s after which the popup starts to go.
    popupHoldTime_ = 3.5f;
    coinFlightTime_ = 1.5f;
    return true;
}

void Coins::createBasket() {
    auto basketSprite = engine::Sprite::create(assetPrefix_ + "basket/basket.png");
    basketSprite->setName("basket");
    basketSprite->setPosition(visibleSize_.width / 2, visibleSize_.height - 100);
    basket = static_cast<engine::Sprite*>(addChild(std::move(basketSprite), 1));

    auto barSprite = engine::Sprite::create(assetPrefix_ + "basket/bar.png");
    barSprite->setName("bar");
    barSprite->setPosition(basket->getContentSize().width / 2, 0);
    // As a child of the basket the bar, with the total label on it, moves along when
    // setBucketPosition moves the basket.
    bar_ = static_cast<engine::Sprite*>(basket->addChild(std::move(barSprite), 1));
}

// The popup stays in the tree from the start and is hidden by opacity alone, so showing it is just
// a matter of running actions on existing nodes.
void Coins::createPopup() {
    auto popupSprite = engine::Sprite::create(assetPrefix_ + "popup.png");
    popupSprite->setName("popup");
    popupSprite->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
    popup_ = static_cast<engine::Sprite*>(addChild(std::move(popupSprite), 2));
    const engine::Size panel = popup_->getContentSize();

    auto level = engine::Sprite::create(assetPrefix_ + "text/level.png");
    level->setName("levelText");
    level->setPosition(panel.width / 2 - 42, panel.height / 2 + 30);
    levelText_ = static_cast<engine::Sprite*>(popup_->addChild(std::move(level), 2));

    auto complete = engine::Sprite::create(assetPrefix_ + "text/complete.png");
    complete->setName("completeText");
    complete->setPosition(panel.width / 2, panel.height / 2 - 32);
    completeText_ = static_cast<engine::Sprite*>(popup_->addChild(std::move(complete), 2));

    // The resting scale: levelCompleted grows the panel from here to 1.0 and shrinks it back to
    // 0.9, ready for the next time.
    popup_->setScale(0.9f);
    popup_->setOpacity(0);
    levelText_->setOpacity(0);
    completeText_->setOpacity(0);
}

void Coins::readStoredCounts() {
    // Each new layer moves the level on by one: a stored 4 becomes 5 and is written back. A
    // missing or negative value counts as 0 and gives level 1.
    level_ = std::max(settings().getIntegerForKey("currentLevel", 0), 0);
    level_ = addClamped(level_, 1);
    settings().setIntegerForKey("currentLevel", level_);

    // The total is never negative, not even when the stored one is.
    totalCoins_ = std::max(settings().getIntegerForKey("totalCoins", 20), 0);
    // Written back at once, so a first run stores its 20 starting coins and a negative stored
    // total is replaced by 0.
    settings().setIntegerForKey("totalCoins", totalCoins_);
    sceneCoins_ = 0;
}

void Coins::createDigits() {
    // The frames must be in the cache before the sprites below are created by frame name.
    frameCache_->addSpriteFramesWithFile(assetPrefix_ + "text/countPlist.plist");
    auto makeDigit = [this](int digit, engine::Vec2 position, const std::string& set) {
        auto sprite =
            engine::Sprite::createWithSpriteFrameName("c" + std::to_string(digit) + ".png");
        sprite->setName(set + std::to_string(digit));
        sprite->setPosition(position);
        sprite->setOpacity(0);
        return static_cast<engine::Sprite*>(popup_->addChild(std::move(sprite), 2));
    };
    // All ten digits are made for both places, stacked on the same spot and transparent. Showing a
    // number then means fading in one sprite per place.
    for (int digit = 0; digit < 10; ++digit) {
        firstDigits_[digit] = makeDigit(digit, kFirstDigitPosition, "firstDigit");
        secondDigits_[digit] = makeDigit(digit, kSecondDigitPosition, "secondDigit");
    }
}

void Coins::setLevel(int level) {
    level_ = level;
    // The next layer's init adds 1 to the stored value, so after storing 6 it starts at level 7
    // unless something else is stored in between.
    settings().setIntegerForKey("currentLevel", level_);
}

void Coins::setBucketPosition(engine::Vec2 position) {
    basket->setPosition(position);
}

void Coins::setTotalCoins(int count) {
    // Member, store and label change together here; writing only one of them would let them drift
    // apart.
    totalCoins_ = std::max(count, 0);
    settings().setIntegerForKey("totalCoins", totalCoins_);
    totalLabel_->setString(std::to_string(totalCoins_));
}

void Coins::setSceneCoins(int count) {
    // Unlike the total, this count is neither stored nor shown on a label.
    sceneCoins_ = std::max(count, 0);
}

void Coins::updateCoins(int amount) {
    // A negative amount takes coins away and each count stops at 0 by itself: with 3 scene coins
    // and a total of 20, an amount of -5 leaves 0 and 15.
    setSceneCoins(addClamped(sceneCoins_, amount));
    setTotalCoins(addClamped(totalCoins_, amount));
    flyCoin();
}

void Coins::flyCoin() {
    using namespace engine;
    // Loaded again for each flight, because the end of a flight empties the frame cache.
    frameCache_->addSpriteFramesWithFile(assetPrefix_ + "coins/coinPlist.plist");
    std::vector<std::shared_ptr<SpriteFrame>> frames;
    for (int n = 0; n < kCoinFrames; ++n) {
        // A frame the cache does not have is left out, so the coin turns with the remaining ones.
        if (auto frame = frameCache_->getSpriteFrameByName(std::to_string(n) + ".png")) {
            frames.push_back(std::move(frame));
        }
    }
    // Six frames of 0.05 s make one turn in 0.3 s.
    auto turn = Animation::create(std::move(frames), kCoinFrameDelay);

    auto coinSprite = Sprite::createWithSpriteFrameName("0.png");
    coinSprite->setName("coin");
    auto* coin = static_cast<Sprite*>(addChild(std::move(coinSprite), 2));
    // The endless turning is an action of its own, so it runs beside the flight sequence started
    // below.
    coin->runAction(RepeatForever::create(Animate::create(turn)));
    const unsigned sound = playEffect(soundPrefix_ + "coins.mp3", false);

    coin->setRotation(90);
    coin->setScale(0.7f);
    coin->setOpacity(0);
    coin->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
    // Where the basket is now: moving it later does not change the flight.
    const Vec2 target = basket->getPosition();
    // Fade-in 0.1 s, flight 1.5 s and fade-out 0.3 s put the closing call-back 1.9 s after the
    // start. It captures the sound's id, so it stops the sound of this very coin.
    coin->runAction(Sequence::create(
        FadeIn::create(0.1f),
        EaseElasticInOut::create(MoveTo::create(coinFlightTime_, target), coinFlightTime_),
        FadeOut::create(0.3f), CallFunc::create([this, coin, sound] {
            stopEffect(sound);
            frameCache_->removeSpriteFrames();
            // Ends the turning too, which would otherwise go on forever on the invisible coin.
            coin->stopAllActions();
        })));
}

void Coins::levelCompleted() {
    using namespace engine;
    // Worked out once and captured by value, so the digits hidden at the end are the ones that
    // were shown, even if setLevel changes the level in between.
    const LevelDigits digits = digitsOf(level_);
    if (digits.first == kNoDigit) {
        logEvent("coins.levelUnshown", "level " + std::to_string(level_) +
                                           " has no digits to show; popup without number");
    }
    // Moved while the digit is still transparent, so the jump is not seen; hidePopupContent undoes
    // it after the fade-out.
    if (digits.first != kNoDigit && digits.second == kNoDigit) {
        shiftShortNumber(digits.first, +1);
    }
    // At once, with the call: as the head of the sequence it would come a step later.
    showPopupContent(digits.first, digits.second);
    // Fade and growth run together, then come sparkle, hold, and fade with shrinking.
    // hidePopupContent is part of the last Spawn, so the words and digits start to go together
    // with the panel.
    popup_->runAction(Sequence::create(
        Spawn::create(EaseCubicActionInOut::create(FadeIn::create(kPopupFadeIn)),
                      EaseCubicActionInOut::create(ScaleTo::create(kPopupFadeIn, 1.0f))),
        CallFunc::create([this] { sparkle_->resetSystem(); }), DelayTime::create(popupHoldTime_),
        Spawn::create(
            EaseCubicActionOut::create(FadeOut::create(kPopupFadeOut)),
            EaseCubicActionOut::create(ScaleTo::create(kPopupFadeOut, 0.9f)),
            CallFunc::create([this, digits] { hidePopupContent(digits.first, digits.second); }))));
}

void Coins::showPopupContent(int firstDigit, int secondDigit) {
    using namespace engine;
    if (firstDigit != kNoDigit) {
        // The sound file is named after the whole level, so level 42 plays "42.mp3" once and not
        // one sound per digit.
        playEffect(soundPrefix_ + std::to_string(level_) + ".mp3", false);
    }
    // An action is handed over to the node that runs it, so the lambda makes a new one for each
    // node.
    auto fadeIn = [] { return EaseCubicActionInOut::create(FadeIn::create(kPopupFadeIn)); };
    levelText_->runAction(fadeIn());
    completeText_->runAction(fadeIn());
    if (firstDigit != kNoDigit) {
        firstDigits_[firstDigit]->runAction(fadeIn());
    }
    if (secondDigit != kNoDigit) {
        secondDigits_[secondDigit]->runAction(fadeIn());
    }
}

void Coins::hidePopupContent(int firstDigit, int secondDigit) {
    using namespace engine;
    auto fadeOut = [] { return EaseCubicActionOut::create(FadeOut::create(kPopupFadeOut)); };
    if (firstDigit != kNoDigit) {
        firstDigits_[firstDigit]->runAction(fadeOut());
    }
    if (secondDigit != kNoDigit) {
        secondDigits_[secondDigit]->runAction(
            EaseCubicActionInOut::create(FadeOut::create(kSecondDigitFadeOut)));
    } else if (firstDigit != kNoDigit) {
        // The 0.4 s wait outlasts the digit's 0.3 s fade, so the move back happens out of sight.
        // Without it the next one-digit level would start from the shifted place and end up
        // further right.
        runAction(Sequence::create(
            DelayTime::create(kSecondDigitFadeOut),
            CallFunc::create([this, firstDigit] { shiftShortNumber(firstDigit, -1); })));
    }
    levelText_->runAction(fadeOut());
    completeText_->runAction(fadeOut());
    sparkle_->stopSystem();
}

// With direction +1 the word moves 10 to the right and the digit 20, from x = 248 to 268, close to
// the middle of the two digit places. Direction -1 takes both back, so the calls must stay paired
// or the offsets add up.
void Coins::shiftShortNumber(int digit, float direction) {
    levelText_->setPositionX(levelText_->getPositionX() + direction * kLevelTextShift);
    firstDigits_[digit]->setPositionX(firstDigits_[digit]->getPositionX() +
                                      direction * kDigitShift);
}
