/*
 * Reads the width and height of a PNG or JPEG from its first bytes without decoding it. PNG has
 * them at a fixed place; for JPEG the segments are walked until a frame header turns up. Any
 * malformed or cut-short header gives no size, and each read is preceded by a check that the bytes
 * are there.
 */
#include "engine/render/ImageHeader.h"

#include <array>
#include <cstring>

namespace engine {

namespace {

// Each byte is widened before the shift, as a high first byte shifted by 24 would not fit a signed
// int.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

std::uint16_t bigEndian16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

// A claimed 4294967295 becomes 1073741824, where a plain cast to int would turn it negative and
// pass an upper limit.
std::optional<ImageSize> sized(std::uint32_t width, std::uint32_t height) {
    // Beyond int: certainly too large, and still reported as large.
    constexpr std::uint32_t cap = 1u << 30;
    return ImageSize{static_cast<int>(width < cap ? width : cap),
                     static_cast<int>(height < cap ? height : cap)};
}

// The 24 bytes are 8 of signature and four fields of 4, which puts the width at 16 and the height
// at 20.
std::optional<ImageSize> pngSize(std::span<const std::uint8_t> file) {
    static constexpr std::array<std::uint8_t, 8> signature = {0x89, 'P',  'N',  'G',
                                                              '\r', '\n', 0x1A, '\n'};
    // Signature, then the IHDR chunk: length, type, width, height.
    if (file.size() < 24 || std::memcmp(file.data(), signature.data(), signature.size()) != 0 ||
        std::memcmp(file.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    return sized(bigEndian32(file.data() + 16), bigEndian32(file.data() + 20));
}

bool isStartOfFrame(std::uint8_t marker) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageSize> jpegSize(std::span<const std::uint8_t> file) {
    if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    // A step needs 4 bytes: 0xFF, the marker and a two-byte length.
    while (at + 4 <= file.size()) {
        if (file[at] != 0xFF) {
            return std::nullopt;
        }
        const std::uint8_t marker = file[at + 1];
        // Moves by one byte only, as the second 0xFF may itself begin the marker.
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;  // markers without a length
            continue;
        }
        const std::size_t length = bigEndian16(file.data() + at + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) {
            return std::nullopt;
        }
        if (isStartOfFrame(marker)) {
            // Length, precision, height, width.
            if (at + 9 > file.size()) {
                return std::nullopt;
            }
            // The height is stored before the width, at offsets 5 and 7 from the marker's 0xFF.
            // The last byte read is at + 8, hence the check for 9.
            return sized(bigEndian16(file.data() + at + 7), bigEndian16(file.data() + at + 5));
        }
        if (marker == 0xDA) {
            return std::nullopt;  // image data before any frame header
        }
        // Skips the two marker bytes and the segment: from 2, a length of 16 leads to 20. A jump
        // past the end stops the loop and gives no size.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

// The two formats differ in their first byte, so at most one reader accepts the file.
std::optional<ImageSize> readImageSize(std::span<const std::uint8_t> file) {
    if (auto size = pngSize(file)) {
        return size;
    }
    return jpegSize(file);
}

}  // namespace engine
