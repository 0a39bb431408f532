/*
 * Checks a store id's characters before joining it to the store address, then passes the address
 * to the platform's opener, whose result is returned.
 */
#include "game/promotion/StoreLinks.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/UrlOpener.h"
#include "game/promotion/PromotionServer.h"

namespace promotion {
namespace {

constexpr std::string_view kStoreDetails = "market://details?id=";

// Explicit ranges keep the test independent of the locale. Characters such as '&' or '/' fail, so
// an id cannot add parts to the address.
bool isStoreIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
}

}  // namespace

// The empty test is needed because all_of is true for an empty range.
bool isWellFormedStoreId(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), isStoreIdCharacter);
}

bool openStorePage(std::string_view id) {
    if (!isWellFormedStoreId(id)) {
        // The id itself stays out of the log: it is outside text of any content.
        engine::logEvent("promotion.badStoreId",
                         "not opening a store page for a store id of " + std::to_string(id.size()) +
                             " characters that are not all letters, digits, '_' or '.'");
        return false;
    }
    return engine::UrlOpener::getInstance().open(std::string(kStoreDetails) + std::string(id));
}

bool openPrivacyPolicy() {
    return engine::UrlOpener::getInstance().open(privacyPolicyUrl());
}

}  // namespace promotion
