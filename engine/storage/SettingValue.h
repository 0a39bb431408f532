#pragma once

#include <string>
#include <variant>

namespace engine {

// A value of the settings store, with the type it was written as.
using SettingValue = std::variant<bool, int, float, double, std::string>;

// Reading a value as another type than it was written as:
// - as bool: a number is true when it is not 0; text "true" or "1" is true, "false" or
//   "0" is false, any other text gives the fallback.
// - as int: bool is 0 or 1; a float or double is cut toward zero when it fits in an
//   int, otherwise the fallback; text must be a whole decimal integer that fits.
// - as float or double: bool is 0 or 1; an int converts; a double too large for a float
//   gives the fallback; text must be a whole decimal number ("1.5", "-2", "1e3").
// - as text: bool is "true" or "false"; numbers are written in their shortest form that
//   reads back to the same value ("0.1", "3", "1e+20").
// Surrounding spaces or trailing characters in text make it unreadable as a number.
bool settingAsBool(const SettingValue& value, bool fallback);
int settingAsInt(const SettingValue& value, int fallback);
float settingAsFloat(const SettingValue& value, float fallback);
double settingAsDouble(const SettingValue& value, double fallback);
std::string settingAsText(const SettingValue& value);

}  // namespace engine
