/*
 * Checks a message from the platform side step by step and hands its method name and parameters to
 * NDKHelper::HandleMessage if it passes. The checks run in order: length, JSON syntax, an object
 * at the root, nesting, then the name. The first failure logs and returns, so a later step can
 * rely on what the earlier ones established.
 */
#include "game/bridge/NativeEntry.h"

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "game/bridge/BridgeMessages.h"
#include "game/bridge/JsonRef.h"
#include "game/bridge/NDKHelper.h"
#include "game/bridge/PlatformSide.h"

namespace bridge {
namespace {

constexpr std::string_view kBadMessage = "bridge.badMessage";

// Counts `levels` down by one per container: with 1, {"a":1} passes, while {"a":{}} reaches the
// inner object at 0 and gives true. Stopping there also bounds the recursion, however deep the
// text nests.
bool nestsDeeperThan(const json_t* value, int levels) {
    if (!json_is_object(value) && !json_is_array(value)) {
        return false;
    }
    if (levels == 0) {
        return true;
    }
    if (json_is_array(value)) {
        for (std::size_t i = 0; i < json_array_size(value); ++i) {
            if (nestsDeeperThan(json_array_get(value, i), levels - 1)) {
                return true;
            }
        }
        return false;
    }
    // Jansson iterates through non-const values only; the iteration changes nothing.
    auto* object = const_cast<json_t*>(value);
    for (void* it = json_object_iter(object); it != nullptr;
         it = json_object_iter_next(object, it)) {
        if (nestsDeeperThan(json_object_iter_value(it), levels - 1)) {
            return true;
        }
    }
    return false;
}

JsonRef parse(std::string_view text) {
    json_error_t error;
    JsonRef root(json_loadb(text.data(), text.size(), 0, &error));
    if (!root) {
        std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
        engine::logEvent(kBadMessage, std::string("incoming message is not JSON: ") + error.text);
    }
    return root;
}

}  // namespace

void nativeCallHandler(std::string_view text) {
    // Runs ahead of the checks, so the observer sees refused messages too.
    if (const auto& received = getMessageObserver().received) {
        received(text);
    }
    if (text.size() > kMaxMessageBytes) {
        engine::logEvent(kBadMessage, "incoming message of " + std::to_string(text.size()) +
                                          " bytes is over the limit");
        return;
    }
    JsonRef root = parse(text);
    if (!root) {
        return;
    }
    if (!json_is_object(root.get())) {
        engine::logEvent(kBadMessage, "incoming message is not a JSON object");
        return;
    }
    if (nestsDeeperThan(root.get(), kMaxMessageDepth)) {
        engine::logEvent(kBadMessage, "incoming message nests deeper than " +
                                          std::to_string(kMaxMessageDepth) + " levels");
        return;
    }
    const json_t* name = json_object_get(root.get(), kMethodNameKey);
    // json_is_string is false for a null pointer, so a missing key ends here as well as a value of
    // another type.
    if (!json_is_string(name)) {
        engine::logEvent(kBadMessage, "incoming message has no calling_method_name text");
        return;
    }
    // Both values are borrowed from `root`, which has to stay alive through this call. The
    // parameters are null when the message has none.
    NDKHelper::HandleMessage(name, json_object_get(root.get(), kMethodParamsKey));
}

}  // namespace bridge
