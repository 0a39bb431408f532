/*
 * Checks that the engine's own copying of unscaled, unrotated sprites yields the same bytes as
 * SDL's software renderer. The first test sends one quad both through SDL and through
 * uprightCopyOf and drawUprightCopy, starting from identical noise, and compares the two surfaces.
 * The second alters an accepted quad in one way at a time and expects a refusal. The last two draw
 * whole frames with the engine's renderer, first into a surface and then into a hidden window,
 * against frames drawn by SDL alone. Comparing pixels is only meaningful after SDL's queued draws
 * are flushed, which each drawing test does first.
 */
#include "engine/render/UprightCopy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SdlBlendMode.h"
#include "engine/render/Texture.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::PixelRect;
using engine::toSdl;
using engine::Vertex;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using RendererPtr = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;
using TexturePtr = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;

// 32 bits a pixel whatever the format, which firstDifference relies on when it steps four bytes
// per pixel. The caller owns the surface through the deleter.
SurfacePtr surface(int w, int h, std::uint32_t format) {
    return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), &SDL_FreeSurface};
}

// Every byte random, the spare top byte of a surface without alpha too.
void scramble(SDL_Surface& s, std::mt19937& random) {
    // Walks pitch times height rather than width times height, so bytes padding a row would be
    // filled as well. The cast keeps the low eight bits of each random number.
    auto* bytes = static_cast<std::uint8_t*>(s.pixels);
    for (int i = 0; i < s.pitch * s.h; ++i) {
        bytes[i] = static_cast<std::uint8_t>(random());
    }
}

// Texels in runs of eight along a row: wholly clear, wholly opaque, or any alpha, so that
// every path of a blitter that skips or copies whole runs is taken; or all opaque.
SurfacePtr texels(int w, int h, std::mt19937& random, bool opaque = false) {
    SurfacePtr t = surface(w, h, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(t->pixels) + y * t->pitch;
        for (int x = 0; x < w; ++x) {
            // Adding y moves the pattern along by one run per row. In row 0, x 0 to 7 is clear, 8
            // to 15 opaque and 16 to 31 of any alpha; row 1 starts with the opaque run. A texture
            // one texel wide thus still meets all the kinds from row to row.
            const int run = (x / 8 + y) % 4;
            for (int c = 0; c < 3; ++c) {
                row[x * 4 + c] = static_cast<std::uint8_t>(random());
            }
            // Drawn even where the run fixes the alpha, so that each texel uses up four random
            // numbers and the colours do not depend on the kind of run.
            const auto anyAlpha = static_cast<std::uint8_t>(random());
            // Runs 2 and 3 both take the random alpha, so half of the pattern is neither wholly
            // clear nor wholly opaque. The colour under a clear texel stays random, which would
            // show up if a copy let it through.
            row[x * 4 + 3] = opaque || run == 1 ? 255 : run == 0 ? 0 : anyAlpha;
        }
    }
    return t;
}

// Bottom-left, bottom-right, top-left, top-right, split along the falling diagonal, as
// the renderer gives SDL an upright sprite.
constexpr std::array<int, 6> kSplit = {0, 1, 2, 1, 3, 2};

// One quad to draw both ways. Its size on the output is the size of the texel rectangle, so a case
// can shift or clip the image but cannot stretch it.
struct Case {
    const char* name;
    int textureW, textureH;
    PixelRect texels;  // the part of the texture drawn
    float x, y;        // top-left corner, output pixels
    BlendMode blend;
    Color4B color;
    // Empty means SDL gets no clip rectangle at all, while the engine's copy gets the whole output
    // as its clip.
    std::optional<PixelRect> clip;
    // Opaque copies: an opaque image held by SDL in the output's format, as the renderer
    // uploads one; drawn from those very pixels, or from its R, G, B, A bytes.
    bool fromSdlsPixels = false;
};

