/*
 * Draws small in-memory images through engine::affineSpriteOf and engine::drawAffineSprite and
 * checks the pixels that land in SDL surfaces. A case usually starts as a map from texels to
 * pixels, is turned into the four corners of a quad, then into a sprite, and is drawn over a known
 * background under a clip. The result is held against values worked out by hand, SDL's software
 * renderer, the same sprite drawn in one piece, or the scalar path's bytes. The width and height a
 * sprite is built for must be those of the image it is drawn with. Quads that cannot be mapped,
 * and surfaces that cannot be drawn, must be refused by an empty optional or a false return.
 */
#include "engine/render/AffineSprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::AffineSprite;
using engine::BlendMode;
using engine::Color4B;
using engine::PixelRect;
using engine::Vertex;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The deleter travels with the pointer, so a surface is freed when its owner goes out of scope.
// Pixels are 32 bits wide here; read and texture rely on that when they step four bytes a pixel.
SurfacePtr surface(int w, int h, std::uint32_t format) {
    return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), &SDL_FreeSurface};
}

// Rows are found by pitch, which counts bytes and may exceed w * 4. For a format without alpha
// SDL_GetRGBA reports 255, so alpha read from an RGB888 surface says nothing about what was drawn.
Color4B read(const SDL_Surface& s, int x, int y) {
    std::uint32_t p = 0;
    std::memcpy(&p, static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch + x * 4, 4);
    Color4B c{};
    SDL_GetRGBA(p, s.format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// A null rectangle means the whole surface. The colour is packed for the surface's own format, so
// one background serves every layout a test loops over.
void fill(SDL_Surface& s, Color4B c) {
    SDL_FillRect(&s, nullptr, SDL_MapRGBA(s.format, c.r, c.g, c.b, c.a));
}

// Asks texel for the colour at each column and row and packs it as RGBA32, which keeps the alpha
// the blending tests depend on.
SurfacePtr texture(int w, int h, const std::function<Color4B(int, int)>& texel) {
    SurfacePtr t = surface(w, h, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color4B c = texel(x, y);
            const std::uint32_t p = SDL_MapRGBA(t->format, c.r, c.g, c.b, c.a);
            std::memcpy(static_cast<std::uint8_t*>(t->pixels) + y * t->pitch + x * 4, &p, 4);
        }
    }
    return t;
}

// Within the 5 x 3 image red alone tells the column and green alone the row: texel (4, 2) is (140,
// 140, 34). A swapped, mirrored or shifted texel therefore cannot pass for the right one. In
// larger images the channels wrap at 256.
Color4B distinct(int x, int y) {
    return {static_cast<std::uint8_t>(20 + x * 30), static_cast<std::uint8_t>(40 + y * 50),
            static_cast<std::uint8_t>(x * 7 + y * 3), 255};
}

// The corners of a texture of w x h texels placed by a map from texels to pixels: texel
// (0, 0)'s corner at (x, y), one texel along u moves (a, b), one along v moves (c, d).
// Bottom-left, bottom-right, top-left, top-right, as sprites give them.
struct Placement {
    double a, b, c, d, x, y;
};
// s and t are fractions of the image, so s * w and t * h are distances in texels. With {0, 1, -1,
// 0, 10, 2} and 5 x 3 texels, the top-left corner is (10, 2), the top-right (10, 7) and the
// bottom-left (7, 2): the sprite fills columns 7 to 9 and rows 2 to 6.
std::array<Vertex, 4> corners(int w, int h, Placement p, Color4B colour = {255, 255, 255, 255}) {
    auto at = [&](float s, float t) {
        return Vertex{{static_cast<float>(p.x + p.a * s * w + p.c * t * h),
                       static_cast<float>(p.y + p.b * s * w + p.d * t * h)},
                      colour,
                      {s, t}};
    };
    return {at(0, 1), at(1, 1), at(0, 0), at(1, 0)};
}
// Two triangles that share the diagonal from corner 0, bottom-left, to corner 3, top-right.
// Together they cover the quad once.
constexpr std::array<int, 6> kSplit = {0, 1, 3, 0, 3, 2};

// For quads that must be mappable. A gtest ASSERT cannot be used in a function that returns a
// value, so a refusal is recorded as a failure and a default sprite lets the caller carry on.
AffineSprite mapped(const std::array<Vertex, 4>& quad, int w, int h) {
    const std::optional<AffineSprite> sprite = engine::affineSpriteOf(quad, kSplit, w, h);
    EXPECT_TRUE(sprite.has_value());
    return sprite.value_or(AffineSprite{});
}

// std::to_string turns the 8-bit channels into numbers, where streaming them would print
// characters. All four channels are in the text, so comparing two texts compares whole colours.
std::string text(Color4B c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

// Quarter turns, mirrors and whole scales put every texel on whole pixels: the picture is
// the image moved, texel for texel, and nothing outside it is touched.
TEST(AffineSprite, TurnedMirroredAndScaledSpritesShowEachTexelWhereItBelongs) {
    // Width and height differ, so exchanging the axes changes the picture's outline as well as its
    // texels.
    constexpr int kW = 5;
    constexpr int kH = 3;
    const Color4B background{1, 2, 3, 255};
    struct Case {
        const char* name;
        Placement placement;
        // The texel at output pixel (x, y), or none.
        std::function<std::optional<std::pair<int, int>>(int x, int y)> texelAt;
    };
    // Turns a position outside the image into no texel, which the comparison below reads as
    // untouched background.
    auto within = [](int i, int j) -> std::optional<std::pair<int, int>> {
        if (i < 0 || j < 0 || i >= kW || j >= kH) {
            return std::nullopt;
        }
        return std::pair{i, j};
    };
    // Each texelAt is its placement solved backwards for whole pixels. In the quarter turn texel
    // row j spans x from 10 - j - 1 to 10 - j, so it lies in column 9 - j, and the pixel at x
    // shows row 9 - x; pixel (9, 2) shows texel (0, 0).
    const Case cases[] = {
        {"turned a quarter",
         {0, 1, -1, 0, 10, 2},
         [&](int x, int y) { return within(y - 2, 9 - x); }},
        {"turned half", {-1, 0, 0, -1, 12, 9}, [&](int x, int y) { return within(11 - x, 8 - y); }},
        {"mirrored", {-1, 0, 0, 1, 9, 4}, [&](int x, int y) { return within(8 - x, y - 4); }},
        {"scaled twice",
         {2, 0, 0, 2, 3, 1},
         [&](int x, int y) {
             // The bounds are tested before dividing because integer division rounds toward zero:
             // at x = 2, (2 - 3) / 2 is 0 and would claim texel column 0 for a pixel outside the
             // sprite.
             return x < 3 || y < 1 ? std::nullopt : within((x - 3) / 2, (y - 1) / 2);
         }},
    };
    const SurfacePtr image = texture(kW, kH, distinct);
    // One target layout with an alpha channel and one without.
    for (std::uint32_t format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " into " + SDL_GetPixelFormatName(format));
            const SurfacePtr out = surface(16, 12, format);
            fill(*out, background);
            const AffineSprite sprite = mapped(corners(kW, kH, c.placement), kW, kH);
            ASSERT_TRUE(
                engine::drawAffineSprite(sprite, *image, BlendMode::Opaque, *out, {0, 0, 16, 12}));
            for (int y = 0; y < 12; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const auto texel = c.texelAt(x, y);
                    const Color4B want = texel ? distinct(texel->first, texel->second) : background;
                    const Color4B got = read(*out, x, y);
                    // Alpha is left out because RGB888 has none to compare. ASSERT ends the test
                    // at the first wrong pixel, since one misplaced sprite would otherwise report
                    // a great many.
                    ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b)
                        << "pixel " << x << "," << y << ": " << text(got) << " for " << text(want);
                }
            }
        }
    }
}

