#pragma once

#include <cstddef>
#include <unordered_map>

namespace engine {

class Node;

// Where nodes stand in drawing order, for routing input to the topmost node first.
// The running scene's tree ranks above any other tree (a node entered by hand, outside
// the scene); within a tree a higher global z is drawn later, then the tree walk decides:
// children with negative local z before their parent, the rest after, ties in
// insertion order.
class DrawingOrder {
  public:
    struct Place {
        int tree = 0;
        float globalZ = 0;
        std::size_t index = 0;
    };

    explicit DrawingOrder(const Node* runningScene);

    Place placeOf(const Node* node);
    // True when `upper` is drawn over `lower` and so gets input first.
    static bool isAbove(const Place& upper, const Place& lower);

  private:
    void walkTree(const Node* root);
    void walk(const Node* node, int tree);

    std::unordered_map<const Node*, Place> places_;
    int nextTree_ = 0;
    std::size_t nextIndex_ = 0;
};

}  // namespace engine
