#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Real numbers to and from text the way std::from_chars / std::to_chars do it: the whole text
// must be the number (no leading blanks or '+', no hex prefix), the C locale, and the shortest
// text that reads back as the same value. The web's C++ library has no floating-point
// charconv, so there the same rules are built on strtod and printf.
std::optional<double> doubleFromText(std::string_view text);
std::optional<float> floatFromText(std::string_view text);
std::string shortestText(double number);
std::string shortestText(float number);

}  // namespace engine