// A sheared or freely turned sprite covers what SDL's own triangles cover, with the same
// texels, but for a pixel's width along its edges.
TEST(AffineSprite, ShearedAndTurnedSpritesCoverWhatSDLsTrianglesCover) {
    constexpr int kW = 40;
    constexpr int kH = 24;
    // Blocks of 4 x 4 texels share a colour: red steps by 25 a block across and green by 40 a
    // block down, up to 225 and 200, so neither wraps. Blue is 90 throughout while the backgrounds
    // have 0, which makes blue the mark of a covered pixel.
    const SurfacePtr image = texture(kW, kH, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x / 4 * 25), static_cast<std::uint8_t>(y / 4 * 40),
                       90, 255};
    });
    const double turn = 0.3;
    // These placements lie wholly inside the 96 x 72 output. The count of covered pixels is
    // compared with the full area of the parallelogram, so one reaching past an edge would fail
    // for that alone.
    const Placement placements[] = {
        {1, 0, 0.35, 1, 12, 10},  // sheared
        {1, 0.05, 0, 1, 10, 14},  // tilted rows
        {std::cos(turn) * 1.3, std::sin(turn) * 1.3, -std::sin(turn), std::cos(turn), 30, 6},
    };
    for (const Placement& p : placements) {
        // The c value differs between the placements, which is enough to tell them apart in a
        // failure.
        SCOPED_TRACE(p.c);
        const SurfacePtr own = surface(96, 72, SDL_PIXELFORMAT_RGBA32);
        const SurfacePtr sdl = surface(96, 72, SDL_PIXELFORMAT_RGBA32);
        fill(*own, {0, 0, 0, 255});
        fill(*sdl, {0, 0, 0, 255});
        const auto quad = corners(kW, kH, p);
        ASSERT_TRUE(engine::drawAffineSprite(mapped(quad, kW, kH), *image, BlendMode::Opaque, *own,
                                             {0, 0, 96, 72}));
        // SDL takes the scale quality from this hint when a texture is created, so it has to be
        // set before the upload below. Nearest sampling keeps SDL to the image's own colours,
        // without mixtures of two blocks.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl.get());
        SDL_Texture* uploaded = SDL_CreateTextureFromSurface(renderer, image.get());
        // A texture made from a surface with alpha starts out blending; NONE makes SDL copy the
        // texels, as BlendMode::Opaque does on the other side.
        SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_NONE);
        // Position, colour and texture coordinates are interleaved in Vertex, so each pointer
        // below starts inside the first corner and advances by a whole Vertex. The cast needs
        // Color4B to be laid out as SDL_Color is: r, g, b, a, one byte each.
        constexpr int stride = sizeof(Vertex);
        SDL_RenderGeometryRaw(renderer, uploaded, &quad[0].position.x, stride,
                              reinterpret_cast<const SDL_Color*>(&quad[0].color), stride,
                              &quad[0].uv.x, stride, 4, kSplit.data(), 6, sizeof(int));
        // The renderer may hold queued draws back; presenting flushes them into the surface before
        // its pixels are read.
        SDL_RenderPresent(renderer);
        // The texture goes first, because destroying the renderer also destroys the textures that
        // belong to it.
        SDL_DestroyTexture(uploaded);
        SDL_DestroyRenderer(renderer);
        // Coverage may differ along the edges; where both cover a pixel, SDL's sampling
        // may take a neighbouring texel (a block of the image on, either way) at a block's edge.
        int covered = 0;
        int edges = 0;
        int resampled = 0;
        for (int y = 0; y < 72; ++y) {
            for (int x = 0; x < 96; ++x) {
                const Color4B a = read(*own, x, y);
                const Color4B b = read(*sdl, x, y);
                covered += a.b == 90 ? 1 : 0;
                // Exactly one of the two pictures covers this pixel. It counts as an edge pixel,
                // and its colours are not compared.
                if ((a.b == 90) != (b.b == 90)) {
                    ++edges;
                } else if (std::memcmp(&a, &b, sizeof a) != 0) {
                    ++resampled;
                    // Dividing by the colour step gives the distance in blocks: reds of 50 and 25
                    // are one block apart and pass, 50 and 0 are two apart and fail.
                    EXPECT_LE(std::max(std::abs(a.r - b.r) / 25, std::abs(a.g - b.g) / 40), 1)
                        << "pixel " << x << "," << y << ": " << text(a) << " against " << text(b);
                }
            }
        }
        // The determinant is the number of pixels one texel covers. For the sheared placement it
        // is 1, giving 40 * 24 = 960 pixels; its perimeter is about 131, so the count may be off
        // by about 65 and fewer than 131 edge pixels may differ.
        const double area = std::fabs(p.a * p.d - p.b * p.c) * kW * kH;
        const double perimeter = 2 * (std::hypot(p.a, p.b) * kW + std::hypot(p.c, p.d) * kH);
        EXPECT_NEAR(covered, area, perimeter / 2);
        EXPECT_LT(edges, perimeter);
        // Keeps the allowance for neighbouring blocks from hiding a general shift: fewer than a
        // quarter of the covered pixels may differ in colour.
        EXPECT_LT(resampled, covered / 4);
    }
}

