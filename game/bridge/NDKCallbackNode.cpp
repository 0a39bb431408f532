/*
 * Fills in one registered callback; with a null target the weak link stays empty, so getTarget
 * gives null.
 */
#include "game/bridge/NDKCallbackNode.h"

NDKCallbackNode::NDKCallbackNode(std::string group, std::string name, NDKSelector selector,
                                 engine::Node* target)
    : selector_(selector), name_(std::move(name)), group_(std::move(group)) {
    if (target != nullptr) {
        target_ = target->weak();
    }
}
