#include "engine/render/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "engine/render/ImageHeader.h"
#if FROSTA_WITH_SPNG
#include "engine/render/PngDecode.h"
#endif

namespace engine {
namespace {

std::mutex& decoderMutex() {
    static std::mutex mutex;
    return mutex;
}

bool isPng(const std::vector<std::uint8_t>& bytes) {
    constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

bool isJpeg(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

// Decoders are lenient about the end: libjpeg fills a cut-short picture with grey and calls
// it a warning, and SDL_image never reads a PNG's end chunk. The end marker is the only sign
// that the whole file arrived. Some encoders pad after it.
bool hasEndMarker(const std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t kPaddingAllowed = 4096;
    constexpr std::array<std::uint8_t, 2> kJpegEnd = {0xFF, 0xD9};
    constexpr std::array<std::uint8_t, 8> kPngEnd = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    const auto from =
        bytes.size() > kPaddingAllowed ? bytes.end() - kPaddingAllowed : bytes.begin();
    if (isJpeg(bytes)) {
        return std::search(from, bytes.end(), kJpegEnd.begin(), kJpegEnd.end()) != bytes.end();
    }
    return std::search(from, bytes.end(), kPngEnd.begin(), kPngEnd.end()) != bytes.end();
}

struct ReadFile {
    std::vector<std::uint8_t> bytes;
    bool ok = false;
};

ReadFile readAll(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    ReadFile file;
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    file.ok = (in || in.eof()) && file.bytes.size() <= static_cast<std::size_t>(INT32_MAX);
    return file;
}

DecodedImage decode(const std::vector<std::uint8_t>& bytes) {
    DecodedImage image;
    if (auto size = readImageSize(bytes);
        size && (size->width > kMaxImageSide || size->height > kMaxImageSide ||
                 std::int64_t{size->width} * size->height > kMaxImagePixels)) {
        image.tooLarge = true;
        image.problem = "claims " + std::to_string(size->width) + " x " +
                        std::to_string(size->height) + " pixels";
        return image;
    }
#if FROSTA_WITH_SPNG
    if (isPng(bytes)) {
        return decodePng(bytes);
    }
#endif
    std::lock_guard lock(decoderMutex());
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    image.surface = memory ? IMG_Load_RW(memory, 1) : nullptr;
    if (image.surface == nullptr) {
        image.problem = std::string("cannot decode: ") + IMG_GetError();
    }
    return image;
}

}  // namespace

DecodedImage decodeImageFile(const std::string& fullPath) {
    const ReadFile file = readAll(fullPath);
    if (!file.ok) {
        DecodedImage image;
        image.problem = "cannot read it";
        return image;
    }
    return decode(file.bytes);
}

std::string imageFileProblem(const std::string& fullPath) {
    const ReadFile file = readAll(fullPath);
    if (!file.ok) {
        return "cannot read it";
    }
    if (!readImageSize(file.bytes)) {
        return "not a PNG or JPEG image";
    }
    if (!hasEndMarker(file.bytes)) {
        return "the image is cut short: it has no end marker";
    }
    DecodedImage image = decode(file.bytes);
    SDL_FreeSurface(image.surface);
    return image.problem;
}

}  // namespace engine
