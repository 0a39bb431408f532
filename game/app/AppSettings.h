#pragma once

#include <array>
#include <string_view>

#include "engine/base/Geometry.h"

// The constants the application object sets at launch; every position in the game is in
// design points of this resolution.
namespace app {

inline constexpr std::string_view kViewName = "thisGame";
inline constexpr double kFrameInterval = 1.0 / 30;
inline const engine::Size designResolutionSize{960, 640};
// Looked in after the asset root, in this order.
inline constexpr std::array<std::string_view, 4> kSearchFolders = {"Armatures", "misc", "scenes",
                                                                   "sounds"};

}  // namespace app
