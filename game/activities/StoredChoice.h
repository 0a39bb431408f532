#pragma once

#include <string_view>

// The cake and layer pickers offer items 1 to 12 and store the number under their key.
inline constexpr int kChoiceCount = 12;

// The item number stored under `key`; 1 (with a log line) when the key was never
// written or holds something no picker offers, so a scene always has an image to show.
int storedChoice(std::string_view key);
