/*
 * Turns image files, surfaces and raw bytes into textures whose pixels stay in CPU memory as R, G,
 * B, A bytes. The create functions all end in the private constructor, which takes over the
 * surface and scans it once for transparency. A renderer's copy is made when getSdlTexture is
 * first called, and belongs to one renderer at a time: asking with another renderer replaces it.
 * Code that reads pixels relies on the surface being in kPixelFormat by the time the constructor
 * runs.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/ImageDecode.h"
#include "engine/render/OpaqueArea.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Byte order R, G, B, A in memory whatever the machine's endianness.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_RGBA32;

// Alpha is read as byte 3 of each pixel, so the surface must already be in kPixelFormat. Rows are
// found by pitch because they may be padded.
bool everyPixelOpaque(const SDL_Surface* surface) {
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        const std::uint8_t* row =
            pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if (row[static_cast<std::size_t>(x) * 4 + 3] != 255) {
                return false;
            }
        }
    }
    return true;
}

// A copy of the pixels in the renderer's own texture format, so drawing needs no channel
// swapping; the surface itself when it already is.
SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface, Uint32 format) {
    // An unknown format is the caller's way to ask for the surface's own layout.
    if (format == SDL_PIXELFORMAT_UNKNOWN || format == surface->format->format) {
        return SDL_CreateTextureFromSurface(renderer, surface);
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    if (!converted) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, converted);
    SDL_FreeSurface(converted);
    return texture;
}

// Sprites that animate their texture rectangle would otherwise fill it without end.
constexpr std::size_t kKeptOpaqueRects = 16;

// Textures may be made on loader threads.
std::atomic<std::uint64_t> nextSerial{1};

// Consumes its argument: after a conversion the old surface is freed, even when the conversion
// failed, so callers may go on only with the returned pointer. Null passes through.
SDL_Surface* toPixelFormat(SDL_Surface* surface) {
    if (!surface || surface->format->format == kPixelFormat) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, kPixelFormat, 0);
    SDL_FreeSurface(surface);
    return converted;
}
}  // namespace

// The surface must be non-null and in kPixelFormat; the destructor frees it.
Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface),
      name_(std::move(name)),
      width_(surface->w),
      height_(surface->h),
      opaque_(everyPixelOpaque(surface)),
      serial_(nextSerial++) {}

Texture::~Texture() {
    // A renderer that is gone took its textures with it.
    if (uploaded_ && Renderer::isAlive(uploadedTo_)) {
        SDL_DestroyTexture(uploaded_);
    }
    SDL_FreeSurface(surface_);
}

PixelRect Texture::getOpaqueRect(const PixelRect& texels) const {
    // No scan is needed here, just a cut to the image: a 10 by 10 texture asked for {8, 8, 4, 4}
    // answers {8, 8, 2, 2}.
    if (opaque_) {
        return texels.intersection({0, 0, width_, height_});
    }
    for (const auto& [asked, answer] : opaqueRects_) {
        if (asked == texels) {
            return answer;
        }
    }
    // The entry added first makes room, however lately it was asked for.
    if (opaqueRects_.size() >= kKeptOpaqueRects) {
        opaqueRects_.erase(opaqueRects_.begin());
    }
    opaqueRects_.emplace_back(texels, largestOpaqueRect(*surface_, texels));
    return opaqueRects_.back().second;
}

std::shared_ptr<Texture> Texture::createFromFile(const std::string& fullPath) {
    DecodedImage image = decodeImageFile(fullPath);
    // Tested before the null surface so that an oversized image is logged under its own event.
    if (image.tooLarge) {
        logEvent("texture.tooLarge", "image " + fullPath + " " + image.problem + "; not loaded");
        return nullptr;
    }
    if (image.surface == nullptr) {
        logEvent("texture.loadFailed", "image " + fullPath + ": " + image.problem);
        return nullptr;
    }
    return createFromSurface(image.surface, fullPath);
}

std::shared_ptr<Texture> Texture::createFromSurface(SDL_Surface* surface, std::string name) {
    surface = toPixelFormat(surface);
    if (!surface) {
        logEvent("texture.loadFailed", "cannot convert image " + name + ": " + SDL_GetError());
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

std::shared_ptr<Texture> Texture::createFromRgba(int width, int height, const std::uint8_t* rgba,
                                                 std::string name) {
    if (width <= 0 || height <= 0 || !rgba) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
    if (!surface) {
        logEvent("texture.loadFailed", "cannot allocate image " + name + ": " + SDL_GetError());
        return nullptr;
    }
    auto* dst = static_cast<std::uint8_t*>(surface->pixels);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Copied row by row because the surface has its own pitch, while source rows lie exactly
        // width * 4 bytes apart: at width 3, row 2 starts at byte 24.
        std::memcpy(dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                    rgba + static_cast<std::size_t>(y) * row, row);
    }
    return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

Color4B Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {0, 0, 0, 0};
    }
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<std::size_t>(y) * static_cast<std::size_t>(surface_->pitch);
    const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

SDL_Texture* Texture::getSdlTexture(Renderer& renderer) {
    if (uploaded_ && uploadedTo_ == renderer.getId()) {
        return uploaded_;
    }
    // Reached when the copy belongs to another renderer. As in the destructor, it may be destroyed
    // only while that renderer lives.
    if (uploaded_ && Renderer::isAlive(uploadedTo_)) {
        SDL_DestroyTexture(uploaded_);
    }
    // Opaque images are copied, not blended, and copy fastest in the window's own layout.
    // Blended images keep theirs: SDL's blenders round differently for other layouts.
    uploaded_ = upload(renderer.getSdlRenderer(), surface_,
                       opaque_ ? renderer.getTextureFormat() : Uint32{SDL_PIXELFORMAT_UNKNOWN});
    uploadedTo_ = uploaded_ ? renderer.getId() : 0;
    if (!uploaded_) {
        // A failed upload leaves uploaded_ null, so each later call tries again; the flag stays
        // set to keep those retries from filling the log.
        if (!uploadFailed_) {
            logEvent("texture.uploadFailed", "cannot upload " + name_ + ": " + SDL_GetError());
            uploadFailed_ = true;
        }
        return nullptr;
    }
    // Gives each upload the same starting blend mode, whichever format it took.
    SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
    return uploaded_;
}

}  // namespace engine
