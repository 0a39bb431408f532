#pragma once

#include <string>
#include <vector>

namespace desktop {

// The environment variable that names the asset pack's folder, for a pack kept apart
// from the binary.
inline constexpr const char* kAssetsVariable = "FROSTAVILLE_ASSETS";

// Where the asset pack was found, or every place that was looked at when it was not.
struct AssetPackSearch {
    std::string found;  // empty when no place holds the pack
    std::vector<std::string> looked;
};

// An explicit choice (`--assets`, then the environment variable) is the only place looked
// at, so a mistyped folder is reported instead of quietly replaced by another pack.
// Otherwise: "assets" beside the binary (a build folder), then "../share/frostaville"
// from it (an installed binary). `binaryFolder` ends in '/' or is empty when unknown.
AssetPackSearch findAssetPack(const std::string& fromCommandLine,
                              const std::string& fromEnvironment, const std::string& binaryFolder);

// One line for the person at the keyboard: the pack was not found, and where it was sought.
std::string assetPackMissingText(const AssetPackSearch& search);

}  // namespace desktop
