/*
 * Finds out from its header whether an image file is a PNG or JPEG of acceptable size, without
 * decoding the pixels. readImageSize() picks the format by the first two bytes, and imageRefusal()
 * turns the result into a sentence, where an empty string means accepted. The other functions
 * build on that: isAcceptableImage() logs the refusal, downloadedImageProblem() returns it and
 * adds the engine's own check, and loadDownloadedImage() creates a texture only after acceptance.
 */
#include "game/promotion/ImageFile.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/render/ImageDecode.h"
#include "engine/render/Texture.h"

namespace promotion {
namespace {

using Bytes = std::array<std::uint8_t, 24>;

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kJpegMarker = 0xFF;
constexpr std::uint8_t kJpegStart = 0xD8;

std::uint32_t bigEndian32(const std::uint8_t* bytes) {
    // Widened before shifting, since a first byte of 0x80 or more would not fit a signed int after
    // << 24. The bytes 00 00 02 80 give 640.
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

std::uint16_t bigEndian16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

bool readExactly(std::ifstream& file, std::uint8_t* into, std::size_t count) {
    // A short read is told by the byte count, so a truncated file ends the parsing instead of
    // leaving half-filled values in use.
    file.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
    return file.gcount() == static_cast<std::streamsize>(count);
}

// Signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
std::optional<ImageSize> pngSize(const Bytes& head) {
    const bool isPng = std::equal(kPngSignature.begin(), kPngSignature.end(), head.begin());
    const bool ihdr = head[12] == 'I' && head[13] == 'H' && head[14] == 'D' && head[15] == 'R';
    if (!isPng || !ihdr) {
        return std::nullopt;
    }
    // The signature takes bytes 0 to 7, the chunk length 8 to 11, the type 12 to 15, the width 16
    // to 19 and the height 20 to 23, hence the 24 bytes in `Bytes`.
    const auto width = bigEndian32(&head[16]);
    const auto height = bigEndian32(&head[20]);
    constexpr std::uint32_t kLargestInt = 0x7FFFFFFF;
    // Larger values would turn negative in ImageSize's int fields.
    if (width > kLargestInt || height > kLargestInt) {
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

// Start-of-frame markers carry the size; C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic conditioning) share the range but are not frames.
bool isStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments after the start-of-image marker up to the first frame header.
std::optional<ImageSize> jpegSize(std::ifstream& file) {
    file.clear();
    file.seekg(2);
    std::array<std::uint8_t, 2> marker{};
    while (readExactly(file, marker.data(), 1)) {
        if (marker[0] != kJpegMarker) {
            return std::nullopt;
        }
        // A marker may be preceded by extra 0xFF fill bytes; the first other byte is its code.
        do {
            if (!readExactly(file, &marker[1], 1)) {
                return std::nullopt;
            }
        } while (marker[1] == kJpegMarker);
        std::array<std::uint8_t, 2> lengthBytes{};
        if (!readExactly(file, lengthBytes.data(), lengthBytes.size())) {
            return std::nullopt;
        }
        const std::uint16_t length = bigEndian16(lengthBytes.data());
        // The length counts its own two bytes. A smaller value would make the skip below go
        // backwards.
        if (length < 2) {
            return std::nullopt;
        }
        if (isStartOfFrame(marker[1])) {
            // precision (1 byte), height, width
            std::array<std::uint8_t, 5> frame{};
            if (!readExactly(file, frame.data(), frame.size())) {
                return std::nullopt;
            }
            // Height comes before width in the frame header, so the width is read from bytes 3 and
            // 4.
            return ImageSize{bigEndian16(&frame[3]), bigEndian16(&frame[1])};
        }
        // Two bytes of the segment are already read: a length of 16 leaves 14 to skip. If that
        // leads past the end of the file, the next read fails and the loop ends.
        file.seekg(length - 2, std::ios::cur);
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> readImageSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    Bytes head{};
    if (!file || !readExactly(file, head.data(), 2)) {
        return std::nullopt;
    }
    if (head[0] == kJpegMarker && head[1] == kJpegStart) {
        return jpegSize(file);
    }
    // Reached only when the file does not start as a JPEG; one shorter than 24 bytes ends here
    // without a size.
    if (!readExactly(file, head.data() + 2, head.size() - 2)) {
        return std::nullopt;
    }
    return pngSize(head);
}

std::string imageRefusal(const std::string& path) {
    const auto size = readImageSize(path);
    // A missing or unreadable file gets this same message, because readImageSize() does not tell
    // the cases apart.
    if (!size) {
        return path + " is not a PNG or JPEG image";
    }
    // Zero edges are refused too; an edge of exactly kMaxImageEdge still fits.
    const bool fits = size->width > 0 && size->height > 0 && size->width <= kMaxImageEdge &&
                      size->height <= kMaxImageEdge;
    if (!fits) {
        return path + " is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
               " pixels; at most " + std::to_string(kMaxImageEdge) + " each way are shown";
    }
    return {};
}

bool isAcceptableImage(const std::string& path) {
    if (std::string refusal = imageRefusal(path); !refusal.empty()) {
        engine::logEvent("promotion.badImage", refusal);
        return false;
    }
    return true;
}

std::string downloadedImageProblem(const std::string& path) {
    // The header check comes first, so an oversized image is turned away before the engine's check
    // is run on it.
    if (std::string refusal = imageRefusal(path); !refusal.empty()) {
        return refusal;
    }
    if (std::string problem = engine::imageFileProblem(path); !problem.empty()) {
        return path + ": " + problem;
    }
    return {};
}

std::shared_ptr<engine::Texture> loadDownloadedImage(const std::string& path) {
    // Callers must expect null here; the reason has then been logged by isAcceptableImage().
    if (!isAcceptableImage(path)) {
        return nullptr;
    }
    return engine::Texture::createFromFile(path);
}

}  // namespace promotion
