#pragma once

#include <string_view>

// The cake scenes remember the child's cake by its item number (1 to 12) in the settings
// store: "lipstick_number" for the lower cake, "dress_number" for the upper one.
inline constexpr int kCakeCount = 12;

// The stored item number of `key`. A key never written reads 0 and means the first cake;
// any other number outside 1 to 12 (a damaged store) is logged and read as 1 too, so a
// scene always has a cake to show.
int storedCakeNumber(std::string_view key);
