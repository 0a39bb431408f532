/*
 * Encodes a surface through SDL_image into a write-only stream whose write callback appends to a
 * byte vector.
 */
#include "engine/render/PngEncode.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {
namespace {

size_t appendTo(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1);
    const auto* from = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size * count);
    return count;
}

// A negative size is SDL's way of saying that it is not known.
Sint64 unknownSize(SDL_RWops*) {
    return -1;
}

Sint64 noSeek(SDL_RWops*, Sint64, int) {
    return SDL_SetError("the PNG is written in one pass");
}

size_t noRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

int closeNothing(SDL_RWops* stream) {
    // Frees the stream object alone; the bytes belong to the caller's EncodedPng.
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

EncodedPng encodePng(SDL_Surface* pixels) {
    EncodedPng png;
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        png.problem = std::string("cannot encode: ") + SDL_GetError();
        return png;
    }
    stream->size = unknownSize;
    stream->seek = noSeek;
    stream->read = noRead;
    stream->write = appendTo;
    stream->close = closeNothing;
    stream->hidden.unknown.data1 = &png.bytes;
    // The last argument hands the stream over to be closed through closeNothing, so it is not
    // freed again here.
    const bool ok = IMG_SavePNG_RW(pixels, stream, 1) == 0;
    if (!ok || png.bytes.empty()) {
        png.problem = std::string("cannot encode: ") + (ok ? "no bytes" : IMG_GetError());
        // Drops a partial picture, so that bytes and problem are not both filled.
        png.bytes.clear();
    }
    return png;
}

}  // namespace engine
