/*
 * Converts a stored setting to the type a caller asks for. Each reader tests the variant's
 * alternatives in turn, returns a matching type directly and converts the rest, using the caller's
 * fallback where no conversion exists. The bool and float readers pass the remaining numeric cases
 * to settingAsDouble(), which holds each of them exactly.
 */
#include "engine/storage/SettingValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "engine/base/NumberText.h"

namespace engine {
namespace {

std::optional<int> parseWhole(std::string_view text) {
    int number{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    // Both tests are needed: "12abc" parses as 12 without an error but stops early, while a number
    // too large for an int reports an error.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

std::optional<int> intFromReal(double real) {
    // Both bounds are exact doubles; whatever lies strictly between them truncates into
    // the int range. NaN fails both tests.
    constexpr double kBelowMin = -2147483649.0;
    constexpr double kAboveMax = 2147483648.0;
    // Casting a double outside the int range is undefined, so it is tested first. 2147483647.9
    // passes and is cut to 2147483647; 2147483648.0 is refused.
    if (!(real > kBelowMin && real < kAboveMax)) {
        return std::nullopt;
    }
    return static_cast<int>(real);
}

// Infinities and NaN carry over; a finite double beyond the float range has no float.
std::optional<float> floatFromReal(double real) {
    if (std::isfinite(real) && std::fabs(real) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(real);
}

}  // namespace

bool settingAsBool(const SettingValue& value, bool fallback) {
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (*text == "true" || *text == "1") {
            return true;
        }
        if (*text == "false" || *text == "0") {
            return false;
        }
        return fallback;
    }
    // Only numbers get here, so the 0.0 fallback is never used. NaN differs from 0 and reads as
    // true.
    return settingAsDouble(value, 0.0) != 0.0;
}

int settingAsInt(const SettingValue& value, int fallback) {
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b ? 1 : 0;
    }
    if (const auto* i = std::get_if<int>(&value)) {
        return *i;
    }
    if (const auto* f = std::get_if<float>(&value)) {
        return intFromReal(*f).value_or(fallback);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return intFromReal(*d).value_or(fallback);
    }
    // The other four types have returned by now, so std::get can't throw. Text "1.5" gives the
    // fallback, although the number 1.5 gives 1.
    return parseWhole(std::get<std::string>(value)).value_or(fallback);
}

double settingAsDouble(const SettingValue& value, double fallback) {
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b ? 1.0 : 0.0;
    }
    if (const auto* i = std::get_if<int>(&value)) {
        return *i;
    }
    if (const auto* f = std::get_if<float>(&value)) {
        return *f;
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return *d;
    }
    return doubleFromText(std::get<std::string>(value)).value_or(fallback);
}

float settingAsFloat(const SettingValue& value, float fallback) {
    if (const auto* f = std::get_if<float>(&value)) {
        return *f;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        // Parsed straight to float, because going through double could round twice.
        return floatFromText(*text).value_or(fallback);
    }
    // Large ints lose precision here: 16777217 becomes 16777216.
    return floatFromReal(settingAsDouble(value, 0.0)).value_or(fallback);
}

std::string settingAsText(const SettingValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using Type = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<Type, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<Type, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<Type, int>) {
                return std::to_string(v);
            } else {
                // Takes float and double in their own type. Widening a float 0.1 first would write
                // 0.10000000149011612 instead of 0.1.
                return shortestText(v);
            }
        },
        value);
}

}  // namespace engine
