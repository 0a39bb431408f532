/*
 * Sits between the game and the engine's shared audio player, reading two stored switches that
 * decide whether music and effects may start. Volume and stop calls go straight through to the
 * player.
 */
#include "game/base/Music.h"

#include "engine/audio/AudioEngine.h"
#include "engine/storage/SettingsStore.h"

Music::Music() {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    musicOn_ = settings.getBoolForKey("soundState", false);
    effectsOn_ = settings.getBoolForKey("effectState", false);
    // The player is shared, so making any Music object sets the volume for all of them: it goes
    // back to 1.0 or 0.0 over whatever setbackGroundMusicVolume set before.
    engine::AudioEngine::getInstance().setBackgroundMusicVolume(musicOn_ ? 1.0f : 0.0f);
}

void Music::playbackGroundMusic(const std::string& path) {
    if (musicOn_) {
        engine::AudioEngine::getInstance().playBackgroundMusic(path, true);
    }
}

void Music::setbackGroundMusicVolume(float volume) {
    engine::AudioEngine::getInstance().setBackgroundMusicVolume(volume);
}

unsigned Music::playEffect(const std::string& path, bool loop) {
    if (!effectsOn_) {
        return 0;
    }
    constexpr float kPitch = 1.0f;
    constexpr float kPan = 0.0f;
    constexpr float kGain = 1.0f;
    return engine::AudioEngine::getInstance().playEffect(path, loop, kPitch, kPan, kGain);
}

void Music::stopEffect(unsigned effect) {
    engine::AudioEngine::getInstance().stopEffect(effect);
}

void Music::stopAllEffect() {
    engine::AudioEngine::getInstance().stopAllEffects();
}
