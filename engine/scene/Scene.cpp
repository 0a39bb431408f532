/*
 * Gives a node the director's window size as it is at the call; Scene does so in init().
 */
#include "engine/scene/Scene.h"

#include "engine/core/Director.h"

namespace engine {

void coverDesignArea(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
    node.setContentSize(Director::getInstance()->getWinSize());
}

bool Scene::init() {
    coverDesignArea(*this);
    return true;
}

}  // namespace engine
