#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Node;

// Steps every running action once per frame. Targets are kept in the order they first
// got an action, so a frame's call-backs run in the same order on every run.
// Actions may add, stop or destroy nodes and actions from inside their step.
class ActionManager {
  public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    Action* addAction(std::unique_ptr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

  private:
    struct Element {
        Node* target = nullptr;  // null once the target is gone; swept after the frame
        bool paused = false;
        std::vector<std::unique_ptr<Action>> actions;  // null slots are swept likewise
    };

    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    void retire(std::unique_ptr<Action>& slot);
    void sweep();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    // Removed actions are kept alive until the lists are swept, because the one being
    // stepped may be among them.
    std::vector<std::unique_ptr<Action>> retired_;
    bool updating_ = false;
    bool sweeping_ = false;
};

}  // namespace engine
