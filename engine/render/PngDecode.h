#pragma once

#include <cstdint>
#include <span>

#include "engine/render/ImageDecode.h"

namespace engine {

// Decodes a whole PNG file held in memory into an RGBA32 surface: the pack's kind in one pass
// (RgbaPngDecode), any other with libspng, which takes about half the time SDL_image's libpng
// path does. Any colour type, bit depth and interlace; transparency chunks become alpha. A file
// that is damaged or ends before its end chunk is refused. Safe on any thread.
DecodedImage decodePng(std::span<const std::uint8_t> file);

}  // namespace engine