// Corners in the order kSplit indexes: bottom-left, bottom-right, top-left, top-right. Here y
// grows downwards, so the bottom is y plus the height and goes with the larger v. For the 37 x 21
// texels at (3, 5) of a 64 x 32 texture, u runs from 3/64 to 40/64 and v from 5/32 to 26/32;
// placed at (7.6, 9.3), the quad reaches to about (44.6, 30.3).
std::array<Vertex, 4> corners(const Case& c) {
    const auto tw = static_cast<float>(c.textureW);
    const auto th = static_cast<float>(c.textureH);
    const float u0 = static_cast<float>(c.texels.x) / tw;
    const float v0 = static_cast<float>(c.texels.y) / th;
    const float u1 = static_cast<float>(c.texels.right()) / tw;
    const float v1 = static_cast<float>(c.texels.bottom()) / th;
    const float left = c.x;
    const float top = c.y;
    const float right = c.x + static_cast<float>(c.texels.w);
    const float bottom = c.y + static_cast<float>(c.texels.h);
    return {Vertex{{left, bottom}, c.color, {u0, v1}}, Vertex{{right, bottom}, c.color, {u1, v1}},
            Vertex{{left, top}, c.color, {u0, v0}}, Vertex{{right, top}, c.color, {u1, v0}}};
}

// Scans row by row from the top and describes the first pixel that differs, or returns an empty
// string when none does. The size comes from the wanted surface, so the other must be at least as
// large, and both must have four bytes a pixel.
std::string firstDifference(const SDL_Surface& got, const SDL_Surface& want) {
    for (int y = 0; y < want.h; ++y) {
        for (int x = 0; x < want.w; ++x) {
            std::uint32_t g = 0;
            std::uint32_t w = 0;
            // Each surface is stepped by its own pitch, so the two may pad their rows differently.
            // Reading the pixel as one 32-bit number compares its spare byte along with the
            // colour.
            std::memcpy(&g, static_cast<const std::uint8_t*>(got.pixels) + y * got.pitch + x * 4,
                        4);
            std::memcpy(&w, static_cast<const std::uint8_t*>(want.pixels) + y * want.pitch + x * 4,
                        4);
            if (g != w) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel %d,%d: %08x where SDL gives %08x", x, y, g,
                              w);
                return text;
            }
        }
    }
    return {};
}

