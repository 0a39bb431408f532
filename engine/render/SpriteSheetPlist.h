#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// One frame as a sprite-sheet property list describes it.
struct SheetFrameDescription {
    std::string name;
    Rect rect;  // pixels from the sheet's top-left, unrotated width and height
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
};

struct SpriteSheetDescription {
    std::string textureFileName;  // "" when the metadata names none
    std::vector<SheetFrameDescription> frames;
};

// Reads an Apple XML property list with a "frames" dictionary, in the TexturePacker
// formats: "frame"/"offset"/"rotated"/"sourceSize" strings, "textureRect"/
// "spriteOffset"/"textureRotated"/"spriteSourceSize", or the oldest numeric keys
// "x"/"y"/"width"/"height"/"offsetX"/"offsetY"/"originalWidth"/"originalHeight".
// nullopt, with the reason in `error`, when the document is not such a list. Frames
// with missing or nonsensical geometry are left out and named in `skipped`.
std::optional<SpriteSheetDescription> parseSpriteSheetPlist(
    std::string_view xml, std::string* error = nullptr,
    std::vector<std::string>* skipped = nullptr);

}  // namespace engine
