#pragma once

#include <map>
#include <string>

#include "tools/assetgen/Colour.h"

namespace assetgen {

struct ManifestEntry;

// What a shape is asked to draw: colours, a label and a few shape-specific words.
struct Look {
    Colour colour = Colour::rgb(0xd0d0d0);
    Colour colour2 = Colour::rgb(0x808080);
    Colour ink = Colour::rgb(0x333333);
    std::string label;
    int frame = 0;
    std::map<std::string, std::string> words;

    static Look from(const ManifestEntry& entry);

    const std::string& word(const std::string& key, const std::string& fallback = "") const;
    bool yes(const std::string& key) const { return word(key) == "yes"; }
};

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
