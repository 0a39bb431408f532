#pragma once

#include <string>

namespace engine {
class Node;
}

namespace desktop {

// The node tree as JSON (docs/automation.md), children in drawing order.
std::string dumpNodeTree(const engine::Node& root);

}  // namespace desktop
