/*
 * Linear-interpolation resampler: each output frame steps through the input by `pitch` frames and
 * blends the two input frames around that position, channel by channel.
 */
#include "engine/audio/PitchResample.h"

#include <cmath>

namespace engine {

std::vector<std::int16_t> resampleForPitch(std::span<const std::int16_t> samples, int channels,
                                           float pitch) {
    const auto width = static_cast<std::size_t>(channels);
    const std::size_t inFrames = samples.size() / width;
    if (inFrames == 0) {
        return {};
    }
    const double step = pitch;
    // Counts the positions 0, step, 2*step... that do not pass the last input frame. With 5
    // frames, pitch 2 gives 4/2+1 = 3 frames and pitch 0.5 gives 4/0.5+1 = 9.
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames - 1) / step) + 1;
    std::vector<std::int16_t> out(outFrames * width);
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        const double position = static_cast<double>(frame) * step;
        const auto before = static_cast<std::size_t>(position);
        // On the last input frame there is no next one, so it blends with itself.
        const std::size_t after = before + 1 < inFrames ? before + 1 : before;
        const double weight = position - static_cast<double>(before);
        for (std::size_t c = 0; c < width; ++c) {
            const double a = samples[before * width + c];
            const double b = samples[after * width + c];
            out[frame * width + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * weight));
        }
    }
    return out;
}

}  // namespace engine
