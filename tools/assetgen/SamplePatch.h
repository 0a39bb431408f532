#pragma once

#include <algorithm>
#include <vector>

#include "tools/assetgen/Colour.h"

namespace assetgen {

// A piece of the canvas sampled at kScale times its size, for what is drawn sample by
// sample (inside tests, text); the canvas averages it down when it composites it.
struct SamplePatch {
    static constexpr int kScale = 3;

    int left, top, width, height;  // output pixels on the canvas
    std::vector<float> samples;    // premultiplied RGBA

    SamplePatch(int x, int y, int w, int h)
        : left(x),
          top(y),
          width(std::max(0, w)),
          height(std::max(0, h)),
          samples(static_cast<size_t>(width) * height * kScale * kScale * 4, 0.0f) {}

    // (sx, sy) in the canvas's samples; ignored outside the patch.
    void blend(int sx, int sy, const Colour& c) {
        int x = sx - left * kScale;
        int y = sy - top * kScale;
        if (x < 0 || y < 0 || x >= width * kScale || y >= height * kScale)
            return;
        float* s = &samples[(static_cast<size_t>(y) * width * kScale + x) * 4];
        float keep = 1.0f - c.a;
        s[0] = c.r * c.a + s[0] * keep;
        s[1] = c.g * c.a + s[1] * keep;
        s[2] = c.b * c.a + s[2] * keep;
        s[3] = c.a + s[3] * keep;
    }

    // The average of the samples under output pixel (x, y) of the patch.
    void average(int x, int y, float out[4]) const {
        out[0] = out[1] = out[2] = out[3] = 0;
        for (int j = 0; j < kScale; ++j) {
            const float* row =
                &samples[((static_cast<size_t>(y) * kScale + j) * width * kScale + x * kScale) * 4];
            for (int i = 0; i < kScale * 4; ++i)
                out[i % 4] += row[i];
        }
        for (int k = 0; k < 4; ++k)
            out[k] /= kScale * kScale;
    }
};

}  // namespace assetgen
