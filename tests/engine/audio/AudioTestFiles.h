#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace audio_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// A mono 16-bit 44.1 kHz WAV file holding a sine tone.
void writeToneWav(const std::string& path, double seconds, double frequency = 440.0);
void writeBytes(const std::string& path, const std::string& bytes);

// Collects the codes of named log events while it lives, and keeps them off stderr.
class LogCodes {
  public:
    LogCodes();
    ~LogCodes();
    LogCodes(const LogCodes&) = delete;
    LogCodes& operator=(const LogCodes&) = delete;

    bool contains(const std::string& code) const;
    const std::vector<std::string>& codes() const { return codes_; }

  private:
    std::vector<std::string> codes_;
    int sink_;
};

}  // namespace audio_test
