#pragma once

#include "game/base/SceneFactory.h"

// Where the start scene leads until the splash scene exists: an empty black scene.
class SplashStandIn : public SceneFactory<SplashStandIn, "SplashStandIn"> {};
