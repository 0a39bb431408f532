#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/DamageRegions.h"
#include "engine/render/FrameDiff.h"
#include "engine/render/Renderer.h"
#include "engine/render/StretchedCopy.h"
#include "engine/render/Texture.h"
#include "support/RenderTestKit.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::PixelRect;
using engine::Vertex;

std::string text(const PixelRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h);
}

// The promises a partial redraw rests on: every changed pixel is in a region, no region
// cuts a whole-only draw, and there are never more regions than asked for.
TEST(DamageRegions, CoverEveryChangeAndNeverCutAWholeOnlyDraw) {
    const PixelRect output{0, 0, 960, 640};
    struct Case {
        const char* name;
        std::vector<PixelRect> boxes;
        std::vector<PixelRect> wholeOnly;
        std::size_t maxRegions;
        std::size_t expectedRegions;  // 0: not checked
        bool expectWhole;
    };
    std::vector<PixelRect> scattered;
    for (int i = 0; i < 40; ++i) {
        scattered.push_back({(i * 97) % 900, (i * 61) % 600, 12, 12});
    }
    const Case cases[] = {
        {"two far apart", {{10, 10, 20, 20}, {800, 500, 30, 30}}, {}, 8, 2, false},
        {"much overlap", {{100, 100, 50, 50}, {110, 105, 50, 50}}, {}, 8, 1, false},
        {"cut to the output", {{-50, -50, 80, 80}, {940, 630, 100, 100}}, {}, 8, 2, false},
        {"grown over a stretched copy", {{100, 100, 10, 10}}, {{105, 50, 200, 100}}, 8, 1, false},
        {"a chain of stretched copies",
         {{100, 100, 10, 10}},
         {{105, 90, 100, 30}, {190, 110, 50, 50}, {600, 600, 10, 10}},
         8,
         1,
         false},
        {"most of the output", {{0, 0, 900, 600}}, {}, 8, 1, true},
        {"more boxes than regions", scattered, {}, 6, 0, false},
        {"nothing changed", {}, {}, 8, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PixelRect> regions =
            engine::mergeDamage(c.boxes, c.wholeOnly, output, c.maxRegions);
        EXPECT_LE(regions.size(), c.maxRegions);
        if (c.expectedRegions > 0) {
            EXPECT_EQ(regions.size(), c.expectedRegions);
        }
        if (c.expectWhole) {
            ASSERT_EQ(regions.size(), 1u);
            EXPECT_EQ(regions[0], output);
        }
        for (const PixelRect& box : c.boxes) {
            const PixelRect inside = box.intersection(output);
            bool covered = inside.empty();
            for (const PixelRect& r : regions) {
                covered = covered || r.contains(inside);
            }
            EXPECT_TRUE(covered) << text(box) << " is in no region";
        }
        for (const PixelRect& r : regions) {
            EXPECT_TRUE(output.contains(r)) << text(r);
            for (const PixelRect& whole : c.wholeOnly) {
                EXPECT_TRUE(!r.intersects(whole) || r.contains(whole))
                    << text(r) << " cuts " << text(whole);
            }
        }
    }
}

// Corners as drawQuad puts them in pixels (y down): bottom-left, bottom-right, top-left,
// top-right.
std::vector<Vertex> square(float x, float y, float size, Color4B colour = {255, 255, 255, 255}) {
    return {{{x, y + size}, colour, {0, 1}},
            {{x + size, y + size}, colour, {1, 1}},
            {{x, y}, colour, {0, 0}},
            {{x + size, y}, colour, {1, 0}}};
}

const std::vector<int> kSquareIndices = {0, 1, 2, 1, 3, 2};

struct TestDraw {
    std::uint64_t serial;
    std::vector<Vertex> vertices;
    PixelRect bounds;
    PixelRect opaque = {};
};

TestDraw at(float x, float y, std::uint64_t serial = 1) {
    return {serial, square(x, y, 10), {static_cast<int>(x) - 1, static_cast<int>(y) - 1, 12, 12}};
}

std::vector<PixelRect> compare(engine::FrameDiff& diff, const std::vector<TestDraw>& frame) {
    std::vector<engine::DiffedDraw> draws;
    for (const TestDraw& d : frame) {
        draws.push_back(
            {d.serial, 0, {0, 0, 960, 640}, d.vertices, kSquareIndices, d.bounds, d.opaque});
    }
    std::vector<PixelRect> changed;
    diff.compare(draws, changed);
    return changed;
}

// What the diff reports after a first frame of three squares at 0, 100 and 200.
TEST(FrameDiff, ReportsTheDrawsThatDifferOrMovedInTheOrder) {
    struct Case {
        const char* name;
        std::vector<TestDraw> second;
        std::vector<PixelRect> expected;
    };
    const std::vector<TestDraw> first = {at(0, 0), at(100, 0), at(200, 0)};
    const Case cases[] = {
        {"the same frame", first, {}},
        {"one moved", {at(0, 0), at(105, 0), at(200, 0)}, {at(105, 0).bounds, at(100, 0).bounds}},
        {"another image",
         {at(0, 0), at(100, 0, 2), at(200, 0)},
         {at(100, 0).bounds, at(100, 0).bounds}},
        {"one more in front", {at(50, 50), at(0, 0), at(100, 0), at(200, 0)}, {at(50, 50).bounds}},
        {"one gone", {at(0, 0), at(200, 0)}, {at(100, 0).bounds}},
        // Overlapping draws swapped change the pixels where they meet.
        {"two swapped", {at(0, 0), at(200, 0), at(100, 0)}, {at(100, 0).bounds, at(100, 0).bounds}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::FrameDiff diff;
        EXPECT_EQ(compare(diff, first).size(), first.size()) << "nothing kept: all changed";
        EXPECT_EQ(compare(diff, c.second), c.expected);
    }
}

TEST(StretchedCopy, OnlyUprightRectanglesNotCopiedOneTexelAPixelCount) {
    struct Case {
        const char* name;
        std::vector<Vertex> vertices;
        bool expected;
    };
    auto turned = square(100, 100, 16);
    for (Vertex& v : turned) {
        const float x = v.position.x - 108;
        const float y = v.position.y - 108;
        v.position = {108 + x * 0.8f - y * 0.6f, 108 + x * 0.6f + y * 0.8f};
    }
    auto mirrored = square(100, 100, 16);
    std::swap(mirrored[0].uv, mirrored[1].uv);
    std::swap(mirrored[2].uv, mirrored[3].uv);
    const Case cases[] = {
        {"one texel a pixel", square(100, 100, 16), false},
        {"half a pixel off, still one to one", square(100.5f, 100.5f, 16), false},
        {"stretched", square(100, 100, 24), true},
        {"a fraction of a pixel larger", square(100, 100, 16.25f), true},
        {"turned", turned, false},
        {"mirrored", mirrored, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::mayDrawAsStretchedCopy(c.vertices, kSquareIndices, 16, 16), c.expected);
    }
}
// A draw that stays the same hides changes beneath it where it is opaque; not changes over
// it, and not once it moves itself.
TEST(FrameDiff, LeavesOutWhatASharedOpaqueDrawAfterItHides) {
    auto panel = [](float x, PixelRect hole) {
        return TestDraw{7, square(x, -20, 60), {static_cast<int>(x) - 1, -21, 62, 62}, hole};
    };
    const PixelRect partHole{105, -5, 30, 30};
    const PixelRect wholeHole{90, -10, 40, 40};
    struct Case {
        const char* name;
        std::vector<TestDraw> first, second;
        std::vector<PixelRect> expected;
    };
    const Case cases[] = {
        {"moved partly under it",
         {at(100, 0), panel(80, partHole)},
         {at(103, 0), panel(80, partHole)},
         {{102, -1, 3, 12}, {99, -1, 6, 12}}},
        {"moved wholly under it",
         {at(100, 0), panel(80, wholeHole)},
         {at(103, 0), panel(80, wholeHole)},
         {}},
        {"moved over it",
         {panel(80, wholeHole), at(100, 0)},
         {panel(80, wholeHole), at(103, 0)},
         {at(103, 0).bounds, at(100, 0).bounds}},
        {"gone from under it",
         {at(100, 0), at(0, 0), panel(80, partHole)},
         {at(0, 0), panel(80, partHole)},
         {{99, -1, 6, 12}}},
        {"moved with it",
         {at(100, 0), panel(80, wholeHole)},
         {at(103, 0), panel(81, {91, -10, 40, 40})},
         {at(103, 0).bounds, panel(81, {}).bounds, at(100, 0).bounds, panel(80, {}).bounds}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::FrameDiff diff;
        compare(diff, c.first);
        EXPECT_EQ(compare(diff, c.second), c.expected);
    }
}

// A texture whose every pixel differs from its neighbours, so a copy sampled one texel
// off shows.
std::shared_ptr<engine::Texture> patterned(int width, int height, bool opaque) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 37 + y * 11),
                                     static_cast<std::uint8_t>(x * 13 ^ y * 29),
                                     static_cast<std::uint8_t>(200 - x * 3 - y * 5),
                                     static_cast<std::uint8_t>(opaque ? 255 : 60 + (x + y) * 4)});
        }
    }
    return engine::Texture::createFromRgba(width, height, rgba.data(), "pattern");
}

