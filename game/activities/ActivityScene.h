#pragma once

#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "game/activities/ActivityFrame.h"
#include "game/base/SceneFactory.h"

// The base of the activity scenes with a back and a next button: the scene factories and
// the navigation they all build the same way.
template <class Self, SceneName Name>
class ActivityScene : public SceneFactory<Self, Name> {
  protected:
    // "back_btn.png" and "next_btn.png" in the scene's menu at z, both calling `onPress`,
    // followed by any `more` buttons of the scene; then the loading screen covers the scene
    // and holds the menu until it closes.
    BackAndNext addBackAndNext(engine::Vec2 back, engine::Vec2 next, int z,
                               const engine::MenuItem::Callback& onPress,
                               std::vector<NavButton> more = {}) {
        return addBackAndNext(back, next, z, onPress, onPress, std::move(more));
    }
    // The same with a callback of each button's own.
    BackAndNext addBackAndNext(engine::Vec2 back, engine::Vec2 next, int z,
                               const engine::MenuItem::Callback& onBack,
                               const engine::MenuItem::Callback& onNext,
                               std::vector<NavButton> more = {}) {
        more.insert(more.begin(), {{"back_btn.png", back, onBack}, {"next_btn.png", next, onNext}});
        engine::Menu* menu = this->addSceneMenu(more, z);
        const BackAndNext buttons = backAndNextOf(*menu);
        this->loadInterAd(this, menu);
        return buttons;
    }
};
