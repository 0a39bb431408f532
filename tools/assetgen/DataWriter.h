#pragma once

#include <string>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

// "layout" entries: the hand-written layout document from assets/, checked to be JSON whose
// every "image" names an image of the manifest, then copied unchanged.
void writeLayout(const ManifestEntry& entry, const Manifest& manifest,
                 const std::string& assetsFolder, const std::string& file);

// "copy" entries: a file taken as it is (the label font).
void writeCopy(const ManifestEntry& entry, const std::string& file);

}  // namespace assetgen
