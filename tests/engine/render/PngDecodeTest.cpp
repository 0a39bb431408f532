// The PNG kinds an image from outside may come in, written by libpng itself, so the decoder is
// checked against an encoder that is not its own.
#include <gtest/gtest.h>
#include <png.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/ImageDecode.h"
#include "support/RenderTestKit.h"

namespace {

using rendertest::ScratchFolder;

constexpr int kWidth = 13;  // odd, so rows of packed or 3-byte pixels do not end on a word
constexpr int kHeight = 9;

// Grey levels, colours and alphas that vary along both axes: a swapped channel, a dropped row
// or a wrong interlace pass shows.
std::uint8_t level(int x, int y, int channel) {
    return static_cast<std::uint8_t>((x * 37 + y * 91 + channel * 53) % 256);
}

struct Kind {
    const char* name;
    int colourType;
    int bitDepth;
    int interlace;
};

const Kind kKinds[] = {
    {"RGBA 8-bit", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE},
    {"RGB 8-bit", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE},
    {"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE},
    {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE},
    {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE},
    {"RGBA 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_INTERLACE_NONE},
    {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE},
    {"RGBA interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7},
};

// The palette's entries: a colour and an alpha of their own each.
constexpr int kPaletteSize = 16;
int paletteIndex(int x, int y) {
    return (x + 3 * y) % kPaletteSize;
}
png_color paletteColour(int i) {
    return {level(i, 0, 0), level(i, 0, 1), level(i, 0, 2)};
}
std::uint8_t paletteAlpha(int i) {
    return static_cast<std::uint8_t>(i * 17);
}

struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// What a pixel of the kind decodes to.
Rgba expected(const Kind& kind, int x, int y) {
    switch (kind.colourType) {
        case PNG_COLOR_TYPE_RGB:
            return {level(x, y, 0), level(x, y, 1), level(x, y, 2), 255};
        case PNG_COLOR_TYPE_GRAY: {
            const std::uint8_t grey = kind.bitDepth == 1 ? ((x + y) % 2 ? 255 : 0) : level(x, y, 0);
            return {grey, grey, grey, 255};
        }
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return {level(x, y, 0), level(x, y, 0), level(x, y, 0), level(x, y, 3)};
        case PNG_COLOR_TYPE_PALETTE: {
            const int i = paletteIndex(x, y);
            const png_color c = paletteColour(i);
            return {c.red, c.green, c.blue, paletteAlpha(i)};
        }
        default:
            return {level(x, y, 0), level(x, y, 1), level(x, y, 2), level(x, y, 3)};
    }
}

// One row in the kind's own layout; 16-bit samples are the 8-bit ones times 257, which every
// reduction to 8 bits maps back exactly.
std::vector<png_byte> row(const Kind& kind, int y) {
    std::vector<png_byte> bytes;
    for (int x = 0; x < kWidth; ++x) {
        const Rgba p = expected(kind, x, y);
        switch (kind.colourType) {
            case PNG_COLOR_TYPE_RGB:
                bytes.insert(bytes.end(), {p.r, p.g, p.b});
                break;
            case PNG_COLOR_TYPE_GRAY:
                if (kind.bitDepth == 1) {
                    if (x % 8 == 0) {
                        bytes.push_back(0);
                    }
                    bytes.back() =
                        static_cast<png_byte>(bytes.back() | ((p.r ? 1 : 0) << (7 - x % 8)));
                } else {
                    bytes.push_back(p.r);
                }
                break;
            case PNG_COLOR_TYPE_GRAY_ALPHA:
                bytes.insert(bytes.end(), {p.r, p.a});
                break;
            case PNG_COLOR_TYPE_PALETTE:
                bytes.push_back(static_cast<png_byte>(paletteIndex(x, y)));
                break;
            default:
                for (std::uint8_t sample : {p.r, p.g, p.b, p.a}) {
                    bytes.push_back(sample);
                    if (kind.bitDepth == 16) {
                        bytes.push_back(sample);
                    }
                }
        }
    }
    return bytes;
}

// libpng reports errors by jumping back; nothing here needs unwinding then.
bool writeKind(const std::string& path, const Kind& kind) {
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_bytep> pointers;
    for (int y = 0; y < kHeight; ++y) {
        rows.push_back(row(kind, y));
    }
    for (auto& r : rows) {
        pointers.push_back(r.data());
    }
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    for (int i = 0; i < kPaletteSize; ++i) {
        palette.push_back(paletteColour(i));
        alphas.push_back(paletteAlpha(i));
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, kind.bitDepth, kind.colourType, kind.interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), kPaletteSize);
        png_set_tRNS(png, info, alphas.data(), kPaletteSize, nullptr);
    }
    png_write_info(png, info);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PngDecode, EveryKindDecodesToItsExactPixels) {
    ScratchFolder folder;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = folder.file("kind.png");
        ASSERT_TRUE(writeKind(path, kind));
        engine::DecodedImage image = engine::decodeImageFile(path);
        ASSERT_NE(image.surface, nullptr) << image.problem;
        // As textures take it: whatever the decoder's own layout, R, G, B, A in memory.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image.surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(image.surface);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->w, kWidth);
        EXPECT_EQ(rgba->h, kHeight);
        int wrong = 0;
        for (int y = 0; y < kHeight && wrong < 3; ++y) {
            for (int x = 0; x < kWidth && wrong < 3; ++x) {
                const auto* p =
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
                const Rgba got{p[0], p[1], p[2], p[3]};
                const Rgba want = expected(kind, x, y);
                if (!(got == want)) {
                    ++wrong;
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{got.r} << ","
                                  << int{got.g} << "," << int{got.b} << "," << int{got.a}
                                  << ", expected " << int{want.r} << "," << int{want.g} << ","
                                  << int{want.b} << "," << int{want.a};
                }
            }
        }
        SDL_FreeSurface(rgba);
    }
}

// The decoder skips the compressed stream's own checksum for speed; the chunk checksums,
// which cover the same bytes, must still catch a damaged picture.
TEST(PngDecode, DamageInThePictureDataIsRefused) {
    ScratchFolder folder;
    const std::string path = folder.file("whole.png");
    ASSERT_TRUE(writeKind(path, kKinds[0]));
    const std::string whole = readAll(path);
    const auto idat = whole.find("IDAT");
    ASSERT_NE(idat, std::string::npos);

    struct Damage {
        const char* name;
        std::string bytes;
    };
    std::string flipped = whole;
    flipped[idat + 4 + 10] = static_cast<char>(flipped[idat + 4 + 10] ^ 0x01);
    std::string badCrc = whole;
    const auto idatLength =
        static_cast<std::size_t>((static_cast<unsigned char>(whole[idat - 4]) << 24) |
                                 (static_cast<unsigned char>(whole[idat - 3]) << 16) |
                                 (static_cast<unsigned char>(whole[idat - 2]) << 8) |
                                 static_cast<unsigned char>(whole[idat - 1]));
    badCrc[idat + 4 + idatLength] = static_cast<char>(badCrc[idat + 4 + idatLength] ^ 0x80);
    const Damage damages[] = {
        {"a bit flipped inside the data", flipped},
        {"the data's checksum changed", badCrc},
        {"cut inside the data", whole.substr(0, idat + 4 + idatLength / 2)},
        {"no data chunk at all", whole.substr(0, idat - 4)},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const std::string damaged = folder.file("damaged.png");
        std::ofstream(damaged, std::ios::binary) << damage.bytes;
        engine::DecodedImage image = engine::decodeImageFile(damaged);
        EXPECT_EQ(image.surface, nullptr);
        EXPECT_FALSE(image.problem.empty());
        SDL_FreeSurface(image.surface);
    }
}

}  // namespace
