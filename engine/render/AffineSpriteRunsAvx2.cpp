#include "engine/render/AffineSpriteRuns.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#define FROSTA_AVX2 __attribute__((target("avx2")))

namespace engine {

namespace {

// Eight pixels a step: texel coordinates in 64-bit lanes, texels fetched by 32-bit index,
// the arithmetic in 16-bit lanes, two channels of a pixel to each 32-bit one, with the
// scalar walk's rounding.
constexpr int kStep = 8;
// Texels are asked for this many pixels ahead: a sprite's image is seldom in the cache, and
// a row's texels run too short for the hardware to see them coming.
constexpr int kAhead = 64;

// Each 16-bit lane (at most 255 * 255) divided by 255, rounded.
FROSTA_AVX2 inline __m256i divide255(__m256i lanes) {
    const __m256i t = _mm256_add_epi16(lanes, _mm256_set1_epi16(0x80));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Each 16-bit lane of x * f + y * g, divided by 255 and rounded (f + g <= 255).
FROSTA_AVX2 inline __m256i mix(__m256i x, __m256i f, __m256i y, __m256i g) {
    return divide255(_mm256_add_epi16(_mm256_mullo_epi16(x, f), _mm256_mullo_epi16(y, g)));
}

// Each 16-bit lane times f / 255, rounded.
FROSTA_AVX2 inline __m256i scale(__m256i x, __m256i f) {
    return divide255(_mm256_mullo_epi16(x, f));
}

FROSTA_AVX2 inline __m256i redBlue(__m256i p) {
    return _mm256_and_si256(p, _mm256_set1_epi32(0x00ff00ff));
}

FROSTA_AVX2 inline __m256i greenAlpha(__m256i p) {
    return _mm256_and_si256(_mm256_srli_epi32(p, 8), _mm256_set1_epi32(0x00ff00ff));
}

FROSTA_AVX2 inline __m256i join(__m256i redBlueLanes, __m256i greenAlphaLanes) {
    return _mm256_or_si256(redBlueLanes, _mm256_slli_epi32(greenAlphaLanes, 8));
}

// Each pixel's green alone.
FROSTA_AVX2 inline __m256i green(__m256i p) {
    return _mm256_and_si256(_mm256_srli_epi32(p, 8), _mm256_set1_epi32(0xff));
}

// Each pixel's alpha in both 16-bit lanes.
FROSTA_AVX2 inline __m256i alphaLanes(__m256i p) {
    const __m256i a = _mm256_srli_epi32(p, 24);
    return _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
}

// The top halves of the 64-bit lanes of pixels {0, 1, 4, 5} and {2, 3, 6, 7}: the whole
// texel coordinates of pixels 0 to 7, in order.
FROSTA_AVX2 inline __m256i wholeTexels(__m256i low, __m256i high) {
    return _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(low), _mm256_castsi256_ps(high), 0xdd));
}

// The texels at `index`, of the first `count` of the texture's memory: one load and a
// permute when all eight lie within eight neighbouring texels from the one at `baseLane`
// (rows near upright and not shrunk, the usual case), a gather otherwise.
FROSTA_AVX2 inline __m256i fetch(const int* texels, std::ptrdiff_t count, __m256i index,
                                 __m256i baseLane) {
    const __m256i base = _mm256_permutevar8x32_epi32(index, baseLane);
    const __m256i offset = _mm256_sub_epi32(index, base);
    const int first = _mm_cvtsi128_si32(_mm256_castsi256_si128(base));
    if (_mm256_testz_si256(offset, _mm256_set1_epi32(~(kStep - 1))) && first + kStep <= count) {
        const __m256i near = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + first));
        return _mm256_permutevar8x32_epi32(near, offset);
    }
    return _mm256_i32gather_epi32(texels, index, 4);
}

