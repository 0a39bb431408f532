#pragma once

#include <string>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

// "particle" entries: an emitter property list built from the defaults below plus the
// entry's own keys. Throws on a key no emitter knows, so a typo cannot pass silently.
void writeParticle(const ManifestEntry& entry, const std::string& file);

}  // namespace assetgen
