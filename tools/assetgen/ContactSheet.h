#pragma once

#include <string>

namespace assetgen {

// One PNG showing every picture of a built pack, each above its file name, on a checkerboard
// so transparent parts show. Returns the number of pictures placed.
int writeContactSheet(const std::string& manifestFile, const std::string& packFolder,
                      const std::string& fontFile, const std::string& outFile);

}  // namespace assetgen
