/*
 * Turns a method name and optional parameters into one JSON text and delivers it, first to the
 * observer and then to the platform side. writeMessage reports failure as an empty text, which
 * SendMessageWithParams takes as nothing to send, so neither of the two sees it.
 */
#include "game/bridge/SendMessageWithParams.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "game/bridge/BridgeMessages.h"
#include "game/bridge/JsonRef.h"
#include "game/bridge/NDKHelper.h"
#include "game/bridge/PlatformSide.h"

namespace bridge {

std::string writeMessage(std::string_view methodName, const BridgeObject* params) {
    if (methodName.empty()) {
        return {};
    }
    JsonRef message(json_object());
    json_t* name = json_stringn(methodName.data(), methodName.size());
    if (name == nullptr) {
        // A name that is not valid UTF-8 cannot be written, so nothing is sent.
        return {};
    }
    // json_object_set_new takes over the reference to `name`, so it must not be released here; the
    // same holds for `converted` below.
    json_object_set_new(message.get(), kMethodNameKey, name);
    if (json_t* converted = NDKHelper::GetJsonFromObject(params)) {
        json_object_set_new(message.get(), kMethodParamsKey, converted);
    }
    // json_dumps returns a malloc'd buffer, or null on failure, so it is owned with std::free and
    // copied into a string before it goes.
    std::unique_ptr<char, decltype(&std::free)> text(
        json_dumps(message.get(), JSON_COMPACT | JSON_ENSURE_ASCII), &std::free);
    return text ? std::string(text.get()) : std::string();
}

const BridgeObject& adRequestParams() {
    // Built on the first call and kept for the rest of the run, so the returned reference can be
    // passed on freely.
    static const BridgeObject params =
        BridgeObject::dictionary({{kBundleIdKey, BridgeObject::string(std::string(kAdBundleId))}});
    return params;
}

}  // namespace bridge

void SendMessageWithParams(std::string_view methodName, const BridgeObject* params) {
    std::string text = bridge::writeMessage(methodName, params);
    if (text.empty()) {
        return;
    }
    if (const auto& sent = bridge::getMessageObserver().sent) {
        sent(text);
    }
    if (auto side = bridge::getPlatformSide()) {
        side->receiveCppMessage(text);
    }
}

void SendMessageWithParams(std::string_view methodName, const BridgeObject& params) {
    SendMessageWithParams(methodName, &params);
}