// Each blend mode and tint, over both window layouts, in numbers.
TEST(AffineSprite, BlendsAndTintsAsTheModesDefine) {
    const Color4B below{100, 150, 200, 255};
    struct Case {
        const char* name;
        Color4B texel;
        Color4B colour;
        BlendMode blend;
        Color4B want;
    };
    const Case cases[] = {
        {"opaque texel",
         {10, 20, 30, 255},
         {255, 255, 255, 255},
         BlendMode::Alpha,
         {10, 20, 30, 255}},
        {"clear texel", {10, 20, 30, 0}, {255, 255, 255, 255}, BlendMode::Alpha, below},
        // 10 * 128 / 255 + 100 * 127 / 255, rounded: 55; 20 -> 85; 30 -> 115.
        {"half alpha",
         {10, 20, 30, 128},
         {255, 255, 255, 255},
         BlendMode::Alpha,
         {55, 85, 115, 255}},
        {"faded by the colour",
         {10, 20, 30, 255},
         {255, 255, 255, 128},
         BlendMode::Alpha,
         {55, 85, 115, 255}},
        // 200 * 128 / 255 = 100 (rounded) over 100: 200; 160 -> 80 + 150 = 230; 200 -> 255.
        {"added, held at white",
         {200, 160, 200, 128},
         {255, 255, 255, 255},
         BlendMode::Additive,
         {200, 230, 255, 255}},
        // 200 * 64 / 255 = 50, 100 * 255 / 255, 40 * 128 / 255 = 20.
        {"tinted copy",
         {200, 100, 40, 255},
         {64, 255, 128, 255},
         BlendMode::Opaque,
         {50, 100, 20, 255}},
    };
    for (std::uint32_t format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " into " + SDL_GetPixelFormatName(format));
            // With a single texel, sampling anywhere in the sprite gives the same colour, so only
            // blending and tint decide the result.
            const SurfacePtr image = texture(1, 1, [&](int, int) { return c.texel; });
            const SurfacePtr out = surface(8, 8, format);
            fill(*out, below);
            // The texel becomes a sheared patch with corners (1, 1), (7, 1), (1.5, 7) and (7.5,
            // 7). Pixel (4, 4) is well inside it, away from edge rules, and pixel (0, 0) is
            // outside.
            const AffineSprite sprite = mapped(corners(1, 1, {6, 0, 0.5, 6, 1, 1}, c.colour), 1, 1);
            ASSERT_TRUE(engine::drawAffineSprite(sprite, *image, c.blend, *out, {0, 0, 8, 8}));
            const Color4B got = read(*out, 4, 4);
            EXPECT_TRUE(got.r == c.want.r && got.g == c.want.g && got.b == c.want.b)
                << text(got) << " for " << text(c.want);
            // Whole colours can be compared here even for RGB888, because below has alpha 255 and
            // that is what read gives for a format without alpha.
            EXPECT_EQ(text(read(*out, 0, 0)), text(below)) << "outside the sprite";
        }
    }
}

