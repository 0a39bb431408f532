/*
 * Checks that engine::imageFileProblem returns an empty text for complete pictures and a non-empty
 * one for files that are cut short or are no picture. One noise pattern is saved as both PNG and
 * JPEG and read back as bytes. Each table entry derives a file's content from those bytes, and the
 * answer for that file must match the entry's flag.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "RenderFixtures.h"
#include "engine/render/ImageDecode.h"

namespace {

using namespace rendertest;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes have left its buffer
    // before the caller opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Noise compresses badly, so a cut anywhere lands inside the picture's data.
engine::Color4B noise(int x, int y) {
    // At (1, 0) the remainder of 7919 by 251 is 138; times 3 and times 5 wrap at 256 to 158 and
    // 178.
    const auto v = static_cast<std::uint8_t>((x * 7919 + y * 104729) % 251);
    return {v, static_cast<std::uint8_t>(v * 3), static_cast<std::uint8_t>(v * 5), 255};
}

struct Case {
    const char* name;
    std::function<std::string(const std::string& png, const std::string& jpeg)> bytes;
    bool whole;
};

// The end chunk is 12 bytes: length, type and checksum of 4 each, with no data. The header cut
// keeps 33: the 8-byte signature and the 25 bytes of the IHDR chunk.
const Case kCases[] = {
    {"whole PNG", [](const std::string& png, const std::string&) { return png; }, true},
    {"whole JPEG", [](const std::string&, const std::string& jpeg) { return jpeg; }, true},
    {"PNG cut in half",
     [](const std::string& png, const std::string&) { return png.substr(0, png.size() / 2); },
     false},
    {"PNG without its end chunk",
     [](const std::string& png, const std::string&) { return png.substr(0, png.size() - 12); },
     false},
    {"JPEG cut in half",
     [](const std::string&, const std::string& jpeg) { return jpeg.substr(0, jpeg.size() / 2); },
     false},
    {"PNG header only",
     [](const std::string& png, const std::string&) { return png.substr(0, 33); }, false},
    {"an error page",
     [](const std::string&, const std::string&) { return std::string("<html>404</html>"); }, false},
};

TEST(ImageDecode, OnlyAFileWhosePictureIsAllThereHasNoProblem) {
    ScratchFolder folder;
    writePng(folder.file("a.png"), 64, 64, noise);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const auto c = noise(x, y);
            // Rows are stepped by pitch, in bytes, because a surface may pad its rows.
            auto* pixel = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            pixel[0] = c.r;
            pixel[1] = c.g;
            pixel[2] = c.b;
            pixel[3] = c.a;
        }
    }
    ASSERT_EQ(IMG_SaveJPG(surface, folder.file("b.jpg").c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    const std::string png = readAll(folder.file("a.png"));
    const std::string jpeg = readAll(folder.file("b.jpg"));

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file("case.img");
        writeAll(path, c.bytes(png, jpeg));
        const std::string problem = engine::imageFileProblem(path);
        EXPECT_EQ(problem.empty(), c.whole) << problem;
    }
    EXPECT_EQ(engine::imageFileProblem(folder.file("missing.png")), "cannot read it");
}

}  // namespace
