#pragma once

#include <string>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

// "speech", "tone" and "noise" entries: a WAV spoken by espeak-ng or synthesised here,
// encoded to MP3 by lame. workFile is the scratch WAV; it is removed afterwards.
void makeSound(const ManifestEntry& entry, const std::string& mp3File, const std::string& workFile);

bool isSoundKind(const std::string& kind);

}  // namespace assetgen
