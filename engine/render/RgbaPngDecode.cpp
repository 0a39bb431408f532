/*
 * Decodes one narrow kind of PNG, 8-bit non-interlaced RGBA, straight into an SDL surface. The
 * whole file is first split into checksummed chunks, then the header decides whether this path
 * applies; the image data is inflated in one go into a per-thread buffer and each row is
 * unfiltered into the surface using the finished row above it. There are three outcomes: a
 * surface, an image whose problem text says what is wrong, or nullopt for a file this path does
 * not judge. Rows must be handled from top to bottom.
 */
#include "engine/render/RgbaPngDecode.h"

#include <SDL.h>
#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/ImageHeader.h"

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kBytesPerPixel = 4;
// A chunk's length, type and checksum around its data.
constexpr std::size_t kChunkFrame = 12;
constexpr std::uint32_t kLongestChunk = 0x7FFFFFFF;

// Each byte is widened before the shift, since a first byte such as 0x89 moved up 24 bits would
// not fit a signed int. The bytes 00 00 01 02 give 258.
std::uint32_t bigEndian32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// Both members are views into the file's bytes, so a chunk is valid only as long as the span given
// to the decoder. The type is four characters with no terminating null.
struct Chunk {
    std::string_view type;
    std::span<const std::uint8_t> data;
};

// For files that are broken rather than merely unsupported: the caller gets an image with a
// problem text, not nullopt.
DecodedImage failure(std::string why) {
    DecodedImage image;
    image.problem = "cannot decode: " + std::move(why);
    return image;
}

// The image data inflated whole, one filter byte before each row. Kept between decodes on the
// same thread: the pack's pictures are all of a few sizes, and a buffer that is already mapped
// costs no page faults.
std::vector<std::uint8_t>& rawBuffer() {
    // Every call on a thread returns the same vector, so a decode must finish with it before
    // another starts there.
    thread_local std::vector<std::uint8_t> buffer;
    return buffer;
}

// Large pictures are rare; their buffer is not kept.
constexpr std::size_t kLargestKeptBuffer = 16u << 20;

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// Works in int because the estimate can run from -255 to 510. Ties go to left, then up, then
// upLeft, and the order must stay or pixels change. With left 10, up 20 and upLeft 15 the estimate
// is 15, the distances are 5, 5 and 0, and upLeft is chosen.
std::uint8_t paeth(std::uint8_t left, std::uint8_t up, std::uint8_t upLeft) {
    const int estimate = int{left} + int{up} - int{upLeft};
    const int toLeft = std::abs(estimate - int{left});
    const int toUp = std::abs(estimate - int{up});
    const int toUpLeft = std::abs(estimate - int{upLeft});
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return left;
    }
    return toUp <= toUpLeft ? up : upLeft;
}

