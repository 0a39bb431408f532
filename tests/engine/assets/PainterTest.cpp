// The pack's painter: what it hands the PNG writer is straight RGBA, the old sample-by-sample
// shapes and cairo's paths agree under rotation, clips hold, and shadows stay soft and
// inside their picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Fill.h"
#include "tools/assetgen/Fonts.h"
#include "tools/assetgen/Path.h"
#include "tools/assetgen/Style.h"

namespace {

using assetgen::Canvas;
using assetgen::Colour;
using assetgen::Fill;
using assetgen::Path;
using assetgen::Rect;

class Painter : public ::testing::Test {
  protected:
    assetgen::Fonts fonts_{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

    static int channel(const std::vector<unsigned char>& px, int width, int x, int y, int c) {
        return px[(static_cast<size_t>(y) * width + x) * 4 + c];
    }
};

TEST_F(Painter, HalfTransparentPaintComesBackAsItsStraightColour) {
    Canvas canvas(8, 8, fonts_);
    canvas.fill(Path::rect(canvas.bounds()), Colour::rgb(0xcc6633, 0.5f));
    std::vector<unsigned char> px = canvas.pixels();
    const int expected[4] = {0xcc, 0x66, 0x33, 128};
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(channel(px, 8, 4, 4, c), expected[c], 1) << "channel " << c;
}

TEST_F(Painter, SampledShapesAndPathsTurnTheSameWay) {
    const Rect bar{8, 17, 24, 6};
    Canvas sampled(40, 40, fonts_);
    Canvas traced(40, 40, fonts_);
    for (Canvas* canvas : {&sampled, &traced}) {
        canvas->pushRotation(20, 20, 30);
    }
    sampled.paint(
        bar, [](double, double) { return true; }, Colour::rgb(0x000000));
    traced.fill(Path::rect(bar), Colour::rgb(0x000000));
    sampled.popRotation();
    traced.popRotation();
    std::vector<unsigned char> a = sampled.pixels();
    std::vector<unsigned char> b = traced.pixels();
    int covered = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Three-by-three sampling against exact coverage: edges differ by a few ninths.
            ASSERT_LE(std::abs(channel(a, 40, x, y, 3) - channel(b, 40, x, y, 3)), 3 * 255 / 9)
                << x << "," << y;
            covered += channel(b, 40, x, y, 3) > 128;
        }
    }
    EXPECT_NEAR(covered, 24 * 6, 12);
    // Turned clockwise about the middle: the bar's right end goes down (y grows downwards).
    EXPECT_GT(channel(b, 40, 27, 24, 3), 200);
    EXPECT_EQ(channel(b, 40, 27, 16, 3), 0);
}

TEST_F(Painter, AClipHoldsUntilPopped) {
    Canvas canvas(20, 10, fonts_);
    canvas.pushClip(Path::rect({0, 0, 10, 10}));
    canvas.fill(Path::rect(canvas.bounds()), Colour::rgb(0xff0000));
    canvas.popClip();
    canvas.fill(Path::rect({15, 0, 5, 10}), Colour::rgb(0x0000ff));
    std::vector<unsigned char> px = canvas.pixels();
    EXPECT_EQ(channel(px, 20, 5, 5, 0), 255);
    EXPECT_EQ(channel(px, 20, 12, 5, 3), 0) << "outside the clip";
    EXPECT_EQ(channel(px, 20, 17, 5, 2), 255) << "after the clip";
}

TEST_F(Painter, AShadowFadesOutwardsFromItsShape) {
    Canvas canvas(60, 60, fonts_);
    canvas.shadow(Path::rect({20, 20, 20, 20}), Colour::rgb(0x000000), 8, 0, 0);
    std::vector<unsigned char> px = canvas.pixels();
    EXPECT_GT(channel(px, 60, 30, 30, 3), 240);
    int previous = 256;
    for (int x = 30; x < 60; ++x) {
        int alpha = channel(px, 60, x, 30, 3);
        EXPECT_LE(alpha, previous) << x;
        previous = alpha;
    }
    int edge = channel(px, 60, 40, 30, 3);
    EXPECT_GT(edge, 60) << "soft, not cut at the shape";
    EXPECT_LT(edge, 200);
    EXPECT_EQ(channel(px, 60, 55, 30, 3), 0);
}

TEST_F(Painter, ARaisedShapesShadowFadesBeforeItsPictureEdges) {
    struct Case {
        int size;
        double margin;  // between the shape and the picture's edge, in pixels
    };
    for (Case c : {Case{32, 1}, Case{90, 4}, Case{200, 8}, Case{320, 10}}) {
        Canvas canvas(c.size, c.size, fonts_);
        Path disc = Path::circle({c.size / 2.0, c.size / 2.0}, c.size / 2.0 - c.margin);
        assetgen::style::raised(canvas, disc, Colour::rgb(0x3f8ef5), 0);
        std::vector<unsigned char> px = canvas.pixels();
        for (int i = 0; i < c.size; ++i) {
            for (auto [x, y] : {std::pair{i, 0}, std::pair{i, c.size - 1}, std::pair{0, i},
                                std::pair{c.size - 1, i}}) {
                // A trace of the blur's far tail may reach the edge; a cut shadow is far darker.
                ASSERT_LE(channel(px, c.size, x, y, 3), 4)
                    << c.size << " px picture, at " << x << "," << y;
            }
        }
    }
}

TEST_F(Painter, ARadialGradientRunsFromItsCentreToItsRim) {
    Canvas canvas(41, 21, fonts_);
    canvas.fill(Path::rect(canvas.bounds()),
                Fill::radial({20.5, 10.5}, 20, 10,
                             {{0, Colour::rgb(0xffffff)}, {1, Colour::rgb(0x000000)}}));
    std::vector<unsigned char> px = canvas.pixels();
    EXPECT_GT(channel(px, 41, 20, 10, 0), 240);
    // Halfway out along either radius of the ellipse: the same grey.
    EXPECT_NEAR(channel(px, 41, 30, 10, 0), channel(px, 41, 20, 15, 0), 8);
    EXPECT_NEAR(channel(px, 41, 30, 10, 0), 128, 16);
}

}  // namespace
