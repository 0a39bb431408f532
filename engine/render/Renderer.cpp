/*
 * Collects a frame's draws as vertices in pixels, then sends them to SDL in batches or draws them
 * straight into the output surface. Between beginFrame and endFrame each draw call appends to
 * shared vertex and index arrays; addDraw drops or splits what was appended, and addPiece looks
 * for a faster route. endFrame sorts the pieces by globalZ, settles which regions need redrawing
 * and submits runs of compatible pieces. Pieces name their vertices, clips and copies by index, so
 * those arrays must last until endFrame is done; beginFrame empties them.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <unordered_set>

#include "engine/render/DamageRegions.h"
#include "engine/render/OpaqueArea.h"
#include "engine/render/SdlBlendMode.h"
#include "engine/render/StretchedCopy.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// submit passes the vertex colours to SDL by casting their address, which needs both structs to
// have the same size.
static_assert(sizeof(Color4B) == sizeof(SDL_Color));
// Corners bottom-left, bottom-right, top-left, top-right. SDL's software renderer turns
// a quad split along the falling diagonal into a rectangle copy when it can: exact
// texel sampling for upright sprites, but it drops the blend mode of plain-colour
// quads and mirrors texture coordinates turned by 90° (rotated sheet frames). Those
// are split along the rising diagonal, which keeps them triangles.
constexpr int kRectangleSplit[6] = {0, 1, 2, 1, 3, 2};
// Triangles 0, 1, 3 and 0, 3, 2 share the edge from bottom-left to top-right; those of the other
// split share the edge from bottom-right to top-left.
constexpr int kTriangleSplit[6] = {0, 1, 3, 0, 3, 2};
// Rasterisers round corners to whole pixels: a draw counts as outside only when it misses
// the output by more than this.
constexpr float kEdgeMarginPixels = 1;
// A partial redraw cuts the frame into at most this many regions.
constexpr std::size_t kMaxRegions = 32;
// Resampled images kept for stretched copies, in bytes.
constexpr std::size_t kPrestretchBudget = 32u << 20;

// The smallest and largest x and y of the vertices in [begin, end), which is not empty.
struct CornerSpan {
    float minX, minY, maxX, maxY;
};
CornerSpan cornerSpan(const Vertex* begin, const Vertex* end) {
    CornerSpan span{begin->position.x, begin->position.y, begin->position.x, begin->position.y};
    for (const Vertex* v = begin + 1; v != end; ++v) {
        span.minX = std::min(span.minX, v->position.x);
        span.maxX = std::max(span.maxX, v->position.x);
        span.minY = std::min(span.minY, v->position.y);
        span.maxY = std::max(span.maxY, v->position.y);
    }
    return span;
}

// Far outside any output, and well inside int.
int pixelBound(float value) {
    // Clamped before the cast, because converting a float beyond int's range is undefined: 3.0e9
    // becomes 1000000.
    return static_cast<int>(std::clamp(value, -1.0e6f, 1.0e6f));
}

// Each group of six indices names only its own four vertices, in order: separate quads.
bool separateQuads(std::span<const int> indices, std::size_t vertexCount) {
    // Twelve indices need exactly eight vertices, the second six of them naming 4 to 7. A vertex
    // left over or shared between groups would make splitting into quads wrong.
    if (indices.size() % 6 != 0 || vertexCount != indices.size() / 6 * 4) {
        return false;
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const auto first = static_cast<int>(i / 6 * 4);
        if (indices[i] < first || indices[i] >= first + 4) {
            return false;
        }
    }
    return true;
}

// Holds when u is the same along each vertical side and v along each horizontal one. A frame
// stored turned by 90° changes u along its vertical sides, and fails.
bool uprightTextureCoordinates(const Quad& q) {
    return q.bottomLeft.uv.x == q.topLeft.uv.x && q.bottomRight.uv.x == q.topRight.uv.x &&
           q.bottomLeft.uv.y == q.bottomRight.uv.y && q.topLeft.uv.y == q.topRight.uv.y;
}

// Ids count up from 1 and are not handed out twice, so the id of a destroyed renderer cannot match
// a later one, as a reused address could.
std::uint64_t nextRendererId = 1;
std::unordered_set<std::uint64_t>& aliveRenderers() {
    // Built on first use, so it exists before the first renderer registers, whatever the order of
    // static initialisation.
    static std::unordered_set<std::uint64_t> alive;
    return alive;
}

// The window's own 32-bit layout, in which SDL copies an opaque image as a block of
// memory; else that layout with alpha in its spare byte, still copied without swapping
// channels. 0 when the renderer draws into something other than a window, or the
// window's layout has no 32-bit twin.
std::uint32_t textureFormatFor(SDL_Renderer* target) {
    constexpr std::uint32_t kAsLoaded = SDL_PIXELFORMAT_UNKNOWN;
    SDL_Window* window = SDL_RenderGetWindow(target);
    if (!window) {
        return kAsLoaded;
    }
    int bits = 0;
    Uint32 r = 0;
    Uint32 g = 0;
    Uint32 b = 0;
    Uint32 a = 0;
    // A 16-bit window fails the test on bits; a packed three-byte layout passes that one and fails
    // the test on bytes per pixel.
    if (!SDL_PixelFormatEnumToMasks(SDL_GetWindowPixelFormat(window), &bits, &r, &g, &b, &a) ||
        bits < 24 || SDL_BYTESPERPIXEL(SDL_GetWindowPixelFormat(window)) != 4) {
        return kAsLoaded;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(target, &info) != 0) {
        return kAsLoaded;
    }
    const Uint32* begin = info.texture_formats;
    const Uint32* end = begin + info.num_texture_formats;
    // The exact window format is tried first. For the second, masks FF0000, FF00 and FF leave
    // FF000000 for alpha. When no such format exists SDL gives the unknown format, which is not in
    // the list, and the images stay as loaded.
    for (const Uint32 format : {SDL_GetWindowPixelFormat(window),
                                SDL_MasksToPixelFormatEnum(32, r, g, b, ~(r | g | b))}) {
        if (std::find(begin, end, format) != end) {
            return format;
        }
    }
    return kAsLoaded;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target)
    : target_(target),
      id_(nextRendererId++),
      textureFormat_(textureFormatFor(target)),
      prestretched_(kPrestretchBudget) {
    aliveRenderers().insert(id_);
    SDL_RendererInfo info{};
    software_ =
        SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // When the query fails, both software routes start off and pieces go to SDL as geometry.
    prestretch_ = software_;
    // Only SDL's own software renderer draws into a surface the sprites can share.
    affineSprites_ = software_ && info.name && std::strcmp(info.name, "software") == 0;
}

Renderer::~Renderer() {
    aliveRenderers().erase(id_);
}

bool Renderer::isAlive(std::uint64_t id) {
    return aliveRenderers().contains(id);
}

void Renderer::beginFrame(Size designSize) {
    int width = 0;
    int height = 0;
    // Resets the viewport to the whole target, so that pixel positions count from the output's own
    // corner.
    SDL_RenderSetViewport(target_, nullptr);
    SDL_GetRendererOutputSize(target_, &width, &height);
    // An output 1920 wide for a design 960 wide gives a scale of 2. A design size of zero falls
    // back to 1 rather than dividing by it.
    scaleX_ = designSize.width > 0 ? static_cast<float>(width) / designSize.width : 1;
    scaleY_ = designSize.height > 0 ? static_cast<float>(height) / designSize.height : 1;
    pixelWidth_ = static_cast<float>(width);
    pixelHeight_ = static_cast<float>(height);
    dropped_ = 0;
    vertices_.clear();
    indices_.clear();
    pieces_.clear();
    clips_.clear();
    // A pushClip left without its popClip does not reach into the next frame.
    clipStack_.clear();
    sorted_ = true;
    cleared_ = false;
    commandCount_ = 0;
    affineMaps_.clear();
    uprightCopies_.clear();
    // Comes after the pieces and upright copies are cleared: this may free the resampled images
    // they pointed to.
    prestretched_.nextFrame();
}

void Renderer::clear(Color4B color) {
    // Only noted here. endFrame does the clearing, and a frame without this call is drawn on top
    // of what the output already shows.
    cleared_ = true;
    clearColor_ = color;
}

void Renderer::setDamageTracking(bool on) {
    damageTracking_ = on;
    // Whichever way tracking is switched, the next clearing frame is drawn whole, since the last
    // recorded frame need not match what is on the screen by then.
    drawWhole_ = true;
    if (!on) {
        diff_.forget();
    }
}

std::vector<PixelRect> Renderer::takePresentRegions() {
    if (!damageTracking_) {
        return {outputRect()};
    }
    // The regions of every frame ended since the last call, merged into at most the allowed
    // number. Taking them empties the list, so each change is reported once.
    std::vector<PixelRect> regions = mergeDamage(presentRegions_, {}, outputRect(), kMaxRegions);
    presentRegions_.clear();
    return regions;
}

Vec2 Renderer::toPixels(Vec2 p) const {
    // World y points up and pixel y down. With a scale of 2 and an output 1080 high, (10, 20)
    // becomes (20, 1040).
    return {p.x * scaleX_, pixelHeight_ - p.y * scaleY_};
}

PixelRect Renderer::outputRect() const {
    return {0, 0, static_cast<int>(pixelWidth_), static_cast<int>(pixelHeight_)};
}

PixelRect Renderer::clipRect(int clip) const {
    // A negative index means no clip, which still leaves the output's own edges.
    if (clip < 0) {
        return outputRect();
    }
    const PixelClip& c = clips_[static_cast<std::size_t>(clip)];
    return PixelRect{c.x, c.y, c.w, c.h}.intersection(outputRect());
}

// The output pixels a piece may touch, erring on the large side, because a partial redraw skips
// pieces whose bounds miss the region. Corners from x = 10.2 to 20.5 give 9 to 22: floor 10 less
// 1, ceiling 21 plus 1.
PixelRect Renderer::boundsOf(const Piece& piece) const {
    const Vertex* begin = vertices_.data() + piece.firstVertex;
    const Vertex* end = begin + piece.vertexCount;
    const auto [minX, minY, maxX, maxY] = cornerSpan(begin, end);
    // Rasterisers round corners to whole pixels either way: a pixel more on every side.
    const int left = pixelBound(std::floor(minX)) - 1;
    const int top = pixelBound(std::floor(minY)) - 1;
    const int right = pixelBound(std::ceil(maxX)) + 1;
    const int bottom = pixelBound(std::ceil(maxY)) + 1;
    return PixelRect{left, top, right - left, bottom - top}.intersection(clipRect(piece.clip));
}
// Judges the vertices from firstVertex to the end of the array, so it must run before anything
// else is appended. The clip it uses is the one on top of the stack at that moment.
bool Renderer::addsNoPixels(BlendMode blend, std::uint32_t firstVertex) const {
    const Vertex* begin = vertices_.data() + firstVertex;
    const Vertex* end = vertices_.data() + vertices_.size();
    // Blending with alpha 0 leaves the screen as it was; an opaque draw ignores alpha.
    const bool transparent =
        blend != BlendMode::Opaque &&
        std::all_of(begin, end, [](const Vertex& v) { return v.color.a == 0; });
    if (transparent) {
        return true;
    }
    const auto [minX, minY, maxX, maxY] = cornerSpan(begin, end);
    // Also catches NaN corners, which compare false everywhere.
    const bool hasArea = maxX > minX && maxY > minY;
    if (!hasArea) {
        return true;
    }
    float left = 0;
    float top = 0;
    float right = pixelWidth_;
    float bottom = pixelHeight_;
    if (!clipStack_.empty()) {
        const PixelClip& c = clips_[static_cast<std::size_t>(clipStack_.back())];
        left = static_cast<float>(c.x);
        top = static_cast<float>(c.y);
        right = static_cast<float>(c.x + c.w);
        bottom = static_cast<float>(c.y + c.h);
        // A clip without area lets nothing through, but the margin below would still keep draws
        // lying close to it.
        if (c.w == 0 || c.h == 0) {
            return true;
        }
    }
    // With an output 1920 wide, a draw starting at 1920.8 is kept and one starting at 1921.5 is
    // dropped.
    return maxX < left - kEdgeMarginPixels || minX > right + kEdgeMarginPixels ||
           maxY < top - kEdgeMarginPixels || minY > bottom + kEdgeMarginPixels;
}

// Turns what the caller has just appended, from firstVertex and firstIndex to the ends of the
// arrays, into one or more pieces. The indices must count from the draw's own first vertex, not
// from the start of the shared array.
void Renderer::addDraw(Texture* texture, BlendMode blend, float globalZ, std::uint32_t firstVertex,
                       std::uint32_t firstIndex) {
    if (addsNoPixels(blend, firstVertex)) {
        // Takes the appended data back out, so that a dropped draw leaves no trace but the count.
        vertices_.resize(firstVertex);
        indices_.resize(firstIndex);
        ++dropped_;
        return;
    }
    // Blending an opaque image at full opacity gives its own pixels: copy them instead.
    if (blend == BlendMode::Alpha && texture && texture->isOpaque() &&
        std::all_of(vertices_.begin() + firstVertex, vertices_.end(),
                    [](const Vertex& v) { return v.color.a == 255; })) {
        blend = BlendMode::Opaque;
    }
    const int clip = clipStack_.empty() ? -1 : clipStack_.back();
    // The serial stands for the texture when frames are compared; 0 means a draw without one.
    const std::uint64_t serial = texture ? texture->getSerial() : 0;
    const auto vertexCount = static_cast<std::uint32_t>(vertices_.size()) - firstVertex;
    const auto indexCount = static_cast<std::uint32_t>(indices_.size()) - firstIndex;
    const std::span<const int> indices(indices_.data() + firstIndex, indexCount);
    if (indexCount > 6 && separateQuads(indices, vertexCount)) {
        // Each quad on its own, so a partial redraw can leave the others alone.
        for (std::uint32_t q = 0; q < indexCount / 6; ++q) {
            for (std::uint32_t i = 0; i < 6; ++i) {
                // Makes the indices count from the quad's own first vertex: in the third quad, q =
                // 2, index 9 becomes 9 - 8 = 1.
                indices_[firstIndex + q * 6 + i] -= static_cast<int>(q * 4);
            }
            // The empty values at the end mean that no faster route has been chosen; addPiece
            // fills them in.
            addPiece({texture,
                      serial,
                      blend,
                      globalZ,
                      clip,
                      firstVertex + q * 4,
                      4,
                      firstIndex + q * 6,
                      6,
                      nullptr,
                      {},
                      nullptr,
                      -1,
                      -1});
        }
        return;
    }
    addPiece({texture,
              serial,
              blend,
              globalZ,
              clip,
              firstVertex,
              vertexCount,
              firstIndex,
              indexCount,
              nullptr,
              {},
              nullptr,
              -1,
              -1});
}

// Swaps a filtered, stretched rectangle copy for a kept image already at its final size. Each
// early return leaves the piece as it was, to be drawn by another route.
void Renderer::usePrestretched(Piece& piece) {
    if (!prestretch_ || !piece.texture || piece.vertexCount != 4 || piece.indexCount != 6) {
        return;
    }
    const int* indices = indices_.data() + piece.firstIndex;
    const std::span<const Vertex> corners(vertices_.data() + piece.firstVertex, 4);
    const std::optional<CopyCorners> copyCorners =
        rectangleCopyCorners(corners, indices, indices + 3);
    if (!copyCorners) {
        return;
    }
    const Vertex* a = &corners[static_cast<std::size_t>(copyCorners->topLeft)];
    const Vertex* b = &corners[static_cast<std::size_t>(copyCorners->bottomRight)];
    SDL_Texture* uploaded = piece.texture->getSdlTexture(*this);
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    Uint32 format = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    // Nearest sampling has no filtering to save, so such textures stay with SDL.
    if (!uploaded || SDL_GetTextureScaleMode(uploaded, &mode) != 0 ||
        mode == SDL_ScaleModeNearest ||
        SDL_QueryTexture(uploaded, &format, nullptr, &textureWidth, &textureHeight) != 0) {
        return;
    }
    // The source rectangle and the copy's pixels, cut to whole numbers as SDL cuts them.
    const auto texelsWide = static_cast<float>(textureWidth);
    const auto texelsHigh = static_cast<float>(textureHeight);
    // The size is measured from the cut position, not the exact one. On a texture 256 wide, u from
    // 0.1 to 0.5 gives 25.6, cut to 25, and then a width of 128 - 25 = 103.
    const auto sourceX = static_cast<int>(a->uv.x * texelsWide);
    const auto sourceY = static_cast<int>(a->uv.y * texelsHigh);
    const auto sourceW = static_cast<int>(b->uv.x * texelsWide - static_cast<float>(sourceX));
    const auto sourceH = static_cast<int>(b->uv.y * texelsHigh - static_cast<float>(sourceY));
    const PixelRect copy{static_cast<int>(a->position.x), static_cast<int>(a->position.y),
                         static_cast<int>(b->position.x - a->position.x),
                         static_cast<int>(b->position.y - a->position.y)};
    // Mirrored coordinates give a negative size and are refused here, as is a source reaching past
    // the texture. A copy already the size of its source needs no resampling.
    if (sourceW <= 0 || sourceH <= 0 || sourceX < 0 || sourceY < 0 ||
        sourceX + sourceW > textureWidth || sourceY + sourceH > textureHeight || copy.empty() ||
        (copy.w == sourceW && copy.h == sourceH)) {
        return;
    }
    // A clip that cuts a copy lying within the output makes SDL resample from the cut.
    if (piece.clip >= 0 && outputRect().contains(copy)) {
        const PixelClip& c = clips_[static_cast<std::size_t>(piece.clip)];
        if (!PixelRect{c.x, c.y, c.w, c.h}.contains(copy)) {
            return;
        }
    }
    // When the cache cannot make the image both pointers are null, and the piece goes on as an
    // ordinary one. The cache keeps ownership.
    const Prestretched image = prestretched_.get(target_, *piece.texture, format, sourceX, sourceY,
                                                 sourceW, sourceH, copy.w, copy.h);
    piece.stretched = image.texture;
    piece.stretchedPixels = image.pixels;
    piece.copy = copy;
}

// Gives a textured quad that is not a plain rectangle copy a map for being drawn without SDL. It
// runs after usePrestretched, because a piece with a kept image is left out.
void Renderer::useAffineSprite(Piece& piece) {
    if (!affineSprites_ || !piece.texture || piece.stretched || piece.vertexCount != 4 ||
        piece.indexCount != 6) {
        return;
    }
    const std::span<const Vertex> corners(vertices_.data() + piece.firstVertex, 4);
    const int* indices = indices_.data() + piece.firstIndex;
    if (rectangleCopyCorners(corners, indices, indices + 3)) {
        return;  // SDL copies it as a rectangle: as fast, and its pixels stay SDL's
    }
    const std::optional<AffineSprite> sprite =
        affineSpriteOf(corners, std::span<const int>(indices, 6), piece.texture->getPixelsWide(),
                       piece.texture->getPixelsHigh());
    if (sprite) {
        // The position the map is about to take; -1 stays in the piece when there is none.
        piece.affine = static_cast<int>(affineMaps_.size());
        affineMaps_.push_back(*sprite);
    }
}

// Prepares an upright, unscaled draw straight into the output surface, reading either the kept
// resampled image or the texture's own pixels. It must follow usePrestretched, which decides
// between the two.
void Renderer::useUprightCopy(Piece& piece) {
    if (!affineSprites_ || !piece.texture || piece.vertexCount != 4 || piece.indexCount != 6) {
        return;
    }
    std::optional<UprightCopy> copy;
    SDL_Surface* texels = nullptr;
    SDL_Texture* uploaded = nullptr;
    if (piece.stretched) {
        // The kept image, one texel a pixel at `copy`.
        copy = UprightCopy{piece.copy, 0, 0, vertices_[piece.firstVertex].color};
        texels = piece.stretchedPixels;
        uploaded = piece.stretched;
    } else {
        copy = uprightCopyOf(std::span<const Vertex>(vertices_.data() + piece.firstVertex, 4),
                             std::span<const int>(indices_.data() + piece.firstIndex, 6),
                             piece.texture->getPixelsWide(), piece.texture->getPixelsHigh());
        texels = piece.texture->getSurface();
        // The SDL texture is asked for only once the quad has proved to be such a copy; its format
        // decides whether this route can draw it.
        uploaded = copy ? piece.texture->getSdlTexture(*this) : nullptr;
    }
    Uint32 format = 0;
    if (!copy || !uploaded || SDL_QueryTexture(uploaded, &format, nullptr, nullptr, nullptr) != 0 ||
        !drawsUprightCopy(format, piece.blend, copy->color)) {
        return;
    }
    piece.upright = static_cast<int>(uprightCopies_.size());
    // The texels are borrowed from the cache or the texture and must stay alive until endFrame has
    // drawn them.
    uprightCopies_.push_back({*copy, texels, format});
}

SDL_Surface* Renderer::outputSurface() const {
    // A surface set on the renderer takes precedence over the window's. With neither the result is
    // null, and drawing falls back to SDL.
    if (outputSurface_) {
        return outputSurface_;
    }
    SDL_Window* window = SDL_RenderGetWindow(target_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

// The routes that write into the surface themselves bypass SDL's clip rectangle, so they need the
// clip and the redrawn region as one explicit cut.
PixelRect Renderer::cutOf(const Piece& piece, const PixelRect* region) const {
    const PixelRect clip = clipRect(piece.clip);
    return region ? clip.intersection(*region) : clip;
}

// Returns false before touching a pixel when the surface does not suit, so that submit can still
// give the whole batch to SDL.
bool Renderer::drawAffineSprites(const Piece* const* begin, const Piece* const* end,
                                 const PixelRect* region) {
    SDL_Surface* surface = outputSurface();
    if (!surface || !isAffineSpriteSurface(*surface)) {
        return false;
    }
    // What SDL still holds queued lies beneath.
    SDL_RenderFlush(target_);
    for (const Piece* const* p = begin; p != end; ++p) {
        const Piece& piece = **p;
        // Textures keep their pixels as R, G, B, A bytes, which it always reads.
        drawAffineSprite(affineMaps_[static_cast<std::size_t>(piece.affine)],
                         *piece.texture->getSurface(), piece.blend, *surface, cutOf(piece, region));
        ++affineDraws_;
    }
    return true;
}

bool Renderer::drawUprightCopies(const Piece* const* begin, const Piece* const* end,
                                 const PixelRect* region) {
    SDL_Surface* surface = outputSurface();
    // Every piece is checked before the first is drawn: stopping halfway would let the fallback
    // draw some of them a second time, which shows when they blend.
    if (!surface || std::any_of(begin, end, [&](const Piece* piece) {
            return !isUprightCopyTarget(
                *surface, uprightCopies_[static_cast<std::size_t>(piece->upright)].textureFormat);
        })) {
        return false;
    }
    // What SDL still holds queued lies beneath.
    SDL_RenderFlush(target_);
    for (const Piece* const* p = begin; p != end; ++p) {
        const Piece& piece = **p;
        const OwnCopy& own = uprightCopies_[static_cast<std::size_t>(piece.upright)];
        // The result affects the count alone; a copy that reports false is not handed to SDL
        // afterwards.
        if (drawUprightCopy(own.copy, *own.texels, own.textureFormat, piece.blend, *surface,
                            cutOf(piece, region))) {
            ++uprightDraws_;
        }
    }
    return true;
}

// Chooses the route and stores the piece. The three calls must keep this order, as the later two
// read whether a kept image was found.
void Renderer::addPiece(Piece piece) {
    usePrestretched(piece);
    useAffineSprite(piece);
    useUprightCopy(piece);
    if (pieces_.empty()) {
        ++commandCount_;
    } else {
        const Piece& last = pieces_.back();
        // Commands are counted in the order of arrival, before sorting: a new one starts whenever
        // texture, blend, globalZ or clip differs from the piece before.
        if (last.texture != piece.texture || last.blend != piece.blend ||
            last.globalZ != piece.globalZ || last.clip != piece.clip) {
            ++commandCount_;
        }
        // One step down is enough to need sorting: globalZ of 0, 1, 0 clears the flag at the third
        // piece, while 0, 0, 1 leaves it set.
        if (piece.globalZ < last.globalZ) {
            sorted_ = false;
        }
    }
    pieces_.push_back(piece);
}
void Renderer::drawQuad(Texture* texture, const Quad& quad, const AffineTransform& nodeToWorld,
                        BlendMode blend, float globalZ) {
    // Node space straight to pixels: one matrix for the four corners.
    const AffineTransform toPixels =
        AffineTransform{scaleX_, 0, 0, -scaleY_, 0, pixelHeight_} * nodeToWorld;
    auto firstVertex = static_cast<std::uint32_t>(vertices_.size());
    auto firstIndex = static_cast<std::uint32_t>(indices_.size());
    // The corners must go in this order, which the index tables for both splits rely on.
    for (const Vertex* v : {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight}) {
        vertices_.push_back({toPixels.apply(v->position), v->color, v->uv});
    }
    const int* split =
        texture && uprightTextureCoordinates(quad) ? kRectangleSplit : kTriangleSplit;
    indices_.insert(indices_.end(), split, split + 6);
    addDraw(texture, blend, globalZ, firstVertex, firstIndex);
}

void Renderer::drawTriangles(Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices, BlendMode blend, float globalZ) {
    // Besides having nothing to draw, an empty vertex list would leave no vertex 0 to stand in for
    // a bad index below.
    if (vertices.empty() || indices.empty()) {
        return;
    }
    auto firstVertex = static_cast<std::uint32_t>(vertices_.size());
    auto firstIndex = static_cast<std::uint32_t>(indices_.size());
    for (const Vertex& v : vertices) {
        vertices_.push_back({toPixels(v.position), v.color, v.uv});
    }
    const int count = static_cast<int>(vertices.size());
    for (int index : indices) {
        // An index past the vertices would make SDL read out of bounds.
        indices_.push_back(index >= 0 && index < count ? index : 0);
    }
    addDraw(texture, blend, globalZ, firstVertex, firstIndex);
}

void Renderer::drawSolidRect(const Rect& r, Color4B color, BlendMode blend, float globalZ) {
    Quad quad;
    quad.bottomLeft.position = {r.getMinX(), r.getMinY()};
    quad.bottomRight.position = {r.getMaxX(), r.getMinY()};
    quad.topLeft.position = {r.getMinX(), r.getMaxY()};
    quad.topRight.position = {r.getMaxX(), r.getMaxY()};
    quad.bottomLeft.uv = {0, 1};
    quad.bottomRight.uv = {1, 1};
    quad.topLeft.uv = {0, 0};
    quad.topRight.uv = {1, 0};
    quad.setColor(color);
    // The rectangle is already in world space, hence the identity transform. Without a texture the
    // quad takes the triangle split, which keeps its blend mode.
    drawQuad(nullptr, quad, AffineTransform::identity(), blend, globalZ);
}

void Renderer::pushClip(const Rect& worldRect) {
    // The top edge in pixels comes from the largest world y, because the axis is flipped.
    Vec2 topLeft = toPixels({worldRect.getMinX(), worldRect.getMaxY()});
    Vec2 bottomRight = toPixels({worldRect.getMaxX(), worldRect.getMinY()});
    int x0 = static_cast<int>(std::lround(topLeft.x));
    int y0 = static_cast<int>(std::lround(topLeft.y));
    int x1 = static_cast<int>(std::lround(bottomRight.x));
    int y1 = static_cast<int>(std::lround(bottomRight.y));
    // A nested clip can only narrow the one around it: an outer span of 0 to 100 and an inner one
    // of 80 to 150 leave 80 to 100.
    if (!clipStack_.empty()) {
        const PixelClip& outer = clips_[static_cast<std::size_t>(clipStack_.back())];
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    // Clips that do not overlap get size 0 instead of a negative one, and addsNoPixels then drops
    // what is drawn inside.
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void Renderer::popClip() {
    if (!clipStack_.empty()) {
        // Only the stack shrinks. The clip itself stays in clips_, where pieces already recorded
        // refer to it by index.
        clipStack_.pop_back();
    }
}

// Sets SDL's clip to the piece's clip, the redrawn region, or what both share; with neither,
// clipping is turned off.
void Renderer::applyClip(int clip, const PixelRect* region) {
    if (clip < 0 && !region) {
        SDL_RenderSetClipRect(target_, nullptr);
        return;
    }
    PixelRect cut = clipRect(clip);
    if (clip >= 0) {
        const PixelClip& c = clips_[static_cast<std::size_t>(clip)];
        cut = {c.x, c.y, c.w, c.h};
    }
    if (region) {
        cut = cut.intersection(*region);
    }
    SDL_Rect rect{cut.x, cut.y, cut.w, cut.h};
    SDL_RenderSetClipRect(target_, &rect);
}

// Draws one run of pieces, which must not be empty. The caller has made sure that they agree in
// texture, kept image, blend, clip and route, so the first speaks for all.
void Renderer::submit(const Piece* const* begin, const Piece* const* end, const PixelRect* region) {
    const Piece& first = **begin;
    if (first.clip >= 0 && clips_[static_cast<std::size_t>(first.clip)].w == 0) {
        return;  // clipped away entirely
    }
    batchVertices_.clear();
    batchIndices_.clear();
    for (const Piece* const* p = begin; p != end; ++p) {
        const Piece& piece = **p;
        const int base = static_cast<int>(batchVertices_.size());
        if (piece.stretched) {
            // The kept image one texel a pixel, corners as drawQuad orders them.
            const Color4B colour = vertices_[piece.firstVertex].color;
            const auto left = static_cast<float>(piece.copy.x);
            const auto top = static_cast<float>(piece.copy.y);
            const auto right = static_cast<float>(piece.copy.right());
            const auto bottom = static_cast<float>(piece.copy.bottom());
            // The texture coordinates span the whole kept image, and the corners are whole pixels
            // of the same size, so each texel lands on one pixel.
            batchVertices_.push_back({{left, bottom}, colour, {0, 1}});
            batchVertices_.push_back({{right, bottom}, colour, {1, 1}});
            batchVertices_.push_back({{left, top}, colour, {0, 0}});
            batchVertices_.push_back({{right, top}, colour, {1, 0}});
            for (int i : kRectangleSplit) {
                batchIndices_.push_back(i + base);
            }
            continue;
        }
        batchVertices_.insert(batchVertices_.end(), vertices_.begin() + piece.firstVertex,
                              vertices_.begin() + piece.firstVertex + piece.vertexCount);
        for (std::uint32_t i = 0; i < piece.indexCount; ++i) {
            // Indices count from the piece's own first vertex and are moved on to its place in the
            // batch: a second quad starts at base 4.
            batchIndices_.push_back(indices_[piece.firstIndex + i] + base);
        }
    }
    SDL_Texture* texture = first.stretched ? first.stretched
                           : first.texture ? first.texture->getSdlTexture(*this)
                                           : nullptr;
    // A textured draw whose texture cannot be had is skipped; going on would paint its quads in
    // plain colour.
    if (first.texture && !texture) {
        return;
    }
    SDL_BlendMode blend = toSdl(first.blend);
    if (texture) {
        SDL_SetTextureBlendMode(texture, blend);
    } else {
        SDL_SetRenderDrawBlendMode(target_, blend);
    }
    // Recorded before the route is chosen, so the record looks the same whether SDL or the direct
    // drawing handles the run.
    if (record_) {
        SubmittedDraw& draw = record_->emplace_back();
        draw.texture = texture;
        draw.blend = first.blend;
        if (first.clip >= 0 || region) {
            SDL_Rect c{};
            SDL_RenderGetClipRect(target_, &c);
            draw.clipped = true;
            draw.clipX = c.x;
            draw.clipY = c.y;
            draw.clipWidth = c.w;
            draw.clipHeight = c.h;
        }
        draw.vertices = batchVertices_;
        draw.indices = batchIndices_;
    }
    // A false result means that nothing was drawn, and the run goes on to SDL with the vertices
    // gathered above.
    if (first.affine >= 0 && drawAffineSprites(begin, end, region)) {
        return;
    }
    if (first.upright >= 0 && drawUprightCopies(begin, end, region)) {
        return;
    }
    constexpr int stride = static_cast<int>(sizeof(Vertex));
    const Vertex* vertices = batchVertices_.data();
    // Positions, colours and texture coordinates lie interleaved in Vertex, so all three use the
    // same stride.
    SDL_RenderGeometryRaw(target_, texture, &vertices->position.x, stride,
                          reinterpret_cast<const SDL_Color*>(&vertices->color), stride,
                          &vertices->uv.x, stride, static_cast<int>(batchVertices_.size()),
                          batchIndices_.data(), static_cast<int>(batchIndices_.size()),
                          static_cast<int>(sizeof(int)));
    // Counts the runs given to SDL as geometry; those drawn directly have counts of their own.
    ++drawCalls_;
}

void Renderer::submitAll(const PixelRect* region) {
    selected_.clear();
    for (const Piece& piece : pieces_) {
        if (!region || boundsOf(piece).intersects(*region)) {
            selected_.push_back(&piece);
        }
    }
    // Matches no clip, not even the -1 for none, so the first run always sets the clip.
    int appliedClip = -2;
    const Piece* const* data = selected_.data();
    const std::size_t count = selected_.size();
    std::size_t i = 0;
    while (i < count) {
        // Joins only neighbours in the list, which keeps the drawing order. The route is part of
        // the test because submit picks it from the first piece of a run.
        std::size_t j = i + 1;
        while (j < count && data[j]->texture == data[i]->texture &&
               data[j]->stretched == data[i]->stretched && data[j]->blend == data[i]->blend &&
               (data[j]->affine >= 0) == (data[i]->affine >= 0) &&
               (data[j]->upright >= 0) == (data[i]->upright >= 0) &&
               data[j]->clip == data[i]->clip) {
            ++j;
        }
        if (data[i]->clip != appliedClip) {
            applyClip(data[i]->clip, region);
            appliedClip = data[i]->clip;
        }
        submit(data + i, data + j, region);
        i = j;
    }
}

// The pixels in which a piece surely hides everything beneath it, or an empty rectangle when that
// cannot be shown. Too small an answer merely costs time; too large a one would leave stale
// pixels.
PixelRect Renderer::hiddenBy(const Piece& piece, const PixelRect& bounds) const {
    // Small draws hide too little to be worth finding out.
    constexpr long long kLeastArea = 32 * 32;
    // The bounds include a pixel of margin on each side, so an unclipped 30 x 30 sprite at a whole
    // position measures 32 x 32 and just qualifies.
    if (!piece.texture || piece.affine >= 0 || piece.vertexCount != 4 || piece.indexCount != 6 ||
        bounds.area() < kLeastArea) {
        return {};
    }
    const Vertex* corners = vertices_.data() + piece.firstVertex;
    const bool ignoresAlpha = piece.blend == BlendMode::Opaque;
    // With Alpha blending every corner must be at full opacity; the other blend modes except
    // Opaque are refused outright.
    if (!ignoresAlpha &&
        (piece.blend != BlendMode::Alpha ||
         !std::all_of(corners, corners + 4, [](const Vertex& v) { return v.color.a == 255; }))) {
        return {};
    }
    const int* indices = indices_.data() + piece.firstIndex;
    const std::optional<CopyCorners> copy =
        rectangleCopyCorners({corners, 4}, indices, indices + 3);
    if (!copy) {
        return {};
    }
    return pixelsHiddenByCopy(*piece.texture, corners[copy->topLeft], corners[copy->bottomRight],
                              ignoresAlpha)
        .intersection(clipRect(piece.clip));
}

bool Renderer::coveredByOpaqueCopy(const PixelRect& area) const {
    // One single copy must contain the area: two that cover half each do not count. It reads the
    // list damagedRegions has filled, so with tracking off there is no answer to rely on.
    return !area.empty() && std::any_of(diffed_.begin(), diffed_.end(), [&](const DiffedDraw& d) {
        return d.opaque.contains(area);
    });
}

// Describes each piece for comparison with the last clearing frame, and returns the regions to
// redraw. The records are brought up to date even when the answer is the whole output, so that the
// next frame has something to compare with.
std::vector<PixelRect> Renderer::damagedRegions() {
    const PixelRect output = outputRect();
    diffed_.clear();
    wholeOnly_.clear();
    changed_.clear();
    for (const Piece& piece : pieces_) {
        const PixelRect bounds = boundsOf(piece);
        const std::span<const Vertex> vertices(vertices_.data() + piece.firstVertex,
                                               piece.vertexCount);
        const std::span<const int> indices(indices_.data() + piece.firstIndex, piece.indexCount);
        diffed_.push_back({piece.textureSerial, static_cast<int>(piece.blend), clipRect(piece.clip),
                           vertices, indices, bounds, hiddenBy(piece, bounds)});
        // Cutting a copy that SDL stretches itself would change its resampling, so these bounds
        // are passed on as areas to be redrawn whole.
        if (piece.texture && !piece.stretched &&
            mayDrawAsStretchedCopy(vertices, indices, piece.texture->getPixelsWide(),
                                   piece.texture->getPixelsHigh())) {
            wholeOnly_.push_back(bounds);
        }
    }
    // Read before the lines below overwrite the last output, the clear colour and the flag.
    const bool whole = drawWhole_ || !diff_.hasFrame() || output != lastOutput_ ||
                       std::memcmp(&clearColor_, &lastClear_, sizeof(Color4B)) != 0;
    diff_.compare(diffed_, changed_);
    // What frames without a clear drew on top is not part of the comparison, so its boxes are
    // added as changed.
    changed_.insert(changed_.end(), overlayBoxes_.begin(), overlayBoxes_.end());
    overlayBoxes_.clear();
    drawWhole_ = false;
    lastOutput_ = output;
    lastClear_ = clearColor_;
    if (whole) {
        return {output};
    }
    return mergeDamage(changed_, wholeOnly_, output, kMaxRegions);
}

void Renderer::endFrame() {
    drawCalls_ = 0;
    affineDraws_ = 0;
    uprightDraws_ = 0;
    lastCommandCount_ = commandCount_;
    if (!sorted_) {
        // The sort is stable, so pieces of equal globalZ stay in the order they were drawn.
        std::stable_sort(pieces_.begin(), pieces_.end(),
                         [](const Piece& a, const Piece& b) { return a.globalZ < b.globalZ; });
    }
    const PixelRect output = outputRect();
    if (!cleared_) {
        // Drawn over the frame: the next clearing frame puts back what lies beneath.
        submitAll(nullptr);
        if (damageTracking_) {
            for (const Piece& piece : pieces_) {
                // Kept for two readers: damagedRegions wipes these boxes in the next clearing
                // frame, while takePresentRegions reports them as changed now.
                overlayBoxes_.push_back(boundsOf(piece));
                presentRegions_.push_back(overlayBoxes_.back());
            }
        }
    } else {
        const std::vector<PixelRect> regions =
            damageTracking_ ? damagedRegions() : std::vector<PixelRect>{output};
        redrawnPixels_ = 0;
        if (regions.size() == 1 && regions.front() == output) {
            SDL_RenderSetClipRect(target_, nullptr);
            SDL_SetRenderDrawColor(target_, clearColor_.r, clearColor_.g, clearColor_.b,
                                   clearColor_.a);
            // Clearing is skipped when one opaque copy hides the whole output. The tracking test
            // comes first because the list of copies is filled only with tracking on.
            if (!damageTracking_ || !coveredByOpaqueCopy(output)) {
                SDL_RenderClear(target_);
            }
            submitAll(nullptr);
            redrawnPixels_ = output.area();
        } else {
            for (const PixelRect& region : regions) {
                const SDL_Rect rect{region.x, region.y, region.w, region.h};
                // The clip left by the previous region's pieces would otherwise cut this fill.
                SDL_RenderSetClipRect(target_, nullptr);
                // The fill must replace the old pixels; blended, a clear colour with alpha below
                // 255 would let them show through.
                SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(target_, clearColor_.r, clearColor_.g, clearColor_.b,
                                       clearColor_.a);
                if (!coveredByOpaqueCopy(region)) {
                    SDL_RenderFillRect(target_, &rect);
                }
                // Every piece touching the region is drawn again, not only the changed ones, since
                // the fill has wiped them all there.
                submitAll(&region);
                redrawnPixels_ += region.area();
            }
        }
        if (damageTracking_) {
            presentRegions_.insert(presentRegions_.end(), regions.begin(), regions.end());
        }
    }
    SDL_RenderSetClipRect(target_, nullptr);
    // Pieces hold plain pointers to textures and kept images, so none is carried past the frame.
    pieces_.clear();
}

}  // namespace engine
