/*
 * Makes bridge objects of a chosen kind and reads them back, answering with an empty result when
 * the kind does not match. Each factory names the variant's alternative by type, so no conversion
 * can pick another one.
 */
#include "game/bridge/BridgeObject.h"

BridgeObject BridgeObject::string(std::string text) {
    return BridgeObject(std::in_place_type<std::string>, std::move(text));
}

BridgeObject BridgeObject::array(Array items) {
    return BridgeObject(std::in_place_type<Array>, std::move(items));
}

BridgeObject BridgeObject::dictionary(Dictionary members) {
    return BridgeObject(std::in_place_type<Dictionary>, std::move(members));
}

// The move is needed even for a plain double: the constructor takes T&&, which does not bind to a
// named value.
BridgeObject BridgeObject::number(double value) {
    return BridgeObject(std::in_place_type<double>, std::move(value));
}

BridgeObject BridgeObject::boolean(bool value) {
    return BridgeObject(std::in_place_type<bool>, std::move(value));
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
    // The map's transparent comparison lets find take the string_view without building a string.
    auto found = members->find(key);
    // The pointer leads into this object's own map, so it must not outlive this object or the
    // member.
    return found == members->end() ? nullptr : &found->second;
}

const std::string* BridgeObject::stringMember(std::string_view key) const {
    const BridgeObject* value = member(key);
    return value == nullptr ? nullptr : value->asString();
}
