#pragma once

#include <optional>
#include <string>

namespace engine {

// How one effect is played. Defaults are the plain sound: once, normal pitch, centre, full gain.
struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;  // playback-rate factor; 2.0 is an octave up
    float pan = 0.0f;    // -1 left .. 0 centre .. 1 right
    float gain = 1.0f;   // 0 .. 1
};

// A backend's playing slot (an SDL_mixer channel, a silent voice). Slots are reused once the
// sound on them has ended, so only AudioEngine's effect numbers are handed out to callers.
using Voice = int;

// Effects that can play at once, on every output; one more is refused with "audio.no_voice".
constexpr int kMaxVoices = 256;

// What AudioEngine needs from a sound output. Paths are full paths; every method runs on the
// main thread. Failures are logged by the backend and reported as false / no voice.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual bool isMusicPlaying() const = 0;

    virtual std::optional<Voice> playEffect(const std::string& path,
                                            const EffectParams& params) = 0;
    virtual void stopEffect(Voice voice) = 0;
    virtual void stopAllEffects() = 0;
    virtual bool isEffectPlaying(Voice voice) const = 0;

    // Called once per frame; the silent output ends its non-looping sounds here.
    virtual void update() = 0;

    // Holds the music and every effect where they are, and lets them go on.
    virtual void pause() = 0;
    virtual void resume() = 0;
};

}  // namespace engine
