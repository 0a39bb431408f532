#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Resamples interleaved signed 16-bit PCM by linear interpolation so that, played at the same
// rate, it sounds `pitch` times higher and lasts 1/pitch as long. `pitch` must be > 0;
// `channels` >= 1; a trailing partial frame is dropped.
std::vector<std::int16_t> resampleForPitch(std::span<const std::int16_t> samples, int channels,
                                           float pitch);

}  // namespace engine
