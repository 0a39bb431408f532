/*
 * Plays a timed intro while the promotion links are being fetched, then goes to MainMenu whether
 * or not an answer has come. Two chains run side by side: init() starts the 5 s timeout on the
 * logo node, and onEnterTransitionDidFinish() starts the logo animation, followed 1 s later by
 * burst(). The timeout leads through onTimeout() to loadNextScene(), where `leaving` lets the move
 * be scheduled once. With the 1 s leave delay, the main menu is requested 6 s after the timer
 * starts.
 */
#include "game/menus/Splash.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayoutReader.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/storage/SettingsStore.h"
#include "game/menus/MainMenu.h"
#include "game/promotion/Promotion.h"
#include "game/promotion/PromotionKeys.h"

namespace {

namespace keys = promotion::keys;

struct StoredValue {
    std::string_view key;
    engine::SettingValue value;
};

// The feed's stored state as every run starts it: nothing fetched, nothing downloaded.
const std::array<StoredValue, 9>& promotionLaunchValues() {
    // Built on the first call and shared afterwards. The size must match the list: with fewer
    // entries the remaining elements would be value-initialized, and resetPromotionKeys() would
    // store them under an empty key.
    static const std::array<StoredValue, 9> values = {{
        {keys::kConfigDocument, std::string(keys::kNothingStored)},
        {keys::kExitDocument, std::string(keys::kNothingStored)},
        {keys::kExitImagePath, std::string(keys::kNothingStored)},
        {keys::kAdImagePath, std::string(keys::kNothingStored)},
        {keys::kThumbImagePath, std::string(keys::kNothingStored)},
        {keys::kLoadingImages, true},
        {keys::kAdImageComplete, false},
        {keys::kExitImageComplete, false},
        {keys::kThumbImageComplete, false},
    }};
    return values;
}

constexpr int kParticleZ = 6;
constexpr engine::Vec2 kPodiumPosition{480, 270};
constexpr engine::Vec2 kCandyPosition{480, 260};
constexpr engine::Vec2 kLogoPosition{480, 320};

constexpr std::string_view kLogoFile = "splashLandQuillorb.csb";
constexpr std::string_view kLogoAnimation = "timeLineSN";
constexpr const char* kJingle = "allPubSounds/quillorb.mp3";

// The intro, from the end of the incoming fade.
constexpr float kBurstDelay = 1.0f;
constexpr float kIntroTail = 1.66f;

}  // namespace

bool Splash::init() {
    if (!SceneFactory::init()) {
        return false;
    }
    engine::TextureCache::getInstance().removeAllTextures();
    // Has to precede callForLinks(), or the reset could wipe what the new fetch stores.
    resetPromotionKeys();
    addParticles();
    addLogo();
    Promotion::instance().callForLinks();
    // Uses logoLayout, so addLogo() must have run before this.
    logoLayout->runAction(engine::Sequence::create(
        engine::DelayTime::create(kTimeout), engine::CallFunc::create([this] { onTimeout(); })));
    return true;
}

void Splash::resetPromotionKeys() {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    for (const StoredValue& stored : promotionLaunchValues()) {
        settings.set(stored.key, stored.value);
    }
}

void Splash::addParticles() {
    auto add = [this](std::string_view name, std::string_view file, engine::Vec2 position) {
        auto particles = engine::ParticleSystem::create(file);
        particles->setPosition(position);
        particles->setName(std::string(name));
        auto* added =
            static_cast<engine::ParticleSystem*>(addChild(std::move(particles), kParticleZ));
        // Silenced as soon as it is attached, so the effect waits for burst(), which restarts it
        // with resetSystem().
        added->stopSystem();
        return added;
    };
    podiumParticles = add("podiumParticles", "particles/onPodium.plist", kPodiumPosition);
    candyParticles = add("candyParticles", "particles/candy_0.plist", kCandyPosition);
}

void Splash::addLogo() {
    engine::Layout layout = engine::LayoutReader::load(kLogoFile);
    layout.root->setPosition(kLogoPosition);
    layout.root->setAnchorPoint({0.5f, 0.5f});
    // The root is moved into the scene here; from now on the node is reached through logoLayout,
    // no longer through `layout`.
    logoLayout = addChild(std::move(layout.root), 0, "logoLayout");
    // Attached now so that its first frame is applied; it plays when asked.
    logoLayout->runAction(std::move(layout.timeline));
}

void Splash::onEnterTransitionDidFinish() {
    SceneFactory::onEnterTransitionDidFinish();
    playIntro();
}

void Splash::playIntro() {
    using namespace engine;
    // The timeline starts the moment the fade has ended, not a step of the sequence later.
    playLogo();
    runAction(Sequence::create(DelayTime::create(kBurstDelay),
                               CallFunc::create([this] { burst(); }),
                               DelayTime::create(kIntroTail)));
}

void Splash::playLogo() {
    // Looked up, not kept: the timeline dies with the logo's actions.
    if (engine::ActionTimeline* timeline = engine::ActionTimeline::find(*logoLayout)) {
        // Without a timeline the logo stays still, and the rest of the intro goes on.
        timeline->play(kLogoAnimation, false);
    }
}

void Splash::burst() {
    podiumParticles->resetSystem();
    candyParticles->resetSystem();
    playEffect(kJingle, false);
}

void Splash::onTimeout() {
    // When the move is already scheduled, the HTTP client is left alone as well.
    if (leaving) {
        return;
    }
    // Requests still pending are given up; the main menu's panel asks again.
    engine::HttpClient::instance().shutdown();
    loadNextScene();
}

void Splash::loadNextScene() {
    if (leaving) {
        return;
    }
    // Logged on each scheduled departure, normal ones included; despite its wording it reports no
    // failure.
    engine::log("load next scene crash");
    // Set before the delay starts, so a further call during that second returns early instead of
    // queuing another scene change.
    leaving = true;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kLeaveDelay), engine::CallFunc::create([this] {
            engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
            runScene(MainMenu::createScene());
        })));
}
