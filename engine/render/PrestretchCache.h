#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <tuple>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;

// A resampled image: SDL's texture of it and the same pixels kept on the CPU, for drawing
// them without SDL (see UprightCopy).
struct Prestretched {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
};

// Stretched copies made once and kept. SDL's software renderer draws a linear-filtered
// stretched rectangle copy by resampling the source rectangle to the copy's whole-pixel
// size and copying that one pixel for one; drawing a kept resampled image one-to-one gives
// the same pixels without resampling every frame, and a one-to-one copy can be cut at any
// clip edge without changing its other pixels. Least recently used images go first once
// the kept pixels pass the budget, never one used in the current frame.
class PrestretchCache {
  public:
    explicit PrestretchCache(std::size_t budgetBytes) : budget_(budgetBytes) {}
    ~PrestretchCache();
    PrestretchCache(const PrestretchCache&) = delete;
    PrestretchCache& operator=(const PrestretchCache&) = delete;

    // `source` (texels from the top-left) of `texture`, resampled to width x height in
    // `format` (that of the texture's own copy on `target`); no texture when SDL cannot.
    // Valid until the next frame at least.
    Prestretched get(SDL_Renderer* target, const Texture& texture, std::uint32_t format,
                     int sourceX, int sourceY, int sourceW, int sourceH, int width, int height);
    // A new frame: what the last one used may now go.
    void nextFrame();
    std::size_t getKeptBytes() const { return bytes_; }

  private:
    using Key = std::tuple<std::uint64_t, int, int, int, int, int, int>;
    struct Entry {
        Key key;
        Prestretched image;
        std::size_t bytes;
        std::uint64_t usedInFrame;
    };
    SDL_Surface* sourceFor(const Texture& texture, std::uint32_t format);
    void evict();

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    std::list<Entry> entries_;  // most recently used first
    std::map<Key, std::list<Entry>::iterator> index_;
    // The texture's pixels in the renderer's format, kept while its images are.
    std::map<std::pair<std::uint64_t, std::uint32_t>, SDL_Surface*> sources_;
};

}  // namespace engine
