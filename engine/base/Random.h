#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one source of every random choice of the game, so a run seeded with the same
// number makes the same choices. The distribution math is our own on top of
// std::mt19937 (whose output the standard fixes): std distributions differ between
// library versions and would break recorded runs.
class Random {
  public:
    // Seeded from std::random_device until seed() is called.
    static Random& getInstance();

    Random();
    explicit Random(std::uint32_t seedValue);

    void seed(std::uint32_t seedValue);

    // Uniform in [lo, hi], both ends included; lo > hi is read as [hi, lo].
    int nextInt(int lo, int hi);
    // Uniform in [lo, hi]; float rounding can land on hi.
    float nextFloat(float lo, float hi);
    // Uniform in [0, 1), with 53 random bits.
    double nextDouble01();

  private:
    std::mt19937 engine_;
};

}  // namespace engine
