/*
 * Plays music and effects through SDL_mixer. openMixerBackend brings up SDL audio and the mixer,
 * and the backend it returns shuts them down again in its destructor. An effect goes from the
 * chunk cache to an idle channel, with a resampled copy made when its pitch differs from 1. A
 * voice is simply the channel index, and pitched_ has one slot per channel, so channelCount_ and
 * the size of pitched_ must change together. update releases the copies whose channels have
 * finished.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/audio/PitchResample.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;
// Channels grow by doubling from this count to kMaxVoices as more effects play at once.
constexpr int kInitialChannels = 32;
// Below this difference from 1.0 a pitch is played as it is, without resampling.
constexpr float kPitchTolerance = 0.001f;

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

int mixerVolume(float unit) {
    // SDL_mixer's full volume is 128, so a gain of 0.5 gives 64.
    return static_cast<int>(std::lround(unit * static_cast<float>(MIX_MAX_VOLUME)));
}

Uint8 panLevel(float side) {
    // Panning only turns the far side down. Pan 0.5 gives the left side 0.5, rounded to 128, and
    // the right side 1.5, capped to 255; at the centre both are 255. The pan must lie in -1..1, or
    // a side would go negative and not fit a Uint8.
    return static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, side)));
}

// A copy of a cached sound played at another pitch; it lives while its channel plays.
struct PitchedSound {
    // The chunk points into this buffer without owning it, so the samples must outlive it.
    // Declared first, pcm is destroyed last. Moving the struct keeps the vector's heap buffer, so
    // the chunk's pointer stays valid.
    std::vector<std::int16_t> pcm;
    ChunkPtr chunk;
};

class MixerAudioBackend final : public AudioBackend {
  public:
    MixerAudioBackend() {
        allocateChannels(kInitialChannels);
        int frequency = 0;
        int channels = 0;
        // Asks for what was really opened, since the device may differ from the request;
        // pitchedCopy relies on the format and channel count.
        Mix_QuerySpec(&frequency, &format_, &channels);
        outputChannels_ = channels;
    }

    ~MixerAudioBackend() override {
        // Playback stops first, then music and chunks are freed while the mixer is still open. The
        // last three calls undo openMixerBackend's steps in reverse order.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        music_.reset();
        pitched_.clear();
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool playMusic(const std::string& path, bool loop) override {
        MusicPtr music(Mix_LoadMUS(path.c_str()));
        if (!music) {
            logEvent("audio.load_failed",
                     "cannot decode music \"" + path + "\": " + Mix_GetError());
            return false;
        }
        // SDL_mixer plays a count of times; -1 is for ever.
        if (Mix_PlayMusic(music.get(), loop ? -1 : 1) != 0) {
            logEvent("audio.play_failed", "cannot play music \"" + path + "\": " + Mix_GetError());
            return false;
        }
        // The previous music is freed here, after the new one has started. music_ must own it for
        // as long as it plays, because SDL_mixer reads from it during playback.
        music_ = std::move(music);
        return true;
    }

    void stopMusic() override {
        Mix_HaltMusic();
        music_.reset();
    }

    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

    bool isMusicPlaying() const override { return Mix_PlayingMusic() != 0; }

    std::optional<Voice> playEffect(const std::string& path, const EffectParams& params) override {
        Mix_Chunk* chunk = cachedChunk(path);
        if (chunk == nullptr) {
            return std::nullopt;
        }
        const int channel = freeChannel();
        if (channel < 0) {
            logEvent("audio.no_voice", "all channels busy; not playing \"" + path + "\"");
            return std::nullopt;
        }
        auto& pitched = pitched_[static_cast<std::size_t>(channel)];
        // The channel is idle, so nothing is reading the copy that this replaces.
        pitched = pitchedCopy(*chunk, params.pitch);
        // A channel keeps its volume from one sound to the next, so it is set for each effect,
        // even at full gain.
        Mix_Volume(channel, mixerVolume(params.gain));
        Mix_SetPanning(channel, panLevel(1.0f - params.pan), panLevel(1.0f + params.pan));
        // No copy means the pitch is close to 1 or could not be applied; the cached sound then
        // plays unchanged.
        Mix_Chunk* source = pitched.chunk ? pitched.chunk.get() : chunk;
        // Here the count is of extra repeats, unlike for music: 0 plays once and -1 loops for
        // ever.
        if (Mix_PlayChannel(channel, source, params.loop ? -1 : 0) < 0) {
            logEvent("audio.play_failed", "cannot play \"" + path + "\": " + Mix_GetError());
            return std::nullopt;
        }
        return channel;
    }

    void stopEffect(Voice voice) override {
        if (isValidChannel(voice)) {
            Mix_HaltChannel(voice);
        }
    }

    void stopAllEffects() override { Mix_HaltChannel(-1); }

    bool isEffectPlaying(Voice voice) const override {
        // Mix_Playing also counts a paused channel as playing, so effects keep their voices
        // through pause and resume.
        return isValidChannel(voice) && Mix_Playing(voice) != 0;
    }

    void pause() override {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }

    void resume() override {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }

    void update() override {
        for (int channel = 0; channel < channelCount_; ++channel) {
            if (Mix_Playing(channel) == 0) {
                // Copies are released here on the main thread, not at the moment the channel ends.
                // Slots without a copy are just emptied again.
                pitched_[static_cast<std::size_t>(channel)] = {};
            }
        }
    }

  private:
    bool isValidChannel(Voice voice) const { return voice >= 0 && voice < channelCount_; }

    void allocateChannels(int count) {
        // SDL_mixer returns the count it really allocated, which is the one to keep.
        channelCount_ = Mix_AllocateChannels(count);
        // Growing may move the slots while their channels play; the chunks and sample buffers stay
        // at their addresses.
        pitched_.resize(static_cast<std::size_t>(channelCount_));
    }

    // Effects are started only from the main thread, so a channel found idle here stays free
    // until it is played on.
    int freeChannel() {
        for (int channel = 0; channel < channelCount_; ++channel) {
            if (Mix_Playing(channel) == 0) {
                return channel;
            }
        }
        if (channelCount_ >= kMaxVoices) {
            return -1;
        }
        const int firstNew = channelCount_;
        // The count goes 32, 64, 128, 256. With 32 channels busy, the next effect gets channel 32,
        // the first new one.
        allocateChannels(std::min(channelCount_ * 2, kMaxVoices));
        return channelCount_ > firstNew ? firstNew : -1;
    }

    Mix_Chunk* cachedChunk(const std::string& path) {
        if (auto found = chunks_.find(path); found != chunks_.end()) {
            return found->second.get();
        }
        ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
        if (!chunk) {
            // A failure is not cached, so the next play of this path tries the file again and logs
            // again.
            logEvent("audio.load_failed", "cannot decode \"" + path + "\": " + Mix_GetError());
            return nullptr;
        }
        // A chunk stays cached until the backend is destroyed, so channels can play it directly
        // and the returned pointer survives rehashing.
        return chunks_.emplace(path, std::move(chunk)).first->second.get();
    }

    PitchedSound pitchedCopy(const Mix_Chunk& chunk, float pitch) const {
        if (std::fabs(pitch - 1.0f) < kPitchTolerance) {
            return {};
        }
        if (format_ != AUDIO_S16SYS) {
            logEvent("audio.pitch_unsupported", "pitch needs 16-bit output; playing unchanged");
            return {};
        }
        // Mix_LoadWAV has already converted the sound to the output format, so the bytes are
        // interleaved 16-bit samples: 8 bytes are 4 samples, or 2 stereo frames.
        std::vector<std::int16_t> samples(chunk.alen / sizeof(std::int16_t));
        std::memcpy(samples.data(), chunk.abuf, samples.size() * sizeof(std::int16_t));
        PitchedSound pitched{resampleForPitch(samples, outputChannels_, pitch), nullptr};
        if (pitched.pcm.empty()) {
            return {};
        }
        const auto bytes = static_cast<Uint32>(pitched.pcm.size() * sizeof(std::int16_t));
        // The length is in bytes, not samples. The chunk is built on pcm's final buffer, which
        // must not be resized afterwards.
        pitched.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched.pcm.data()), bytes));
        return pitched;
    }

    Uint16 format_ = 0;
    int channelCount_ = 0;
    int outputChannels_ = kOutputChannels;
    std::unordered_map<std::string, ChunkPtr> chunks_;
    std::vector<PitchedSound> pitched_;
    MusicPtr music_;
};

}  // namespace

MixerOpenResult openMixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return {nullptr, std::string("SDL audio: ") + SDL_GetError()};
    }
    // Not fatal: without MP3 support the device still opens and other formats can play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        logEvent("audio.mp3_unavailable", std::string("MP3 decoding unavailable (") +
                                              Mix_GetError() +
                                              "); MP3 sounds will not play: install libmpg123");
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
        // The error text is copied before the clean-up calls, which could change it.
        std::string failure = std::string("SDL_mixer: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {nullptr, failure};
    }
    return {std::make_unique<MixerAudioBackend>(), {}};
}

}  // namespace engine
