#pragma once

#include <string>
#include <string_view>

#include "game/bridge/BridgeObject.h"

// Sends one message to the platform side and returns when it has been handled there.
// An empty name sends nothing; parameters without a JSON form are left out.
void SendMessageWithParams(std::string_view methodName, const BridgeObject* params = nullptr);
void SendMessageWithParams(std::string_view methodName, const BridgeObject& params);

namespace bridge {

// The message text as it is sent: compact, every character outside ASCII escaped as
// \uXXXX. Empty for an empty name.
std::string writeMessage(std::string_view methodName, const BridgeObject* params);

// {"bundleid": "loadADMob"}, the parameters of every ad request.
const BridgeObject& adRequestParams();

}  // namespace bridge
