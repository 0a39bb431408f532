/*
 * Keeps the list of registered callbacks and routes an incoming message to the first entry with
 * its name. Parameters that carry a banner height are handled at once. Others are converted to a
 * bridge object and delivered by an action on the target node.
 */
#include "game/bridge/NDKHelper.h"

#include <algorithm>
#include <memory>

#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "game/bridge/BannerAnswer.h"
#include "game/bridge/BridgeMessages.h"

std::vector<NDKCallbackNode> NDKHelper::selectorList;

void NDKHelper::AddSelector(std::string group, std::string name, NDKSelector selector,
                            engine::Node* target) {
    if (target != nullptr && target->weak().expired()) {
        // Callbacks find their target through its owner; without one it is never called.
        engine::logEvent("bridge.unownedTarget", "callback " + name + " has a target no one owns");
    }
    selectorList.emplace_back(std::move(group), std::move(name), selector, target);
}

void NDKHelper::RemoveSelectorsInGroup(std::string_view group) {
    std::size_t index = 0;
    while (index < selectorList.size()) {
        if (selectorList[index].inGroup(group)) {
            // The index stays put, because the entry moved in from the end has not been tested
            // yet. Removing group A from entries of groups A, B, A tests place 0 three times and
            // leaves the one of B.
            RemoveAtIndex(index);
        } else {
            ++index;
        }
    }
}

void NDKHelper::RemoveAtIndex(std::size_t index) {
    // The last entry is just popped, never moved onto itself. The index must lie within the list.
    if (index + 1 != selectorList.size()) {
        selectorList[index] = std::move(selectorList.back());
    }
    selectorList.pop_back();
}

void NDKHelper::HandleMessage(const json_t* methodName, const json_t* methodParams) {
    if (!json_is_string(methodName)) {
        return;
    }
    std::string_view name(json_string_value(methodName), json_string_length(methodName));
    auto entry = std::find_if(selectorList.begin(), selectorList.end(),
                              [name](const NDKCallbackNode& node) { return node.hasName(name); });
    if (entry == selectorList.end()) {
        return;
    }
    if (json_is_object(methodParams)) {
        // Any registered name will do for a banner answer, but the name must be registered. The
        // callback itself is not called on this path.
        if (const json_t* bundleId = json_object_get(methodParams, bridge::kBundleIdKey)) {
            bridge::handleBannerAnswer(bundleId);
            return;
        }
    }
    std::shared_ptr<engine::Node> target = entry->getTarget();
    if (!target) {
        return;
    }
    std::optional<BridgeObject> converted = GetObjectFromJson(methodParams);
    // The action shares ownership, so the parameters outlive this function. The callback gets a
    // bare pointer, null when there was nothing to convert.
    auto data = converted ? std::make_shared<BridgeObject>(std::move(*converted)) : nullptr;
    // Copied out because entry points into the list, which may change before the action runs.
    NDKSelector selector = entry->getSelector();
    engine::Node* node = target.get();
    // The action lives on its target, so the target is alive whenever it runs.
    target->runAction(
        engine::CallFunc::create([node, selector, data] { (node->*selector)(node, data.get()); }));
}
