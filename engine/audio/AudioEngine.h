#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A sound that has started, with the path as the game named it (before path resolution).
struct SoundStarted {
    enum class Kind { Effect, Music };
    Kind kind;
    std::string path;
    bool loop;
};

// The game's audio: one background-music channel and numbered sound effects. Effect numbers
// start at 1 and are never 0, which means "nothing played". A number is given to one effect
// only: it is freed when its effect ends or is stopped, and numbers are not handed out again
// until the counter wraps, so an old number never stops someone else's sound.
// Main thread only.
class AudioEngine {
  public:
    enum class Output {
        Device,  // SDL_mixer on the audio device; silent when there is none
        Silent,  // never opens a device (headless runs)
    };
    using PathResolver = std::function<std::string(const std::string&)>;
    using Observer = std::function<void(const SoundStarted&)>;

    static AudioEngine& getInstance();

    // Output::Device opens the device on first use, not here.
    explicit AudioEngine(Output output = Output::Device);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Switches output; whatever plays stops, the music volume is kept.
    void setOutput(Output output);
    // Closes the device (before SDL shuts down); the next sound opens the output again.
    void shutdown();

    // Maps a game path ("sounds/Selection.mp3") to a full path; "" means not found. Unset,
    // paths resolve through FileUtils' asset root and search folders.
    void setPathResolver(PathResolver resolver);
    // Told about every effect and music that starts.
    void setObserver(Observer observer);

    void playBackgroundMusic(const std::string& path, bool loop);
    void stopBackgroundMusic();
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;
    bool isBackgroundMusicPlaying() const;

    // Pitch is clamped to 0.25..4, pan to -1..1, gain to 0..1. Returns the effect's number,
    // or 0 with a log line when the file is missing or cannot be decoded or no voice is free.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned effect);
    void stopAllEffects();
    bool isEffectPlaying(unsigned effect) const;

    // Once per frame (the runner hooks it to the start of each frame): frees the numbers of
    // ended effects and lets the silent output end sounds that do not loop.
    void update();

    // The app in the background: everything that plays holds where it is until resume.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

  private:
    AudioBackend& backend();
    void forgetEndedEffects();
    void notify(SoundStarted::Kind kind, const std::string& path, bool loop) const;
    unsigned nextFreeNumber();
    std::string resolve(const std::string& path) const;

    Output output_ = Output::Device;
    std::unique_ptr<AudioBackend> backend_;
    PathResolver resolver_;
    Observer observer_;
    float musicVolume_ = 1.0f;
    unsigned nextNumber_ = 1;
    std::map<unsigned, Voice> effects_;
    bool paused_ = false;
};

}  // namespace engine