// The copies give the very bytes SDL's software renderer gives for the same triangles,
// every byte of the surface compared, the spare top byte of a surface without alpha too.
TEST(UprightCopy, GivesSdlsBytes) {
    const Color4B white{255, 255, 255, 255};
    // Placed against an output of 64 x 48. The 32 x 32 image at (50.25, 30.75), for instance,
    // would end at (82.25, 62.75), past both far edges, and the one at (-9.4, -6.8) starts outside
    // both near ones. Fractional corners test that both sides round to the same first pixel.
    const Case cases[] = {
        {"alpha, whole texture", 40, 24, {0, 0, 40, 24}, 5, 3, BlendMode::Alpha, white, {}},
        {"alpha, one pixel wide", 9, 16, {4, 0, 1, 16}, 30.5f, 2.75f, BlendMode::Alpha, white, {}},
        {"alpha, odd width at fractional corners",
         64,
         32,
         {3, 5, 37, 21},
         7.6f,
         9.3f,
         BlendMode::Alpha,
         white,
         {}},
        {"alpha, past the top-left edge",
         32,
         32,
         {0, 0, 32, 32},
         -9.4f,
         -6.8f,
         BlendMode::Alpha,
         white,
         {}},
        {"alpha, past the bottom-right edge",
         32,
         32,
         {0, 0, 32, 32},
         50.25f,
         30.75f,
         BlendMode::Alpha,
         white,
         {}},
        {"alpha, clip cutting every side",
         50,
         40,
         {0, 0, 50, 40},
         3,
         2,
         BlendMode::Alpha,
         white,
         PixelRect{11, 7, 23, 19}},
        {"alpha, clip one pixel wide",
         30,
         30,
         {0, 0, 30, 30},
         10,
         5,
         BlendMode::Alpha,
         white,
         PixelRect{17, 0, 1, 48}},
        {"add, untinted", 31, 17, {0, 0, 31, 17}, 4.5f, 6.5f, BlendMode::Additive, white, {}},
        {"add, tinted and faded",
         30,
         30,
         {0, 0, 30, 30},
         12.25f,
         8.75f,
         BlendMode::Additive,
         {255, 180, 90, 200},
         {}},
        {"add, faded only",
         13,
         11,
         {2, 1, 11, 9},
         1,
         1,
         BlendMode::Additive,
         {255, 255, 255, 77},
         {}},
        {"add, tinted one pixel wide",
         5,
         30,
         {2, 0, 1, 30},
         40,
         3.5f,
         BlendMode::Additive,
         {10, 250, 128, 255},
         {}},
        {"opaque, from R, G, B, A bytes",
         37,
         21,
         {0, 0, 37, 21},
         6.5f,
         -3.25f,
         BlendMode::Opaque,
         white,
         PixelRect{0, 0, 40, 30}},
        {"opaque, one pixel wide", 8, 8, {7, 0, 1, 8}, 63, 40.5f, BlendMode::Opaque, white, {}},
        {"opaque, from SDL's own pixels",
         50,
         30,
         {3, 2, 41, 25},
         20.75f,
         19.5f,
         BlendMode::Opaque,
         white,
         {},
         true},
        {"add, clipped and past the edge",
         40,
         40,
         {0, 0, 40, 40},
         -7.75f,
         20.25f,
         BlendMode::Additive,
         {200, 200, 255, 160},
         PixelRect{0, 25, 20, 9}},
    };
    // A fixed seed gives the same texels and backgrounds on each run, so a failure can be
    // repeated. The generator runs on from case to case, so adding or moving a case changes the
    // pixels of those after it.
    std::mt19937 random(7);
    // One output format whose top byte is spare and one where it holds alpha.
    for (std::uint32_t format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " into " + SDL_GetPixelFormatName(format));
            const bool opaque = c.blend == BlendMode::Opaque;
            const SurfacePtr image = texels(c.textureW, c.textureH, random, opaque);
            // Null unless the blend is Opaque. A case that sets fromSdlsPixels must therefore be
            // an opaque one, since this pointer is dereferenced for it below.
            const SurfacePtr converted(
                opaque ? SDL_ConvertSurfaceFormat(image.get(), format, 0) : nullptr,
                &SDL_FreeSurface);
            const SurfacePtr ours = surface(64, 48, format);
            const SurfacePtr sdls = surface(64, 48, format);
            // Both outputs start from the same noise. Blending reads what is already there, and a
            // pixel that only one side touches shows up as a difference. One memcpy is enough
            // because equal size and format give both surfaces the same pitch.
            scramble(*ours, random);
            std::memcpy(sdls->pixels, ours->pixels,
                        static_cast<std::size_t>(ours->pitch * ours->h));

            const std::array<Vertex, 4> quad = corners(c);
            // SDL draws straight into the pixels of sdls. The declaration order matters: the
            // texture is destroyed first, then the renderer, then the surface it draws to.
            const RendererPtr renderer(SDL_CreateSoftwareRenderer(sdls.get()),
                                       &SDL_DestroyRenderer);
            ASSERT_TRUE(renderer);
            const TexturePtr texture(SDL_CreateTextureFromSurface(
                                         renderer.get(), opaque ? converted.get() : image.get()),
                                     &SDL_DestroyTexture);
            ASSERT_TRUE(texture);
            // SDL chooses the format of the texture it creates, and it need not be that of the
            // surface given. It is asked for here because drawUprightCopy takes it as an argument.
            std::uint32_t textureFormat = 0;
            SDL_QueryTexture(texture.get(), &textureFormat, nullptr, nullptr, nullptr);
            SDL_SetTextureBlendMode(texture.get(), toSdl(c.blend));
            // Without a clip in the case, the bounds of the 64 x 48 output take its place.
            const PixelRect clip = c.clip.value_or(PixelRect{0, 0, 64, 48});
            if (c.clip) {
                const SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
                SDL_RenderSetClipRect(renderer.get(), &rect);
            }
            constexpr int stride = static_cast<int>(sizeof(Vertex));
            // Positions, colours and texture coordinates are read out of the same Vertex array,
            // each from its own first field and one Vertex apart. The cast holds only while
            // Color4B has the byte layout of SDL_Color, that is r, g, b, a.
            SDL_RenderGeometryRaw(renderer.get(), texture.get(), &quad[0].position.x, stride,
                                  reinterpret_cast<const SDL_Color*>(&quad[0].color), stride,
                                  &quad[0].uv.x, stride, 4, kSplit.data(), 6, sizeof(int));
            // SDL may queue the draw; without the flush the comparison could read the noise that
            // was there before.
            SDL_RenderFlush(renderer.get());

            // The geometry alone decides whether there is a copy; pixels, blend mode and clip come
            // in only when it is drawn.
            const std::optional<engine::UprightCopy> copy =
                engine::uprightCopyOf(quad, kSplit, c.textureW, c.textureH);
            ASSERT_TRUE(copy);
            SDL_Surface& from = c.fromSdlsPixels ? *converted : *image;
            ASSERT_TRUE(engine::drawUprightCopy(*copy, from, textureFormat, c.blend, *ours, clip));
            // Comparing with the empty string makes a failure print the position and both values
            // of the first wrong pixel.
            EXPECT_EQ(firstDifference(*ours, *sdls), "");
        }
    }
}