template <bool Swap, BlendMode Blend, bool Tinted>
FROSTA_AVX2 int drawRun(const AffineRun& r) {
    const std::int64_t ux = r.ux;
    const std::int64_t vx = r.vx;
    __m256i uLow =
        _mm256_add_epi64(_mm256_set1_epi64x(r.u), _mm256_set_epi64x(5 * ux, 4 * ux, ux, 0));
    __m256i uHigh = _mm256_add_epi64(_mm256_set1_epi64x(r.u),
                                     _mm256_set_epi64x(7 * ux, 6 * ux, 3 * ux, 2 * ux));
    __m256i vLow =
        _mm256_add_epi64(_mm256_set1_epi64x(r.v), _mm256_set_epi64x(5 * vx, 4 * vx, vx, 0));
    __m256i vHigh = _mm256_add_epi64(_mm256_set1_epi64x(r.v),
                                     _mm256_set_epi64x(7 * vx, 6 * vx, 3 * vx, 2 * vx));
    const __m256i uStep = _mm256_set1_epi64x(kStep * ux);
    const __m256i vStep = _mm256_set1_epi64x(kStep * vx);
    const __m256i pitch = _mm256_set1_epi32(static_cast<int>(r.texturePitch));
    const __m256i fill = _mm256_set1_epi32(static_cast<int>(r.alphaFill));
    const __m256i tint = _mm256_set1_epi32(static_cast<int>(r.tint));
    const __m256i tintRedBlue = redBlue(tint);
    const __m256i tintGreenAlpha = greenAlpha(tint);
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i swapRedAndBlue =
        _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6, 5, 4,
                         7, 10, 9, 8, 11, 14, 13, 12, 15);
    const auto* texels = reinterpret_cast<const int*>(r.texels);
    // The lowest texel of a group is its first pixel's, or its last's when u runs backwards.
    const __m256i baseLane = _mm256_set1_epi32(ux >= 0 ? 0 : kStep - 1);
    std::uint32_t* const row = r.row;
    const int last = r.last;
    int x = r.x;
    std::int64_t uAhead = r.u + kAhead * ux;
    std::int64_t vAhead = r.v + kAhead * vx;
    for (; x + kStep <= last; x += kStep, uAhead += kStep * ux, vAhead += kStep * vx) {
        if (x + kAhead < last) {
            _mm_prefetch(reinterpret_cast<const char*>(texels + (vAhead >> 32) * r.texturePitch +
                                                       (uAhead >> 32)),
                         _MM_HINT_T0);
        }
        const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(wholeTexels(vLow, vHigh), pitch),
                                               wholeTexels(uLow, uHigh));
        uLow = _mm256_add_epi64(uLow, uStep);
        uHigh = _mm256_add_epi64(uHigh, uStep);
        vLow = _mm256_add_epi64(vLow, vStep);
        vHigh = _mm256_add_epi64(vHigh, vStep);
        __m256i texel = _mm256_or_si256(fetch(texels, r.texelCount, index, baseLane), fill);
        if constexpr (Swap) {
            texel = _mm256_shuffle_epi8(texel, swapRedAndBlue);
        }
        if constexpr (Tinted) {
            texel =
                join(scale(redBlue(texel), tintRedBlue), scale(greenAlpha(texel), tintGreenAlpha));
        }
        auto* out = reinterpret_cast<__m256i*>(row + x);
        if constexpr (Blend == BlendMode::Opaque) {
            _mm256_storeu_si256(out, texel);
        } else if constexpr (Blend == BlendMode::Additive) {
            if (_mm256_testz_si256(texel, alphaBits)) {
                continue;
            }
            const __m256i a = alphaLanes(texel);
            // Nothing is added to alpha: dst's stays.
            const __m256i added = join(scale(redBlue(texel), a), scale(green(texel), a));
            _mm256_storeu_si256(out, _mm256_adds_epu8(_mm256_loadu_si256(out), added));
        } else {
            if (_mm256_testz_si256(texel, alphaBits)) {
                continue;
            }
            if (_mm256_testc_si256(texel, alphaBits)) {
                _mm256_storeu_si256(out, texel);
                continue;
            }
            // Alpha 255 gives the texel and alpha 0 the pixel below exactly, as the scalar
            // walk's store and skip do.
            const __m256i a = alphaLanes(texel);
            const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi32(0x00ff00ff), a);
            const __m256i dst = _mm256_loadu_si256(out);
            const __m256i srcGreenOpaque =
                _mm256_or_si256(green(texel), _mm256_set1_epi32(0x00ff0000));
            _mm256_storeu_si256(out, join(mix(redBlue(texel), a, redBlue(dst), rest),
                                          mix(srcGreenOpaque, a, greenAlpha(dst), rest)));
        }
    }
    return x;
}

template <bool Swap, BlendMode Blend>
AffineRunDrawer tintedOrNot(bool tinted) {
    return tinted ? drawRun<Swap, Blend, true> : drawRun<Swap, Blend, false>;
}

template <bool Swap>
AffineRunDrawer blended(BlendMode blend, bool tinted) {
    switch (blend) {
        case BlendMode::Alpha:
            return tintedOrNot<Swap, BlendMode::Alpha>(tinted);
        case BlendMode::Additive:
            return tintedOrNot<Swap, BlendMode::Additive>(tinted);
        case BlendMode::Opaque:
            break;
    }
    return tintedOrNot<Swap, BlendMode::Opaque>(tinted);
}

}  // namespace

AffineRunDrawer vectorAffineRunDrawer(bool swap, BlendMode blend, bool tinted) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (!avx2) {
        return nullptr;
    }
    return swap ? blended<true>(blend, tinted) : blended<false>(blend, tinted);
}

}  // namespace engine

#else

namespace engine {

AffineRunDrawer vectorAffineRunDrawer(bool, BlendMode, bool) {
    return nullptr;
}

}  // namespace engine

#endif
