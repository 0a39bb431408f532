/*
 * Numbers nodes in the order they are drawn and caches their places. The constructor walks the
 * running scene; placeOf() walks another tree when first asked about a node in it, giving that
 * tree the next, lower-ranking number. Places are a snapshot and do not follow later changes to
 * the nodes.
 */
#include "engine/input/DrawingOrder.h"

#include "engine/scene/Node.h"

namespace engine {

DrawingOrder::DrawingOrder(const Node* runningScene) {
    if (runningScene) {
        walkTree(runningScene);
    }
}

DrawingOrder::Place DrawingOrder::placeOf(const Node* node) {
    auto it = places_.find(node);
    if (it != places_.end()) {
        return it->second;
    }
    const Node* root = node;
    while (root->getParent()) {
        root = root->getParent();
    }
    walkTree(root);
    return places_[node];
}

bool DrawingOrder::isAbove(const Place& upper, const Place& lower) {
    if (upper.tree != lower.tree) {
        return upper.tree < lower.tree;
    }
    if (upper.globalZ != lower.globalZ) {
        return upper.globalZ > lower.globalZ;
    }
    return upper.index > lower.index;
}

void DrawingOrder::walkTree(const Node* root) {
    walk(root, nextTree_++);
}

void DrawingOrder::walk(const Node* node, int tree) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Relies on children being sorted by local z. With children at -1 and 0, the first gets index
    // 0, the parent 1 and the second 2.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        walk(children[i].get(), tree);
    }
    places_[node] = {tree, node->getGlobalZOrder(), nextIndex_++};
    for (; i < children.size(); ++i) {
        walk(children[i].get(), tree);
    }
}

}  // namespace engine
