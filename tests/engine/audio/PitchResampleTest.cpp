/*
 * Compares pitch-shifted samples with a sine computed directly at the shifted frequency, and
 * checks that input without a whole frame gives no output. One helper makes both input and
 * reference, so they differ only in length and cycles per frame.
 */
#include "engine/audio/PitchResample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Interleaved stereo sine: left at `frequency`, right silent.
std::vector<std::int16_t> stereoSine(std::size_t frames, double cyclesPerFrame) {
    std::vector<std::int16_t> samples;
    for (std::size_t i = 0; i < frames; ++i) {
        samples.push_back(static_cast<std::int16_t>(
            std::lround(10000.0 * std::sin(2.0 * std::numbers::pi * cyclesPerFrame * i))));
        samples.push_back(0);
    }
    return samples;
}

TEST(PitchResample, MatchesTheSineAtTheShiftedFrequency) {
    constexpr std::size_t kFrames = 4000;
    constexpr double kCycles = 0.01;  // a slow sine, so linear interpolation is close
    const auto input = stereoSine(kFrames, kCycles);
    for (float pitch : {0.5f, 0.75f, 1.5f, 2.0f, 3.0f}) {
        SCOPED_TRACE(pitch);
        const auto output = engine::resampleForPitch(input, 2, pitch);
        // Output frames read the input at multiples of the pitch, up to the last frame, 3999:
        // pitch 2 gives 1999 + 1 = 2000 frames, pitch 0.5 gives 7998 + 1 = 7999.
        const auto expectedFrames =
            static_cast<std::size_t>(static_cast<double>(kFrames - 1) / pitch) + 1;
        ASSERT_EQ(output.size(), expectedFrames * 2);
        const auto reference = stereoSine(expectedFrames, kCycles * pitch);
        for (std::size_t i = 0; i < output.size(); ++i) {
            // Odd samples are the silent right channel, so leakage from the left shows here too.
            ASSERT_NEAR(output[i], reference[i], 40) << "sample " << i;
        }
    }
}

TEST(PitchResample, EmptyOrPartialFrameGivesNothing) {
    const std::vector<std::int16_t> partial{7};
    EXPECT_TRUE(engine::resampleForPitch(partial, 2, 2.0f).empty());
    EXPECT_TRUE(engine::resampleForPitch({}, 1, 0.5f).empty());
}

}  // namespace
