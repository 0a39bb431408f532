#pragma once

#include <jansson.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/bridge/BridgeObject.h"
#include "game/bridge/NDKCallbackNode.h"

// The bridge's registry of callbacks and its conversions between bridge objects and
// JSON. Main thread only: nothing here is locked.
class NDKHelper {
  public:
    // Appends a callback; a name may be registered more than once, the first in the list
    // answers.
    static void AddSelector(std::string group, std::string name, NDKSelector selector,
                            engine::Node* target);
    template <class Target>
    static void AddSelector(std::string group, std::string name,
                            void (Target::*selector)(engine::Node*, void*), Target* target) {
        static_assert(std::is_base_of_v<engine::Node, Target>);
        AddSelector(std::move(group), std::move(name), static_cast<NDKSelector>(selector),
                    static_cast<engine::Node*>(target));
    }
    // Removes every callback of the group; the list's order may change.
    static void RemoveSelectorsInGroup(std::string_view group);

    // Dispatches one incoming message: the values of "calling_method_name" and
    // "calling_method_params", either of which may be null.
    static void HandleMessage(const json_t* methodName, const json_t* methodParams);

    // A new JSON value, or null for an object that has no JSON form.
    static json_t* GetJsonFromObject(const BridgeObject* object);
    // Nothing for null and for a missing value.
    static std::optional<BridgeObject> GetObjectFromJson(const json_t* value);

    static const std::vector<NDKCallbackNode>& getSelectorList() { return selectorList; }

  private:
    // Moves the last entry into the freed place.
    static void RemoveAtIndex(std::size_t index);

    static std::vector<NDKCallbackNode> selectorList;
};
