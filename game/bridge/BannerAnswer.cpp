/*
 * Turns the text of a banner answer into a stored height in pixels. The text is parsed, checked
 * against the screen height and replaced by 0 if it fails, with a log entry. In both cases the
 * settings are written before the hide message goes out. The screen height is measured once, so
 * the check, the log text and the scale agree.
 */
#include "game/bridge/BannerAnswer.h"

#include <cctype>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/bridge/BannerScale.h"
#include "game/bridge/BridgeMessages.h"
#include "game/bridge/SendMessageWithParams.h"

namespace bridge {
namespace {

// Leading decimal integer, after spaces and an optional sign, saturated at the limits
// of long long: "50px" is 50, "abc" is 0.
long long leadingInteger(std::string_view text) {
    std::size_t i = 0;
    // The cast matters because isspace and isdigit are undefined for negative values, which bytes
    // above 127 can be as plain char.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr long long kLimit = std::numeric_limits<long long>::max() / 10;
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
        // Tested before multiplying, so nothing overflows: below kLimit, value * 10 + 9 still
        // fits. A saturated value is above kLimit and stays saturated through the remaining
        // digits. "-12px" goes 0, 1, 12, stops at "p" and returns -12.
        value =
            value >= kLimit ? std::numeric_limits<long long>::max() : value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// Nothing for a height that is no banner's: not text, negative, or taller than a banner
// can be on this screen.
std::optional<int> readBannerHeight(const json_t* bundleId, int screenPixels) {
    if (!json_is_string(bundleId)) {
        return std::nullopt;
    }
    long long height =
        leadingInteger(std::string_view(json_string_value(bundleId), json_string_length(bundleId)));
    if (!isBannerHeight(height, screenPixels)) {
        return std::nullopt;
    }
    // The check above keeps the height within a share of an int, so this narrowing loses nothing.
    return static_cast<int>(height);
}

}  // namespace

void handleBannerAnswer(const json_t* bundleId) {
    int screenPixels = screenHeightPixels();
    std::optional<int> height = readBannerHeight(bundleId, screenPixels);
    // A height of 0 is a value and does not come here: "abc" parses as 0 and is stored without
    // this entry.
    if (!height) {
        engine::logEvent("bridge.badBannerHeight",
                         "banner height is not a number of pixels up to " +
                             std::to_string(static_cast<int>(kMaxBannerShare * 100)) +
                             " % of the screen's " + std::to_string(screenPixels) +
                             "; no banner room is kept");
    }
    int banner = height.value_or(0);
    auto& settings = engine::SettingsStore::getInstance();
    settings.setIntegerForKey("adData", banner);
    settings.setBoolForKey("scaleY", true);
    char line[64];
    // A banner of 162 pixels on a screen of 1080 logs "scale of scene 0.850000".
    std::snprintf(
        line, sizeof line, "scale of scene %f",
        static_cast<double>(sceneScaleForBanner(static_cast<float>(banner), screenPixels)));
    engine::log(line);
    SendMessageWithParams(kHideAd);
}

}  // namespace bridge
