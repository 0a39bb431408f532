#pragma once

#include <string>
#include <string_view>

namespace bridge {

// UTF-16 text, as a Java string holds it, in UTF-8. A surrogate without its partner
// becomes U+FFFD, so the result is always valid UTF-8.
std::string utf8FromUtf16(std::u16string_view text);

}  // namespace bridge
