#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Writes 8-bit RGBA pixels (rows top to bottom, no padding) as a PNG with the pack's own
// settings. Every scene change decodes its textures again, so these favour decoding speed:
// unfiltered rows decode several times faster than the encoder's default filters, each of
// which costs the decoder a pass over every byte, and at the best compression the pack stays
// about as small. False when it cannot be written.
bool writePackPng(const std::string& path, const std::vector<unsigned char>& rgba, int width,
                  int height);

}  // namespace assetgen
