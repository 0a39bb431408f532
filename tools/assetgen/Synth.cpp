/*
 * Synthesizes mono sound as float samples and saves it as 16-bit WAV. renderTune turns a line of
 * notes into one voice, appending note after note, while renderNoise layers noise bursts and
 * gliding tones at set times in one buffer. Samples may pass 1 while sounds are mixed; writeWav
 * clips them at the end. Bad notes and unknown effect names throw.
 */
#include "tools/assetgen/Synth.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/assetgen/Dice.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Counts semitones from C because octave numbers change there, then measures from A4, number 69 at
// 440 Hz. C5 gives 12 * 6 + 0 = 72, three semitones higher, about 523 Hz. A missing octave makes
// std::stoi throw.
double noteFrequency(const std::string& name) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        throw std::invalid_argument("bad note " + name);
    }
    int semitone = kSemitone[name[0] - 'A'];
    size_t pos = 1;
    if (name[pos] == '#')
        semitone += 1, ++pos;
    else if (name[pos] == 'b')
        semitone -= 1, ++pos;
    int octave = std::stoi(name.substr(pos));
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// phase counts whole cycles, and only its fraction matters. The triangle starts at its peak of 1
// and reaches -1 at half a cycle. Any other kind, even a misspelt one, gives a sine.
double wave(const std::string& kind, double phase) {
    double t = phase - std::floor(phase);
    if (kind == "square")
        return t < 0.5 ? 0.6 : -0.6;
    if (kind == "triangle")
        return 4 * std::abs(t - 0.5) - 1;
    return std::sin(2 * kPi * t);
}

// Drops the fraction: 0.25 s is 5512 samples, not 5512.5.
size_t samplesFor(double seconds) {
    return static_cast<size_t>(seconds * kSampleRate);
}

// Filtered noise shaped by an envelope: the base of every effect below.
void addNoise(std::vector<float>& out, double start, double length, double gain, double smooth,
              double decay, unsigned seed) {
    Dice dice(seed);
    size_t first = samplesFor(start);
    size_t count = samplesFor(length);
    // Only ever grows the buffer, so a sound can be added over earlier ones without cutting them.
    if (out.size() < first + count)
        out.resize(first + count, 0.0f);
    double low = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / count;
        // A low-pass filter: low moves by the share smooth towards each random value. Near 1 the
        // noise stays bright, near 0 it turns dull and quieter.
        low += (dice.between(-1, 1) - low) * smooth;
        // t runs from 0 to 1 over the burst, so decay acts per burst, not per second. The rise
        // takes the first 2% and avoids a click.
        double env = std::exp(-decay * t) * std::min(1.0, t * 50);
        out[first + i] += static_cast<float>(low * gain * env);
    }
}

void addTone(std::vector<float>& out, double start, double length, double fromHz, double toHz,
             double gain, double decay) {
    size_t first = samplesFor(start);
    size_t count = samplesFor(length);
    if (out.size() < first + count)
        out.resize(first + count, 0.0f);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / count;
        // Phase is summed step by step because the pitch glides. Multiplying the current pitch by
        // the time would sweep twice as far as asked.
        phase += (fromHz + (toHz - fromHz) * t) / kSampleRate;
        double env = std::exp(-decay * t) * std::min(1.0, t * 80);
        out[first + i] += static_cast<float>(std::sin(2 * kPi * phase) * gain * env);
    }
}

}  // namespace

std::vector<float> renderTune(const std::string& notes, const std::string& waveKind, double gain,
                              bool loop) {
    std::vector<float> out;
    std::istringstream in(notes);
    std::string token;
    while (in >> token) {
        size_t slash = token.find('/');
        if (slash == std::string::npos)
            throw std::invalid_argument("bad note " + token);
        double seconds = std::stod(token.substr(slash + 1));
        std::string name = token.substr(0, slash);
        size_t count = samplesFor(seconds);
        // A rest has frequency 0, which still produces its full count of silent samples below.
        double hz = name == "R" ? 0 : noteFrequency(name);
        for (size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            // Each note fades in over 10 ms and out over 40 ms, looped or not, so neighbours meet
            // near silence without a click.
            double attack = std::min(1.0, t / 0.01);
            double release = std::min(1.0, (seconds - t) / 0.04);
            double v = hz > 0 ? wave(waveKind, hz * t) + 0.3 * wave(waveKind, 2 * hz * t) : 0;
            out.push_back(static_cast<float>(v * gain * attack * release * 0.8));
        }
    }
    // Closing silence would be heard as a gap whenever a loop restarts.
    if (!loop)
        out.resize(out.size() + samplesFor(0.05), 0.0f);
    return out;
}

