#include "game/bridge/BridgeObject.h"

// Out of line: GCC's optimiser, seeing a variant built and moved in one function, warns
// that the moved-from alternatives may be uninitialised.
BridgeObject BridgeObject::string(std::string text) {
    return BridgeObject(std::move(text));
}

BridgeObject BridgeObject::array(Array items) {
    return BridgeObject(std::move(items));
}

BridgeObject BridgeObject::dictionary(Dictionary members) {
    return BridgeObject(std::move(members));
}

BridgeObject BridgeObject::number(double value) {
    return BridgeObject(value);
}

BridgeObject BridgeObject::boolean(bool value) {
    return BridgeObject(value);
}

std::optional<double> BridgeObject::asNumber() const {
    if (const auto* value = std::get_if<double>(&value_)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<bool> BridgeObject::asBoolean() const {
    if (const auto* value = std::get_if<bool>(&value_)) {
        return *value;
    }
    return std::nullopt;
}

const BridgeObject* BridgeObject::member(std::string_view key) const {
    const Dictionary* members = asDictionary();
    if (members == nullptr) {
        return nullptr;
    }
    auto found = members->find(key);
    return found == members->end() ? nullptr : &found->second;
}

const std::string* BridgeObject::stringMember(std::string_view key) const {
    const BridgeObject* value = member(key);
    return value == nullptr ? nullptr : value->asString();
}
