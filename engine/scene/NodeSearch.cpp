/*
 * Finds a descendant by name, recursing through the tree and testing each child before that
 * child's own subtree.
 */
#include "engine/scene/NodeSearch.h"

#include "engine/scene/Node.h"

namespace engine {

Node* findChildByName(const Node& root, std::string_view name) {
    for (const auto& child : root.getChildren()) {
        if (child->getName() == name) {
            return child.get();
        }
        if (Node* found = findChildByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
