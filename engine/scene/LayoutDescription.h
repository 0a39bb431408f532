#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Timeline.h"

namespace engine {

// One node of a layout file, with the defaults of docs/layout-format.md.
struct LayoutNodeDescription {
    enum class Kind { Node, Sprite, Button };

    std::string name;
    Kind kind = Kind::Node;
    std::string image;
    std::optional<Size> size;    // none: the image's size
    std::optional<Vec2> anchor;  // none: (0.5, 0.5) for sprites and buttons, (0, 0) for nodes
    Vec2 position;
    Vec2 scale{1, 1};
    float rotation = 0;
    int opacity = 255;
    bool visible = true;
    int z = 0;
    int tag = -1;
    std::vector<LayoutNodeDescription> children;

    Vec2 anchorOrDefault() const;
};

struct LayoutDescription {
    Size designSize{960, 640};
    LayoutNodeDescription root;
    TimelineData timeline;
};

// Node nesting beyond this is refused as a bad file: it is damage, not design, and it
// would otherwise exhaust the stack of every recursive walk over the tree.
constexpr int kMaxLayoutDepth = 64;
// Larger files and trees are refused the same way. The game's largest layout has 14 nodes
// in under 3 KiB and an editor's whole screen a few dozen; a tree of thousands is damage,
// and every frame would pay for drawing and hit-testing it.
constexpr int kMaxLayoutNodes = 256;
constexpr std::size_t kMaxLayoutBytes = 256 * 1024;

// Reads one layout document. Failures that lose the whole document are
// "layout.bad_file" and give nothing; members of the wrong type are "layout.bad_member"
// and keep their defaults. `sourceName` only names the document in log lines.
std::optional<LayoutDescription> parseLayout(std::string_view json, std::string_view sourceName);

}  // namespace engine