// A panel: a see-through frame three texels wide round an opaque middle, but for one
// texel near its right edge.
std::shared_ptr<engine::Texture> framedPanel(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool frame = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
            const bool hole = x == width - 10 && y == height / 2;
            rgba.insert(rgba.end(),
                        {static_cast<std::uint8_t>(90 + x), 200, static_cast<std::uint8_t>(40 + y),
                         static_cast<std::uint8_t>(frame  ? 100
                                                   : hole ? 254
                                                          : 255)});
        }
    }
    return engine::Texture::createFromRgba(width, height, rgba.data(), "panel");
}

engine::Quad quad(float x, float y, float w, float h) {
    engine::Quad q;
    q.bottomLeft = {{x, y}, {255, 255, 255, 255}, {0, 1}};
    q.bottomRight = {{x + w, y}, {255, 255, 255, 255}, {1, 1}};
    q.topLeft = {{x, y + h}, {255, 255, 255, 255}, {0, 0}};
    q.topRight = {{x + w, y + h}, {255, 255, 255, 255}, {1, 0}};
    return q;
}

// One frame of a scene in motion at step `t`: an opaque background, a sprite gliding, a
// stretched sprite pulsing across it, a turned one, a sheared one under a moving clip, a
// clipped one, a cloud of separate
// quads drifting (particles), a fading overlay from step 8.
void drawScene(engine::Renderer& r, int t) {
    static const auto background = patterned(314, 234, true);
    static const auto sprite = patterned(24, 24, false);
    r.beginFrame({320, 240});
    r.clear({10, 20, 30, 255});
    // Short of the right and bottom edges: there the clear colour shows.
    r.drawQuad(background.get(), quad(0, 6, 314, 234), engine::AffineTransform::identity());
    r.drawQuad(sprite.get(), quad(10.0f + static_cast<float>(t) * 7, 40, 24, 24),
               engine::AffineTransform::identity(), BlendMode::Alpha, 1);
    const float pulse = 30 + std::sin(static_cast<float>(t)) * 9;
    r.drawQuad(sprite.get(), quad(150 - pulse / 2, 120 - pulse / 2, pulse, pulse),
               engine::AffineTransform::identity(), BlendMode::Alpha, 2);
    engine::AffineTransform turn = engine::AffineTransform::identity();
    turn.a = std::cos(static_cast<float>(t) * 0.3f);
    turn.b = std::sin(static_cast<float>(t) * 0.3f);
    turn.c = -turn.b;
    turn.d = turn.a;
    turn.tx = 250;
    turn.ty = 60;
    r.drawQuad(sprite.get(), quad(-12, -12, 24, 24), turn, BlendMode::Additive, 1);
    // Swaying by shear, as title texts do, under a clip that moves.
    engine::AffineTransform sway = engine::AffineTransform::identity();
    sway.c = std::sin(static_cast<float>(t) * 0.7f) * 0.4f;
    sway.tx = 210;
    sway.ty = 170;
    r.pushClip(engine::Rect(190.0f + static_cast<float>(t) * 3, 150, 40, 45));
    r.drawQuad(sprite.get(), quad(-16, -16, 32, 32), sway, BlendMode::Alpha, 3);
    r.popClip();
    r.pushClip(engine::Rect(40, 150, 60, 40));
    r.drawQuad(sprite.get(), quad(30 + static_cast<float>(t % 5) * 4, 140, 40, 40),
               engine::AffineTransform::identity(), BlendMode::Alpha, 3);
    r.popClip();
    std::vector<Vertex> cloud;
    std::vector<int> indices;
    for (int i = 0; i < 12; ++i) {
        const int drift = i % 4 == 0 ? t * 3 : 0;
        const float x = static_cast<float>((i * 53 + drift) % 300);
        const float y = static_cast<float>((i * 37 + drift) % 220);
        const float size = 6 + static_cast<float>(i % 4) * 3;
        const auto corners =
            square(x, y, size, {255, 220, 180, static_cast<std::uint8_t>(90 + i * 10)});
        const int first = static_cast<int>(cloud.size());
        cloud.insert(cloud.end(), corners.begin(), corners.end());
        for (int k : kSquareIndices) {
            indices.push_back(first + k);
        }
    }
    r.drawTriangles(sprite.get(), cloud, indices, BlendMode::Alpha, 4);
    // Over some of the pulsing, sheared and drifting sprites, stretched a little.
    static const auto panel = framedPanel(60, 40);
    r.drawQuad(panel.get(), quad(140, 110, 66, 44), engine::AffineTransform::identity(),
               BlendMode::Alpha, 5);
    if (t >= 8) {
        r.drawSolidRect(engine::Rect(0, 0, 320, 240),
                        {0, 0, 0, static_cast<std::uint8_t>((t - 8) * 40)}, BlendMode::Alpha, 9);
    }
    r.endFrame();
}

