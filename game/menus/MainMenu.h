#pragma once

#include "game/base/SceneFactory.h"

namespace engine {
class MenuItem;
}

// The title screen: the chef slides in, the title drops, the cake bounces up and stars
// sparkle; music and a greeting follow. Play leads to the activity selection; the
// second button opens the maker's other apps in the store.
class MainMenu : public SceneFactory<MainMenu, "MainMenu"> {
  public:
    // Seconds between the play button and the fade to the selection.
    static constexpr float kLeaveDelay = 1.0f;
    static constexpr float kGreetingDelay = 2.0f;

    bool init() override;

    // Both buttons.
    void eventHandler(engine::Node* sender);

  private:
    void addBackground();
    void addChef();
    void addTitle();
    void startEyeLoop();
    void addCake();
    void addButtons();
    void addButtonSparkle();
    void announceMainMenu();
    void openMoreApps();
    void play();

    engine::MenuItem* playButton = nullptr;
    engine::MenuItem* moreAppsButton = nullptr;
    engine::Node* chefEyes = nullptr;
    engine::Menu* menu = nullptr;
};
