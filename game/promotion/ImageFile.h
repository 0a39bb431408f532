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

// Why the file is not a PNG or JPEG of at most kMaxImageEdge pixels each way, read from its
// header; empty when it is.
std::string imageRefusal(const std::string& path);

// True when imageRefusal has nothing to say; else the reason is logged ("promotion.badImage").
bool isAcceptableImage(const std::string& path);

// What the downloader asks of a downloaded image before it replaces the earlier one: the
// header is acceptable and the whole picture decodes. Empty when it passes, else why not.
// Runs on the network worker: it reads the file and logs nothing.
std::string downloadedImageProblem(const std::string& path);

// The decoded image, or nullptr (logged) when the file is refused or cannot be decoded.
std::shared_ptr<engine::Texture> loadDownloadedImage(const std::string& path);

}  // namespace promotion
