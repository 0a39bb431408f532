#pragma once

#include <string>

#include "game/base/SceneFactory.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine

// The photo at the end of the party, over the whole screen, with two pulsing buttons:
// save puts a fresh capture of it (without the buttons) into the gallery, home goes back
// to the main menu.
class GamePlaySceneSnapShot : public SceneFactory<GamePlaySceneSnapShot, "GamePlaySceneSnapShot"> {
  public:
    // In the writable folder; every capture rewrites it.
    static constexpr const char* kPictureFile = "GalleryImageName.png";

    bool init() override;

    // Both buttons.
    void eventHandler(engine::Node* sender);
    // The end of a capture started by save; the path is not needed.
    void onScreenShot(bool succeeded, const std::string& path);

  private:
    void addButtons();
    void addPhoto();
    void goHome();
    void save();

    engine::MenuItem* homeButton = nullptr;
    engine::MenuItem* saveButton = nullptr;
    engine::Sprite* photo = nullptr;
};
