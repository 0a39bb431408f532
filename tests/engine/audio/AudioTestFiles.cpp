/*
 * Writes small sound files into throwaway folders and records the codes of log events, so the
 * audio tests need no stored fixtures. A WAV is put together in memory, header and samples as
 * strings of little-endian numbers, and reaches the disk in one write. The folder and the log
 * recorder undo their effects in their destructors.
 */
#include "AudioTestFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "engine/base/Log.h"

namespace audio_test {
namespace {

void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "frosta-audio-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern holds the real folder name only after this
    // call.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void writeToneWav(const std::string& path, double seconds, double frequency) {
    constexpr std::uint32_t kRate = 44100;
    const auto frames = static_cast<std::uint32_t>(seconds * kRate);
    std::string data;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * i / kRate;
        const auto sample = static_cast<std::int16_t>(std::lround(8000.0 * std::sin(phase)));
        // A negative sample goes through its 16-bit pattern: -1 becomes 0xFFFF and is written as
        // FF FF.
        putLittleEndian(data, static_cast<std::uint16_t>(sample), 2);
    }
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: of the 44 header bytes, 36 remain, plus the
    // samples.
    putLittleEndian(wav, 36 + static_cast<std::uint32_t>(data.size()), 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, 16, 4);     // format chunk size
    putLittleEndian(wav, 1, 2);      // PCM
    putLittleEndian(wav, 1, 2);      // mono
    putLittleEndian(wav, kRate, 4);  // frames per second
    putLittleEndian(wav, kRate * 2, 4);
    putLittleEndian(wav, 2, 2);   // bytes per frame
    putLittleEndian(wav, 16, 2);  // bits per sample
    wav += "data";
    putLittleEndian(wav, static_cast<std::uint32_t>(data.size()), 4);
    writeBytes(path, wav + data);
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

LogCodes::LogCodes() {
    engine::setLogToStderr(false);
    sink_ = engine::addLogSink([this](const engine::LogRecord& record) {
        if (!record.code.empty()) {
            codes_.push_back(record.code);
        }
    });
}

LogCodes::~LogCodes() {
    engine::removeLogSink(sink_);
    engine::setLogToStderr(true);
}

bool LogCodes::contains(const std::string& code) const {
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

}  // namespace audio_test
