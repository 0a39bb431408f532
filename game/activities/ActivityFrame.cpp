#include "game/activities/ActivityFrame.h"

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "game/promotion/exitMenu.h"

namespace {

constexpr int kExitPanelZ = 100;

}  // namespace

void addExitPanel(engine::Layer& scene, engine::Menu* sceneMenu) {
    scene.addChild(exitMenu::createExitMenu(sceneMenu, &scene), kExitPanelZ);
}

engine::Vec2 scenePoint(const engine::Node& sceneLayer, const engine::Touch& touch) {
    return sceneLayer.convertToNodeSpace(touch.getLocation());
}

bool takeTap(bool& due, const engine::Node* trigger, engine::Vec2 point) {
    if (!due || trigger == nullptr || !trigger->getBoundingBox().containsPoint(point)) {
        return false;
    }
    due = false;
    return true;
}

engine::MenuItem* menuButton(const engine::Menu& menu, int index) {
    const auto& items = menu.getChildren();
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        return nullptr;
    }
    return dynamic_cast<engine::MenuItem*>(items[static_cast<std::size_t>(index)].get());
}
