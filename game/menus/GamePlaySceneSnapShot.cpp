/*
 * Shows the captured picture across the window with a home and a save button. Saving hides the
 * buttons, captures the scene into the same picture file, and on success asks the platform over
 * the bridge to save the photo. The capture reports back through a callback, so the scene may be
 * gone by then and the callback checks for that. Home replaces the scene with the main menu.
 */
#include "game/menus/GamePlaySceneSnapShot.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "game/app/SceneFlow.h"
#include "game/bridge/BridgeMessages.h"
#include "game/bridge/SendMessageWithParams.h"
#include "game/bridge/UnsqueezedCapture.h"
#include "game/menus/MainMenu.h"
#include "game/promotion/exitMenu.h"

namespace {

using namespace engine;

constexpr int kMenuZ = 5;
constexpr Vec2 kHomePosition{644, 110};
constexpr Vec2 kSavePosition{344, 110};
constexpr float kPulseStep = 0.3f;

}  // namespace

bool GamePlaySceneSnapShot::init() {
    if (!SceneFactory::init()) {
        return false;
    }
    // Over the incoming fade.
    playEffect("sounds/completion.mp3", false);
    playEffect("sounds/save-image.mp3", false);
    playEffect("sounds/dressUp/speaking/camera 2.mp3", false);
    addButtons();
    addBlackBand();
    // Needs the sceneMenu that addButtons made, so it cannot move above that call.
    addChild(exitMenu::createExitMenu(sceneMenu, this), kQuitPanelZ);
    addPhoto();
    // Left until the buttons and the photo exist, so that textures they hold count as used.
    TextureCache::getInstance().removeUnusedTextures();
    return true;
}

void GamePlaySceneSnapShot::addButtons() {
    auto press = [this](Node* sender) { eventHandler(sender); };
    addSceneMenu({{.image = "Dress/home.png", .position = kHomePosition, .onPress = press},
                  {.image = "Dress/save.png", .position = kSavePosition, .onPress = press}},
                 kMenuZ);
    // The indices follow the list above: home is first, save second.
    homeButton = static_cast<MenuItem*>(sceneMenu->getChildren()[0].get());
    saveButton = static_cast<MenuItem*>(sceneMenu->getChildren()[1].get());
    sceneMenu->setName("sceneMenu");
    homeButton->setName("homeButton");
    saveButton->setName("saveButton");
    for (MenuItem* button : {homeButton, saveButton}) {
        scaleUpDown(button, kPulseStep, 1.1f, 1.0f);
    }
}

// Stretched over the window whatever the size the picture was captured at.
void GamePlaySceneSnapShot::addPhoto() {
    // The same file name save passes to the capture, so a later visit shows the newest picture.
    const std::string path = FileUtils::getInstance().getWritablePath() + kPictureFile;
    // Every capture rewrites the file; an image cached from an earlier visit is stale.
    TextureCache::getInstance().removeTextureForKey(path);
    auto picture = Sprite::create(path);
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    picture->setName("photo");
    const Size size = picture->getContentSize();
    // An image without a size would mean dividing by zero. Width and height are scaled separately:
    // in a 960 x 640 window a 1920 x 1280 picture gets 0.5 and 0.5, while a 640 x 640 one gets 1.5
    // and 1 and is distorted to fill it.
    if (size.width > 0 && size.height > 0) {
        const Size window = Director::getInstance()->getWinSize();
        picture->setScale(window.width / size.width, window.height / size.height);
    }
    photo = static_cast<Sprite*>(addChild(std::move(picture), 0));
}

void GamePlaySceneSnapShot::eventHandler(Node* sender) {
    stopAllEffect();
    playEffect("sounds/save-button.mp3", false);
    if (sender == homeButton) {
        goHome();
    } else if (sender == saveButton) {
        save();
    }
}

void GamePlaySceneSnapShot::goHome() {
    Director* director = Director::getInstance();
    // Done before the main menu is created, so listeners it adds while being built are kept.
    director->getEventDispatcher()->removeAllEventListeners();
    homeButton->setEnabled(false);
    director->replaceScene(MainMenu::createScene(), app::kShortFade);
    // The button sound is cut off too.
    stopAllEffect();
}

void GamePlaySceneSnapShot::save() {
    // Off until the capture has reported success, so a second tap cannot start another capture
    // meanwhile.
    saveButton->setEnabled(false);
    // Neither button may be in the picture.
    sceneMenu->setVisible(false);
    playEffect("sounds/save-image.mp3", false);
    // The callback holds a bare this, which is valid only while the scene lives. The weak pointer
    // tells whether it still does without keeping the scene alive.
    std::weak_ptr<Node> alive = weak();
    captureUnsqueezed(
        *this,
        [this, alive](bool succeeded, const std::string& path) {
            if (!alive.expired()) {
                onScreenShot(succeeded, path);
            }
        },
        kPictureFile);
}

void GamePlaySceneSnapShot::onScreenShot(bool succeeded, const std::string& /*path*/) {
    if (!succeeded) {
        // The buttons stay hidden and save stays off; the back key still works.
        logEvent("snapshot.captureFailed", "the photo could not be captured; not saved");
        return;
    }
    // Sent only after a successful capture, when the picture file is ready to be saved. The
    // buttons then come back, and the photo can be saved again.
    SendMessageWithParams(bridge::kSavePhoto);
    sceneMenu->setVisible(true);
    saveButton->setEnabled(true);
}
