/*
 * Turns one manifest entry into an MP3 by way of a scratch WAV. makeSound picks the source by the
 * entry's kind, speak or synthesise writes the WAV, and lame encodes it. Errors found here go
 * through fail, which throws with the entry's line and path.
 */
#include "tools/assetgen/SoundMaker.h"

#include <cstdio>
#include <stdexcept>

#include "tools/assetgen/Process.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {
namespace {

[[noreturn]] void fail(const ManifestEntry& entry, const std::string& what) {
    throw std::runtime_error("manifest line " + std::to_string(entry.line) + " (" + entry.path +
                             "): " + what);
}

// A bright, friendly voice at a child's pace.
void speak(const ManifestEntry& entry, const std::string& wav) {
    // Checked first, so an empty text is reported as a manifest error and not as a failure of the
    // program.
    if (entry.attr("text").empty())
        fail(entry, "speech needs text");
    if (!runProgram({"espeak-ng", "-v", entry.attr("voice", "en-us+f3"), "-s", "140", "-p", "60",
                     "-w", wav, entry.attr("text")})) {
        fail(entry, "espeak-ng failed");
    }
}

void synthesise(const ManifestEntry& entry, const std::string& wav) {
    std::vector<float> samples;
    try {
        if (entry.kind == "tone") {
            samples = renderTune(entry.attr("notes"), entry.attr("wave", "sine"),
                                 std::stod(entry.attr("gain", "0.5")), entry.attr("loop") == "yes");
        } else {
            samples = renderNoise(entry.attr("sound"));
        }
    } catch (const std::logic_error& e) {
        fail(entry, e.what());
    }
    if (!writeWav(wav, samples))
        fail(entry, "cannot write " + wav);
}

}  // namespace

bool isSoundKind(const std::string& kind) {
    // synthesise treats anything but "tone" as noise, so callers should test the kind here first.
    return kind == "speech" || kind == "tone" || kind == "noise";
}

void makeSound(const ManifestEntry& entry, const std::string& mp3File,
               const std::string& workFile) {
    if (entry.kind == "speech")
        speak(entry, workFile);
    else
        synthesise(entry, workFile);
    bool encoded =
        runProgram({"lame", "--quiet", "-m", "m", "-b", "64", "--noreplaygain", workFile, mp3File});
    // Removed before the result is checked, so a failed encoding leaves no scratch file either.
    std::remove(workFile.c_str());
    if (!encoded)
        fail(entry, "lame failed");
}

}  // namespace assetgen
