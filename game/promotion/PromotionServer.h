#pragma once

#include <chrono>
#include <string>
#include <string_view>

// Where the promotion documents and pages live. The defaults are build settings
// (cmake/GameSettings.cmake); the desktop runner may point the feed at another server.
namespace promotion {

inline constexpr std::string_view kExitRulesPath = "/quillorb_extra/universal/back_exit.xml";
inline constexpr std::string_view kConfigPath =
    "/quillorb_extra/universal/start_universal_landscape.txt";

// Document requests and image downloads give up connecting after this long.
inline constexpr std::chrono::milliseconds kConnectTimeout{4000};

// Scheme and host; a trailing '/' is dropped.
void setServerBaseUrl(std::string_view url);

// Offline, no document is asked for (and so no image either): every reader takes the path
// of a feed that never answered.
void setOffline(bool offline);
bool isOffline();

std::string exitRulesUrl();
std::string configUrl();
std::string privacyPolicyUrl();
// This app's own store id, for the rate button.
std::string_view appStoreId();

}  // namespace promotion
