#pragma once

#include <string>

namespace assetgen {

// Places pack pictures on a black 960 x 640 design area as the scene file says (see
// PreviewScene.h), for checking sizes and positions before the scene exists.
void writePreview(const std::string& sceneFile, const std::string& packFolder,
                  const std::string& outFile);

}  // namespace assetgen
