/*
 * Keeps the server's base URL and the offline switch for the process and builds the document
 * addresses. The base starts as the build setting and is joined to a path at each call, so a
 * change affects later calls only. The address builders do not look at the offline switch.
 */
#include "game/promotion/PromotionServer.h"

#ifndef FROSTA_PROMO_BASE_URL
#error "FROSTA_PROMO_BASE_URL comes from cmake/GameSettings.cmake"
#endif
#ifndef FROSTA_PRIVACY_URL
#error "FROSTA_PRIVACY_URL comes from cmake/GameSettings.cmake"
#endif
#ifndef FROSTA_APP_STORE_ID
#error "FROSTA_APP_STORE_ID comes from cmake/GameSettings.cmake"
#endif

namespace promotion {
namespace {

// Drops every trailing slash: "host//" becomes "host", and the paths bring their own leading
// slash.
std::string withoutTrailingSlashes(std::string_view url) {
    while (!url.empty() && url.back() == '/') {
        url.remove_suffix(1);
    }
    return std::string(url);
}

std::string& baseUrl() {
    static std::string url = withoutTrailingSlashes(FROSTA_PROMO_BASE_URL);
    return url;
}

bool& offlineFlag() {
    static bool offline = false;
    return offline;
}

}  // namespace

void setOffline(bool offline) {
    offlineFlag() = offline;
}

bool isOffline() {
    return offlineFlag();
}

void setServerBaseUrl(std::string_view url) {
    baseUrl() = withoutTrailingSlashes(url);
}

std::string exitRulesUrl() {
    return baseUrl() + std::string(kExitRulesPath);
}

std::string configUrl() {
    return baseUrl() + std::string(kConfigPath);
}

std::string privacyPolicyUrl() {
    return FROSTA_PRIVACY_URL;
}

std::string_view appStoreId() {
    return FROSTA_APP_STORE_ID;
}

}  // namespace promotion
