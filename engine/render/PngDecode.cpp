#include "engine/render/PngDecode.h"

#include <SDL.h>
#include <spng.h>

#include <memory>
#include <optional>

#include "engine/render/ImageHeader.h"
#include "engine/render/RgbaPngDecode.h"

namespace engine {
namespace {

struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

std::string spngProblem(int error) {
    return std::string("cannot decode: ") + spng_strerror(error);
}

}  // namespace

DecodedImage decodePng(std::span<const std::uint8_t> file) {
    if (std::optional<DecodedImage> rgba = decodeRgbaPng(file)) {
        return std::move(*rgba);
    }
    DecodedImage image;
    // The Adler-32 of the compressed stream repeats what the chunk checksums, which are
    // still checked, already cover; computing it costs half the decoding time.
    const std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32));
    if (!context) {
        image.problem = "cannot decode: out of memory";
        return image;
    }
    spng_ctx* png = context.get();
    spng_set_image_limits(png, kMaxImageSide, kMaxImageSide);
    spng_set_crc_action(png, SPNG_CRC_ERROR, SPNG_CRC_DISCARD);
    spng_ihdr header{};
    std::size_t length = 0;
    int error = spng_set_png_buffer(png, file.data(), file.size());
    if (error == 0) {
        error = spng_get_ihdr(png, &header);
    }
    if (error == 0) {
        error = spng_decoded_image_size(png, SPNG_FMT_RGBA8, &length);
    }
    if (error != 0) {
        image.problem = spngProblem(error);
        return image;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width),
                                       static_cast<int>(header.height), 32, SDL_PIXELFORMAT_RGBA32);
    // The decoder writes rows back to back, which is the surface's own layout at 4 bytes a pixel.
    if (surface == nullptr ||
        static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h) != length) {
        SDL_FreeSurface(surface);
        image.problem = std::string("cannot decode: no surface: ") + SDL_GetError();
        return image;
    }
    error = spng_decode_image(png, surface->pixels, length, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    // The decoder stops where the compressed stream ends; the chunks after it, up to the end
    // chunk, are read to check the last data chunk's checksum too.
    if (error == 0) {
        error = spng_decode_chunks(png);
    }
    if (error != 0) {
        SDL_FreeSurface(surface);
        image.problem = spngProblem(error);
        return image;
    }
    image.surface = surface;
    return image;
}

}  // namespace engine
