/*
 * Finds the pack and the source tree through compile-time macros and shares one manifest, loaded
 * on first use and kept until the program ends.
 */
#pragma once

#include <string>

#include "tools/assetgen/Manifest.h"

namespace assets_test {

inline std::string packFolder() {
    return FROSTA_ASSET_DIR;
}
inline std::string sourceFolder() {
    return FROSTA_SOURCE_DIR;
}
inline std::string packFile(const std::string& path) {
    return packFolder() + "/" + path;
}

inline const assetgen::Manifest& manifest() {
    static const assetgen::Manifest m = assetgen::loadManifest(sourceFolder() + "/assets/manifest");
    return m;
}

}  // namespace assets_test