// Every burst has its own seed, so repeated hits in one effect don't share a noise pattern.
std::vector<float> renderNoise(const std::string& name) {
    std::vector<float> out;
    if (name == "crack") {
        addNoise(out, 0, 0.05, 0.9, 0.9, 8, 1);
        addNoise(out, 0.06, 0.04, 0.7, 0.8, 8, 2);
        addNoise(out, 0.12, 0.1, 0.4, 0.5, 6, 3);
    } else if (name == "drop") {
        addTone(out, 0, 0.18, 900, 300, 0.7, 6);
    } else if (name == "pour") {
        addNoise(out, 0, 1.6, 0.5, 0.15, 1, 4);
        // Blips start 60 Hz higher each time but all end at 700, so the first four rise and the
        // last four fall.
        for (int i = 0; i < 8; ++i)
            addTone(out, 0.15 * i, 0.1, 500 + 60 * i, 700, 0.12, 5);
    } else if (name == "hum") {
        addTone(out, 0, 1.8, 110, 110, 0.35, 0.5);
        addNoise(out, 0, 1.8, 0.15, 0.05, 0.5, 5);
        addTone(out, 1.8, 0.4, 1760, 1760, 0.4, 3);
    } else if (name == "air") {
        addNoise(out, 0, 1.8, 0.6, 0.3, 0.2, 6);
    } else if (name == "blast") {
        addNoise(out, 0, 0.45, 1.0, 0.6, 9, 7);
        addTone(out, 0, 0.2, 160, 60, 0.6, 5);
    } else if (name == "squish") {
        addNoise(out, 0, 0.6, 0.4, 0.08, 2, 8);
        addTone(out, 0, 0.6, 220, 330, 0.25, 2);
    } else if (name == "munch") {
        for (int i = 0; i < 3; ++i)
            addNoise(out, 0.16 * i, 0.1, 0.8, 0.4, 7, 9 + i);
    } else if (name == "chop") {
        for (int i = 0; i < 4; ++i)
            addNoise(out, 0.25 * i, 0.08, 0.9, 0.7, 10, 20 + i);
    } else if (name == "clap") {
        // Odd claps come 30 ms late for an uneven rhythm: 0, 0.21, 0.36, 0.57 s and so on.
        for (int i = 0; i < 6; ++i)
            addNoise(out, 0.18 * i + (i % 2) * 0.03, 0.06, 0.9, 0.85, 12, 30 + i);
    } else if (name == "shutter") {
        addNoise(out, 0, 0.04, 0.9, 0.9, 10, 40);
        addNoise(out, 0.09, 0.05, 0.8, 0.9, 10, 41);
    } else {
        throw std::invalid_argument("unknown noise \"" + name + "\"");
    }
    out.resize(out.size() + samplesFor(0.05), 0.0f);
    return out;
}

bool writeWav(const std::string& file, const std::vector<float>& samples) {
    std::ofstream out(file, std::ios::binary);
    // Copies the integer's bytes as they lie in memory, so the little-endian WAV fields rely on a
    // little-endian machine.
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size leaves out the first 8 bytes of the 44-byte header, hence 36 plus the data.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : samples) {
        // Clipping must come before the cast, as a louder sample would not fit 16 bits. Full level
        // becomes 32000, just under the limit of 32767.
        double clipped = std::max(-1.0, std::min(1.0, static_cast<double>(s)));
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32000))));
    }
    return static_cast<bool>(out);
}

}  // namespace assetgen
