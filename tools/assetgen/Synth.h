#pragma once

#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

// A melody: "C5/0.25 E5/0.25 ..." (note name, sharp or flat, octave / seconds; "R" rests).
// wave is sine, triangle or square. A looping tune gets no fade at its ends, so it joins up.
std::vector<float> renderTune(const std::string& notes, const std::string& wave, double gain,
                              bool loop);

// A short effect noise by name: crack, drop, pour, hum, air, blast, squish, munch, chop,
// clap, shutter. Throws std::invalid_argument for any other name.
std::vector<float> renderNoise(const std::string& name);

bool writeWav(const std::string& file, const std::vector<float>& samples);

}  // namespace assetgen
