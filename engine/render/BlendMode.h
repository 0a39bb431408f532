#pragma once

#include <cstdint>

namespace engine {

// How a draw is combined with what is already on screen. Textures hold straight
// (not premultiplied) alpha.
enum class BlendMode {
    Alpha,     // src * a + dst * (1 - a)
    Additive,  // src * a + dst
    Opaque,    // src
};

// Particle and layout files name blending with OpenGL factor enums
// (GL_ONE = 1, GL_SRC_ALPHA = 770, GL_ONE_MINUS_SRC_ALPHA = 771, GL_ZERO = 0).
// Pairs written for premultiplied textures map to the same look on straight alpha.
// Pairs with no equivalent fall back to Alpha; `known` tells which happened.
BlendMode blendModeFromGl(std::uint32_t source, std::uint32_t destination, bool* known = nullptr);

}  // namespace engine
