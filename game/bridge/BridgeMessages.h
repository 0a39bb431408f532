#pragma once

#include <string_view>

// The names that cross the bridge, as the platform side knows them.
namespace bridge {

// Sent to the platform side.
inline constexpr std::string_view kShowAd = "showAd";
inline constexpr std::string_view kHideAd = "hideAd";
inline constexpr std::string_view kRequestInterstitial = "requestAdMobInterstitial";
inline constexpr std::string_view kLoadInterstitial = "loadAdMobInterstitial";
inline constexpr std::string_view kLoadBanner = "loadAdMobBanner";
inline constexpr std::string_view kSavePhoto = "savePhoto";

// Answered by the game.
inline constexpr std::string_view kReturnFromAD = "returnFromAD";
inline constexpr std::string_view kOnCloseReturn = "onCloseReturn";
inline constexpr std::string_view kReturnFromBanner = "returnFromBanner";

// Callback groups.
inline constexpr std::string_view kAdSelectors = "AdSelectors";
inline constexpr std::string_view kBannerSelectors = "bannerSel";

// Message keys.
inline constexpr const char* kMethodNameKey = "calling_method_name";
inline constexpr const char* kMethodParamsKey = "calling_method_params";
inline constexpr const char* kBundleIdKey = "bundleid";
// The one parameter value the game's ad requests carry.
inline constexpr std::string_view kAdBundleId = "loadADMob";

}  // namespace bridge