// The two canvases hold the same pixels, to the bit; else where they first differ.
testing::AssertionResult samePixels(const rendertest::Canvas& a, const rendertest::Canvas& b) {
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Color4B p = a.pixel(x, y);
            const Color4B q = b.pixel(x, y);
            if (std::memcmp(&p, &q, sizeof p) != 0) {
                return testing::AssertionFailure()
                       << "first difference at " << x << "," << y << ": " << rendertest::describe(p)
                       << " against " << rendertest::describe(q);
            }
        }
    }
    return testing::AssertionSuccess();
}

// Frame after frame, the retained picture with only the damage redrawn is the picture a
// full redraw gives, to the bit. While little moves it redraws less, unless the output's
// size stretches the background: a stretched copy is only ever drawn whole.
TEST(DamageTracking, EveryFrameEqualsAFullRedrawAndRedrawsLess) {
    for (const engine::Size size : {engine::Size{320, 240}, engine::Size{517, 391}}) {
        SCOPED_TRACE(std::to_string(size.width));
        rendertest::Canvas full(static_cast<int>(size.width), static_cast<int>(size.height));
        rendertest::Canvas partial(static_cast<int>(size.width), static_cast<int>(size.height));
        partial.renderer().setDamageTracking(true);
        for (int t = 0; t < 12; ++t) {
            SCOPED_TRACE("frame " + std::to_string(t));
            drawScene(full.renderer(), t);
            drawScene(partial.renderer(), t);
            EXPECT_GE(partial.renderer().getAffineDrawCount(), t == 0 ? 2 : 1)
                << "turned and sheared sprites are drawn straight into the surface";
            ASSERT_TRUE(samePixels(full, partial));
            const long long area = static_cast<long long>(size.width * size.height);
            if (t > 0 && t < 8) {
                const bool stretched = size.width != 320;
                EXPECT_EQ(partial.renderer().getRedrawnPixels() < area, !stretched);
            }
            if (t >= 9) {
                EXPECT_EQ(partial.renderer().getRedrawnPixels(), area)
                    << "the fade moves everything";
            }
        }
    }
}

