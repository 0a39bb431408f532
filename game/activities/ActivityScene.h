#pragma once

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
    // "back_btn.png" and "next_btn.png" in the scene's menu at z, both calling `onPress`;
    // then the loading screen covers the scene and holds the menu until it closes.
    BackAndNext addBackAndNext(engine::Vec2 back, engine::Vec2 next, int z,
                               const engine::MenuItem::Callback& onPress) {
        return addBackAndNext(back, next, z, onPress, onPress);
    }
    // The same with a callback of each button's own.
    BackAndNext addBackAndNext(engine::Vec2 back, engine::Vec2 next, int z,
                               const engine::MenuItem::Callback& onBack,
                               const engine::MenuItem::Callback& onNext) {
        engine::Menu* menu =
            this->addSceneMenu({{"back_btn.png", back, onBack}, {"next_btn.png", next, onNext}}, z);
        const BackAndNext buttons = backAndNextOf(*menu);
        this->loadInterAd(this, menu);
        return buttons;
    }
};
