#pragma once

#include <cstdint>
#include <string>

namespace assetgen {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;  // 0..1, straight (not premultiplied) alpha

    static Colour rgb(uint32_t hex, float alpha = 1.0f);
    // "#rrggbb" or "#rrggbbaa"; throws std::invalid_argument on anything else.
    static Colour parse(const std::string& text);

    Colour withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // t = 0 keeps this colour, t = 1 gives the other.
    Colour mix(const Colour& other, float t) const;
    Colour lighter(float t) const { return mix(rgb(0xffffff, a), t); }
    Colour darker(float t) const { return mix(rgb(0x000000, a), t); }
};

// A fixed set of twelve cheerful colours, picked by item number (1 = the first).
Colour paletteColour(int number);

}  // namespace assetgen
