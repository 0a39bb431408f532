#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/AffineSprite.h"
#include "engine/render/BlendMode.h"
#include "engine/render/FrameDiff.h"
#include "engine/render/PixelRect.h"
#include "engine/render/PrestretchCache.h"
#include "engine/render/UprightCopy.h"
#include "engine/render/Vertex.h"

struct SDL_Renderer;
struct SDL_Surface;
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
//
// With damage tracking on (for outputs that keep their pixels between frames), a frame
// that clears is compared with the last one and only the regions where its draws differ
// are cleared and drawn again, each with the same draws cut to it; the pixels are those
// of a full redraw. Frames that do not clear (an overlay drawn over the game) are drawn
// whole, and the next clearing frame redraws where they drew.
class Renderer {
  public:
    // `target` is not owned and must outlive the renderer.
    explicit Renderer(SDL_Renderer* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* getSdlRenderer() const { return target_; }
    // The SDL pixel format opaque textures are best made in: the window's own, which the
    // software renderer copies as memory, or its twin with alpha. 0 = keep the image's
    // own (no window, or the renderer takes no such format).
    std::uint32_t getTextureFormat() const { return textureFormat_; }
    // Unique per renderer ever made, so textures can tell a new renderer from an old one.
    std::uint64_t getId() const { return id_; }
    static bool isAlive(std::uint64_t id);

    // Starts collecting; the design size maps onto the renderer's whole output.
    void beginFrame(Size designSize);
    // Fills the output before the frame's draws (ignores clipping and z order).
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

    // Only for outputs that keep their pixels from one frame to the next.
    void setDamageTracking(bool on);
    bool isDamageTracking() const { return damageTracking_; }
    // The output's pixels are no longer those last drawn: the next frame is drawn whole.
    void invalidate() { drawWhole_ = true; }
    // What was drawn since the last call: the rectangles to show. Ends the present.
    std::vector<PixelRect> takePresentRegions();
    // On SDL's software renderer (on by default there): linear-filtered stretched copies
    // are drawn from kept resampled images, one texel a pixel, with the same pixels.
    void setPrestretch(bool on) { prestretch_ = on && software_; }
    // On SDL's software renderer: turned and sheared sprites are drawn straight into the
    // output surface (see AffineSprite), not rasterised by SDL as triangles. The window's
    // surface is found by itself; a renderer made on a surface of its own is told it here.
    // So are upright sprites copied one texel a pixel, where that gives SDL's own bytes
    // (see UprightCopy).
    void setOutputSurface(SDL_Surface* surface) { outputSurface_ = surface; }
    // Sprites the last endFrame drew that way: turned, and upright copies.
    int getAffineDrawCount() const { return affineDraws_; }
    int getUprightCopyCount() const { return uprightDraws_; }
    std::size_t getPrestretchedBytes() const { return prestretched_.getKeptBytes(); }
    // Output pixels the last clearing frame cleared and drew again (regions, summed).
    long long getRedrawnPixels() const { return redrawnPixels_; }

    // SDL_RenderGeometry calls made by the last endFrame.
    int getDrawCallCount() const { return drawCalls_; }
    // Draws collected in the last frame, after merging runs of equal state.
    std::size_t getCommandCount() const { return lastCommandCount_; }
    // Draws dropped in the current or last frame because they add no pixels.
    std::size_t getDroppedCount() const { return dropped_; }
    // Appends every call of the frames that follow to `log`; nullptr stops. Not owned.
    void recordSubmissions(std::vector<SubmittedDraw>* log) { record_ = log; }

  private:
    // One draw as collected, in drawing order once sorted.
    struct Piece {
        Texture* texture;
        std::uint64_t textureSerial;
        BlendMode blend;
        float globalZ;
        int clip;  // index into clips_, -1 = none
        std::uint32_t firstVertex;
        std::uint32_t vertexCount;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;  // relative to the piece's first vertex
        // A kept resampled image drawn one-to-one at `copy` instead, when not null.
        SDL_Texture* stretched = nullptr;
        PixelRect copy;
        SDL_Surface* stretchedPixels = nullptr;  // the kept image's pixels on the CPU
        int affine = -1;   // index into affineMaps_ when drawn straight into the surface
        int upright = -1;  // index into uprightCopies_ when copied straight into the surface
    };
    struct OwnCopy {
        UprightCopy copy;
        SDL_Surface* texels;          // R, G, B, A bytes, or as SDL's texture holds them
        std::uint32_t textureFormat;  // that of SDL's texture
    };
    struct PixelClip {
        int x, y, w, h;
    };

    Vec2 toPixels(Vec2 designPoint) const;
    // Keeps the vertices and indices appended since `firstVertex` / `firstIndex` as one
    // draw (a list of separate quads as one draw a quad), or takes them back when they
    // add no pixels.
    void addDraw(Texture* texture, BlendMode blend, float globalZ, std::uint32_t firstVertex,
                 std::uint32_t firstIndex);
    void addPiece(Piece piece);
    // Points the piece at a kept resampled image when SDL would draw it as a linear
    // stretched copy that no clip cuts.
    void usePrestretched(Piece& piece);
    // Maps the piece for drawing straight into the surface when SDL would draw it as
    // textured triangles.
    void useAffineSprite(Piece& piece);
    // Marks the piece for copying straight into the surface when SDL would copy it one
    // texel a pixel with a blitter whose bytes UprightCopy gives.
    void useUprightCopy(Piece& piece);
    SDL_Surface* outputSurface() const;
    // Draws the pieces (each mapped) into the output surface; false, drawing nothing,
    // when there is no surface the sprites can be drawn into.
    bool drawAffineSprites(const Piece* const* begin, const Piece* const* end,
                           const PixelRect* region);
    // The same for pieces marked by useUprightCopy.
    bool drawUprightCopies(const Piece* const* begin, const Piece* const* end,
                           const PixelRect* region);
    bool addsNoPixels(BlendMode blend, std::uint32_t firstVertex) const;
    PixelRect outputRect() const;
    PixelRect clipRect(int clip) const;
    // The pixels the piece may draw: its clip, cut to `region` when there is one.
    PixelRect cutOf(const Piece& piece, const PixelRect* region) const;
    PixelRect boundsOf(const Piece& piece) const;
    // Draws the pieces in order, each cut to its clip and to `region` (nullptr: no cut).
    void submitAll(const PixelRect* region);
    void submit(const Piece* const* begin, const Piece* const* end, const PixelRect* region);
    void applyClip(int clip, const PixelRect* region);
    // The pixels the piece (within `bounds`) covers whatever lies beneath, or empty.
    PixelRect hiddenBy(const Piece& piece, const PixelRect& bounds) const;
    // Whether a draw of the frame (as last compared) covers every pixel of `area` whatever
    // lies beneath, so clearing it first changes nothing.
    bool coveredByOpaqueCopy(const PixelRect& area) const;
    // The regions this clearing frame must draw: the whole output, or where it differs.
    std::vector<PixelRect> damagedRegions();

    SDL_Renderer* target_;
    std::uint64_t id_;
    std::uint32_t textureFormat_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    float pixelHeight_ = 0;
    float pixelWidth_ = 0;

    std::vector<Vertex> vertices_;  // in pixels, y down
    std::vector<int> indices_;      // relative to their piece's first vertex
    std::vector<Piece> pieces_;
    std::vector<PixelClip> clips_;
    std::vector<int> clipStack_;
    bool sorted_ = true;
    bool cleared_ = false;
    Color4B clearColor_{};
    std::size_t commandCount_ = 0;

    bool software_ = false;
    bool prestretch_ = false;
    PrestretchCache prestretched_;
    bool affineSprites_ = false;
    SDL_Surface* outputSurface_ = nullptr;
    std::vector<AffineSprite> affineMaps_;
    int affineDraws_ = 0;
    std::vector<OwnCopy> uprightCopies_;
    int uprightDraws_ = 0;
    bool damageTracking_ = false;
    bool drawWhole_ = true;
    FrameDiff diff_;
    Color4B lastClear_{};
    PixelRect lastOutput_;
    std::vector<PixelRect> overlayBoxes_;  // where frames without a clear drew
    std::vector<PixelRect> presentRegions_;
    long long redrawnPixels_ = 0;
    std::vector<DiffedDraw> diffed_;
    std::vector<PixelRect> wholeOnly_;
    std::vector<PixelRect> changed_;
    std::vector<const Piece*> selected_;

    std::vector<Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    int drawCalls_ = 0;
    std::size_t lastCommandCount_ = 0;
    std::size_t dropped_ = 0;
    std::vector<SubmittedDraw>* record_ = nullptr;
};

}  // namespace engine
