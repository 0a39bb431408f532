/*
 * Builds the list of folders that may hold the asset pack, tests them in order for the marker file
 * and stops at the first that has it. The same result feeds the error text, which names the
 * folders tried.
 */
#include "game/desktop/AssetPackSearch.h"

#include <filesystem>
#include <system_error>

namespace desktop {
namespace {

// The first file the game shows (the splash's layout): a folder without it is no pack.
constexpr const char* kPackMarker = "splashLandQuillorb.csb";

// The error_code overload keeps a folder that cannot be examined from throwing; it counts as
// holding no pack.
bool holdsPack(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / kPackMarker, error);
}

// Works on the path's text, so a folder that does not exist still gets a readable name:
// "/opt/game/bin/../share/frostaville" becomes "/opt/game/share/frostaville".
std::string normalFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    return (error ? folder : absolute).lexically_normal().string();
}

}  // namespace

AssetPackSearch findAssetPack(const std::string& fromCommandLine,
                              const std::string& fromEnvironment, const std::string& binaryFolder) {
    std::vector<std::filesystem::path> places;
    if (!fromCommandLine.empty()) {
        places.emplace_back(fromCommandLine);
    } else if (!fromEnvironment.empty()) {
        places.emplace_back(fromEnvironment);
    } else if (!binaryFolder.empty()) {
        places.emplace_back(std::filesystem::path(binaryFolder) / "assets");
        places.emplace_back(std::filesystem::path(binaryFolder) / ".." / "share" / "frostaville");
    }
    AssetPackSearch search;
    for (const auto& place : places) {
        std::string folder = normalFolder(place);
        // Recorded before the test, so a failed search lists every place tried.
        search.looked.push_back(folder);
        if (holdsPack(place)) {
            search.found = folder;
            break;
        }
    }
    return search;
}

std::string assetPackMissingText(const AssetPackSearch& search) {
    std::string text = "no asset pack (a folder holding \"" + std::string(kPackMarker) + "\")";
    // Happens when all three inputs of the search were empty, since each branch there adds at
    // least one place.
    if (search.looked.empty()) {
        return text + ": the binary's folder is unknown; pass --assets DIR or set " +
               kAssetsVariable;
    }
    text += " in ";
    for (std::size_t i = 0; i < search.looked.size(); ++i) {
        text += (i > 0 ? ", " : "") + search.looked[i];
    }
    return text + "; pass --assets DIR or set " + kAssetsVariable;
}

}  // namespace desktop
