/*
 * Plays music and effects through a backend that is opened by the first sound, not at
 * construction. Game paths are resolved first, then handed to the backend, and the observer hears
 * of a sound only once it has started. The effects_ map ties each number given to a caller to the
 * backend's voice; it has entries only while a backend exists, because shutdown clears both
 * together. update must run regularly so that ended effects leave the map.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;

// NaN needs its own test because std::clamp would pass it through: its comparisons with NaN are
// all false. A pitch of 8 becomes 4, while a NaN pitch becomes the fallback.
float clampOr(float value, float low, float high, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

std::unique_ptr<AudioBackend> openOutput(AudioEngine::Output output) {
    if (output == AudioEngine::Output::Device) {
        auto opened = openMixerBackend();
        if (opened.backend) {
            return std::move(opened.backend);
        }
        logEvent("audio.silent", "no audio device (" + opened.failure + "); sounds are silent");
    }
    // Reached both for Output::Silent and when the device fails to open, so callers get a working
    // backend either way.
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine(Output output) : output_(output) {}

AudioEngine::~AudioEngine() = default;

void AudioEngine::setOutput(Output output) {
    // The old backend goes now; the new output opens with the next sound.
    shutdown();
    output_ = output;
}

void AudioEngine::shutdown() {
    backend_.reset();
    // The voices belonged to the closed backend. nextNumber_ is left alone, so numbers from before
    // do not come back with the next backend.
    effects_.clear();
}

void AudioEngine::setPathResolver(PathResolver resolver) {
    resolver_ = std::move(resolver);
}

void AudioEngine::setObserver(Observer observer) {
    observer_ = std::move(observer);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // Resolved before backend() is called, so a missing file does not open the device.
    const std::string fullPath = resolve(path);
    if (fullPath.empty()) {
        return;
    }
    if (backend().playMusic(fullPath, loop)) {
        notify(SoundStarted::Kind::Music, path, loop);
    }
}

void AudioEngine::stopBackgroundMusic() {
    if (backend_) {
        backend_->stopMusic();
    }
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // NaN keeps the current volume. The value is stored even without a backend, and backend()
    // applies it on opening.
    musicVolume_ = clampOr(volume, 0.0f, 1.0f, musicVolume_);
    if (backend_) {
        backend_->setMusicVolume(musicVolume_);
    }
}

float AudioEngine::getBackgroundMusicVolume() const {
    return musicVolume_;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend_ && backend_->isMusicPlaying();
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                 float gain) {
    const std::string fullPath = resolve(path);
    if (fullPath.empty()) {
        return 0;
    }
    const EffectParams params{loop, clampOr(pitch, kMinPitch, kMaxPitch, 1.0f),
                              clampOr(pan, -1.0f, 1.0f, 0.0f), clampOr(gain, 0.0f, 1.0f, 1.0f)};
    const auto voice = backend().playEffect(fullPath, params);
    if (!voice) {
        return 0;
    }
    // The voice was free, so whatever number still named it belongs to an ended effect.
    std::erase_if(effects_, [&](const auto& entry) { return entry.second == *voice; });
    // Taken only after the voice has started, so a refused effect uses up no number.
    const unsigned number = nextFreeNumber();
    effects_.emplace(number, *voice);
    notify(SoundStarted::Kind::Effect, path, loop);
    return number;
}

void AudioEngine::stopEffect(unsigned effect) {
    const auto found = effects_.find(effect);
    if (found == effects_.end()) {
        return;
    }
    // A number found in the map implies that backend_ is set, so no null check is needed here.
    backend_->stopEffect(found->second);
    effects_.erase(found);
}

void AudioEngine::stopAllEffects() {
    if (backend_) {
        backend_->stopAllEffects();
    }
    effects_.clear();
}

bool AudioEngine::isEffectPlaying(unsigned effect) const {
    const auto found = effects_.find(effect);
    // The backend is asked as well, because an ended effect keeps its number until the next
    // update.
    return found != effects_.end() && backend_->isEffectPlaying(found->second);
}

void AudioEngine::update() {
    if (backend_) {
        // The backend goes first, so sounds that the silent output ends in this call lose their
        // numbers in the same frame.
        backend_->update();
        forgetEndedEffects();
    }
}

void AudioEngine::pause() {
    paused_ = true;
    if (backend_) {
        backend_->pause();
    }
}

void AudioEngine::resume() {
    paused_ = false;
    if (backend_) {
        backend_->resume();
    }
}

AudioBackend& AudioEngine::backend() {
    if (!backend_) {
        backend_ = openOutput(output_);
        // A new backend knows nothing of the volume set earlier, so it is passed on before
        // anything plays.
        backend_->setMusicVolume(musicVolume_);
    }
    return *backend_;
}

void AudioEngine::forgetEndedEffects() {
    std::erase_if(effects_,
                  [&](const auto& entry) { return !backend_->isEffectPlaying(entry.second); });
}

unsigned AudioEngine::nextFreeNumber() {
    for (;;) {
        const unsigned number = nextNumber_++;
        // After the largest unsigned value the counter wraps to 0, which means "nothing played",
        // so it moves on to 1. A long loop may still hold a low number then; the check below skips
        // it.
        if (nextNumber_ == 0) {
            nextNumber_ = 1;
        }
        if (!effects_.contains(number)) {
            return number;
        }
    }
}

std::string AudioEngine::resolve(const std::string& path) const {
    std::string fullPath =
        resolver_ ? resolver_(path) : FileUtils::getInstance().fullPathForFilename(path);
    if (fullPath.empty()) {
        logEvent("audio.not_found", "sound \"" + path + "\" not found");
    }
    return fullPath;
}

void AudioEngine::notify(SoundStarted::Kind kind, const std::string& path, bool loop) const {
    if (observer_) {
        observer_({kind, path, loop});
    }
}

}  // namespace engine
