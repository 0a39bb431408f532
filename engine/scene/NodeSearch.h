#pragma once

#include <string_view>

namespace engine {

class Node;

// The first node called `name` below `root` (not `root` itself), depth-first, children
// in drawing order; nullptr when there is none. For a direct child only, use
// Node::getChildByName.
Node* findChildByName(const Node& root, std::string_view name);

}  // namespace engine
