/*
 * Checks how a downloaded image's size is read, which sizes are accepted, and that loading gives a
 * texture just for an accepted file. Two helpers build bare PNG and JPEG headers without any
 * picture data, so the expected sizes can come only from header fields. Each case is written to a
 * temporary file first, because the functions under test take a path.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "game/promotion/ImageFile.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/game/promotion/PromotionTestKit.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Both numbers are written with the high byte first, as PNG requires: 4097 becomes 0, 0, 16, 1.
Bytes pngHeader(std::uint32_t width, std::uint32_t height) {
    Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    // These bytes complete the 13 announced for IHDR and fill the place of its checksum with
    // zeros, so a reader that verified the checksum would refuse these headers.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

// Start of image, an APP0 segment of `appBytes`, then a frame header of `marker`.
Bytes jpegHeader(std::uint8_t marker, std::uint16_t width, std::uint16_t height,
                 std::uint16_t appBytes = 16) {
    Bytes bytes = {0xFF,
                   0xD8,
                   0xFF,
                   0xE0,
                   static_cast<std::uint8_t>(appBytes >> 8),
                   static_cast<std::uint8_t>(appBytes)};
    // A JPEG segment length counts its own two bytes, so 16 means 14 bytes of filler. Values below
    // 2 would cut into the bytes already written.
    bytes.resize(bytes.size() + appBytes - 2, 'j');
    // Height precedes width here, the reverse of the parameter order. The additional 0xFF is
    // padding, which JPEG allows before a marker and a reader has to skip.
    bytes.insert(bytes.end(),
                 {0xFF, 0xFF, marker, 0, 17, 8, static_cast<std::uint8_t>(height >> 8),
                  static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(width >> 8),
                  static_cast<std::uint8_t>(width), 3});
    return bytes;
}

// Size and acceptance are separate: a 4097 x 10 picture has a readable size but is refused, while
// an empty size means none could be read.
struct Case {
    std::string name;
    Bytes bytes;
    std::optional<promotion::ImageSize> size;
    bool acceptable;
};

TEST(ImageFile, HeaderSizesAndTheLimit) {
    const Bytes fixture = [] {
        const std::string text = promotion_test::readFixture("exitImage.png");
        return Bytes(text.begin(), text.end());
    }();
    Bytes cutJpeg = jpegHeader(0xC0, 640, 480);
    // Four bytes fewer leave just the high byte of the height, so neither dimension is complete.
    cutJpeg.resize(cutJpeg.size() - 4);
    const std::vector<Case> cases = {
        {"the fixture PNG", fixture, promotion::ImageSize{400, 400}, true},
        {"PNG at the limit", pngHeader(4096, 4096), promotion::ImageSize{4096, 4096}, true},
        {"PNG too wide", pngHeader(4097, 10), promotion::ImageSize{4097, 10}, false},
        {"PNG of no pixels", pngHeader(0, 10), promotion::ImageSize{0, 10}, false},
        {"PNG beyond int", pngHeader(0x80000000u, 1), std::nullopt, false},
        {"baseline JPEG after APP0", jpegHeader(0xC0, 640, 480), promotion::ImageSize{640, 480},
         true},
        {"progressive JPEG after a large APP0", jpegHeader(0xC2, 300, 200, 60000),
         promotion::ImageSize{300, 200}, true},
        {"JPEG too tall", jpegHeader(0xC1, 100, 5000), promotion::ImageSize{100, 5000}, false},
        {"JPEG cut in its frame header", cutJpeg, std::nullopt, false},
        {"HTML", Bytes{'<', 'h', 't', 'm', 'l', '>', 'n', 'o', 't', ' ', 'f', 'o',
                       'u', 'n', 'd', '<', '/', 'h', 't', 'm', 'l', '>', ' ', ' '},
         std::nullopt, false},
        {"empty", Bytes{}, std::nullopt, false},
    };
    engine::test::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file is reused, so it is truncated for each case; otherwise a short case would
        // keep the tail of a longer one.
        const std::string path = folder.file("image");
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        const auto size = promotion::readImageSize(path);
        // This stops the test on a mismatch, before the expected size is read from an empty
        // optional.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(size->width, c.size->width);
            EXPECT_EQ(size->height, c.size->height);
        }
        EXPECT_EQ(promotion::isAcceptableImage(path), c.acceptable);
    }
    EXPECT_FALSE(promotion::readImageSize(folder.file("missing")));
}

// The second file announces 8000 x 8000, above the limit of 4096 a side, and must give no texture.
TEST(ImageFile, OnlyAcceptedImagesAreDecoded) {
    engine::test::TempFolder folder;
    const std::string good = folder.file("good.png");
    const std::string text = promotion_test::readFixture("newImage.png");
    std::ofstream(good, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    const auto texture = promotion::loadDownloadedImage(good);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 300);

    const std::string huge = folder.file("huge.png");
    const Bytes header = pngHeader(8000, 8000);
    std::ofstream(huge, std::ios::binary)
        .write(reinterpret_cast<const char*>(header.data()),
               static_cast<std::streamsize>(header.size()));
    EXPECT_EQ(promotion::loadDownloadedImage(huge), nullptr);
}

}  // namespace
