#pragma once

#include <string>
#include <vector>

namespace assetgen {

// One picture of a preview scene, in design points (origin bottom-left), as a scene would
// place a sprite: position, scale and anchor.
struct Placement {
    std::string path;
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double anchorX = 0.5, anchorY = 0.5;
};

// Reads a preview scene file, lines of
//   "path" x y [scale=s|sx,sy] [anchor=ax,ay]
// drawn in file order; '#' starts a comment line. Throws std::runtime_error naming the line.
std::vector<Placement> loadPreviewScene(const std::string& file);

}  // namespace assetgen
