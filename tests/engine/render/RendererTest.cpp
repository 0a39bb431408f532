/*
 * Drives the renderer directly, without a scene, and checks both the pixels it leaves on a canvas
 * and the counts it keeps of its work. A test opens a frame with a design size, queues draws and
 * ends the frame; only then are pixels and counters read. Design coordinates start at the bottom
 * left with y going up, while canvas pixels start at the top left with y going down, so expected
 * positions are flipped. The cases cover scaling, batching, draw order, clipping, blending,
 * dropped draws and bad triangle indices.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/RenderTestKit.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::Rect;
using rendertest::Canvas;
using rendertest::describe;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// Uses the default tolerance of the comparison, so small rounding differences in a channel do not
// fail a test.
void expectPixel(const Canvas& canvas, int x, int y, Color4B expected) {
    Color4B got = canvas.pixel(x, y);
    EXPECT_TRUE(rendertest::near(got, expected))
        << "pixel (" << x << ", " << y << ") is " << describe(got) << ", expected "
        << describe(expected);
}

// Fills a square image with one colour, alpha included, so a caller can ask for an opaque or a
// translucent texture. The caller must hold the returned pointer while it draws, because the draw
// calls take a raw texture pointer.
std::shared_ptr<engine::Texture> solidTexture(Color4B c, int size = 4) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < size * size; ++i) {
        rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
    return engine::Texture::createFromRgba(size, size, rgba.data(), "solid");
}

// Builds a rectangle that shows the whole texture once. Texture v runs downwards while y runs
// upwards, so the bottom corners get v 1 and the top corners v 0; swapping them would turn the
// image upside down. White vertices leave the texture's own colours unchanged.
engine::Quad unitQuad(float x, float y, float w, float h) {
    engine::Quad q;
    q.bottomLeft = {{x, y}, {255, 255, 255, 255}, {0, 1}};
    q.bottomRight = {{x + w, y}, {255, 255, 255, 255}, {1, 1}};
    q.topLeft = {{x, y + h}, {255, 255, 255, 255}, {0, 0}};
    q.topRight = {{x + w, y + h}, {255, 255, 255, 255}, {1, 0}};
    return q;
}

// Exact fit stretches each axis on its own: the design centre is the frame centre and
// the design quadrants are the frame quadrants, whatever the frame's shape.
TEST(RendererExactFit, DesignQuadrantsFillTheFrame) {
    struct Frame {
        int width, height;
    };
    // The first frame has the design size, the second stretches x by 1.33 and y by 1.125, and the
    // third shrinks x to 0.83 while it stretches y to 1.25.
    for (Frame frame : {Frame{960, 640}, Frame{1280, 720}, Frame{800, 800}}) {
        SCOPED_TRACE(std::to_string(frame.width) + "x" + std::to_string(frame.height));
        Canvas canvas(frame.width, frame.height);
        auto& r = canvas.renderer();
        r.beginFrame({960, 640});
        r.clear(kBlack);
        r.drawSolidRect(Rect(0, 0, 480, 320), kRed);
        r.drawSolidRect(Rect(480, 0, 480, 320), kGreen);
        r.drawSolidRect(Rect(0, 320, 480, 320), kBlue);
        r.drawSolidRect(Rect(480, 320, 480, 320), kWhite);
        r.endFrame();
        // The four pixels that meet at the centre each belong to another quadrant, so an error of
        // one pixel in scaling or flipping shows up. Row cy lies just below the middle, which is
        // the lower design half: red and green.
        const int cx = frame.width / 2;
        const int cy = frame.height / 2;
        expectPixel(canvas, cx - 1, cy, kRed);  // design (480, 320) sits at the centre
        expectPixel(canvas, cx, cy, kGreen);
        expectPixel(canvas, cx - 1, cy - 1, kBlue);
        expectPixel(canvas, cx, cy - 1, kWhite);
        // Opposite corners show that the picture reaches the frame's edges, with no bars left by a
        // uniform scale.
        expectPixel(canvas, 0, frame.height - 1, kRed);
        expectPixel(canvas, frame.width - 1, 0, kWhite);
    }
}

// Consecutive draws with the same texture and blend share one SDL_RenderGeometry call;
// global z reorders before batching.
TEST(RendererBatching, DrawCallsFollowTextureBlendAndGlobalZ) {
    auto a = solidTexture(kRed);
    auto b = solidTexture(kGreen);
    struct Draw {
        engine::Texture* texture;
        BlendMode blend;
        float z;
    };
    struct Case {
        const char* name;
        std::vector<Draw> draws;
        int expectedCalls;
    };
    // A new call starts when the texture or the blend differs from the previous draw after sorting
    // by z. In the z case the queue a, b, a becomes b, a, a, which takes 2 calls; in drawing order
    // it would take 3.
    const std::vector<Case> cases = {
        {"one texture",
         {{a.get(), BlendMode::Alpha, 0},
          {a.get(), BlendMode::Alpha, 0},
          {a.get(), BlendMode::Alpha, 0},
          {a.get(), BlendMode::Alpha, 0}},
         1},
        {"alternating textures",
         {{a.get(), BlendMode::Alpha, 0},
          {b.get(), BlendMode::Alpha, 0},
          {a.get(), BlendMode::Alpha, 0},
          {b.get(), BlendMode::Alpha, 0}},
         4},
        {"blend change splits",
         {{a.get(), BlendMode::Alpha, 0},
          {a.get(), BlendMode::Alpha, 0},
          {a.get(), BlendMode::Additive, 0}},
         2},
        {"z brings neighbours together",
         {{a.get(), BlendMode::Alpha, 1},
          {b.get(), BlendMode::Alpha, 0},
          {a.get(), BlendMode::Alpha, 1}},
         2},
        {"plain colour batches too",
         {{nullptr, BlendMode::Alpha, 0}, {nullptr, BlendMode::Alpha, 0}},
         1},
    };
    // One canvas serves all cases, so the call count has to start again with each frame: a running
    // total would give 5 instead of 4 in the second case.
    Canvas canvas(96, 64);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& r = canvas.renderer();
        r.beginFrame({96, 64});
        float x = 0;
        for (const Draw& d : c.draws) {
            r.drawQuad(d.texture, unitQuad(x, 0, 8, 8), engine::AffineTransform::identity(),
                       d.blend, d.z);
            // Quads 8 wide at steps of 10 neither overlap nor leave the 96 wide canvas: the fourth
            // ends at 38. No draw is missing from the count for being off screen.
            x += 10;
        }
        r.endFrame();
        EXPECT_EQ(r.getDrawCallCount(), c.expectedCalls);
    }
}

TEST(RendererBatching, ManySpritesOfOneTextureAreOneCall) {
    auto texture = solidTexture(kBlue);
    Canvas canvas(320, 320);
    auto& r = canvas.renderer();
    r.beginFrame({320, 320});
    for (int i = 0; i < 300; ++i) {
        // The quads fill 30 columns and 10 rows, from (0, 0) for i = 0 to (290, 90) for i = 299.
        // Each has its own transform, so the single call also shows that a differing transform
        // does not split a batch.
        auto t = engine::AffineTransform::translation(static_cast<float>(i % 30) * 10,
                                                      static_cast<float>(i / 30) * 10);
        r.drawQuad(texture.get(), unitQuad(0, 0, 9, 9), t);
    }
    r.endFrame();
    EXPECT_EQ(r.getDrawCallCount(), 1);
    // These probe the first and the last quad. Row 315 is design y 4, inside the first; pixel
    // (294, 225) is design (294, 94), inside the last, which covers x 290..299 and y 90..99.
    expectPixel(canvas, 4, 315, kBlue);
    expectPixel(canvas, 294, 225, kBlue);
}

// The sort must be stable. Green at z 0 goes first, then red and blue at z 1 in the order they
// were queued, so blue covers the left half and red stays on the right.
TEST(RendererOrder, HigherGlobalZDrawsOnTopWhateverTheOrderOfDrawing) {
    Canvas canvas(64, 64);
    auto& r = canvas.renderer();
    r.beginFrame({64, 64});
    r.drawSolidRect(Rect(0, 0, 64, 64), kRed, BlendMode::Alpha, 1);
    r.drawSolidRect(Rect(0, 0, 64, 64), kGreen, BlendMode::Alpha, 0);
    r.drawSolidRect(Rect(0, 0, 32, 64), kBlue, BlendMode::Alpha, 1);  // after red at equal z
    r.endFrame();
    expectPixel(canvas, 48, 32, kRed);
    expectPixel(canvas, 16, 32, kBlue);
}

TEST(RendererClip, NestedClipsIntersectAndPopRestores) {
    Canvas canvas(100, 100);
    auto& r = canvas.renderer();
    r.beginFrame({100, 100});
    r.clear(kBlack);
    r.pushClip(Rect(10, 10, 50, 50));
    // This clip reaches past the outer one and past the canvas. The part in common is x 30..60 and
    // y 10..60, and red may appear only there. If the inner clip replaced the outer one, pixel
    // (40, 20) would turn red.
    r.pushClip(Rect(30, 0, 100, 100));
    r.drawSolidRect(Rect(0, 0, 100, 100), kRed);
    r.popClip();
    // After one pop the outer clip must be back in force: green is asked for at x 0..20 but shows
    // only at x 10..20, which is why pixel (5, 70) stays black.
    r.drawSolidRect(Rect(0, 0, 20, 100), kGreen);
    r.popClip();
    r.drawSolidRect(Rect(90, 90, 10, 10), kBlue);
    r.endFrame();
    // y flips: design y 10..60 is pixel rows 40..89.
    expectPixel(canvas, 40, 70, kRed);    // inside both clips
    expectPixel(canvas, 25, 70, kBlack);  // inside the outer clip only, drawn red: clipped
    expectPixel(canvas, 15, 70, kGreen);  // outer clip only
    expectPixel(canvas, 5, 70, kBlack);   // outside every clip
    expectPixel(canvas, 40, 20, kBlack);  // above the outer clip
    expectPixel(canvas, 95, 5, kBlue);    // after both pops
}

// Additive sums the channels: red 200 with green 100 gives (200, 100, 0). Alpha 128 weighs the new
// colour by about 0.5, so red falls from 200 to 100 and blue rises to 128.
TEST(RendererBlend, AdditiveAddsAndAlphaMixes) {
    Canvas canvas(40, 20);
    auto& r = canvas.renderer();
    r.beginFrame({40, 20});
    r.clear({200, 0, 0, 255});
    r.drawSolidRect(Rect(0, 0, 20, 20), {0, 100, 0, 255}, BlendMode::Additive);
    r.drawSolidRect(Rect(20, 0, 20, 20), {0, 0, 255, 128}, BlendMode::Alpha);
    r.endFrame();
    expectPixel(canvas, 10, 10, {200, 100, 0, 255});
    expectPixel(canvas, 30, 10, {100, 0, 128, 255});
}

// Draws that cannot change a pixel are never submitted; draws that might, are.
TEST(RendererDropping, DrawsThatAddNoPixelsAreDroppedTheRestKept) {
    auto texture = solidTexture(kBlue);
    struct Case {
        const char* name;
        Rect rect;  // on a 100 x 100 canvas
        std::uint8_t alpha;
        BlendMode blend;
        bool clipToCorner;  // clip to (0, 0, 10, 10) first
        bool kept;
    };
    // Opaque blend overwrites the target even at alpha 0, so that draw must be kept. The edge
    // cases sit close to the limit: a rectangle from -49 with size 50 still covers the pixel at 0,
    // while one from -60 ends at -10. The clip narrows the visible area in the same way, and a
    // rectangle from 5 still shares 5 x 5 with it.
    const std::vector<Case> cases = {
        {"transparent, blended", Rect(10, 10, 50, 50), 0, BlendMode::Alpha, false, false},
        {"transparent, added", Rect(10, 10, 50, 50), 0, BlendMode::Additive, false, false},
        {"transparent, opaque blend still paints", Rect(10, 10, 50, 50), 0, BlendMode::Opaque,
         false, true},
        {"nearly transparent", Rect(10, 10, 50, 50), 1, BlendMode::Alpha, false, true},
        {"left of the screen", Rect(-60, 10, 50, 50), 255, BlendMode::Alpha, false, false},
        {"right of the screen", Rect(110, 10, 50, 50), 255, BlendMode::Alpha, false, false},
        {"below the screen", Rect(10, -70, 50, 50), 255, BlendMode::Alpha, false, false},
        {"above the screen", Rect(10, 103, 50, 50), 255, BlendMode::Alpha, false, false},
        {"one pixel on screen", Rect(-49, -49, 50, 50), 255, BlendMode::Alpha, false, true},
        {"no width", Rect(10, 10, 0, 50), 255, BlendMode::Alpha, false, false},
        {"no height", Rect(10, 10, 50, 0), 255, BlendMode::Alpha, false, false},
        {"outside the clip", Rect(50, 50, 20, 20), 255, BlendMode::Alpha, true, false},
        {"inside the clip", Rect(5, 5, 20, 20), 255, BlendMode::Alpha, true, true},
    };
    Canvas canvas(100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& r = canvas.renderer();
        r.beginFrame({100, 100});
        if (c.clipToCorner) {
            r.pushClip(Rect(0, 0, 10, 10));
        }
        // The same rectangle goes in once as a textured quad and once as a solid colour, so both
        // paths must take the same decision. That is why the counts are 2 or 0, never 1.
        engine::Quad quad =
            unitQuad(c.rect.getMinX(), c.rect.getMinY(), c.rect.size.width, c.rect.size.height);
        quad.setColor({255, 255, 255, c.alpha});
        r.drawQuad(texture.get(), quad, engine::AffineTransform::identity(), c.blend);
        r.drawSolidRect(c.rect, {255, 0, 0, c.alpha}, c.blend);
        r.endFrame();
        EXPECT_EQ(r.getCommandCount(), c.kept ? 2u : 0u);
        EXPECT_EQ(r.getDroppedCount(), c.kept ? 0u : 2u);
    }
}

// An image with no transparent pixel, drawn at full opacity, is copied without blending;
// the same pixels come out either way.
TEST(RendererBlend, OpaqueImagesAtFullOpacityAreCopied) {
    // One step of alpha decides the case: 254 in the image or in the vertices is enough to keep
    // blending on. An additive draw stays additive even when all is opaque, because copying would
    // lose the colour beneath.
    auto opaque = solidTexture(kBlue);
    auto translucent = solidTexture({0, 0, 255, 254});
    ASSERT_TRUE(opaque->isOpaque());
    ASSERT_FALSE(translucent->isOpaque());
    struct Case {
        const char* name;
        engine::Texture* texture;
        std::uint8_t alpha;
        BlendMode asked;
        BlendMode submitted;
    };
    const std::vector<Case> cases = {
        {"opaque image", opaque.get(), 255, BlendMode::Alpha, BlendMode::Opaque},
        {"opaque image fading", opaque.get(), 254, BlendMode::Alpha, BlendMode::Alpha},
        {"opaque image added", opaque.get(), 255, BlendMode::Additive, BlendMode::Additive},
        {"translucent image", translucent.get(), 255, BlendMode::Alpha, BlendMode::Alpha},
    };
    Canvas canvas(16, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& r = canvas.renderer();
        std::vector<engine::SubmittedDraw> submitted;
        // The renderer writes into this local vector, so recording is switched off before the
        // vector goes out of scope, and ahead of the ASSERT, which can leave the function early.
        r.recordSubmissions(&submitted);
        r.beginFrame({16, 16});
        r.clear(kBlack);
        engine::Quad quad = unitQuad(0, 0, 16, 16);
        quad.setColor({255, 255, 255, c.alpha});
        r.drawQuad(c.texture, quad, engine::AffineTransform::identity(), c.asked);
        r.endFrame();
        r.recordSubmissions(nullptr);
        // The clear is not recorded as a draw, so exactly one entry is expected.
        ASSERT_EQ(submitted.size(), 1u);
        EXPECT_EQ(submitted[0].blend, c.submitted);
    }
    // The last case is what remains on the canvas: blue 255 at alpha 254 over black gives 255 *
    // 254 / 255 = 254.
    expectPixel(canvas, 8, 8, {0, 0, 254, 255});
}

TEST(RendererTriangles, WorldSpaceTrianglesAndBadIndicesAreSafe) {
    Canvas canvas(64, 64);
    auto& r = canvas.renderer();
    r.beginFrame({64, 64});
    r.clear(kBlack);
    std::vector<engine::Vertex> vertices = {
        {{0, 0}, kGreen, {}}, {{64, 0}, kGreen, {}}, {{0, 64}, kGreen, {}}};
    // Three vertices allow the indices 0..2, so 7 and -3 fall outside. The bad triangle must be
    // left out without losing the good one in the same call.
    std::vector<int> indices = {0, 1, 2, 0, 7, -3};  // the second triangle points nowhere
    r.drawTriangles(nullptr, vertices, indices);
    r.endFrame();
    expectPixel(canvas, 8, 56, kGreen);  // near the bottom-left corner
    expectPixel(canvas, 56, 8, kBlack);  // top-right half stays empty
}

// The canvas and its renderer die at the end of each round while the texture lives on. The second
// round fails if the texture stays tied to the renderer that drew it first.
TEST(RendererTextures, OneTextureDrawsOnTwoRenderersAndOutlivesThem) {
    auto texture = solidTexture(kBlue);
    for (int round = 0; round < 2; ++round) {
        Canvas canvas(16, 16);
        auto& r = canvas.renderer();
        r.beginFrame({16, 16});
        r.drawQuad(texture.get(), unitQuad(0, 0, 16, 16), engine::AffineTransform::identity());
        r.endFrame();
        expectPixel(canvas, 8, 8, kBlue);
    }
}

}  // namespace
