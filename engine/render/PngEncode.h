#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

struct EncodedPng {
    std::vector<std::uint8_t> bytes;
    std::string problem;  // empty when the picture was encoded whole
};

// Encodes the surface as PNG in memory, so that writing it is one checked write of a
// known size. Safe on any thread.
EncodedPng encodePng(SDL_Surface* pixels);

}  // namespace engine
