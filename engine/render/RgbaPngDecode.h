#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/ImageDecode.h"

namespace engine {

// The pack's own kind of PNG, 8-bit RGBA without interlacing, decoded in one pass: every chunk
// checksum checked, the image data inflated whole with libdeflate, then unfiltered into an
// RGBA32 surface. Streaming decoders inflate row by row through a window and take about twice
// as long. nullopt when the file is of another kind (or carries a critical chunk this does not
// know) and needs the general decoder; a decoded image or the problem otherwise.
std::optional<DecodedImage> decodeRgbaPng(std::span<const std::uint8_t> file);

}  // namespace engine