// None where SDL's software renderer does not copy the triangles one texel a pixel.
TEST(UprightCopy, OnlyWhatSdlCopiesOneTexelAPixelIsTaken) {
    const Color4B white{255, 255, 255, 255};
    // The accepted starting point: a whole 16 x 16 texture at one texel a pixel, with fractional
    // corners, which by themselves are no reason to refuse.
    const Case upright{"", 16, 16, {0, 0, 16, 16}, 2.5f, 3.25f, BlendMode::Alpha, white, {}};
    // The change edits the corners and the indices in place; each one is meant to break a single
    // condition.
    struct Refusal {
        const char* name;
        std::function<void(std::array<Vertex, 4>&, std::array<int, 6>&)> change;
    };
    // The rising split shares the edge from corner 0, bottom-left, to corner 3, top-right, where
    // kSplit shares the one between corners 1 and 2. It covers the same rectangle, so only the
    // diagonal differs.
    const Refusal refusals[] = {
        {"split along the rising diagonal", [](auto&, auto& i) { i = {0, 1, 3, 0, 3, 2}; }},
        {"mirrored",
         [](auto& q, auto&) {
             // Left and right trade texture coordinates, so u falls as x rises while positions and
             // size stay as they were.
             std::swap(q[0].uv, q[1].uv);
             std::swap(q[2].uv, q[3].uv);
         }},
        {"stretched",
         [](auto& q, auto&) {
             // Sixteen texels now span seventeen pixels, from 2.5 to 19.5.
             q[1].position.x += 1;
             q[3].position.x += 1;
         }},
        {"a float height just short of whole",
         [](auto& q, auto&) {
             // Neither number is exact as a float: 16.3f is about 16.2999992 and 0.3f about
             // 0.30000001, so the height comes out slightly under 16. Rounding it to 16 before the
             // check would wrongly accept this quad.
             q[0].position.y = q[1].position.y = 16.3f;
             q[2].position.y = q[3].position.y = 0.3f;
         }},
        {"past the texture's edge",
         [](auto& q, auto&) {
             // 1.0625 is 17/16, one texel beyond the texture. The quad is widened by one pixel
             // too, which keeps it at one texel a pixel and leaves the overrun as the only reason
             // to refuse.
             q[1].uv.x = q[3].uv.x = 1.0625f;
             q[1].position.x += 1;
             q[3].position.x += 1;
         }},
        {"corners of two colours", [](auto& q, auto&) { q[3].color.g = 0; }},
    };
    std::array<Vertex, 4> quad = corners(upright);
    std::array<int, 6> split = kSplit;
    // The unchanged quad must be accepted, or the refusals below would prove nothing.
    ASSERT_TRUE(engine::uprightCopyOf(quad, split, 16, 16));
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // Start afresh each time, since the changes are made in place and would otherwise pile up.
        quad = corners(upright);
        split = kSplit;
        r.change(quad, split);
        EXPECT_FALSE(engine::uprightCopyOf(quad, split, 16, 16));
    }
}

// An engine texture with the mixed alpha runs of texels(). Only width and height are passed along
// with the pixels, not a pitch, so the rows must be packed; at four bytes a texel they are.
std::shared_ptr<engine::Texture> sprite(int w, int h, std::mt19937& random) {
    const SurfacePtr image = texels(w, h, random);
    return engine::Texture::createFromRgba(w, h, static_cast<const std::uint8_t*>(image->pixels),
                                           "sprite");
}

