#pragma once

#include <string>

#include "tools/assetgen/Fonts.h"
#include "tools/assetgen/Manifest.h"

namespace assetgen {

// "image" entries: one PNG drawn from the entry's shape, or from its SVG file (svg=, relative
// to assetsFolder). Throws on a malformed entry.
void writeImage(const ManifestEntry& entry, Fonts& fonts, const std::string& file,
                const std::string& assetsFolder);

// "sheet" entries: a texture with one cell per frame plus its texture-atlas property list.
void writeSheet(const ManifestEntry& entry, Fonts& fonts, const std::string& plistFile,
                const std::string& textureFile);

}  // namespace assetgen
