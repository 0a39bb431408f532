#pragma once

#include "engine/platform/Application.h"

// The game's application object. The platform creates one and calls its hooks: the
// surface attributes before the window exists, the start-up once launching has finished,
// and background / foreground.
class AppDelegate : public engine::Application {
  public:
    void initGLContextAttrs() override;
    // Sets up the view, frame interval and search folders and runs the start scene.
    bool applicationDidFinishLaunching() override;
    // Only the frame loop stops and starts again: music and effects are left to the
    // platform's own handling of a hidden app.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