// However the output is cut into clips, the pieces give the pixels of one whole draw: the
// promise a partial redraw rests on.
TEST(AffineSprite, AnyCutGivesTheWholeDrawsPixels) {
    constexpr int kW = 33;
    constexpr int kH = 21;
    // Alpha runs from 40 to 232, so no texel is clear or fully opaque, and a pixel blended twice
    // or left out at a cut changes the result.
    const SurfacePtr image = texture(kW, kH, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                       static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(40 + x * 6)};
    });
    const double turn = 0.297;
    // Fractional scales, shear and offset keep the edges and texel steps off whole pixels, where a
    // clip that restarted the sampling at its own corner would drift from the whole draw.
    const Placement p{std::cos(turn) * 1.37,
                      std::sin(turn) * 1.37,
                      -std::sin(turn) + 0.21,
                      std::cos(turn) * 0.83,
                      37.3,
                      5.61};
    const AffineSprite sprite = mapped(corners(kW, kH, p, {250, 200, 255, 230}), kW, kH);
    // Both modes build on what is already in the target. A plain copy would not show a pixel drawn
    // twice by neighbouring clips.
    for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
        const SurfacePtr whole = surface(90, 70, SDL_PIXELFORMAT_RGB888);
        const SurfacePtr cut = surface(90, 70, SDL_PIXELFORMAT_RGB888);
        fill(*whole, {30, 60, 90, 255});
        fill(*cut, {30, 60, 90, 255});
        ASSERT_TRUE(engine::drawAffineSprite(sprite, *image, blend, *whole, {0, 0, 90, 70}));
        // Neighbouring entries bound one strip, so the 7 columns and 6 rows make 42 clips that
        // tile the 90 x 70 output without gap or overlap. Some strips are a single pixel wide or
        // high. The sprite ends near y = 35.5, so the clips from row 40 down miss it, and drawing
        // there must still return true.
        const int columns[] = {0, 7, 8, 31, 44, 45, 61, 90};
        const int rows[] = {0, 1, 13, 14, 40, 58, 70};
        for (std::size_t i = 0; i + 1 < std::size(columns); ++i) {
            for (std::size_t j = 0; j + 1 < std::size(rows); ++j) {
                const PixelRect clip{columns[i], rows[j], columns[i + 1] - columns[i],
                                     rows[j + 1] - rows[j]};
                ASSERT_TRUE(engine::drawAffineSprite(sprite, *image, blend, *cut, clip));
            }
        }
        for (int y = 0; y < 70; ++y) {
            // Compared row by row over 90 * 4 bytes, because bytes between the end of a row and
            // the pitch are not picture. The unused byte of each RGB888 pixel does count.
            ASSERT_EQ(
                std::memcmp(static_cast<const std::uint8_t*>(whole->pixels) + y * whole->pitch,
                            static_cast<const std::uint8_t*>(cut->pixels) + y * cut->pitch, 90 * 4),
                0)
                << "row " << y;
        }
    }
}

