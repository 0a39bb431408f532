/*
 * Gives activity scenes their quit panel, tap handling, navigation buttons and coin reward. A
 * touch is first turned into a scene point, which takeTap then tests against a box in that same
 * space, with the caller's flag holding whether the step is still open.
 */
#include "game/activities/ActivityFrame.h"

#include <cstddef>

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/base/Coins.h"
#include "game/promotion/exitMenu.h"

namespace {

constexpr int kReward = 5;

engine::MenuItem* namedButton(const engine::Menu& menu, std::size_t index, const char* name) {
    const auto& items = menu.getChildren();
    if (index >= items.size()) {
        return nullptr;
    }
    // A child that is not a MenuItem gives null, as an index past the end does, so either field of
    // BackAndNext can be null.
    auto* button = dynamic_cast<engine::MenuItem*>(items[index].get());
    if (button) {
        button->setName(name);
    }
    return button;
}

}  // namespace

void addExitPanel(engine::Layer& scene, engine::Menu* sceneMenu) {
    scene.addChild(exitMenu::createExitMenu(sceneMenu, &scene), kQuitPanelZ);
}

engine::Vec2 scenePoint(const engine::Node& sceneLayer, const engine::Touch& touch) {
    return sceneLayer.convertToNodeSpace(touch.getLocation());
}

bool takeTap(bool& due, const engine::Node* trigger, engine::Vec2 point) {
    return trigger != nullptr && takeTap(due, trigger->getBoundingBox(), point);
}

bool takeTap(bool& due, const engine::Rect& box, engine::Vec2 point) {
    // A miss leaves `due` set, so a later touch can still take the step.
    if (!due || !box.containsPoint(point)) {
        return false;
    }
    due = false;
    return true;
}

BackAndNext backAndNextOf(const engine::Menu& menu) {
    return {namedButton(menu, 0, "backButton"), namedButton(menu, 1, "nextButton")};
}

void rewardCoins(Coins* coins) {
    if (coins) {
        coins->basket->setVisible(true);
        coins->updateCoins(kReward);
    }
}

void showLevelPopup(Coins* coins) {
    if (coins) {
        coins->showLevel();
    }
}
