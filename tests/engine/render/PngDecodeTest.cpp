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
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/ImageDecode.h"
#include "support/RenderTestKit.h"

namespace {

using rendertest::ScratchFolder;

// A 1-bit row takes 8 bytes with only 5 pixels in the last, and an RGB row takes 183 bytes.
constexpr int kWidth = 61;  // odd, so rows of packed or 3-byte pixels do not end on a word
constexpr int kHeight = 33;

// Grey levels, colours and alphas scattered over the image: a swapped channel, a dropped row,
// a wrong interlace pass or a row filter's wrong tie-break shows.
std::uint8_t level(int x, int y, int channel) {
    // The casts come before the products because unsigned overflow wraps, while a signed x *
    // 73856093 would already overflow at x = 30. The top byte is returned, as the final
    // multiplication carries the influence of the lower bits up into it.
    const std::uint32_t mixed = (static_cast<std::uint32_t>(x) * 73856093u) ^
                                (static_cast<std::uint32_t>(y) * 19349663u) ^
                                (static_cast<std::uint32_t>(channel) * 83492791u);
    return static_cast<std::uint8_t>((mixed * 2654435761u) >> 24);
}

// One PNG variant to encode. The damage test picks table entries 0 and 5 by position, so an entry
// added or moved ahead of them changes which files it damages.
struct Kind {
    const char* name;
    int colourType;
    int bitDepth;
    int interlace = PNG_INTERLACE_NONE;
    // A mask of the row filters libpng may choose from; a single flag forces that filter on the
    // rows.
    int filters = PNG_ALL_FILTERS;
    // Bytes of compressed data a chunk holds at most: small ones split the data.
    std::size_t dataChunk = 8192;
};

// The pack's kind (8-bit RGBA) with every row filter on its own, and in many data chunks.
const Kind kKinds[] = {
    {"RGBA unfiltered", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_FILTER_NONE},
    {"RGBA sub", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_FILTER_SUB},
    {"RGBA up", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_FILTER_UP},
    {"RGBA average", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_FILTER_AVG},
    {"RGBA paeth", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_FILTER_PAETH},
    {"RGBA in small data chunks", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS,
     64},
    {"RGB 8-bit", PNG_COLOR_TYPE_RGB, 8},
    {"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8},
    {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
    {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1},
    {"RGBA 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16},
    {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8},
    {"RGBA interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7},
};

// The palette's entries: a colour and an alpha of their own each.
constexpr int kPaletteSize = 16;
// Each row starts three entries further on, so neighbouring rows differ. For example, (5, 4) gives
// 17 % 16 = 1.
int paletteIndex(int x, int y) {
    return (x + 3 * y) % kPaletteSize;
}
png_color paletteColour(int i) {
    return {level(i, 0, 0), level(i, 0, 1), level(i, 0, 2)};
}
std::uint8_t paletteAlpha(int i) {
    // Spreads the 16 entries over the whole range: entry 0 is fully transparent and entry 15 gives
    // 255, opaque.
    return static_cast<std::uint8_t>(i * 17);
}

struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// What a pixel of the kind decodes to.
Rgba expected(const Kind& kind, int x, int y) {
    // The single source of truth for both directions: row() encodes these values and the pixel
    // test compares the decoded image with them. Kinds without alpha must come out as 255.
    switch (kind.colourType) {
        case PNG_COLOR_TYPE_RGB:
            return {level(x, y, 0), level(x, y, 1), level(x, y, 2), 255};
        case PNG_COLOR_TYPE_GRAY: {
            // One bit can hold only black or white, so this kind is a checkerboard whose set bits
            // must decode to 255, not 1.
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
        // Covers RGBA at 8 and 16 bits, interlaced or not, since neither depth nor pass order may
        // change the result.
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
                    // Every eighth pixel opens a new zero byte, so back() below is valid from x =
                    // 0 on, and the unused bits of the last byte stay zero.
                    if (x % 8 == 0) {
                        bytes.push_back(0);
                    }
                    // The leftmost pixel takes the highest bit. In row 0 the odd pixels are white,
                    // so full bytes are 0x55 and the last, holding pixels 56 to 60, is 0x50.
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
                // Palette rows carry indices; the colours and alphas go into chunks of their own
                // in writeKind.
                bytes.push_back(static_cast<png_byte>(paletteIndex(x, y)));
                break;
            default:
                for (std::uint8_t sample : {p.r, p.g, p.b, p.a}) {
                    bytes.push_back(sample);
                    // Writing the byte twice is the multiplication by 257: 0xAB becomes 0xABAB.
                    // With both halves equal, byte order does not matter.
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
    // All the vectors are built before setjmp, so a jump back skips no destructor and the row data
    // outlives the libpng calls.
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_bytep> pointers;
    for (int y = 0; y < kHeight; ++y) {
        rows.push_back(row(kind, y));
    }
    // Addresses are taken only once rows is complete; nothing may resize it or its elements after
    // this.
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
    // The null test must come first, because png_jmpbuf needs a valid png. Any libpng error in the
    // calls below returns to this condition with a non-zero value, so the one branch cleans up
    // after both kinds of failure.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kind.filters);
    // The compressed data is written out as one IDAT chunk each time this buffer fills, so a small
    // size yields many chunks.
    png_set_compression_buffer_size(png, kind.dataChunk);
    png_set_IHDR(png, info, kWidth, kHeight, kind.bitDepth, kind.colourType, kind.interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette and its alphas must be set after IHDR and before png_write_info, which writes
    // them ahead of the image data.
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), kPaletteSize);
        png_set_tRNS(png, info, alphas.data(), kPaletteSize, nullptr);
    }
    png_write_info(png, info);
    // Takes full rows even for the interlaced kind; libpng splits them into the Adam7 passes
    // itself.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only here, so a failed close counts as a failed write.
    return std::fclose(file) == 0;
}

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (char c : bytes) {
        // The cast keeps bytes of 0x80 and above from being sign-extended into the upper bits of
        // crc.
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction gives all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::string bigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// A whole chunk, its checksum right.
std::string chunk(std::string_view type, std::string_view data) {
    // The checksum covers type and data but not the length, and the length counts the data alone.
    // Three data bytes therefore make a chunk of 15.
    const std::string body = std::string(type) + std::string(data);
    return bigEndian(static_cast<std::uint32_t>(data.size())) + body + bigEndian(crc32(body));
}

// Does no bounds check: the four bytes from at onwards must exist. Each goes through uint8_t
// first, since a negative char would spill into the higher bytes.
std::uint32_t readBigEndian(const std::string& bytes, std::size_t at) {
    return (std::uint32_t{static_cast<std::uint8_t>(bytes[at])} << 24) |
           (std::uint32_t{static_cast<std::uint8_t>(bytes[at + 1])} << 16) |
           (std::uint32_t{static_cast<std::uint8_t>(bytes[at + 2])} << 8) |
           std::uint32_t{static_cast<std::uint8_t>(bytes[at + 3])};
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
        // The conversion made a copy, so the source is freed before the check, and a failed
        // conversion does not leak it.
        SDL_FreeSurface(image.surface);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->w, kWidth);
        EXPECT_EQ(rgba->h, kHeight);
        // Stops after three wrong pixels, so a fully broken kind does not print 2013 failures.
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

// Damage anywhere in the picture's chunks is refused, also where the data is split in many.
TEST(PngDecode, DamageInThePictureDataIsRefused) {
    ScratchFolder folder;
    const std::string path = folder.file("whole.png");
    // Entry 0 is expected to fit in one data chunk: 33 rows of 244 bytes and a filter byte are
    // 8085 bytes, below the 8192 limit even if nothing compresses. The case without data relies on
    // this, as it removes a single chunk.
    ASSERT_TRUE(writeKind(path, kKinds[0]));
    const std::string whole = readAll(path);
    const auto idat = whole.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // The length field is the four bytes just before the type.
    const std::size_t idatLength = readBigEndian(whole, idat - 4);
    // Skips the type, the data and the checksum, which gives the offset of the next chunk.
    const std::size_t afterIdat = idat + 4 + idatLength + 4;

    const std::string splitPath = folder.file("split.png");
    ASSERT_TRUE(writeKind(splitPath, kKinds[5]));
    const std::string split = readAll(splitPath);
    const auto firstIdat = split.find("IDAT");
    // Without a second data chunk, the two cases built from this file would not test what their
    // names say.
    ASSERT_NE(split.find("IDAT", firstIdat + 4), std::string::npos) << "one data chunk only";
    const std::size_t afterFirstIdat = firstIdat + 4 + readBigEndian(split, firstIdat - 4) + 4;

    std::string flipped = whole;
    // Byte 10 of the data changes while the stored checksum stays, so the two no longer agree.
    flipped[idat + 4 + 10] = static_cast<char>(flipped[idat + 4 + 10] ^ 0x01);
    std::string badCrc = whole;
    badCrc[afterIdat - 1] = static_cast<char>(badCrc[afterIdat - 1] ^ 0x80);
    // The header, 13 bytes after its type, claims one row more than the data holds.
    const auto ihdr = whole.find("IHDR");
    std::string taller = whole;
    // Swaps the whole 25-byte chunk, keeping the width and the five bytes after the height. The
    // new checksum is correct, so only the missing 34th row can give the damage away.
    taller.replace(ihdr - 4, 4 + 4 + 13 + 4,
                   chunk("IHDR", whole.substr(ihdr + 4, 4) + bigEndian(kHeight + 1) +
                                     whole.substr(ihdr + 12, 5)));

    // The text chunk is valid in itself; its place is the fault, as PNG requires data chunks to
    // follow one another directly. Its string needs an explicit length because of the zero byte
    // between keyword and text. In the last case, 8 skips the second chunk's length and type, and
    // the byte at index 20 of its data is altered.
    const std::pair<const char*, std::string> damages[] = {
        {"a bit flipped inside the data", flipped},
        {"the data's checksum changed", badCrc},
        {"cut inside the data", whole.substr(0, idat + 4 + idatLength / 2)},
        {"no data chunk at all", whole.substr(0, idat - 4) + whole.substr(afterIdat)},
        {"the header claims more rows", taller},
        {"the data split by a text chunk", split.substr(0, afterFirstIdat) +
                                               chunk("tEXt", std::string("a\0b", 3)) +
                                               split.substr(afterFirstIdat)},
        {"a bit flipped in a later data chunk",
         split.substr(0, afterFirstIdat + 8 + 20) +
             static_cast<char>(split[afterFirstIdat + 8 + 20] ^ 0x04) +
             split.substr(afterFirstIdat + 8 + 21)},
    };
    for (const auto& [name, bytes] : damages) {
        SCOPED_TRACE(name);
        const std::string damaged = folder.file("damaged.png");
        std::ofstream(damaged, std::ios::binary) << bytes;
        engine::DecodedImage image = engine::decodeImageFile(damaged);
        EXPECT_EQ(image.surface, nullptr);
        EXPECT_FALSE(image.problem.empty());
        // Does nothing for the expected null, and frees the surface if a damaged file was decoded
        // after all.
        SDL_FreeSurface(image.surface);
    }
    // A text chunk before the data is no damage.
    const std::string withText = folder.file("text.png");
    // Inserted before the length field, four bytes ahead of the type, so the data chunk stays
    // intact. The same text chunk was refused between data chunks, which shows that position
    // decides.
    std::ofstream(withText, std::ios::binary) << whole.substr(0, idat - 4) +
                                                     chunk("tEXt", std::string("a\0b", 3)) +
                                                     whole.substr(idat - 4);
    engine::DecodedImage image = engine::decodeImageFile(withText);
    EXPECT_NE(image.surface, nullptr) << image.problem;
    SDL_FreeSurface(image.surface);
}

}  // namespace