// Only a quad that is one parallelogram over a rectangle of the image, in one colour and
// of a size fixed point can hold, is mapped; the rest stays SDL's.
TEST(AffineSprite, OnlyOneColouredParallelogramsOverAnImageRectangleAreMapped) {
    const auto good = corners(10, 10, {1, 0.2, 0, 1, 5, 5});
    // The unspoiled quad must be accepted; otherwise the refusals below could come from the
    // starting quad and not from the change each case makes.
    EXPECT_TRUE(engine::affineSpriteOf(good, kSplit, 10, 10).has_value());
    struct Case {
        const char* name;
        // Changes the corners or the index list in place.
        std::function<void(std::array<Vertex, 4>&, std::array<int, 6>&)> spoil;
    };
    const Case cases[] = {
        {"two colours", [](auto& q, auto&) { q[3].color.g = 7; }},
        {"a corner off the parallelogram", [](auto& q, auto&) { q[3].position.x += 2; }},
        {"no area",
         [](auto& q, auto&) {
             // All corners on one horizontal line: the map has a zero determinant and cannot be
             // inverted to find a pixel's texel.
             for (Vertex& v : q) {
                 v.position.y = 5;
             }
         }},
        {"texture coordinates not a rectangle", [](auto& q, auto&) { q[1].uv.x = 0.5f; }},
        {"a corner at infinity",
         [](auto& q, auto&) { q[0].position.x = std::numeric_limits<float>::infinity(); }},
        {"not a number", [](auto& q, auto&) { q[2].position.y = std::nanf(""); }},
        {"far outside any output",
         [](auto& q, auto&) {
             for (Vertex& v : q) {
                 v.position.x += 1e9f;
             }
         }},
        {"one triangle twice", [](auto&, auto& i) { i = {0, 1, 3, 0, 1, 3}; }},
        {"an index past the corners", [](auto&, auto& i) { i[5] = 4; }},
        {"outside the image",
         [](auto& q, auto&) {
             for (Vertex& v : q) {
                 // The coordinates still form a rectangle, but u now runs from 2 to 3, past the
                 // image's 0 to 1.
                 v.uv.x += 2;
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh copies for each case, so one case's damage does not reach the next.
        auto quad = good;
        auto split = kSplit;
        c.spoil(quad, split);
        EXPECT_FALSE(engine::affineSpriteOf(quad, split, 10, 10).has_value());
    }
    const SurfacePtr image = texture(10, 10, distinct);
    // Its pixels are 8-bit palette indices, not packed 32-bit colours. The sprite and image are
    // good, so the refusal has to come from the target.
    const SurfacePtr paletted{SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 8, SDL_PIXELFORMAT_INDEX8),
                              &SDL_FreeSurface};
    EXPECT_FALSE(engine::drawAffineSprite(mapped(good, 10, 10), *image, BlendMode::Alpha, *paletted,
                                          {0, 0, 8, 8}));
    // One column wider than the 10 x 10 the sprite was mapped for.
    const SurfacePtr other = texture(11, 10, distinct);
    const SurfacePtr out = surface(8, 8, SDL_PIXELFORMAT_RGBA32);
    EXPECT_FALSE(engine::drawAffineSprite(mapped(good, 10, 10), *other, BlendMode::Alpha, *out,
                                          {0, 0, 8, 8}))
        << "an image of another size than the map's";
}

}  // namespace

// The vector path gives every byte the scalar one gives, whatever the layouts, blend, tint,
// map and clip: rows of a few pixels and of many, cut anywhere, over a target of random bytes.
TEST(AffineSprite, VectorPixelsAreTheScalarOnesByteForByte) {
    // Without a vector path there is nothing to set against the scalar one, so the test is
    // reported as skipped, not passed.
    if (!engine::affineSpritesUseVectors()) {
        GTEST_SKIP() << "no vector path on this machine";
    }
    constexpr int kW = 37;
    constexpr int kH = 23;
    constexpr int kOutW = 160;
    constexpr int kOutH = 120;
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(26);
    // Clear, opaque and part-covering texels side by side; a texture without alpha gets
    // noise in its unused byte, which must not show.
    auto image = [&](std::uint32_t format) {
        SurfacePtr t = surface(kW, kH, format);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // Along a row the kinds cycle through clear, opaque and three of varying alpha,
                // and each row starts two further on. Neighbouring pixels thus need different
                // treatment; at (2, 0) alpha is 106.
                const int kind = (x + 2 * y) % 5;
                const auto a = static_cast<std::uint8_t>(kind == 0   ? 0
                                                         : kind == 1 ? 255
                                                                     : x * 53 + y * 19);
                std::uint32_t p = SDL_MapRGBA(t->format, static_cast<std::uint8_t>(x * 29 + y * 7),
                                              static_cast<std::uint8_t>(x * 13 ^ y * 31),
                                              static_cast<std::uint8_t>(250 - x * 3 - y * 5), a);
                // These formats keep colour in the low 24 bits and SDL_MapRGBA leaves the top byte
                // zero, so the noise can be put there without touching a channel.
                if (t->format->Amask == 0) {
                    p |= (random() & 0xffu) << 24;
                }
                std::memcpy(static_cast<std::uint8_t*>(t->pixels) + y * t->pitch + x * 4, &p, 4);
            }
        }
        return t;
    };
    const double turn = 0.52;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    const Placement placements[] = {
        {1, 0, 0, 1, 10.3, 7.6},       // upright, rows of 37
        {3.1, 0, 0, 2.2, 4, 3},        // scaled up: rows past the output's edge
        {0.4, 0, 0, 0.5, 30.2, 40.7},  // scaled down: rows of 15
        {0.7, 0, 0, 0.8, 30.5, 60.5},  // shrunk a little: eight pixels span more than eight texels
        {0.15, 0, 0, 3, 38.4, 10.1},   // rows of 5, shorter than a vector
        {c * 2, s * 2, -s * 2, c * 2, 60, 2},           // turned
        {-c * 1.7, s * 1.7, s * 1.2, c * 1.2, 85, 20},  // turned and mirrored
        {1.5, 0, 0.8, 2, 5, 10},                        // sheared
        {0, 1.9, -1.3, 0, 60, 5},                       // a quarter turn
        {-1.3, 0, 0, 1, 70.6, 50.2},                    // mirrored upright
        {2, 0, 0, -2, 20, 100},                         // upside down
    };
    // The whole output, an inner part at odd offsets, and a strip five pixels wide. A clip or
    // placement added here has to leave some of the sprite visible in each combination, because
    // the test also demands that something was drawn.
    const PixelRect clips[] = {{0, 0, kOutW, kOutH}, {13, 9, 101, 70}, {37, 0, 5, kOutH}};
    // White leaves the texels as they are; the other two change both colour and alpha.
    const Color4B colours[] = {{255, 255, 255, 255}, {250, 200, 255, 230}, {90, 255, 20, 128}};
    for (std::uint32_t textureFormat : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888}) {
        const SurfacePtr texels = image(textureFormat);
        for (std::uint32_t targetFormat : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888}) {
            const SurfacePtr below = surface(kOutW, kOutH, targetFormat);
            // Fills whole rows by pitch, including alpha and unused bytes, so a path that writes a
            // byte the other leaves alone is caught.
            for (int i = 0; i < below->pitch * kOutH; ++i) {
                static_cast<std::uint8_t*>(below->pixels)[i] = static_cast<std::uint8_t>(random());
            }
            const SurfacePtr scalar = surface(kOutW, kOutH, targetFormat);
            const SurfacePtr vectors = surface(kOutW, kOutH, targetFormat);
            for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive, BlendMode::Opaque}) {
                for (const Color4B& colour : colours) {
                    for (std::size_t p = 0; p < std::size(placements); ++p) {
                        const AffineSprite sprite =
                            mapped(corners(kW, kH, placements[p], colour), kW, kH);
                        for (const PixelRect& clip : clips) {
                            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(textureFormat)) +
                                         " into " + SDL_GetPixelFormatName(targetFormat) +
                                         ", blend " + std::to_string(static_cast<int>(blend)) +
                                         ", colour " + text(colour) + ", placement " +
                                         std::to_string(p) + ", clip at " + std::to_string(clip.x));
                            const std::size_t bytes =
                                static_cast<std::size_t>(below->pitch) * kOutH;
                            // Both targets start again from the same bytes for each draw, so a
                            // difference belongs to this combination alone. Copying in one block
                            // works because the three surfaces share size and format, and so
                            // pitch.
                            std::memcpy(scalar->pixels, below->pixels, bytes);
                            std::memcpy(vectors->pixels, below->pixels, bytes);
                            ASSERT_TRUE(engine::drawAffineSprite(sprite, *texels, blend, *scalar,
                                                                 clip,
                                                                 engine::AffinePixelPath::Scalar));
                            // No path is named here, so the draw uses its default where the one
                            // above is held to Scalar.
                            ASSERT_TRUE(
                                engine::drawAffineSprite(sprite, *texels, blend, *vectors, clip));
                            // Two untouched targets would be equal as well; this makes sure the
                            // comparison has drawn pixels to look at.
                            ASSERT_NE(std::memcmp(scalar->pixels, below->pixels, bytes), 0)
                                << "the sprite draws nothing here";
                            const auto* want = static_cast<const std::uint8_t*>(scalar->pixels);
                            const auto* got = static_cast<const std::uint8_t*>(vectors->pixels);
                            // Finds the first differing byte, or the end when there is none. With
                            // a pitch of 640, offset 1290 is reported as byte 10 of row 2. The
                            // message reads both bytes only when the assertion fails, so the end
                            // is not dereferenced.
                            const auto differ = std::mismatch(want, want + bytes, got);
                            ASSERT_EQ(differ.first, want + bytes)
                                << "byte " << (differ.first - want) % below->pitch << " of row "
                                << (differ.first - want) / below->pitch << ": "
                                << int{*differ.second} << " for " << int{*differ.first};
                        }
                    }
                }
            }
        }
    }
}
