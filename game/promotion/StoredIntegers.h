#pragma once

#include <optional>
#include <string_view>

namespace promotion {

// A config integer for `key`: the parsed value, written to the store; or, when the document
// held no number there, the value the store already holds (`current` when it holds none).
int storeConfigInteger(std::string_view key, const std::optional<int>& parsed, int current);

}  // namespace promotion
