/*
 * Loads an image file whole into memory, then either decodes it to a surface or only checks that
 * it is intact. Decoding first refuses a header that claims too many pixels, then uses the
 * built-in PNG path if it is compiled in, and SDL_image for the rest. Failures come back as text
 * in the result, not as exceptions or log lines.
 */
#include "engine/render/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <vector>

#include "engine/render/ImageCheck.h"
#include "engine/render/ImageHeader.h"
#if FROSTA_FAST_PNG
#include "engine/render/PngDecode.h"
#endif

namespace engine {
namespace {

// One lock shared by all SDL_image calls made here; a function-local static is created safely even
// when threads race for it.
std::mutex& decoderMutex() {
    static std::mutex mutex;
    return mutex;
}

#if FROSTA_FAST_PNG
bool isPng(const std::vector<std::uint8_t>& bytes) {
    constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}
#endif

// `ok` tells a failed read from an empty file, which reads fine with no bytes and is refused
// later.
struct ReadFile {
    std::vector<std::uint8_t> bytes;
    bool ok = false;
};

// In one read of the size the file has: a scene change reads dozens of images.
ReadFile readAll(const std::string& fullPath) {
    ReadFile file;
    std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
    // The file is opened at its end, so the position is its size; -1 stands for a file that did
    // not open.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    // The upper limit keeps the size within the int that SDL_RWFromConstMem takes.
    if (size < 0 || size > INT32_MAX) {
        return file;
    }
    file.bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(file.bytes.data()), size);
    // False when fewer bytes arrived than the size promised.
    file.ok = in.gcount() == size;
    return file;
}

DecodedImage decode(const std::vector<std::uint8_t>& bytes) {
    DecodedImage image;
    // Only a size that could be read is judged; bytes with an unknown header go on to the decoder,
    // which reports the problem.
    if (auto size = readImageSize(bytes);
        size && (size->width > kMaxImageSide || size->height > kMaxImageSide ||
                 std::int64_t{size->width} * size->height > kMaxImagePixels)) {
        image.tooLarge = true;
        image.problem = "claims " + std::to_string(size->width) + " x " +
                        std::to_string(size->height) + " pixels";
        return image;
    }
#if FROSTA_FAST_PNG
    if (isPng(bytes)) {
        return decodePng(bytes);
    }
#endif
    std::lock_guard lock(decoderMutex());
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, on failure too. The lock is still held when the
    // error text is read.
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

// Takes no lock, since the check keeps its decoder state on its own stack.
std::string imageFileProblem(const std::string& fullPath) {
    const ReadFile file = readAll(fullPath);
    if (!file.ok) {
        return "cannot read it";
    }
    return imageBytesProblem(file.bytes);
}

}  // namespace engine