// A frame of sprites the renderer copies itself among ones SDL draws, clipped and not,
// kept resampled images of smoothly stretched ones too, gives the bytes of the same frame
// drawn wholly by SDL, and the copies are its own.
TEST(UprightCopy, TheRendererCopiesWithSdlsBytesInDrawingOrder) {
    // SDL reads this hint when a texture is created, so it has to be set before the first one is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    constexpr int kW = 96;
    constexpr int kH = 64;
    std::mt19937 random(11);
    const std::shared_ptr<engine::Texture> large = sprite(48, 40, random);
    const std::shared_ptr<engine::Texture> star = sprite(15, 15, random);
    std::vector<std::uint8_t> solid(20 * 20 * 4, 200);
    // Alpha is every fourth byte, starting at index 3. Setting it to 255 leaves an opaque grey of
    // 200.
    for (std::size_t i = 3; i < solid.size(); i += 4) {
        solid[i] = 255;
    }
    const std::shared_ptr<engine::Texture> opaque =
        engine::Texture::createFromRgba(20, 20, solid.data(), "opaque");
    // Takes the top-left corner in output pixels counted downwards and turns it into the quad's
    // upward y. The 20 x 20 image at (2, 2) in a frame 64 high gets its top at 62 and its bottom
    // at 42. A scale of 1 keeps one texel a pixel.
    auto place = [&](const engine::Texture& t, float x, float y, Color4B colour, float scale = 1) {
        const auto w = static_cast<float>(t.getPixelsWide()) * scale;
        const auto h = static_cast<float>(t.getPixelsHigh()) * scale;
        engine::Quad q;
        q.bottomLeft = {{x, kH - y - h}, colour, {0, 1}};
        q.bottomRight = {{x + w, kH - y - h}, colour, {1, 1}};
        q.topLeft = {{x, kH - y}, colour, {0, 0}};
        q.topRight = {{x + w, kH - y}, colour, {1, 0}};
        return q;
    };
    const Color4B white{255, 255, 255, 255};
    const engine::AffineTransform identity = engine::AffineTransform::identity();
    // Both renderers run this same function, so they get the same twelve quads in the same order.
    // Many of them overlap, so a copy made before or after its turn would change the bytes.
    auto frame = [&](engine::Renderer& r) {
        r.beginFrame({kW, kH});
        r.clear({30, 60, 90, 255});
        r.drawQuad(opaque.get(), place(*opaque, 2, 2, white), identity, BlendMode::Alpha);
        r.drawQuad(large.get(), place(*large, 10.5f, 6.25f, white), identity, BlendMode::Alpha);
        r.drawQuad(large.get(), place(*large, 30, 20, {255, 128, 0, 255}), identity,
                   BlendMode::Alpha);
        r.pushClip(engine::Rect(40, 10, 30, 28));
        for (int i = 0; i < 6; ++i) {
            // The stars start at x = 35, 39.5 and so on to 57.5 and are 15 wide, so neighbours
            // overlap and their light adds up. The first one begins left of the clip, which starts
            // at 40.
            r.drawQuad(
                star.get(),
                place(*star, 35 + static_cast<float>(i) * 4.5f, 20.75f, {255, 220, 120, 180}),
                identity, BlendMode::Additive);
        }
        r.popClip();
        r.drawQuad(large.get(), place(*large, 52, 30, white), identity, BlendMode::Alpha);
        // The stretched ones: 48 x 40 becomes 33.6 x 28 here, and the 15 x 15 star below becomes
        // 24 x 24.
        r.drawQuad(large.get(), place(*large, 3.3f, 20.6f, white, 0.7f), identity,
                   BlendMode::Alpha);
        r.drawQuad(star.get(), place(*star, 60.2f, 4.9f, {90, 255, 200, 230}, 1.6f), identity,
                   BlendMode::Additive);
        r.endFrame();
        SDL_RenderFlush(r.getSdlRenderer());
    };
    const SurfacePtr ours = surface(kW, kH, SDL_PIXELFORMAT_RGB888);
    const SurfacePtr sdls = surface(kW, kH, SDL_PIXELFORMAT_RGB888);
    const RendererPtr oursSdl(SDL_CreateSoftwareRenderer(ours.get()), &SDL_DestroyRenderer);
    const RendererPtr sdlsSdl(SDL_CreateSoftwareRenderer(sdls.get()), &SDL_DestroyRenderer);
    {
        engine::Renderer own(oursSdl.get());
        // This is the surface oursSdl draws to as well, so the renderer's copies and SDL's draws
        // meet in the same pixels.
        own.setOutputSurface(ours.get());
        // No surface of its own, nothing kept resampled: SDL draws all.
        engine::Renderer sdlOnly(sdlsSdl.get());
        sdlOnly.setPrestretch(false);
        frame(own);
        frame(sdlOnly);
        // Equal bytes alone would also result if SDL had drawn everything. The counts show that
        // ten copies were made on one side and none on the other.
        EXPECT_EQ(own.getUprightCopyCount(), 10);
        EXPECT_EQ(sdlOnly.getUprightCopyCount(), 0);
    }
    EXPECT_EQ(firstDifference(*ours, *sdls), "");
    // Hints hold for the whole process, so this one is put back for the tests that follow.
    SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
}

