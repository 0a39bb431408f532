#pragma once

#include <cstddef>
#include <string_view>

namespace bridge {

// Larger texts are refused unread; the platform side's messages are a few dozen bytes.
inline constexpr std::size_t kMaxMessageBytes = 64 * 1024;
// Deeper nesting is refused; messages nest two or three levels.
inline constexpr int kMaxMessageDepth = 64;

// The native entry for messages from the platform side, main thread only. Anything that
// is not one JSON object with a string "calling_method_name" is logged and changes
// nothing; text that does not parse also writes "error: on line N: ..." to stderr.
void nativeCallHandler(std::string_view text);

}  // namespace bridge
