// URLs to open come from promotion documents and the platform side. Any text must get a
// verdict, and what is handed to the launcher must be a plain web URL that would pass
// the same check again unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/UrlOpener.h"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool isVisibleAscii(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7F;
}

bool isWebScheme(std::string_view target) {
    std::string head(target.substr(0, 8));
    std::transform(head.begin(), head.end(), head.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c; });
    return head.starts_with("http://") || head.starts_with("https://");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    const engine::UrlDecision decision = engine::decideUrl(url);
    if (!decision.accepted) {
        require(decision.target.empty() && !decision.reason.empty());
        return 0;
    }
    const std::string& target = decision.target;
    require(!target.empty() && std::all_of(target.begin(), target.end(), isVisibleAscii));
    require(isWebScheme(target));
    const engine::UrlDecision again = engine::decideUrl(target);
    require(again.accepted && again.target == target);
    return 0;
}
