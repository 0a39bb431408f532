/*
 * Stands in for real sound output by tracking only which sounds would be playing. Playing music or
 * an effect first checks that the file yields a byte, then marks a slot as playing; stopping
 * clears the mark, and update clears it for whatever does not loop. A Voice is an index into
 * voices_, whose slots are reused but not removed, so numbers stay valid as the list grows.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <fstream>

#include "engine/base/Log.h"

namespace engine {
namespace {

// A directory opens as a stream on Linux but yields nothing, so ask for a first byte.
bool isReadableSoundFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return file.good() && file.peek() != std::ifstream::traits_type::eof();
}

bool checkReadable(const std::string& path) {
    if (isReadableSoundFile(path)) {
        return true;
    }
    logEvent("audio.load_failed", "cannot read sound file \"" + path + "\"");
    return false;
}

}  // namespace

bool SilentAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!checkReadable(path)) {
        return false;
    }
    // Replaces whatever music was marked before; an unreadable file returns earlier and leaves the
    // current music playing.
    music_ = {true, loop};
    return true;
}

void SilentAudioBackend::stopMusic() {
    music_.playing = false;
}

void SilentAudioBackend::setMusicVolume(float) {}

bool SilentAudioBackend::isMusicPlaying() const {
    return music_.playing;
}

std::optional<Voice> SilentAudioBackend::playEffect(const std::string& path,
                                                    const EffectParams& params) {
    if (!checkReadable(path)) {
        return std::nullopt;
    }
    // The lowest idle slot is taken first: with voices 0 and 2 busy, the next effect gets 1. The
    // list grows only when no slot is idle, up to kMaxVoices.
    auto free = std::find_if(voices_.begin(), voices_.end(),
                             [](const Sound& sound) { return !sound.playing; });
    if (free == voices_.end()) {
        if (voices_.size() == static_cast<std::size_t>(kMaxVoices)) {
            logEvent("audio.no_voice", "all voices busy; not playing \"" + path + "\"");
            return std::nullopt;
        }
        free = voices_.emplace(voices_.end());
    }
    *free = {true, params.loop};
    return static_cast<Voice>(free - voices_.begin());
}

void SilentAudioBackend::stopEffect(Voice voice) {
    if (isValidVoice(voice)) {
        voices_[static_cast<std::size_t>(voice)].playing = false;
    }
}

void SilentAudioBackend::stopAllEffects() {
    for (auto& sound : voices_) {
        sound.playing = false;
    }
}

bool SilentAudioBackend::isEffectPlaying(Voice voice) const {
    return isValidVoice(voice) && voices_[static_cast<std::size_t>(voice)].playing;
}

void SilentAudioBackend::update() {
    if (paused_) {
        return;
    }
    // A looping sound keeps its state and any other ends here, so a one-shot lasts until the first
    // update that is not paused.
    auto endUnlessLooping = [](Sound& sound) { sound.playing = sound.playing && sound.loop; };
    endUnlessLooping(music_);
    std::for_each(voices_.begin(), voices_.end(), endUnlessLooping);
}

// The sign is tested before the cast, since a negative voice would turn into a huge index.
bool SilentAudioBackend::isValidVoice(Voice voice) const {
    return voice >= 0 && static_cast<std::size_t>(voice) < voices_.size();
}

}  // namespace engine
