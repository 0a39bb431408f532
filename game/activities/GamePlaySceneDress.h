#pragma once

#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "game/base/SceneFactory.h"

namespace engine {
class MenuItem;
class ParticleSystem;
class Sprite;
}  // namespace engine

// The five party buttons along the bottom, left to right: banner, presents, balloons,
// confetti and the knife.
inline constexpr std::array<engine::Vec2, 5> btnPositions_bD{{
    {58, 70},
    {178, 70},
    {292, 70},
    {414, 70},
    {519, 70},
}};

// The party at the end of the chain: a host walks up to the table where three children
// sit with the cake made in the earlier activities. The child decorates the party with
// the five buttons (the knife cuts the cake to the birthday song), feeds a slice to each
// of two children by dragging it to them, then takes a photo with the camera. No coins.
class GamePlaySceneDress : public SceneFactory<GamePlaySceneDress, "GamePlaySceneDress"> {
  public:
    bool init() override;
    void onEnterTransitionDidFinish() override;

    // Hearts at every touch; a touch on the offered slice picks it up.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The held slice follows the finger and is eaten as soon as it reaches its child.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    // A slice let go before it reached its child goes back to its place.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // The five party buttons; the sender's tag (1 to 5) says which.
    void buttonHandler(engine::Node* sender);
    // Home: the main menu.
    void againButtonTapped();
    // Refresh: the party chain again from its first activity.
    void backButtonTapped();
    // Camera: the photo layout, captured into the gallery picture.
    void forwardButtonTapped();
    // Back: the cake delivery.
    void previousButtonTapped();
    // The end of the capture; on success the snapshot scene shows the picture.
    void onScreenShot(bool succeeded, const std::string& path);

  private:
    void playIntro();
    void addHost();
    void addChildren();
    void addTable();
    void addCake();
    void addSlices();
    void addButtons();

    void decorate(int tag);
    void cutCake();
    void pickUpSlices(engine::Vec2 point);
    void dragSlice1(engine::Vec2 point);
    void dragSlice2(engine::Vec2 point);
    void eatSlice(engine::Sprite* slice, engine::Vec2 mouthPlace, engine::Sprite* mouth);
    void finishFeeding();
    void putSliceBack(engine::Sprite* slice, engine::Vec2 place, engine::Sprite* mouth);

    engine::ParticleSystem* touchHearts = nullptr;
    engine::ParticleSystem* completionSparkle = nullptr;
    engine::Sprite* hostBody = nullptr;
    engine::Sprite* hostHead = nullptr;
    engine::Sprite* hostLips = nullptr;
    engine::Sprite* hostEye = nullptr;
    std::array<engine::Sprite*, 3> children{};
    std::array<engine::Sprite*, 3> childEyes{};
    engine::Sprite* decorationC = nullptr;
    engine::Sprite* knife = nullptr;
    engine::Sprite* photoFrame = nullptr;
    engine::Sprite* slice1 = nullptr;
    engine::Sprite* slice2 = nullptr;
    engine::Sprite* slice3 = nullptr;
    engine::Sprite* mouth1 = nullptr;
    engine::Sprite* mouth2 = nullptr;
    std::array<engine::MenuItem*, 5> decorationButtons{};
    std::array<engine::Sprite*, 5> buttonBackdrops{};
    engine::MenuItem* homeButton = nullptr;
    engine::MenuItem* refreshButton = nullptr;
    engine::MenuItem* cameraButton = nullptr;
    engine::MenuItem* backButton = nullptr;
    bool slice1Offered = false;
    bool slice2Offered = false;
    bool holdingSlice1 = false;
    bool holdingSlice2 = false;
};
