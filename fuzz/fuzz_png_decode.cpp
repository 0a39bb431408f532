// Promotion images arrive from outside: decoding any bytes must end in a picture or a
// problem, never in a read past the input or a crash.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/render/PngDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::DecodedImage image = engine::decodePng(std::span<const std::uint8_t>(data, size));
    if ((image.surface == nullptr) == image.problem.empty()) {
        std::abort();
    }
    SDL_FreeSurface(image.surface);
    return 0;
}
