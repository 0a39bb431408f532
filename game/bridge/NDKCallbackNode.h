#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"

// The operation a registered callback calls: (target node, the message's parameters as
// a BridgeObject*, or null when it had none).
using NDKSelector = void (engine::Node::*)(engine::Node*, void*);

// One registered callback. The target is held weakly: a scene that has been replaced
// while its callback is still registered is found gone, never called.
class NDKCallbackNode {
  public:
    NDKCallbackNode(std::string group, std::string name, NDKSelector selector,
                    engine::Node* target);

    NDKSelector getSelector() const { return selector_; }
    std::string getName() const { return name_; }
    std::string getGroup() const { return group_; }
    // The target while it lives; null once it is gone.
    std::shared_ptr<engine::Node> getTarget() const { return target_.lock(); }

    bool hasName(std::string_view name) const { return name_ == name; }
    bool inGroup(std::string_view group) const { return group_ == group; }

  private:
    NDKSelector selector_;
    std::string name_;
    std::string group_;
    std::weak_ptr<engine::Node> target_;
};
