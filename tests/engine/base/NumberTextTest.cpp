/*
 * Checks the conversion between text and floating-point numbers in both directions. Parsing takes
 * the whole text or refuses it, and the shortest text written for a number must parse back to
 * exactly that number, for float and double alike.
 */
#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace engine {
namespace {

struct Parse {
    const char* text;
    std::optional<double> value;  // nothing: refused
};

TEST(NumberText, ReadsTheWholeTextAsOneNumberOrNothing) {
    const Parse cases[] = {
        {"1.5", 1.5},
        {"-0.25", -0.25},
        {"1e3", 1000.0},
        {"2.5E-2", 0.025},
        {".5", 0.5},
        {"7", 7.0},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+1", std::nullopt},
        {"0x10", std::nullopt},
        {"-0x1p3", std::nullopt},
        {"1.5cm", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const Parse& c : cases) {
        EXPECT_EQ(doubleFromText(c.text), c.value) << '"' << c.text << '"';
    }
    // These two cannot be told by a plain comparison alike: NaN is unequal even to itself. The
    // words are accepted, although 1e999, which overflows, is refused above.
    EXPECT_TRUE(std::isinf(*doubleFromText("inf")));
    EXPECT_TRUE(std::isnan(*doubleFromText("nan")));
    EXPECT_EQ(floatFromText("0.1"), 0.1f);
    EXPECT_EQ(floatFromText("1e39"), std::nullopt);  // beyond float
}

TEST(NumberText, ShortestTextReadsBackAsTheSameNumber) {
    // Widened to double, 0.1f is about 0.10000000149, so the float version must judge shortness by
    // float precision.
    EXPECT_EQ(shortestText(0.1f), "0.1");
    EXPECT_EQ(shortestText(0.1), "0.1");
    EXPECT_EQ(shortestText(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(shortestText(-2.5), "-2.5");
    const double doubles[] = {1.0 / 3.0,   1e21, 5e-324, std::numeric_limits<double>::max(),
                              -123456.789, 0.0};
    for (double d : doubles) {
        EXPECT_EQ(doubleFromText(shortestText(d)), d) << shortestText(d);
    }
    // 16777217 is 2^24 + 1, which float cannot hold; the literal itself already rounds to
    // 16777216.
    const float floats[] = {1.0f / 3.0f, 16777217.0f, 1e-45f, std::numeric_limits<float>::max()};
    for (float f : floats) {
        EXPECT_EQ(floatFromText(shortestText(f)), f) << shortestText(f);
    }
}

}  // namespace
}  // namespace engine
