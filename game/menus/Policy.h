#pragma once

#include "game/base/SceneFactory.h"

// The first scene of every launch: shows nothing, puts the settings store back to the
// values every run starts from, releases cached images and moves on to the splash.
class Policy : public SceneFactory<Policy, "Policy"> {
  public:
    static constexpr float kStayTime = 0.4f;

    bool init() override;
    void onEnterTransitionDidFinish() override;
};
