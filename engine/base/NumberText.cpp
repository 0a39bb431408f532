/*
 * Converts real numbers to and from text through two helper templates, realFromText and
 * shortestRealText, which the four public functions call for float or double. One preprocessor
 * branch builds the helpers on strtod and printf, the other on charconv. Both return nullopt when
 * the text is not wholly a number or is too large for the type.
 */
#include "engine/base/NumberText.h"

#include <system_error>

#if defined(__EMSCRIPTEN__)
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#else
#include <charconv>
#endif

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__)

// strtod reads more than from_chars does: refuse what from_chars would refuse first.
bool readableAsReal(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') {
        digits.remove_prefix(1);
    }
    // strtod would skip leading blanks and accept a plus sign. The range from tab to carriage
    // return covers the other C whitespace. The minus is already off, so "-+1" and "- 1" are
    // refused too.
    if (digits.empty() || digits.front() == '+' || digits.front() == ' ' ||
        (digits.front() >= '\t' && digits.front() <= '\r')) {
        return false;
    }
    return !(digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
}

template <typename Number>
std::optional<Number> realFromText(std::string_view text) {
    if (!readableAsReal(text)) {
        return std::nullopt;
    }
    const std::string copy(text);  // strtod needs the terminating zero
    char* stop = nullptr;
    errno = 0;
    Number number{};
    // A float is parsed by strtof directly; going through double and narrowing would round twice
    // and could land on a neighbouring float.
    if constexpr (sizeof(Number) == sizeof(float)) {
        number = std::strtof(copy.c_str(), &stop);
    } else {
        number = std::strtod(copy.c_str(), &stop);
    }
    // Text left over after the number is a failure, as in "1.5x". ERANGE is also set on underflow,
    // so only an infinite result counts as out of range; a tiny value is kept.
    if (stop != copy.c_str() + copy.size() || (errno == ERANGE && std::isinf(number))) {
        return std::nullopt;
    }
    return number;
}

template <typename Number>
std::string shortestRealText(Number number) {
    char buffer[64];
    // The fewest significant digits that read back as the same number.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(number));
        // Tries 1 digit, then 2, and so on: 0.25 prints as "0.2" or "0.3" first, fails to read
        // back, and stops at "0.25". NaN never equals itself, so it needs its own way out. 17
        // digits are enough for any double.
        if (realFromText<Number>(buffer) == number || std::isnan(number)) {
            break;
        }
    }
    return buffer;
}

#else

template <typename Number>
std::optional<Number> realFromText(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    // from_chars succeeds on a valid prefix, so the stop position must be checked as well. Empty
    // text comes back as an error.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

template <typename Number>
std::string shortestRealText(Number number) {
    char buffer[64];
    auto [stop, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    if (error != std::errc()) {
        return {};
    }
    return std::string(buffer, stop);
}

#endif

}  // namespace

std::optional<double> doubleFromText(std::string_view text) {
    return realFromText<double>(text);
}

std::optional<float> floatFromText(std::string_view text) {
    return realFromText<float>(text);
}

std::string shortestText(double number) {
    return shortestRealText(number);
}

std::string shortestText(float number) {
    return shortestRealText(number);
}

}  // namespace engine
