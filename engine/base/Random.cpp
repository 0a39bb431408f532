#include "engine/base/Random.h"

#include <utility>

namespace engine {

Random& Random::getInstance() {
    static Random instance;
    return instance;
}

Random::Random() : engine_(std::random_device{}()) {}

Random::Random(std::uint32_t seedValue) : engine_(seedValue) {}

void Random::seed(std::uint32_t seedValue) {
    engine_.seed(seedValue);
}

int Random::nextInt(int lo, int hi) {
    if (lo > hi) {
        std::swap(lo, hi);
    }
    constexpr std::uint64_t kDraws = std::uint64_t{1} << 32;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - static_cast<std::int64_t>(lo)) +
        1;
    // Draws at or above the largest multiple of span are thrown away, so every
    // result is equally likely (plain modulo would favour the low ones).
    const std::uint64_t limit = kDraws - kDraws % span;
    std::uint64_t draw = engine_();
    while (draw >= limit) {
        draw = engine_();
    }
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw % span));
}

float Random::nextFloat(float lo, float hi) {
    // 24 bits: the whole precision of a float in [0, 1).
    const double unit = static_cast<double>(engine_() >> 8) / 16777216.0;
    const double lower = lo;
    return static_cast<float>(lower + (static_cast<double>(hi) - lower) * unit);
}

double Random::nextDouble01() {
    const std::uint64_t high = engine_() >> 5;                            // 27 bits
    const std::uint64_t low = engine_() >> 6;                             // 26 bits
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;  // 2^53
}

}  // namespace engine
