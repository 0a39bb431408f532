#pragma once

#include "game/base/SceneFactory.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

// The maker's animated logo between the start scene and the main menu: a layout
// animation, a jingle and two particle bursts. It resets the promotion feed's stored
// state, starts fetching the promotion links and moves on after a fixed time. No input.
class Splash : public SceneFactory<Splash, "Splash"> {
  public:
    // Seconds from creation until the promotion requests are given up.
    static constexpr float kTimeout = 5.0f;
    // Seconds between the decision to leave and the fade to the main menu.
    static constexpr float kLeaveDelay = 1.0f;

    bool init() override;
    void onEnterTransitionDidFinish() override;

    // Schedules the move to the main menu, once.
    void loadNextScene();

  private:
    void resetPromotionKeys();
    void addParticles();
    void addLogo();
    void onTimeout();
    void playIntro();
    void playLogo();
    void burst();

    engine::Node* logoLayout = nullptr;
    engine::ParticleSystem* podiumParticles = nullptr;
    engine::ParticleSystem* candyParticles = nullptr;
    bool leaving = false;
};
