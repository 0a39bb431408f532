/*
 * Builds a scene around one layer that shows a given name as text and offers a button back to
 * GamePlaySceneSelection. The name travels from createScene through the constructor into the
 * layer, where init() reads it for the label.
 */
#include "game/activities/ActivityPlaceholder.h"

#include <utility>

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "game/app/SceneFlow.h"
#include "game/menus/GamePlaySceneSelection.h"

std::shared_ptr<engine::Scene> ActivityPlaceholder::createScene(const std::string& activityName) {
    auto layer = engine::makeNode<ActivityPlaceholder>(activityName);
    // Without a layer no scene is made, so callers must expect null.
    if (!layer) {
        return nullptr;
    }
    auto scene = engine::Scene::create();
    scene->setName(activityName);
    scene->addChild(std::move(layer), 0);
    return scene;
}

ActivityPlaceholder::ActivityPlaceholder(std::string activityName)
    : activityName_(std::move(activityName)) {}

bool ActivityPlaceholder::init() {
    if (!SceneFrame::init()) {
        return false;
    }
    auto name = engine::Label::createWithTTF(activityName_, "fonts/ARLRDBD_0.TTF", 40);
    name->setPosition(480, 320);
    addChild(std::move(name), 1);
    // The handler captures a bare `this`, so it must not run after the layer is gone.
    addSceneMenu(
        {{.image = "back_btn.png",
          .position = {80, 60},
          .onPress = [this](engine::Node*) { leaveTo<GamePlaySceneSelection>(app::kShortFade); }}},
        2);
    return true;
}
