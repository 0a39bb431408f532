#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

struct DecodedImage {
    SDL_Surface* surface = nullptr;  // the caller's to free; null on failure
    std::string problem;             // why there is no surface
    bool tooLarge = false;           // refused for its claimed size, before decoding
};

// Reads and decodes a PNG or JPEG file. Safe on any thread: decoders run one at a time.
DecodedImage decodeImageFile(const std::string& fullPath);

// Empty when the file decodes whole, every byte of the picture there; otherwise why not.
// Safe on any thread (the downloader checks files on its worker with it).
std::string imageFileProblem(const std::string& fullPath);

}  // namespace engine
