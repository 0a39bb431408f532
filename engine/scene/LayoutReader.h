#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/LayoutDescription.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeSearch.h"
#include "engine/scene/Timeline.h"

namespace engine {

// A loaded layout file: its node tree and the timeline to run on the tree's root.
struct Layout {
    std::shared_ptr<Node> root;
    std::unique_ptr<ActionTimeline> timeline;
    Size designSize;
    // False when the file could not be read; root and timeline are then empty, not null.
    bool loaded = false;
};

// Builds nodes from layout files (docs/layout-format.md), found through the asset
// search folders whatever their name ends in.
class LayoutReader {
  public:
    static Layout load(std::string_view file);
    // The node tree; an empty node when the file is bad (logged), so callers never get null.
    static std::shared_ptr<Node> createNode(std::string_view file);
    // The timeline; an empty one when the file is bad.
    static std::unique_ptr<ActionTimeline> createTimeline(std::string_view file);

    static std::shared_ptr<Node> buildNode(const LayoutNodeDescription& description);
};

}  // namespace engine
