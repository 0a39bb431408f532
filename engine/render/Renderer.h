#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Vertex.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

// One SDL_RenderGeometry call as the renderer made it, for benchmarks that replay a frame.
struct SubmittedDraw {
    SDL_Texture* texture = nullptr;  // nullptr = plain colour
    BlendMode blend = BlendMode::Alpha;
    bool clipped = false;
    int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;  // pixels, from the top-left
    std::vector<Vertex> vertices;                             // pixels, y down
    std::vector<int> indices;
};

// Collects a frame's draws, then submits them through SDL_RenderGeometry. Draws are
// ordered by global z (stable, so equal z keeps the scene graph's order); consecutive
// draws with the same texture, blend mode and clip rectangle go out as one call.
// A draw that cannot change a pixel (fully transparent, or wholly outside the output
// or its clip) is dropped when it is collected.
// Positions are design points (origin bottom-left, y up); the design area is stretched
// over the whole output, each axis on its own.
class Renderer {
  public:
    // `target` is not owned and must outlive the renderer.
    explicit Renderer(SDL_Renderer* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* getSdlRenderer() const { return target_; }
    // The SDL pixel format opaque textures are best made in: the window's channel order
    // with alpha, which the software renderer copies without swapping channels. 0 = keep
    // the image's own (no window, or the renderer takes no such format).
    std::uint32_t getTextureFormat() const { return textureFormat_; }
    // Unique per renderer ever made, so textures can tell a new renderer from an old one.
    std::uint64_t getId() const { return id_; }
    static bool isAlive(std::uint64_t id);

    // Starts collecting; the design size maps onto the renderer's whole output.
    void beginFrame(Size designSize);
    // Fills the output (ignores clipping and z order: it happens at once).
    void clear(Color4B color);

    // A rectangle in node space, moved to the world by nodeToWorld. A null texture
    // draws plain colour.
    void drawQuad(Texture* texture, const Quad& quad, const AffineTransform& nodeToWorld,
                  BlendMode blend = BlendMode::Alpha, float globalZ = 0);
    // Triangles from vertices already in world space; each index picks a vertex.
    void drawTriangles(Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, BlendMode blend = BlendMode::Alpha,
                       float globalZ = 0);
    // A plain-coloured rectangle in world space (the fade overlay, debug boxes).
    void drawSolidRect(const Rect& worldRect, Color4B color, BlendMode blend = BlendMode::Alpha,
                       float globalZ = 0);

    // Restricts the draws that follow to a world rectangle (intersected with the clip
    // already active) until the matching popClip.
    void pushClip(const Rect& worldRect);
    void popClip();

    // Sorts and submits what was collected. Does not present.
    void endFrame();

    // SDL_RenderGeometry calls made by the last endFrame.
    int getDrawCallCount() const { return drawCalls_; }
    // Draws collected in the last frame, after merging runs of equal state.
    std::size_t getCommandCount() const { return lastCommandCount_; }
    // Draws dropped in the current or last frame because they add no pixels.
    std::size_t getDroppedCount() const { return dropped_; }
    // Appends every call of the frames that follow to `log`; nullptr stops. Not owned.
    void recordSubmissions(std::vector<SubmittedDraw>* log) { record_ = log; }

  private:
    struct Command {
        Texture* texture;
        BlendMode blend;
        float globalZ;
        int clip;  // index into clips_, -1 = none
        std::uint32_t firstVertex;
        std::uint32_t vertexCount;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
    };
    struct PixelClip {
        int x, y, w, h;
    };

    Vec2 toPixels(Vec2 designPoint) const;
    // Keeps the vertices and indices appended since `firstVertex` / `firstIndex` as one
    // draw, or takes them back when they add no pixels.
    void addCommand(Texture* texture, BlendMode blend, float globalZ, std::uint32_t firstVertex,
                    std::uint32_t firstIndex);
    bool addsNoPixels(BlendMode blend, std::uint32_t firstVertex) const;
    void submit(const Command* begin, const Command* end);
    void applyClip(int clip);

    SDL_Renderer* target_;
    std::uint64_t id_;
    std::uint32_t textureFormat_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    float pixelHeight_ = 0;

    std::vector<Vertex> vertices_;  // in pixels, y down
    std::vector<int> indices_;      // relative to their command's first vertex
    std::vector<Command> commands_;
    std::vector<PixelClip> clips_;
    std::vector<int> clipStack_;
    bool sorted_ = true;

    std::vector<Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    int drawCalls_ = 0;
    std::size_t lastCommandCount_ = 0;
    std::size_t dropped_ = 0;
    std::vector<SubmittedDraw>* record_ = nullptr;
    float pixelWidth_ = 0;
};

}  // namespace engine
