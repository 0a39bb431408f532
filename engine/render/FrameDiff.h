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
    // Pixels it covers whatever lies beneath (fully opaque), or empty.
    PixelRect opaque;
};

// Finds what changed between a frame's draws and the last frame's, both in drawing order.
// The draws both frames share in the same order are left out; every other draw, of either
// frame, gives its bounds, less what a shared draw after it in its frame covers opaquely.
// A pixel outside all of them sees the same draws in the same order in both frames from
// the last shared draw that hides it (or from the start), so it is the same.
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
    // Shared draws that hide what lies beneath: their place in the last and the next
    // frame, and where they hide it.
    struct Occluder {
        std::uint32_t last, next;
        PixelRect opaque;
    };
    std::vector<Occluder> occluders_;
    // Changed draws of the next frame, by place, until the occluders after them are known.
    std::vector<std::pair<std::uint32_t, PixelRect>> changedNext_;
    std::vector<PixelRect> pieces_;
    void appendUncovered(const PixelRect& bounds, std::uint32_t Occluder::*place,
                         std::uint32_t after, std::vector<PixelRect>& changed);
    bool hasFrame_ = false;
};

}  // namespace engine