// SDL's texture of an image as the renderer uploads it to a window's renderer: opaque
// images in the window's own format, others as they are.
SDL_Texture* uploaded(SDL_Renderer* renderer, const engine::Texture& texture) {
    // The engine texture keeps this surface, so it is not freed here. The SDL texture returned
    // belongs to the caller. The renderer must have been made for a window, since the window's
    // format is asked for below.
    SDL_Surface* pixels = texture.getSurface();
    if (!texture.isOpaque()) {
        return SDL_CreateTextureFromSurface(renderer, pixels);
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(
        pixels, SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer)), 0);
    SDL_Texture* result = SDL_CreateTextureFromSurface(renderer, converted);
    // The new texture has its own copy of the pixels, so the converted surface can go at once.
    SDL_FreeSurface(converted);
    return result;
}

// In a window, with SDL batching its draws, opaque images copied in the window's format
// too: the frame's bytes are those SDL gives when handed the very draws the renderer
// made.
TEST(UprightCopy, InAWindowTheFrameIsSdlsOwn) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Read when a renderer is created, so it must be set before the two below.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // A plain window surface, as the software path has it: no OpenGL behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    constexpr int kW = 120;
    constexpr int kH = 80;
    std::mt19937 random(5);
    const std::shared_ptr<engine::Texture> large = sprite(48, 40, random);
    const std::shared_ptr<engine::Texture> star = sprite(15, 15, random);
    // The last argument makes every texel opaque, whatever its run.
    const SurfacePtr solid = texels(41, 27, random, true);
    const std::shared_ptr<engine::Texture> opaque = engine::Texture::createFromRgba(
        41, 27, static_cast<const std::uint8_t*>(solid->pixels), "opaque");
    ASSERT_TRUE(opaque->isOpaque());
    // Two hidden windows made alike, so that their surfaces can be compared byte by byte.
    auto window = [&] {
        return std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>(
            SDL_CreateWindow("", 0, 0, kW, kH, SDL_WINDOW_HIDDEN), &SDL_DestroyWindow);
    };
    const auto oursWindow = window();
    const auto sdlsWindow = window();
    ASSERT_TRUE(oursWindow && sdlsWindow);
    const RendererPtr oursSdl(SDL_CreateRenderer(oursWindow.get(), -1, SDL_RENDERER_SOFTWARE),
                              &SDL_DestroyRenderer);
    const RendererPtr sdlsSdl(SDL_CreateRenderer(sdlsWindow.get(), -1, SDL_RENDERER_SOFTWARE),
                              &SDL_DestroyRenderer);
    ASSERT_TRUE(oursSdl && sdlsSdl);
    const Color4B white{255, 255, 255, 255};
    const Color4B clearColour{10, 20, 30, 255};
    // Declared outside the block below because the renderer writes to it through a pointer and the
    // replay reads it after that renderer is gone.
    std::vector<engine::SubmittedDraw> draws;
    std::map<SDL_Texture*, SDL_Texture*> sdlsTextures;  // ours to SDL's
    {
        engine::Renderer own(oursSdl.get());
        // Has to come before the frame, whose draws are to be recorded.
        own.recordSubmissions(&draws);
        const engine::AffineTransform identity = engine::AffineTransform::identity();
        auto place = [&](const engine::Texture& t, float x, float y, Color4B colour) {
            const auto w = static_cast<float>(t.getPixelsWide());
            const auto h = static_cast<float>(t.getPixelsHigh());
            engine::Quad q;
            q.bottomLeft = {{x, kH - y - h}, colour, {0, 1}};
            q.bottomRight = {{x + w, kH - y - h}, colour, {1, 1}};
            q.topLeft = {{x, kH - y}, colour, {0, 0}};
            q.topRight = {{x + w, kH - y}, colour, {1, 0}};
            return q;
        };
        own.beginFrame({kW, kH});
        own.clear(clearColour);
        own.drawQuad(opaque.get(), place(*opaque, 70.5f, 45.25f, white), identity);
        own.drawQuad(large.get(), place(*large, 4.25f, 3.5f, white), identity);
        // An opaque image drawn with a colour of alpha 140, so the quad itself is not opaque.
        own.drawQuad(opaque.get(), place(*opaque, -6, 30, {255, 255, 255, 140}), identity);
        own.drawQuad(opaque.get(), place(*opaque, 40, -5, white), identity);
        own.pushClip(engine::Rect(30, 20, 50, 35));
        for (int i = 0; i < 5; ++i) {
            own.drawQuad(star.get(),
                         place(*star, 25 + static_cast<float>(i) * 9.5f, 30, {255, 200, 160, 190}),
                         identity, BlendMode::Additive);
        }
        own.popClip();
        own.drawQuad(large.get(), place(*large, 66, 10.75f, white), identity);
        own.endFrame();
        SDL_RenderFlush(oursSdl.get());
        // Nine copies for the ten quads above, so the frame mixes the renderer's own copies with
        // drawing by SDL.
        EXPECT_EQ(own.getUprightCopyCount(), 9);
        // Done while the renderer still exists, since it is needed to look up its SDL textures.
        // After the block those pointers serve only as keys and are not dereferenced.
        for (engine::Texture* t : {large.get(), star.get(), opaque.get()}) {
            sdlsTextures[t->getSdlTexture(own)] = uploaded(sdlsSdl.get(), *t);
        }
    }
    SDL_Renderer* sdl = sdlsSdl.get();
    // The replay clears the window itself, with the frame's colour, before going through the
    // recorded draws.
    SDL_SetRenderDrawColor(sdl, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    SDL_RenderClear(sdl);
    for (const engine::SubmittedDraw& d : draws) {
        // at() throws for a texture that is not in the map, so a draw using anything but the three
        // images fails the test instead of being skipped.
        SDL_Texture* texture = sdlsTextures.at(d.texture);
        SDL_SetTextureBlendMode(texture, toSdl(d.blend));
        const SDL_Rect clip{d.clipX, d.clipY, d.clipWidth, d.clipHeight};
        // Null switches clipping off; otherwise the rectangle of an earlier draw would stay in
        // force.
        SDL_RenderSetClipRect(sdl, d.clipped ? &clip : nullptr);
        constexpr int stride = static_cast<int>(sizeof(Vertex));
        const Vertex* v = d.vertices.data();
        SDL_RenderGeometryRaw(sdl, texture, &v->position.x, stride,
                              reinterpret_cast<const SDL_Color*>(&v->color), stride, &v->uv.x,
                              stride, static_cast<int>(d.vertices.size()), d.indices.data(),
                              static_cast<int>(d.indices.size()), sizeof(int));
    }
    // The queued draws use the textures destroyed next, and their pixels are read after that.
    SDL_RenderFlush(sdl);
    for (const auto& [ours, sdls] : sdlsTextures) {
        SDL_DestroyTexture(sdls);
    }
    // The software renderer of a window draws into this surface, so the pixels can be read without
    // presenting the frame. The window owns it, so it is not freed here.
    const SDL_Surface* oursPixels = SDL_GetWindowSurface(oursWindow.get());
    const SDL_Surface* sdlsPixels = SDL_GetWindowSurface(sdlsWindow.get());
    ASSERT_TRUE(oursPixels && sdlsPixels);
    EXPECT_EQ(firstDifference(*oursPixels, *sdlsPixels), "");
    SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
