#pragma once

#include <string>

// The sound manager every scene, panel and the coin counter carry: two switches in front
// of the engine's audio. The switches are read once, when the object is made.
class Music {
  public:
    Music();

    // Loops for ever; nothing while the music switch is off.
    void playbackGroundMusic(const std::string& path);
    // 0.0 to 1.0, whatever the switches.
    void setbackGroundMusicVolume(float volume);
    // The effect's number, or 0 when the effects switch is off (nothing plays).
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned effect);
    // Looping effects too, whatever the switches.
    void stopAllEffect();

  private:
    bool musicOn_ = false;
    bool effectsOn_ = false;
};
