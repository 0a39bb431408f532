/*
 * Sets up the engine for the game at launch and halts its frame loop while the app is in the
 * background. The order at start-up matters: the view has to exist before the design resolution is
 * set on it, and the search folders are added before the first scene is created, so that its files
 * can be found through them.
 */
#include "game/app/AppDelegate.h"

#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/platform/View.h"
#include "engine/storage/FileUtils.h"
#include "game/app/AppSettings.h"
#include "game/menus/GamePlaySceneSnapShot.h"
#include "game/menus/Policy.h"

void AppDelegate::initGLContextAttrs() {
    // Colour takes 4 x 8 = 32 bits per pixel, depth and stencil together another 24 + 8 = 32.
    setGLContextAttrs(engine::GLContextAttrs{.redBits = 8,
                                             .greenBits = 8,
                                             .blueBits = 8,
                                             .alphaBits = 8,
                                             .depthBits = 24,
                                             .stencilBits = 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // The platform may have made the window's view already; a second one would not be shown.
    if (!director->getView()) {
        director->setView(std::make_shared<engine::View>(std::string(app::kViewName)));
    }
    // The interval is in seconds: 1.0 / 30 asks for 30 frames a second.
    director->setAnimationInterval(app::kFrameInterval);
    // ExactFit stretches the 960 x 640 design area over the whole window. On a screen that is not
    // 3:2 the picture is distorted, but nothing is cut off and no bars appear.
    director->getView()->setDesignResolutionSize(app::designResolutionSize.width,
                                                 app::designResolutionSize.height,
                                                 engine::View::Policy::ExactFit);

    engine::FileUtils& files = engine::FileUtils::getInstance();
    for (std::string_view folder : app::kSearchFolders) {
        files.addSearchPath(std::string(folder));
    }
    // A run killed while it wrote the photo left its temporary.
    files.removeLeftoverTemporaries(files.getWritablePath() + GamePlaySceneSnapShot::kPictureFile);

    director->runWithScene(Policy::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}
