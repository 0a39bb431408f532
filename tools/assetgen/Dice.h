#pragma once

namespace assetgen {

// Deterministic noise for scattered details (confetti, seeds), the same on every run.
class Dice {
  public:
    explicit Dice(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 16777216.0;
    }
    double between(double lo, double hi) { return lo + (hi - lo) * next(); }

  private:
    unsigned state_;
};

}  // namespace assetgen
