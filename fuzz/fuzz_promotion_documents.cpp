// Both promotion documents come from the network: any bytes must parse without touching
// memory outside the tables, and cutting must give back exactly the text it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Log.h"
#include "game/promotion/DocumentCutting.h"

namespace {

// Compares the parts with the text where they came from, marker by marker, so that a
// megabyte document costs no copy of it.
void checkCutIsLossless(std::string_view text, std::string_view marker) {
    const auto parts = promotion::cutAtMarker(text, marker);
    std::size_t at = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            if (text.substr(at, marker.size()) != marker) {
                std::abort();
            }
            at += marker.size();
        }
        if (text.substr(at, parts[i].size()) != parts[i]) {
            std::abort();
        }
        at += parts[i].size();
    }
    if (at != text.size()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A re-fetched document is parsed over the previous one, as the feed and panels do.
    auto firstRules = promotion::parseExitRules(text, {});
    const auto rules = promotion::parseExitRules(text.substr(size / 2), std::move(firstRules));
    auto firstConfig = promotion::parseConfig(text, {});
    const auto config = promotion::parseConfig(text.substr(size / 2), std::move(firstConfig));
    if (rules.exitImageUrl.size() > size || config.adImageUrl.size() > size) {
        std::abort();
    }
    for (std::string_view marker : {",", "|", "=", "<ids>", "</ids>", "<img>", "</img>"}) {
        checkCutIsLossless(text, marker);
    }
    return 0;
}
