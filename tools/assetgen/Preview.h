#pragma once

#include <string>

namespace assetgen {

// Places pack pictures on a 960 x 640 design area as a scene would, for checking sizes and
// positions before the scene exists. Scene file lines:
//   "path" x y [scale=sx,sy] [anchor=ax,ay]
// in design points (origin bottom-left), drawn in file order; '#' starts a comment.
void writePreview(const std::string& sceneFile, const std::string& packFolder,
                  const std::string& outFile);

}  // namespace assetgen
