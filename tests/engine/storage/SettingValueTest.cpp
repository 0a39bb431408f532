/*
 * Pins down how a stored setting converts to bool, int, double, float and text, and when the
 * caller's fallback is returned instead. A table pairs each value with its expected answers and
 * one loop puts every row through the conversions. Float reads have their own test because range
 * and rounding matter there, and the last test sends numbers through text and back.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/storage/SettingValue.h"

namespace engine {
namespace {

// nullopt: the conversion has no answer, so the caller's fallback comes back.
struct Conversion {
    SettingValue value;
    std::optional<bool> asBool;
    std::optional<int> asInt;
    std::optional<double> asDouble;
    std::string asText;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Fractions are cut toward zero and the range applies to the cut value: 2147483647.9 gives
// INT_MAX, while 3e9 has no int answer. Text reads as a bool only for "true", "false", "1" and
// "0", and as a number only if the whole string is one, so "12abc" and " 12" fail. 0.1f prints as
// "0.1" yet widens to the float's own value, not to the double 0.1.
const Conversion kConversions[] = {
    {true, true, 1, 1.0, "true"},
    {false, false, 0, 0.0, "false"},
    {42, true, 42, 42.0, "42"},
    {0, false, 0, 0.0, "0"},
    {INT_MIN, true, INT_MIN, -2147483648.0, "-2147483648"},
    {2.5f, true, 2, 2.5, "2.5"},
    {0.1f, true, 0, static_cast<double>(0.1f), "0.1"},
    {-2.9, true, -2, -2.9, "-2.9"},
    {2147483647.9, true, INT_MAX, 2147483647.9, "2147483647.9"},
    {3e9, true, std::nullopt, 3e9, "3e+09"},
    {-3e9, true, std::nullopt, -3e9, "-3e+09"},
    {kNaN, true, std::nullopt, kNaN, "nan"},
    {std::string("true"), true, std::nullopt, std::nullopt, "true"},
    {std::string("false"), false, std::nullopt, std::nullopt, "false"},
    {std::string("1"), true, 1, 1.0, "1"},
    {std::string("0"), false, 0, 0.0, "0"},
    {std::string("-17"), std::nullopt, -17, -17.0, "-17"},
    {std::string("1.5"), std::nullopt, std::nullopt, 1.5, "1.5"},
    {std::string("1e3"), std::nullopt, std::nullopt, 1000.0, "1e3"},
    {std::string("99999999999"), std::nullopt, std::nullopt, 99999999999.0, "99999999999"},
    {std::string("12abc"), std::nullopt, std::nullopt, std::nullopt, "12abc"},
    {std::string(" 12"), std::nullopt, std::nullopt, std::nullopt, " 12"},
    {std::string("TRUE"), std::nullopt, std::nullopt, std::nullopt, "TRUE"},
    {std::string(), std::nullopt, std::nullopt, std::nullopt, ""},
};

TEST(SettingValue, ConvertsBetweenTypesOrFallsBack) {
    for (const auto& c : kConversions) {
        SCOPED_TRACE("value as text: \"" + c.asText + "\"");
        // Both fallbacks are tried, since a single one could equal a wrong answer by chance. For
        // the same reason -77 and -7.5 below match no expected value in the table.
        for (bool fallback : {false, true}) {
            EXPECT_EQ(settingAsBool(c.value, fallback), c.asBool.value_or(fallback));
        }
        EXPECT_EQ(settingAsInt(c.value, -77), c.asInt.value_or(-77));
        const double real = settingAsDouble(c.value, -7.5);
        // NaN never equals itself, so EXPECT_EQ would fail on a correct result.
        if (c.asDouble && std::isnan(*c.asDouble)) {
            EXPECT_TRUE(std::isnan(real));
        } else {
            EXPECT_EQ(real, c.asDouble.value_or(-7.5));
        }
        EXPECT_EQ(settingAsText(c.value), c.asText);
    }
}

// A finite number beyond float range gives the fallback, but infinity passes through because a
// float can hold it. Lost precision is accepted: 16777217 is 2^24 + 1, which no float represents,
// and it rounds to 16777216.
TEST(SettingValue, FloatReadsRefuseWhatAFloatCannotHold) {
    EXPECT_EQ(settingAsFloat(SettingValue(1e300), -1.0f), -1.0f);
    EXPECT_EQ(settingAsFloat(SettingValue(std::string("1e300")), -1.0f), -1.0f);
    EXPECT_EQ(settingAsFloat(SettingValue(std::string("x")), -1.0f), -1.0f);
    EXPECT_EQ(settingAsFloat(SettingValue(0.5), -1.0f), 0.5f);
    EXPECT_EQ(settingAsFloat(SettingValue(0.1f), -1.0f), 0.1f);
    EXPECT_EQ(settingAsFloat(SettingValue(16777217), -1.0f), 16777216.0f);
    EXPECT_EQ(settingAsFloat(SettingValue(std::string("0.25")), -1.0f), 0.25f);
    EXPECT_TRUE(std::isinf(settingAsFloat(SettingValue(HUGE_VAL), -1.0f)));
}

// A number written as text (a string read, the trace) must read back as the same number.
TEST(SettingValue, NumbersAsTextReadBackExactly) {
    // 1.0 / 3.0 needs many digits to survive the trip, and DBL_MAX would overflow if its text were
    // rounded up.
    for (double d : {0.1, 1.0 / 3.0, -1e-300, DBL_MAX, DBL_MIN, 123456789.125}) {
        EXPECT_EQ(settingAsDouble(SettingValue(settingAsText(d)), 0.0), d) << d;
    }
    // Floats are compared as floats: their text need only lead back to the same float, not to the
    // same double.
    for (float f : {0.1f, 1.0f / 3.0f, FLT_MAX, FLT_MIN, -7.3e-12f}) {
        EXPECT_EQ(settingAsFloat(SettingValue(settingAsText(f)), 0.0f), f) << f;
    }
}

}  // namespace
}  // namespace engine
