/*
 * Checks a seeded random generator for repeatable sequences, a fixed known sequence, range limits
 * and even spread. Each test seeds its own generator, so the statistical checks see the same draws
 * on every run and do not fail by chance.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace engine {
namespace {

// Mixes the three kinds of draw in turn, so state carried from one kind to another would show up
// as a difference.
std::vector<double> mixedDraws(Random& random) {
    std::vector<double> draws;
    for (int i = 0; i < 50; ++i) {
        draws.push_back(random.nextInt(-3, 1000));
        draws.push_back(random.nextFloat(-1.0f, 1.0f));
        draws.push_back(random.nextDouble01());
    }
    return draws;
}

TEST(Random, SameSeedSameChoices) {
    Random a(7);
    Random b(8);
    // Seeding must wipe what the constructor's seed 8 left behind; below, it must also rewind a
    // generator that has already made 150 draws.
    b.seed(7);
    EXPECT_EQ(mixedDraws(a), mixedDraws(b));
    a.seed(7);
    Random c(7);
    EXPECT_EQ(mixedDraws(a), mixedDraws(c));
    Random other(9);
    Random again(7);
    EXPECT_NE(mixedDraws(other), mixedDraws(again));
}

// Pinned once: a change here changes every seeded run and recorded script of the game.
TEST(Random, SeededSequenceIsStableAcrossBuilds) {
    Random random(2024);
    std::vector<int> dice;
    for (int i = 0; i < 10; ++i) {
        dice.push_back(random.nextInt(1, 6));
    }
    EXPECT_EQ(dice, (std::vector<int>{3, 3, 5, 3, 4, 3, 5, 6, 6, 4}));
    // Compared exactly, and in this order: the value depends on the ten dice drawn before it.
    EXPECT_EQ(random.nextDouble01(), 0.10606287447626572);
    EXPECT_EQ(random.nextFloat(10.0f, 20.0f), 17.2723999f);
}

TEST(Random, IntegersStayInsideTheirInclusiveRange) {
    struct Range {
        int lo;
        int hi;
    };
    // Swapped bounds such as 7, 3 mean 3..7. The last range holds 2^32 values, one more than the
    // largest 32-bit unsigned number, so a 32-bit count of it would wrap to zero.
    const Range ranges[] = {{0, 0},
                            {0, 1},
                            {-5, 5},
                            {7, 3},
                            {INT_MAX - 1, INT_MAX},
                            {INT_MIN, INT_MIN + 2},
                            {INT_MIN, INT_MAX}};
    Random random(1);
    for (const auto& r : ranges) {
        const int lo = std::min(r.lo, r.hi);
        const int hi = std::max(r.lo, r.hi);
        // Widened first, because hi - lo overflows int for the full range.
        const std::int64_t width = static_cast<std::int64_t>(hi) - lo + 1;
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = random.nextInt(r.lo, r.hi);
            ASSERT_GE(value, lo);
            ASSERT_LE(value, hi);
            seen.insert(value);
        }
        // The widest small range has 11 values, about 180 draws each, so every value, both ends
        // included, must turn up.
        if (width <= 16) {
            EXPECT_EQ(static_cast<std::int64_t>(seen.size()), width) << lo << ".." << hi;
        }
    }
}

// With 3·2^30 values a plain "draw % span" would give the lowest third half the draws.
TEST(Random, LargeRangesAreNotBiasedTowardsLowValues) {
    Random random(5);
    constexpr int kDraws = 60000;
    const int lo = INT_MIN;
    // Worked out in 64 bits, since 3·2^30 does not fit in int; the result, 1073741823, does.
    const int hi = static_cast<int>(static_cast<std::int64_t>(INT_MIN) + 3 * (1LL << 30) - 1);
    const std::int64_t firstThirdEnd = static_cast<std::int64_t>(INT_MIN) + (1LL << 30);
    int low = 0;
    for (int i = 0; i < kDraws; ++i) {
        if (random.nextInt(lo, hi) < firstThirdEnd) {
            ++low;
        }
    }
    // Chance alone moves the share by about 0.002, while a biased share of one half would miss by
    // 0.167.
    EXPECT_NEAR(static_cast<double>(low) / kDraws, 1.0 / 3.0, 0.01);
}

TEST(Random, RealsStayInRangeAndSpreadEvenly) {
    Random random(3);
    constexpr int kDraws = 40000;
    int buckets[10] = {};
    for (int i = 0; i < kDraws; ++i) {
        const double unit = random.nextDouble01();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
        // The checks above keep the index in 0..9: 0.73 lands in bucket 7, and 1.0 would fall past
        // the end.
        ++buckets[static_cast<int>(unit * 10)];
        const float f = random.nextFloat(-5.0f, 5.0f);
        ASSERT_GE(f, -5.0f);
        ASSERT_LE(f, 5.0f);
    }
    for (int count : buckets) {
        EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
    }
    EXPECT_EQ(random.nextFloat(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace engine
