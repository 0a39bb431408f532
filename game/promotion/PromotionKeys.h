/*
 * Fixes the spelling of the store keys and image file names in one place, so that the code writing
 * them and the code reading them agree.
 */
#pragma once

#include <string_view>

// Settings-store keys and writable-folder file names the feed leaves for the panels.
namespace promotion::keys {

// The values are storage keys, unusual spellings included: changing one would leave anything saved
// under the old spelling unread.
inline constexpr std::string_view kExitDocument = "rulesExitMetaResponce";
inline constexpr std::string_view kConfigDocument = "rulesMetaResponce";
inline constexpr std::string_view kExitImagePath = "exitImagePath";
inline constexpr std::string_view kAdImagePath = "adImagePath";
inline constexpr std::string_view kThumbImagePath = "newImagePath";
inline constexpr std::string_view kLoadingImages = "laodingImages";
inline constexpr std::string_view kExitImageComplete = "downloadExitImageComplete";
inline constexpr std::string_view kAdImageComplete = "downloadAdImageComplete";
inline constexpr std::string_view kThumbImageComplete = "downloadThumbImageComplete";
inline constexpr std::string_view kUseCase = "useCase";
inline constexpr std::string_view kLoad = "load";
inline constexpr std::string_view kShow = "show";
inline constexpr std::string_view kIsOnMain = "isOnMain";
inline constexpr std::string_view kIsOnLoading = "isOnLoading";
inline constexpr std::string_view kIsAdShowing = "isAdShowing";

// What a string key holds when nothing has been stored this run.
inline constexpr std::string_view kNothingStored = "NULL";

// The names are fixed whatever the URL says, so a new image takes the place of the earlier one,
// and a JPEG is also stored under a .png name.
inline constexpr std::string_view kExitImageFile = "exitImage.png";
inline constexpr std::string_view kAdImageFile = "adImage.png";
inline constexpr std::string_view kThumbImageFile = "newImage.png";

inline constexpr std::string_view kRequestTag = "Get Response";

}  // namespace promotion::keys
