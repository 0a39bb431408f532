/*
 * Copies, blends or adds rows of R, G, B, A texels onto 32-bit pixels with red in the third byte.
 * On x86-64 each public function picks the AVX2 or the SSE2 row routine at run time; on other
 * processors it loops over the one-pixel helpers. The row routines come from one include, taken in
 * twice, and each namespace's Ops gives it the same operation names at a different width.
 */
#include "engine/render/UprightBlend.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace engine {

namespace {

// Picks bytes 0 and 2, each with eight clear bits above it, so one 32-bit multiply can scale two
// channels at once.
constexpr std::uint32_t kLanes = 0x00ff00ffu;

// Green and the top byte stay in place: 0x44332211 becomes 0x44112233.
inline std::uint32_t swapRedAndBlue(std::uint32_t p) {
    return (p & 0xff00ff00u) | (p & 0xffu) << 16 | (p >> 16 & 0xffu);
}

// x / 255 rounded down, for x up to 255 * 255.
inline std::uint32_t div255(std::uint32_t x) {
    // 0x8081 / 2^23 is just above 1 / 255, so exact multiples do not fall short: 510 gives 2 and
    // 509 gives 1. The largest product, 65025 * 0x8081, still fits in 32 bits.
    return x * 0x8081u >> 23;
}

inline std::uint32_t copyOntoRedHigh(std::uint32_t texel, bool keepTop) {
    return swapRedAndBlue(texel) & (keepTop ? 0xffffffffu : 0x00ffffffu);
}

inline std::uint32_t blendOntoRedHigh(std::uint32_t pixel, std::uint32_t texel) {
    const std::uint32_t a = texel >> 24;
    // The formula below would keep the colours here but lower a top byte of 255 to 254, as 255 *
    // 255 >> 8 is 254.
    if (a == 0) {
        return pixel;
    }
    const std::uint32_t s = swapRedAndBlue(texel);
    // Also needs its own exit: with a weight of 255 out of 256, a colour of 255 over 0 would come
    // out as 254.
    if (a == 255) {
        return s;
    }
    // d + (s - d) * a / 256 rounded down is (s * a + d * (256 - a)) / 256, which no lane
    // carries out of.
    const std::uint32_t rest = 256 - a;
    // With a = 128, a texel channel of 200 over 100 gives (200 * 128 + 100 * 128) >> 8 = 150. The
    // weights add up to 256, so a lane reaches at most 65280 before the shift.
    const std::uint32_t redBlue = ((s & kLanes) * a + (pixel & kLanes) * rest) >> 8 & kLanes;
    const std::uint32_t green = ((s >> 8 & 0xffu) * a + (pixel >> 8 & 0xffu) * rest) >> 8;
    // The weight here is 255 - a, not rest. At a = 128 over a top byte of 255 this gives 128 + 126
    // = 254.
    const std::uint32_t top = a + ((pixel >> 24) * (255 - a) >> 8);
    return top << 24 | green << 8 | redBlue;
}

inline std::uint32_t addOntoRedHigh(std::uint32_t pixel, std::uint32_t texel, Color4B tint,
                                    bool keepTop) {
    // The tint's alpha scales the texel's alpha first, and the result then weighs all three
    // colours.
    const std::uint32_t a = div255((texel >> 24) * tint.a);
    const auto channel = [&](unsigned from, std::uint32_t t, unsigned to) {
        // The order of the two roundings matters: texel 3, tint 127 and alpha 200 give 1, then 0,
        // while a single division by 65025 would give 1.
        const std::uint32_t s = div255(div255((texel >> from & 0xffu) * t) * a);
        // Holding the sum at 255 also keeps it from carrying into the next channel's byte.
        return std::min(255u, (pixel >> to & 0xffu) + s) << to;
    };
    return channel(0, tint.r, 16) | channel(8, tint.g, 8) | channel(16, tint.b, 0) |
           (keepTop ? pixel & 0xff000000u : 0);
}

#if defined(__x86_64__)

// Four pixels at a time: SSE2, which every x86-64 has.
namespace sse2 {
// The operations the row include is written in, for registers of four pixels. Names and meanings
// must stay in step with avx2::Ops, since the same include is built on both.
struct Ops {
    using V = __m128i;
    static constexpr int kPixels = 4;
    // Unaligned, because a clipped row can start at any pixel.
    static V load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    static void store(std::uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
    static V set32(std::uint32_t x) { return _mm_set1_epi32(static_cast<int>(x)); }
    static V set16(std::uint16_t x) { return _mm_set1_epi16(static_cast<short>(x)); }
    // The same four values in the four 16-bit lanes of every pixel.
    static V perLane(std::uint16_t l0, std::uint16_t l1, std::uint16_t l2, std::uint16_t l3) {
        // l0 lands in the lowest lane and l3 in the fourth, the one spreadTop copies.
        return _mm_set1_epi64x(static_cast<long long>(
            std::uint64_t{l3} << 48 | std::uint64_t{l2} << 32 | std::uint64_t{l1} << 16 | l0));
    }
    static V zero() { return _mm_setzero_si128(); }
    static V andV(V a, V b) { return _mm_and_si128(a, b); }
    // Keeps the bits of b where the mask is clear, so the order of the arguments matters.
    static V andNot(V mask, V b) { return _mm_andnot_si128(mask, b); }
    static V orV(V a, V b) { return _mm_or_si128(a, b); }
    static V eq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    static V shl32(V a, int n) { return _mm_slli_epi32(a, n); }
    static V shr32(V a, int n) { return _mm_srli_epi32(a, n); }
    static V shr16(V a, int n) { return _mm_srli_epi16(a, n); }
    static V add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    // The low 16 bits of each product; mulHigh16 gives the upper 16, unsigned.
    static V mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V mulHigh16(V a, V b) { return _mm_mulhi_epu16(a, b); }
    // The bytes of the first or last half of the pixels, one a 16-bit lane.
    static V lowBytes(V a) { return _mm_unpacklo_epi8(a, zero()); }
    static V highBytes(V a) { return _mm_unpackhi_epi8(a, zero()); }
    // 32-bit lanes of the first or last half of the pixels, each twice.
    static V lowWords(V a) { return _mm_unpacklo_epi32(a, a); }
    static V highWords(V a) { return _mm_unpackhi_epi32(a, a); }
    // Lanes are read as signed and held to 0..255, so a lane of 0x8000 or more would come out as
    // 0.
    static V pack(V low, V high) { return _mm_packus_epi16(low, high); }
    // Each pixel's fourth 16-bit lane in all four of its lanes.
    static V spreadTop(V a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xff), 0xff); }
    static V addSaturated8(V a, V b) { return _mm_adds_epu8(a, b); }
    // One bit for each of the 16 bytes, so every byte of the mask must have its top bit set.
    static bool all(V mask) { return _mm_movemask_epi8(mask) == 0xffff; }
};
#include "engine/render/UprightBlendRows.inc"
}  // namespace sse2

