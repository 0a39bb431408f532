#pragma once

#include <memory>
#include <string>

#include "game/base/SceneFrame.h"

namespace engine {
class Scene;
}

// Stands in for an activity scene that is not built yet: the activity's name on a plain
// screen and a back button to the selection. Its engine scene carries the activity's
// class name, so the scene flow reads as it will once the activity exists; each activity
// replaces its use in the selection's choice table.
class ActivityPlaceholder : public SceneFrame {
  public:
    static std::shared_ptr<engine::Scene> createScene(const std::string& activityName);

    explicit ActivityPlaceholder(std::string activityName);
    bool init() override;

  private:
    std::string activityName_;
};
