/*
 * Plays the part of an ad SDK and a photo gallery for the game. Messages from the game enter at
 * receiveCppMessage, which saves photos at once and hands the rest to handleAdMessage; that
 * changes the ad flags or queues a delayed answer with later(). update() counts the queue down and
 * sends due answers back through bridge::nativeCallHandler, and draw() paints from the same flags.
 * An interstitial has to be loaded before it can show, and showing it uses up the load.
 */
#include "game/desktop/SimulatedAdPlatform.h"

#include <jansson.h>

#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "game/bridge/BridgeMessages.h"
#include "game/bridge/NativeEntry.h"
#include "game/desktop/CommandLine.h"
#include "game/desktop/UserFolders.h"

namespace desktop {
namespace {

// Before every listener of the game.
constexpr int kTouchPriority = std::numeric_limits<int>::min() / 2;
constexpr const char* kPictureFile = "GalleryImageName.png";

// Text that is not JSON, or has no string under the key, gives an empty name: the jansson calls
// here accept the null that results. The name is copied before json_decref because it points into
// the message's own memory.
std::string methodName(const std::string& text) {
    json_t* message = json_loads(text.c_str(), 0, nullptr);
    const char* name = json_string_value(json_object_get(message, bridge::kMethodNameKey));
    std::string result = name != nullptr ? name : "";
    json_decref(message);
    return result;
}

// The name is pasted in without escaping, so it must hold no quotes or backslashes; the callers
// pass bridge constants.
std::string message(std::string_view name) {
    return std::string(R"({"calling_method_name":")") + std::string(name) + "\"}";
}

// The height travels as a string in the "bundleid" parameter: 50 is sent as "50".
std::string bannerAnswer(int heightPixels) {
    return std::string(R"({"calling_method_name":")") + std::string(bridge::kReturnFromBanner) +
           R"(","calling_method_params":{"bundleid":")" + std::to_string(heightPixels) + "\"}}";
}

engine::EventDispatcher& dispatcher() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

SimulatedAdPlatform::Options SimulatedAdPlatform::optionsFor(const RunnerOptions& runner,
                                                             const std::string& writableFolder) {
    Options options;
    options.adsEnabled = runner.ads != "off";
    options.bannerHeightPixels = runner.bannerHeight;
    // Zero turns the automatic close off, so with a window the interstitial stays until its close
    // button is used.
    options.interstitialAutoCloseSeconds = runner.headless ? runner.interstitialSeconds : 0;
    // A data folder given by the user takes the pictures too. Without one they go to the user's
    // own pictures folder, or to "Pictures" under the writable folder if that is unknown.
    options.picturesFolder = runner.dataDir.empty() ? userFolders().pictures : "";
    if (options.picturesFolder.empty()) {
        const std::string base = runner.dataDir.empty() ? writableFolder : runner.dataDir;
        options.picturesFolder = (std::filesystem::path(base) / "Pictures").string();
    }
    options.picturePath = (std::filesystem::path(writableFolder) / kPictureFile).string();
    return options;
}

SimulatedAdPlatform::SimulatedAdPlatform(Options options)
    : options_(std::move(options)), photos_(options_.picturesFolder) {
    photos_.removeLeftovers();
}

SimulatedAdPlatform::~SimulatedAdPlatform() {
    // The listener's callback holds `this`, so it must leave the dispatcher before the object goes
    // away.
    stopListening();
}

void SimulatedAdPlatform::receiveCppMessage(const std::string& text) {
    std::string name = methodName(text);
    if (name == bridge::kSavePhoto) {
        photos_.save(options_.picturePath, std::time(nullptr));
        return;
    }
    if (options_.adsEnabled) {
        handleAdMessage(name);
    }
}

void SimulatedAdPlatform::handleAdMessage(const std::string& name) {
    if (name == bridge::kLoadBanner) {
        // The flag is set before the answer is sent, so the banner already counts as loaded while
        // the game handles the reply.
        later(kBannerLoadSeconds, [this] {
            bannerLoaded_ = true;
            bridge::nativeCallHandler(bannerAnswer(options_.bannerHeightPixels));
        });
    } else if (name == bridge::kShowAd) {
        // This only records the wish. A banner asked for before it has loaded appears as soon as
        // the load completes.
        bannerWanted_ = true;
    } else if (name == bridge::kHideAd) {
        bannerWanted_ = false;
    } else if (name == bridge::kRequestInterstitial) {
        later(kInterstitialLoadSeconds, [this] {
            interstitialLoaded_ = true;
            bridge::nativeCallHandler(message(bridge::kReturnFromAD));
        });
    } else if (name == bridge::kLoadInterstitial) {
        // This message loads nothing; it shows what kRequestInterstitial loaded earlier.
        showInterstitial();
    } else {
        engine::logEvent("ads.unknownMessage", "the simulated ad SDK has no method " + name);
    }
}

void SimulatedAdPlatform::showInterstitial() {
    if (interstitialShowing_) {
        return;
    }
    if (!interstitialLoaded_) {
        // As a real SDK does: nothing to show yet, and no close to report.
        engine::logEvent("ads.notLoaded", "interstitial asked to show before it was loaded");
        return;
    }
    interstitialLoaded_ = false;
    interstitialShowing_ = true;
    interstitialShownFor_ = 0;
    listenForClose();
}

void SimulatedAdPlatform::closeInterstitial() {
    if (!interstitialShowing_) {
        return;
    }
    // The state is cleared before the game is told, so a game that asks for the next interstitial
    // while handling the close is not turned away by the check in showInterstitial.
    interstitialShowing_ = false;
    stopListening();
    bridge::nativeCallHandler(message(bridge::kOnCloseReturn));
}

void SimulatedAdPlatform::listenForClose() {
    closeListener_ = engine::EventListenerTouchOneByOne::create();
    closeListener_->setSwallowTouches(true);
    // Claiming every touch, together with swallowing, keeps touches outside the close button from
    // reaching the game as well.
    closeListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    closeListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // The touch must both start and end on the button, so sliding off it cancels the close.
        if (AdOverlay::kCloseButton.containsPoint(touch->getStartLocation()) &&
            AdOverlay::kCloseButton.containsPoint(touch->getLocation())) {
            closeInterstitial();
        }
    };
    dispatcher().addEventListenerWithFixedPriority(closeListener_, kTouchPriority);
}

void SimulatedAdPlatform::stopListening() {
    if (closeListener_) {
        dispatcher().removeEventListener(closeListener_.get());
        closeListener_.reset();
    }
}

// The delay is measured in the dt passed to update(), not in wall time, so nothing comes due while
// update() is not called.
void SimulatedAdPlatform::later(double seconds, std::function<void()> happen) {
    pending_.push_back({seconds, std::move(happen)});
}

void SimulatedAdPlatform::update(float dt) {
    if (interstitialShowing_ && options_.interstitialAutoCloseSeconds > 0) {
        interstitialShownFor_ += dt;
        // The small tolerance absorbs rounding in the summed steps, which could otherwise delay
        // the close by a frame.
        if (interstitialShownFor_ >= options_.interstitialAutoCloseSeconds - 1e-9) {
            closeInterstitial();
        }
    }
    // Due answers are moved out before any of them runs: one that calls later() would grow
    // pending_ and invalidate the iterator. With dt at 0.25, a banner's 0.5 s is up in the second
    // update.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->dueIn -= dt;
        if (it->dueIn <= 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Answers may send messages that queue new answers: those wait for a later frame.
    for (Pending& answer : due) {
        answer.happen();
    }
}

void SimulatedAdPlatform::draw(engine::Renderer& renderer) {
    overlay_.draw(renderer, options_.bannerHeightPixels, isBannerShowing(), interstitialShowing_);
}

}  // namespace desktop
