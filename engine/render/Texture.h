#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/PixelRect.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

// An image in memory. The pixels are kept on the CPU and uploaded to a renderer the
// first time they are drawn there, so textures (and sprite sizes) work before any
// window exists and in tests that never draw.
class Texture {
  public:
    // nullptr and a "texture.loadFailed" log line when the file cannot be decoded.
    static std::shared_ptr<Texture> createFromFile(const std::string& fullPath);
    // Takes ownership of the surface; nullptr for a null surface.
    static std::shared_ptr<Texture> createFromSurface(SDL_Surface* surface, std::string name);
    // Tightly packed R, G, B, A bytes, top row first.
    static std::shared_ptr<Texture> createFromRgba(int width, int height, const std::uint8_t* rgba,
                                                   std::string name);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // One point is one pixel.
    Size getContentSize() const {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    // The file it came from, or the name it was given.
    const std::string& getPath() const { return name_; }

    // The pixel at (x, y) from the top-left; transparent black outside the image.
    Color4B getPixel(int x, int y) const;
    // No pixel has alpha below 255: drawn at full opacity, it needs no blending.
    bool isOpaque() const { return opaque_; }
    // The largest rectangle of `texels` (in texels from the top-left) with no texel below
    // alpha 255, found once for each rectangle asked about lately; empty when none.
    PixelRect getOpaqueRect(const PixelRect& texels) const;

    // Unique to this texture among all ever made in the process: its pixels never change,
    // so two draws with the same serial draw the same image.
    std::uint64_t getSerial() const { return serial_; }

    // The pixels as loaded, R, G, B, A bytes.
    SDL_Surface* getSurface() const { return surface_; }

    // The renderer's copy, made on first use; nullptr (logged once) when the upload fails.
    SDL_Texture* getSdlTexture(Renderer& renderer);

  private:
    Texture(SDL_Surface* surface, std::string name);

    SDL_Surface* surface_ = nullptr;
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    SDL_Texture* uploaded_ = nullptr;
    std::uint64_t uploadedTo_ = 0;  // Renderer id; 0 = nowhere
    bool uploadFailed_ = false;
    bool opaque_ = false;
    mutable std::vector<std::pair<PixelRect, PixelRect>> opaqueRects_;  // asked, answer
    std::uint64_t serial_;
};

}  // namespace engine