// On screen, sprites are sampled smoothly: SDL's software renderer resamples a stretched
// copy each time; the kept resampled images give the very same pixels, in every way the
// game stretches, fades, tints, cuts and moves them, drawn whole or only where they change.
TEST(Prestretch, KeptResampledImagesGiveSDLsOwnPixels) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const auto sheet = patterned(64, 48, false);
    rendertest::Canvas own(320, 240);
    rendertest::Canvas kept(320, 240);
    own.renderer().setPrestretch(false);
    kept.renderer().setDamageTracking(true);
    auto frame = [&](engine::Renderer& r, int t) {
        r.beginFrame({320, 240});
        r.clear({40, 40, 40, 255});
        const float ft = static_cast<float>(t);
        for (int i = 0; i < 9; ++i) {
            const float fi = static_cast<float>(i);
            // A frame of the sheet, stretched by its own factor, at a fractional place.
            engine::Quad q = quad(-20 + fi * 37.3f + ft * 1.7f, 10 + fi * 23.1f,
                                  17 + fi * 9.5f + ft, 11 + fi * 6.25f);
            const float u0 = static_cast<float>(i % 3) * 16 / 64;
            const float v0 = static_cast<float>(i % 2) * 16 / 48;
            q.bottomLeft.uv = {u0, v0 + 0.5f};
            q.bottomRight.uv = {u0 + 0.5f, v0 + 0.5f};
            q.topLeft.uv = {u0, v0};
            q.topRight.uv = {u0 + 0.5f, v0};
            q.setColor({255, static_cast<std::uint8_t>(255 - i * 20), 255,
                        static_cast<std::uint8_t>(255 - i * 25)});
            const bool cut = i == 4;
            if (cut) {
                r.pushClip(engine::Rect(150, 100, 40, 30));
            }
            r.drawQuad(sheet.get(), q, engine::AffineTransform::identity(),
                       i % 3 == 2 ? BlendMode::Additive : BlendMode::Alpha, fi);
            if (cut) {
                r.popClip();
            }
        }
        r.endFrame();
    };
    for (int t = 0; t < 8; ++t) {
        SCOPED_TRACE("frame " + std::to_string(t));
        frame(own.renderer(), t);
        frame(kept.renderer(), t);
        ASSERT_TRUE(samePixels(own, kept));
    }
    EXPECT_GT(kept.renderer().getPrestretchedBytes(), 0u);
    EXPECT_EQ(own.renderer().getPrestretchedBytes(), 0u);
    SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
}

