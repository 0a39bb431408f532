/*
 * Overwrites a fixed set of settings, then moves on to Splash. init() clears the texture cache and
 * stores the values, so what an earlier run left under those keys is gone before the next scene is
 * created. The 0.4 s wait starts in onEnterTransitionDidFinish(), so it counts from the end of the
 * transition.
 */
#include "game/menus/Policy.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/menus/Splash.h"

namespace {

constexpr int kSceneFlags = 10;

void writeLaunchValues() {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    settings.setBoolForKey("scaleY", false);
    settings.setIntegerForKey("adData", 0);
    settings.setIntegerForKey("totalCoins", 20);
    settings.setIntegerForKey("currentLevel", 0);
    settings.setBoolForKey("soundState", true);
    settings.setBoolForKey("effectState", true);
    settings.setBoolForKey("touchState", true);
    settings.setBoolForKey("bannerAllowed", false);
    for (int flag = 0; flag < kSceneFlags; ++flag) {
        // Only "scene_0" starts true; "scene_1" to "scene_9" start false.
        settings.setBoolForKey("scene_" + std::to_string(flag), flag == 0);
    }
    settings.setIntegerForKey("useCase", 2);
    settings.setIntegerForKey("load", 5);
    settings.setIntegerForKey("show", 1);
}

}  // namespace

bool Policy::init() {
    if (!SceneFactory::init()) {
        return false;
    }
    engine::TextureCache::getInstance().removeAllTextures();
    writeLaunchValues();
    return true;
}

void Policy::onEnterTransitionDidFinish() {
    SceneFactory::onEnterTransitionDidFinish();
    engine::log("policy");
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kStayTime), engine::CallFunc::create([this] {
            // Listeners go before the next scene is created, so none registered by Splash is
            // removed with them.
            engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
            runScene(Splash::createScene());
        })));
}
