#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace engine {

// Makes a node cover the design area, placed by its bottom-left corner.
void coverDesignArea(Node& node);

// The root of what the director shows: covers the design area, positioned by its
// bottom-left corner.
class Scene : public Node {
  public:
    static std::shared_ptr<Scene> create() { return makeNode<Scene>(); }
    bool init() override;
};

}  // namespace engine