// A region is not cleared only where an opaque copy covers all of it: a sprite fading on
// the pixel column just past an opaque tile's edge blends over the clear colour every
// frame, as in a full redraw, not over what it drew the frame before.
TEST(DamageTracking, OnlyWhatAnOpaqueCopyCoversGoesUncleared) {
    static const auto tile = patterned(60, 60, true);
    static const auto dot = patterned(1, 1, false);
    auto frame = [](engine::Renderer& r, int t) {
        r.beginFrame({120, 120});
        r.clear({200, 0, 0, 255});
        r.drawQuad(tile.get(), quad(20, 20, 60, 60), engine::AffineTransform::identity());
        engine::Quad edge = quad(80, 40, 1, 4);
        edge.setColor({255, 255, 255, static_cast<std::uint8_t>(60 + t * 20)});
        r.drawQuad(dot.get(), edge, engine::AffineTransform::identity(), BlendMode::Alpha, 1);
        r.endFrame();
    };
    rendertest::Canvas full(120, 120);
    rendertest::Canvas partial(120, 120);
    partial.renderer().setDamageTracking(true);
    for (int t = 0; t < 6; ++t) {
        SCOPED_TRACE("frame " + std::to_string(t));
        frame(full.renderer(), t);
        frame(partial.renderer(), t);
        ASSERT_TRUE(samePixels(full, partial));
    }
    EXPECT_LT(partial.renderer().getRedrawnPixels(), 120 * 120);
}

// What an opaque draw that stays hides is not drawn again: a sprite gliding beneath its
// middle costs nothing, one gliding out from under it only what shows; the frame is the
// full redraw's all along.
TEST(DamageTracking, WhatAStillOpaqueDrawHidesIsNotDrawnAgain) {
    static const auto panel = framedPanel(80, 60);
    static const auto sprite = patterned(16, 16, false);
    auto frame = [](engine::Renderer& r, float x) {
        r.beginFrame({160, 120});
        r.clear({10, 20, 30, 255});
        r.drawQuad(sprite.get(), quad(x, 50, 16, 16), engine::AffineTransform::identity());
        r.drawQuad(panel.get(), quad(20, 30, 80, 60), engine::AffineTransform::identity(),
                   BlendMode::Alpha, 1);
        r.endFrame();
    };
    rendertest::Canvas full(160, 120);
    rendertest::Canvas partial(160, 120);
    partial.renderer().setDamageTracking(true);
    const float glide[] = {30, 32, 35, 50, 70, 73, 76};
    for (std::size_t i = 0; i < std::size(glide); ++i) {
        SCOPED_TRACE("at " + std::to_string(glide[i]));
        frame(full.renderer(), glide[i]);
        frame(partial.renderer(), glide[i]);
        ASSERT_TRUE(samePixels(full, partial));
        const long long redrawn = partial.renderer().getRedrawnPixels();
        if (i > 0 && glide[i] <= 50) {
            EXPECT_EQ(redrawn, 0) << "beneath the opaque middle";
        }
        if (glide[i] > 70) {
            // The sprite's bounds, before and after: 21 x 18 pixels.
            EXPECT_GT(redrawn, 0);
            EXPECT_LT(redrawn, 21 * 18);
        }
    }
}

// With nothing moving, nothing is drawn, and an output whose pixels were lost is drawn
// whole again.
TEST(DamageTracking, AStillFrameDrawsNothingUntilTheOutputIsLost) {
    rendertest::Canvas canvas(320, 240);
    engine::Renderer& r = canvas.renderer();
    r.setDamageTracking(true);
    drawScene(r, 3);
    const std::vector<PixelRect> whole = {PixelRect{0, 0, 320, 240}};
    EXPECT_EQ(r.takePresentRegions(), whole);
    drawScene(r, 3);
    EXPECT_EQ(r.getRedrawnPixels(), 0);
    EXPECT_EQ(r.getDrawCallCount(), 0);
    EXPECT_TRUE(r.takePresentRegions().empty());
    r.invalidate();
    drawScene(r, 3);
    EXPECT_EQ(r.getRedrawnPixels(), 320 * 240);
}

}  // namespace
