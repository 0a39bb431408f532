#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Output for machines without an audio device and for headless runs. It decodes nothing: a
// sound "plays" when its file can be read. A sound that does not loop ends at the next
// update, so numbering and ending follow the frame clock and every run gives the same result;
// a looping one plays until it is stopped.
class SilentAudioBackend final : public AudioBackend {
  public:
    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;

    std::optional<Voice> playEffect(const std::string& path, const EffectParams& params) override;
    void stopEffect(Voice voice) override;
    void stopAllEffects() override;
    bool isEffectPlaying(Voice voice) const override;

    void update() override;
    // Paused, no sound ends.
    void pause() override { paused_ = true; }
    void resume() override { paused_ = false; }

  private:
    struct Sound {
        bool playing = false;
        bool loop = false;
    };

    bool isValidVoice(Voice voice) const;

    Sound music_;
    std::vector<Sound> voices_;
    bool paused_ = false;
};

}  // namespace engine
