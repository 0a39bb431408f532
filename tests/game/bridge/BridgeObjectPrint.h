#pragma once

#include <cstdlib>
#include <ostream>

#include "game/bridge/JsonRef.h"
#include "game/bridge/NDKHelper.h"

// Lets test failures show a bridge object as the JSON it converts to.
inline void PrintTo(const BridgeObject& object, std::ostream* os) {
    JsonRef json(NDKHelper::GetJsonFromObject(&object));
    char* text = json ? json_dumps(json.get(), JSON_COMPACT | JSON_ENCODE_ANY) : nullptr;
    *os << (text != nullptr ? text : "(no JSON form)");
    std::free(text);
}
