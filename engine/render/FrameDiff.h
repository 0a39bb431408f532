#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/PixelRect.h"
#include "engine/render/Vertex.h"

namespace engine {

// One draw as two frames are compared: what it draws with, its geometry, and every pixel
// it can change.
struct DiffedDraw {
    std::uint64_t textureSerial = 0;  // 0 = plain colour
    int blend = 0;
    PixelRect clip;  // the whole output when not clipped
    std::span<const Vertex> vertices;
    std::span<const int> indices;  // relative to `vertices`
    PixelRect bounds;
};

// Finds what changed between a frame's draws and the last frame's, both in drawing order.
// The draws both frames share in the same order are left out; every other draw, of either
// frame, gives its bounds. A pixel outside all of them sees the same draws in the same
// order in both frames, so it is the same.
class FrameDiff {
  public:
    // Appends the bounds of the changed draws to `changed` and keeps `frame` (copied) for
    // the next call. Without a kept frame every draw of `frame` counts as changed.
    void compare(std::span<const DiffedDraw> frame, std::vector<PixelRect>& changed);
    // Drops the kept frame.
    void forget();
    bool hasFrame() const { return hasFrame_; }

  private:
    struct Kept {
        std::uint64_t hash;
        std::uint64_t textureSerial;
        int blend;
        PixelRect clip;
        std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        PixelRect bounds;
    };
    struct Frame {
        std::vector<Kept> draws;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        // (hash, draw index), sorted: where to look for a draw that moved.
        std::vector<std::pair<std::uint64_t, std::uint32_t>> byHash;
    };
    bool same(const Kept& kept, const DiffedDraw& draw) const;

    Frame last_;
    Frame next_;
    std::vector<bool> matched_;
    bool hasFrame_ = false;
};

}  // namespace engine