// One row from its filtered bytes; the row above is all zeros for the first row.
bool unfilter(std::uint8_t filter, const std::uint8_t* in, const std::uint8_t* above,
              std::uint8_t* out, std::size_t length) {
    // The distance back to the same channel of the pixel on the left.
    constexpr std::size_t b = kBytesPerPixel;
    switch (filter) {
        case 0:
            std::memcpy(out, in, length);
            return true;
        // The first pixel has no left neighbour and is copied as it is. Sums wrap at 256, so 250 +
        // 10 stores 4.
        case 1:
            std::memcpy(out, in, b);
            for (std::size_t i = b; i < length; ++i) {
                out[i] = static_cast<std::uint8_t>(in[i] + out[i - b]);
            }
            return true;
        case 2:
            for (std::size_t i = 0; i < length; ++i) {
                out[i] = static_cast<std::uint8_t>(in[i] + above[i]);
            }
            return true;
        // The sum is halved as an int, before it is cut to a byte: left 200 and above 101 give
        // 150, where an 8-bit sum would have lost the carry.
        case 3:
            for (std::size_t i = 0; i < length; ++i) {
                const int left = i >= b ? out[i - b] : 0;
                out[i] = static_cast<std::uint8_t>(in[i] + ((left + above[i]) >> 1));
            }
            return true;
        case 4:
            for (std::size_t i = 0; i < length; ++i) {
                const std::uint8_t left = i >= b ? out[i - b] : 0;
                const std::uint8_t upLeft = i >= b ? above[i - b] : 0;
                out[i] = static_cast<std::uint8_t>(in[i] + paeth(left, above[i], upLeft));
            }
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<DecodedImage> decodeRgbaPng(std::span<const std::uint8_t> file) {
    // Too short or without the signature means it is not a PNG for this decoder, so nullopt and no
    // problem text.
    if (file.size() < kSignature.size() + kChunkFrame ||
        !std::equal(kSignature.begin(), kSignature.end(), file.begin())) {
        return std::nullopt;
    }
    std::vector<Chunk> chunks;
    std::size_t at = kSignature.size();
    // Stops at the end chunk and ignores bytes after it. Checksums are tested before the header is
    // looked at, so a damaged file fails here even when its pixel format would have given nullopt.
    while (chunks.empty() || chunks.back().type != "IEND") {
        if (file.size() - at < kChunkFrame) {
            return failure("the file ends inside a chunk");
        }
        const std::uint32_t length = bigEndian32(&file[at]);
        // The test above guarantees at least 12 bytes remain, so the subtraction cannot wrap.
        if (length > kLongestChunk || file.size() - at - kChunkFrame < length) {
            return failure("a chunk runs past the end of the file");
        }
        const std::uint8_t* type = &file[at + 4];
        // The checksum covers the type and the data but not the length field.
        const auto crc = static_cast<std::uint32_t>(libdeflate_crc32(0, type, 4 + length));
        if (crc != bigEndian32(type + 4 + length)) {
            return failure("invalid chunk checksum");
        }
        chunks.push_back({{reinterpret_cast<const char*>(type), 4}, file.subspan(at + 8, length)});
        at += kChunkFrame + length;
    }

    const Chunk& header = chunks.front();
    if (header.type != "IHDR" || header.data.size() != 13) {
        return failure("the first chunk is not a valid header");
    }
    const std::uint32_t width = bigEndian32(&header.data[0]);
    const std::uint32_t height = bigEndian32(&header.data[4]);
    const std::uint8_t bitDepth = header.data[8];
    const std::uint8_t colourType = header.data[9];
    const bool standardMethods = header.data[10] == 0 && header.data[11] == 0;
    const bool interlaced = header.data[12] != 0;
    constexpr std::uint8_t kRgba = 6;
    // Decided before the size is checked, so pictures in other formats are not refused here for
    // their dimensions.
    if (bitDepth != 8 || colourType != kRgba || !standardMethods || interlaced) {
        return std::nullopt;
    }
    // The product is taken in 64 bits; in 32 bits, 65536 by 65536 would wrap to 0 and pass.
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide ||
        std::uint64_t{width} * height > kMaxImagePixels) {
        return failure("the header's size is out of range");
    }
    // Image data in one run of chunks; other critical chunks are the general decoder's to judge.
    std::vector<std::span<const std::uint8_t>> data;
    bool dataEnded = false;
    // Skips the header at the front and the end chunk at the back.
    for (std::size_t i = 1; i + 1 < chunks.size(); ++i) {
        const Chunk& chunk = chunks[i];
        // Bit 0x20 is what makes an ASCII letter lower case: tEXt is ancillary and skipped, while
        // PLTE is critical and gives nullopt.
        const bool ancillary = (chunk.type[0] & 0x20) != 0;
        if (chunk.type == "IDAT") {
            if (dataEnded) {
                return failure("the image data is split by other chunks");
            }
            data.push_back(chunk.data);
        } else if (!ancillary) {
            return std::nullopt;
        } else {
            // Set only once image data has been seen, so ancillary chunks ahead of it are
            // harmless, while IDAT, tEXt, IDAT is refused.
            dataEnded = !data.empty();
        }
    }
    if (data.empty()) {
        return failure("no image data");
    }
    std::vector<std::uint8_t> joined;
    if (data.size() > 1) {
        for (const auto& part : data) {
            joined.insert(joined.end(), part.begin(), part.end());
        }
    }
    // A single chunk is inflated directly from the file without a copy. Otherwise this views
    // `joined`, which must stay unchanged until inflating is done.
    const std::span<const std::uint8_t> compressed = data.size() > 1 ? joined : data.front();

    const std::size_t rowBytes = std::size_t{width} * kBytesPerPixel;
    // One filter byte is added per row: a picture 2 wide and 3 high needs (8 + 1) * 3 = 27 bytes.
    const std::size_t rawSize = (rowBytes + 1) * height;
    std::vector<std::uint8_t>& raw = rawBuffer();
    raw.resize(rawSize);
    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(
        libdeflate_alloc_decompressor());
    if (!inflater) {
        return failure("out of memory");
    }
    // Exactly the size the header gives, or the data is refused.
    const libdeflate_result inflated = libdeflate_zlib_decompress(
        inflater.get(), compressed.data(), compressed.size(), raw.data(), rawSize, nullptr);
    // From here failures are stored rather than returned, so that the buffer check at the end
    // still runs.
    DecodedImage image;
    if (inflated != LIBDEFLATE_SUCCESS) {
        image =
            failure(inflated == LIBDEFLATE_BAD_DATA ? "the image data is damaged"
                                                    : "the image data is not the header's size");
    } else if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width),
                                                                     static_cast<int>(height), 32,
                                                                     SDL_PIXELFORMAT_RGBA32);
               surface == nullptr) {
        image = failure(std::string("no surface: ") + SDL_GetError());
    } else {
        const std::vector<std::uint8_t> zeros(rowBytes, 0);
        auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
        const std::size_t pitch = static_cast<std::size_t>(surface->pitch);
        bool ok = true;
        for (std::size_t y = 0; y < height && ok; ++y) {
            const std::uint8_t* in = &raw[y * (rowBytes + 1)];
            // The row above is read from the surface, already unfiltered, and not from the raw
            // buffer. Surface rows step by pitch, which may be larger than rowBytes.
            const std::uint8_t* above = y > 0 ? pixels + (y - 1) * pitch : zeros.data();
            ok = unfilter(in[0], in + 1, above, pixels + y * pitch, rowBytes);
        }
        if (ok) {
            image.surface = surface;
        } else {
            // The surface is handed over only when every row succeeded; a partly filled one is
            // freed here.
            SDL_FreeSurface(surface);
            image = failure("a row has an unknown filter");
        }
    }
    if (raw.size() > kLargestKeptBuffer) {
        // Swapping with an empty vector releases the memory, which clear() would keep as capacity.
        // A 2048 by 2048 picture needs 8193 * 2048 = 16779264 bytes, just over the limit of
        // 16777216, so its buffer is released.
        std::vector<std::uint8_t>().swap(raw);
    }
    return image;
}

}  // namespace engine