// Eight pixels at a time, where the processor has AVX2.
#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
struct Ops {
    using V = __m256i;
    static constexpr int kPixels = 8;
    static V load(const std::uint32_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const V*>(p));
    }
    static void store(std::uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
    static V set32(std::uint32_t x) { return _mm256_set1_epi32(static_cast<int>(x)); }
    static V set16(std::uint16_t x) { return _mm256_set1_epi16(static_cast<short>(x)); }
    static V perLane(std::uint16_t l0, std::uint16_t l1, std::uint16_t l2, std::uint16_t l3) {
        return _mm256_set1_epi64x(static_cast<long long>(
            std::uint64_t{l3} << 48 | std::uint64_t{l2} << 32 | std::uint64_t{l1} << 16 | l0));
    }
    static V zero() { return _mm256_setzero_si256(); }
    static V andV(V a, V b) { return _mm256_and_si256(a, b); }
    static V andNot(V mask, V b) { return _mm256_andnot_si256(mask, b); }
    static V orV(V a, V b) { return _mm256_or_si256(a, b); }
    static V eq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    static V shl32(V a, int n) { return _mm256_slli_epi32(a, n); }
    static V shr32(V a, int n) { return _mm256_srli_epi32(a, n); }
    static V shr16(V a, int n) { return _mm256_srli_epi16(a, n); }
    static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V mulHigh16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    // Unpacking and packing work within each 128-bit half, so pixels come back in order.
    static V lowBytes(V a) { return _mm256_unpacklo_epi8(a, zero()); }
    // lowBytes takes pixels 0, 1, 4, 5 and this one 2, 3, 6, 7; pack puts them back as 0 to 7.
    static V highBytes(V a) { return _mm256_unpackhi_epi8(a, zero()); }
    static V lowWords(V a) { return _mm256_unpacklo_epi32(a, a); }
    static V highWords(V a) { return _mm256_unpackhi_epi32(a, a); }
    static V pack(V low, V high) { return _mm256_packus_epi16(low, high); }
    static V spreadTop(V a) {
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, 0xff), 0xff);
    }
    static V addSaturated8(V a, V b) { return _mm256_adds_epu8(a, b); }
    // All 32 byte bits set read as -1 in a signed int.
    static bool all(V mask) { return _mm256_movemask_epi8(mask) == -1; }
};
#include "engine/render/UprightBlendRows.inc"
}  // namespace avx2
#pragma GCC pop_options

bool hasAvx2() {
    // Asked once and kept, as the row functions test it on every call.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif

}  // namespace

void copyRowOntoRedHigh(std::uint32_t* pixels, const std::uint32_t* texels, int count,
                        bool keepTop) {
#if defined(__x86_64__)
    if (hasAvx2()) {
        avx2::copyRows(pixels, texels, count, keepTop);
    } else {
        sse2::copyRows(pixels, texels, count, keepTop);
    }
#else
    for (int i = 0; i < count; ++i) {
        pixels[i] = copyOntoRedHigh(texels[i], keepTop);
    }
#endif
}

// There is no keepTop here: the top byte follows the same rule whether or not the target has
// alpha.
void blendRowOntoRedHigh(std::uint32_t* pixels, const std::uint32_t* texels, int count) {
#if defined(__x86_64__)
    if (hasAvx2()) {
        avx2::blendRows(pixels, texels, count);
    } else {
        sse2::blendRows(pixels, texels, count);
    }
#else
    for (int i = 0; i < count; ++i) {
        pixels[i] = blendOntoRedHigh(pixels[i], texels[i]);
    }
#endif
}

// A tint channel of 255 changes nothing, since div255(x * 255) is exactly x.
void addRowOntoRedHigh(std::uint32_t* pixels, const std::uint32_t* texels, int count, Color4B tint,
                       bool keepTop) {
#if defined(__x86_64__)
    if (hasAvx2()) {
        avx2::addRows(pixels, texels, count, tint, keepTop);
    } else {
        sse2::addRows(pixels, texels, count, tint, keepTop);
    }
#else
    for (int i = 0; i < count; ++i) {
        pixels[i] = addOntoRedHigh(pixels[i], texels[i], tint, keepTop);
    }
#endif
}

}  // namespace engine
