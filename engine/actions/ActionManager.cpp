/*
 * Keeps one element per target, owned by elements_ and looked up through byTarget_. Removal has
 * two phases: retire() stops an action and leaves a null slot, then sweep() compacts the lists and
 * destroys what was retired. While update() runs, sweep() returns at once, so the indices of the
 * frame loop stay valid until it ends.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

// Takes ownership; a null action or target yields null. The paused argument counts only when the
// target has no element yet, otherwise the element keeps its own state.
Action* ActionManager::addAction(std::unique_ptr<Action> action, Node* target, bool paused) {
    if (!action || !target) {
        return nullptr;
    }
    Element* element = find(target);
    if (!element) {
        elements_.push_back(std::make_unique<Element>());
        element = elements_.back().get();
        element->target = target;
        element->paused = paused;
        byTarget_[target] = element;
    }
    Action* raw = action.get();
    element->actions.push_back(std::move(action));
    // Started through the raw pointer after insertion, because the start may add actions and
    // reallocate the vector that holds the slot.
    raw->startWithTarget(target);
    return raw;
}

// Leaves the slot in place as null instead of erasing it, so loops over the vector are not
// disturbed. An empty slot is skipped, so an action already retired is not stopped again.
void ActionManager::retire(std::unique_ptr<Action>& slot) {
    if (!slot) {
        return;
    }
    slot->stop();
    retired_.push_back(std::move(slot));
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    // The action is dereferenced to find its element, so the pointer must still refer to a live
    // action.
    Element* element = find(action->getOriginalTarget());
    if (!element) {
        return;
    }
    for (auto& slot : element->actions) {
        if (slot.get() == action) {
            retire(slot);
            break;
        }
    }
    sweep();
}

// Retires the first match in the order of adding; further actions with the same tag stay.
void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) {
        return;
    }
    for (auto& slot : element->actions) {
        if (slot && slot->getTag() == tag) {
            retire(slot);
            break;
        }
    }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) {
        return;
    }
    for (auto& slot : element->actions) {
        retire(slot);
    }
    // A null target tells update() and sweep() that the element is dead. With the map entry gone
    // too, an addAction() for the same node later in the frame builds a new element.
    element->target = nullptr;
    byTarget_.erase(target);
    sweep();
}

void ActionManager::removeAllActions() {
    for (auto& element : elements_) {
        for (auto& slot : element->actions) {
            retire(slot);
        }
        element->target = nullptr;
    }
    byTarget_.clear();
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* element = find(target);
    if (!element) {
        return nullptr;
    }
    for (const auto& slot : element->actions) {
        if (slot && slot->getTag() == tag) {
            return slot.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    if (!element) {
        return 0;
    }
    // Slots emptied during the current frame are still in the vector, so its size would count too
    // many.
    return static_cast<std::size_t>(
        std::count_if(element->actions.begin(), element->actions.end(),
                      [](const auto& slot) { return slot != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t total = 0;
    for (const auto& [target, element] : byTarget_) {
        total += getNumberOfRunningActionsInTarget(target);
    }
    return total;
}

// Has no effect on a target without an element, and the flag disappears with the element once its
// last action is swept.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Elements and actions added during this frame start stepping next frame.
    const std::size_t elementCount = elements_.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        // Indices are used because a step may grow either vector; the element pointer survives
        // that, as each element is allocated separately.
        Element* element = elements_[e].get();
        // The pause flag is read once per element, so a target that pauses itself still gets its
        // remaining steps this frame.
        if (!element->target || element->paused) {
            continue;
        }
        const std::size_t actionCount = element->actions.size();
        for (std::size_t a = 0; a < actionCount; ++a) {
            Action* action = element->actions[a].get();
            if (!action) {
                continue;
            }
            action->step(dt);
            // The step may have removed the action, its target or everything.
            if (!element->target || element->actions[a].get() != action) {
                // Without a target the whole element was cleared and the rest is skipped;
                // otherwise just this action went and the next slots still run.
                if (!element->target) {
                    break;
                }
                continue;
            }
            if (action->isDone()) {
                retire(element->actions[a]);
            }
        }
    }
    updating_ = false;
    sweep();
}

void ActionManager::sweep() {
    if (updating_ || sweeping_) {
        return;
    }
    sweeping_ = true;
    for (auto& element : elements_) {
        std::erase_if(element->actions, [](const auto& slot) { return slot == nullptr; });
        if (element->target && element->actions.empty()) {
            // The map entry must go first, since the target is its key.
            byTarget_.erase(element->target);
            element->target = nullptr;
        }
    }
    std::erase_if(elements_, [](const auto& element) { return element->target == nullptr; });
    sweeping_ = false;
    // Destroying an action can destroy nodes it captured, which calls back into this
    // manager; by now the lists are consistent again.
    auto dead = std::move(retired_);
    // Both flags are down here, so a destructor that removes more actions fills the emptied member
    // and its nested sweep() handles them.
    retired_.clear();
    dead.clear();
}

}  // namespace engine
