#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Texture;
}

// Images that came from the promotion server are checked before anything decodes them.
namespace promotion {

// Larger images are refused: decoding one would take width × height × 4 bytes.
inline constexpr int kMaxImageEdge = 4096;

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The pixel size a PNG or JPEG file announces in its header; nothing for any other file,
// or one cut short before its size.
std::optional<ImageSize> readImageSize(const std::string& path);

// True for a PNG or JPEG of at most kMaxImageEdge pixels each way; anything else is logged
// ("promotion.badImage") with the reason.
bool isAcceptableImage(const std::string& path);

// The decoded image, or nullptr (logged) when the file is refused or cannot be decoded.
std::shared_ptr<engine::Texture> loadDownloadedImage(const std::string& path);

}  // namespace promotion
