/*
 * Checks that engine::readImageSize finds the width and height in PNG and JPEG bytes and gives
 * nothing when the header is cut, malformed or of an unknown kind. It then checks that
 * Texture::createFromFile turns down files whose header claims too large a picture. Real files
 * come from the encoders, while the oversized ones are bare headers built by hand.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "RenderFixtures.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/Texture.h"

namespace {

using namespace rendertest;

std::vector<std::uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG that is only a header: signature and an IHDR chunk claiming the given size.
std::vector<std::uint8_t> pngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                       0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t v : {width, height}) {
        // PNG stores numbers with the highest byte first: 5000 becomes 0, 0, 0x13, 0x88.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(v >> shift));
        }
    }
    // Five bytes finish IHDR: 8 bits per sample, RGBA, and zeros for compression, filter and no
    // interlacing. The last four zeros fill the checksum's place and are not calculated.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

TEST(ImageHeader, ReadsTheSizeOfRealFilesWithoutDecoding) {
    ScratchFolder folder;
    writePng(folder.file("a.png"), 7, 3, [](int, int) { return kRed; });
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 33, 17, 32, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(IMG_SaveJPG(surface, folder.file("b.jpg").c_str(), 80), 0) << IMG_GetError();
    SDL_FreeSurface(surface);

    auto png = engine::readImageSize(readAll(folder.file("a.png")));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 7);
    EXPECT_EQ(png->height, 3);
    auto jpeg = engine::readImageSize(readAll(folder.file("b.jpg")));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 33);
    EXPECT_EQ(jpeg->height, 17);
}

TEST(ImageHeader, UnknownOrCutHeadersGiveNothing) {
    auto png = pngHeader(10, 10);
    // The 20-byte cut ends right after the width, so the height is absent. A JPEG segment length
    // counts its own two bytes, which makes 1 impossible.
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        {'G', 'I', 'F', '8', '9', 'a'},
        {png.begin(), png.begin() + 20},                         // cut inside IHDR
        {0xFF, 0xD8, 0xFF, 0xE0, 0x00},                          // JPEG cut inside a segment length
        {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08, 1, 2, 3, 4, 5, 6},  // data before any frame
        {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01},                    // impossible length
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FALSE(engine::readImageSize(cases[i])) << "case " << i;
    }
}

// A tiny file claiming a huge picture is refused before SDL_image allocates it.
TEST(ImageHeader, TexturesRefuseImagesThatClaimTooManyPixels) {
    ScratchFolder folder;
    struct Case {
        std::uint32_t width, height;
    };
    LogRecorder log;
    // The sizes fail in different ways: 100000 squared overflows 32 bits, 9000 x 10 is only 90,000
    // pixels but has a long side, 5000 x 5000 has moderate sides but 25 million pixels, and
    // 0xFFFFFFFF is -1 as a signed 32-bit number.
    for (Case c : {Case{100000, 100000}, Case{9000, 10}, Case{5000, 5000}, Case{0xFFFFFFFF, 1}}) {
        std::string path = folder.file("bomb.png");
        auto bytes = pngHeader(c.width, c.height);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        EXPECT_EQ(engine::Texture::createFromFile(path), nullptr) << c.width << " x " << c.height;
    }
    // A null texture alone proves little, since a bare header has no pixels to decode either. One
    // log entry per file shows that size was the reason.
    EXPECT_EQ(log.count("texture.tooLarge"), 4);
    writePng(folder.file("fine.png"), 4096, 8, [](int, int) { return kBlue; });
    EXPECT_NE(engine::Texture::createFromFile(folder.file("fine.png")), nullptr);
}

}  // namespace
