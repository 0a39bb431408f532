/*
 * Builds colours from packed hex numbers, text or a palette slot, with parse and paletteColour
 * both ending in rgb, and blends them linearly.
 */
#include "tools/assetgen/Colour.h"

#include <stdexcept>

namespace assetgen {

Colour Colour::rgb(uint32_t hex, float alpha) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f,
            static_cast<float>((hex >> 8) & 0xff) / 255.0f, static_cast<float>(hex & 0xff) / 255.0f,
            alpha};
}

Colour Colour::parse(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        throw std::invalid_argument("bad colour \"" + text + "\"");
    }
    // Each digit is checked because stoul would accept a sign or leading spaces and stop quietly
    // at a bad character.
    for (size_t i = 1; i < text.size(); ++i) {
        if (!isxdigit(static_cast<unsigned char>(text[i]))) {
            throw std::invalid_argument("bad colour \"" + text + "\"");
        }
    }
    uint32_t value = static_cast<uint32_t>(std::stoul(text.substr(1, 6), nullptr, 16));
    float alpha = 1.0f;
    if (text.size() == 9) {
        alpha = static_cast<float>(std::stoul(text.substr(7, 2), nullptr, 16)) / 255.0f;
    }
    return rgb(value, alpha);
}

// t is not clamped, so values outside 0..1 run past either colour.
Colour Colour::mix(const Colour& other, float t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t,
            a + (other.a - a) * t};
}

Colour paletteColour(int number) {
    static const uint32_t kPalette[12] = {0xf7c98b, 0xff9cc6, 0xb07040, 0xfff1a8,
                                          0x9fd8ff, 0xb8f0a0, 0xd8b0ff, 0xffb38a,
                                          0xff7a8a, 0x8ae0d0, 0xe0c090, 0xc8c8ff};
    // C++ keeps the sign in %, so the second step lifts negatives: 13 gives slot 0, and 0 gives
    // slot 11.
    int slot = ((number - 1) % 12 + 12) % 12;
    return Colour::rgb(kPalette[slot]);
}

}  // namespace assetgen
