/*
 * Builds the pieces that scenes have in common and carries out the exit from a scene. New nodes
 * are handed over to this layer, and the code goes on with the bare pointers that addChild
 * returns. The exit works through sceneMenu, which addSceneMenu sets, and waits by means of an
 * action on this same layer.
 */
#include "game/base/SceneFrame.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/base/Coins.h"

Coins* SceneFrame::addCoins(int z, engine::Vec2 basket, int level) {
    auto coins = Coins::createCoins();
    if (!coins) {
        return nullptr;
    }
    // The move empties coins, so the set-up below has to go through the returned pointer.
    auto* added = static_cast<Coins*>(addChild(std::move(coins), z));
    added->setBucketPosition(basket);
    added->setLevel(level);
    return added;
}

void SceneFrame::listenToTouches() {
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

engine::Menu* SceneFrame::addSceneMenu(const std::vector<NavButton>& buttons, int z) {
    std::vector<std::shared_ptr<engine::MenuItem>> items;
    items.reserve(buttons.size());
    for (const NavButton& button : buttons) {
        // An empty pressedImage falls back to image; both are strings of the button, so the
        // reference binds without a copy.
        const std::string& pressed =
            button.pressedImage.empty() ? button.image : button.pressedImage;
        auto item = engine::MenuItemImage::create(button.image, pressed, button.onPress);
        item->setPosition(button.position);
        items.push_back(std::move(item));
    }
    auto menu = engine::Menu::createWithArray(std::move(items));
    menu->setPosition(0, 0);
    // A further call puts its own menu here, and leaveScene disables just the menu kept last.
    sceneMenu = static_cast<engine::Menu*>(addChild(std::move(menu), z));
    return sceneMenu;
}

void SceneFrame::addBlackBand() {
    constexpr int kBandZ = 20;
    auto band = engine::Sprite::create("black.png");
    // With the anchor in the lower left corner, y = 960 is the strip's bottom edge and scaling
    // extends it only up and to the right.
    band->setAnchorPoint({0, 0});
    band->setPosition(0, 960);
    band->setScale(9.8f, 10);
    addChild(std::move(band), kBandZ);
}

void SceneFrame::pressButton(const std::string& sound) {
    stopAllEffect();
    playEffect(sound, false);
}

void SceneFrame::leaveScene(std::function<std::shared_ptr<engine::Scene>()> makeTarget,
                            float fadeSeconds, PressSound sound, const std::string& buttonSound) {
    if (sound == PressSound::afterSilence) {
        pressButton(buttonSound);
    } else {
        playEffect(buttonSound, false);
    }
    // Has to come before the runAction below, or it would cancel the delayed scene change too.
    stopAllActions();
    if (sceneMenu) {
        sceneMenu->setEnabled(false);
    }
    engine::Director* director = engine::Director::getInstance();
    director->getEventDispatcher()->removeAllEventListeners();
    // The target scene is built after the delay, not at the press. Effects are silenced before
    // make() runs, so a sound that the new scene's set-up starts is not cut off.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kLeaveDelay),
        engine::CallFunc::create([this, director, make = std::move(makeTarget), fadeSeconds] {
            stopAllEffect();
            director->replaceScene(make(), fadeSeconds);
        })));
}
