#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The pixel size a PNG or JPEG file declares, read from its header without decoding;
// nullopt for other formats or a header that cannot be read.
std::optional<ImageSize> readImageSize(std::span<const std::uint8_t> file);

// Images larger than this are refused before decoding: a small compressed file can
// claim a picture that would take gigabytes (images arrive from the promotion server).
inline constexpr int kMaxImageSide = 8192;
inline constexpr std::int64_t kMaxImagePixels = 4096LL * 4096LL;

}  // namespace engine
