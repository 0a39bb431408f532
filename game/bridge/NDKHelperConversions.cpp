/*
 * Converts between bridge objects and Jansson values in both directions. The two public methods
 * choose by kind and pass containers to the helpers, which call them back for every element, so
 * nesting is followed by recursion. Elements without a form on the other side are dropped. The way
 * back from JSON yields only text, arrays and dictionaries, since numbers and flags become text.
 */
#include <cstdio>
#include <string>

#include "game/bridge/JsonRef.h"
#include "game/bridge/NDKHelper.h"

namespace {

json_t* jsonFromDictionary(const BridgeObject::Dictionary& members) {
    // JsonRef frees the half-built object if the function is left early; release() at the end
    // hands the reference to the caller, who must give it up.
    JsonRef object(json_object());
    for (const auto& [key, value] : members) {
        // A key that is not valid UTF-8 has no JSON form either: the member is left out.
        if (json_t* converted = NDKHelper::GetJsonFromObject(&value)) {
            // Jansson takes over the reference to converted even when the call fails, so it must
            // not be released here.
            json_object_setn_new(object.get(), key.data(), key.size(), converted);
        }
    }
    return object.release();
}

json_t* jsonFromArray(const BridgeObject::Array& items) {
    JsonRef array(json_array());
    for (const BridgeObject& item : items) {
        if (json_t* converted = NDKHelper::GetJsonFromObject(&item)) {
            // Items left out do not leave a gap: "a", the number 5 and "b" become an array of two,
            // with "b" at index 1.
            json_array_append_new(array.get(), converted);
        }
    }
    return array.release();
}

// As an output stream writes a double by default: general format, 6 significant digits.
std::string realText(double value) {
    char text[32];
    // 0.5 gives "0.5" and 1234567 gives "1.23457e+06". The longest results, such as
    // "-1.23457e-308", fit well within the buffer.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::optional<BridgeObject> objectFromJsonObject(const json_t* value) {
    BridgeObject::Dictionary members;
    // Jansson iterates through non-const values only; the iteration changes nothing.
    auto* object = const_cast<json_t*>(value);
    for (void* it = json_object_iter(object); it != nullptr;
         it = json_object_iter_next(object, it)) {
        if (auto member = NDKHelper::GetObjectFromJson(json_object_iter_value(it))) {
            // The explicit length keeps a key whole even if it contains a zero byte.
            std::string key(json_object_iter_key(it), json_object_iter_key_len(it));
            members.insert_or_assign(std::move(key), std::move(*member));
        }
    }
    return BridgeObject::dictionary(std::move(members));
}

std::optional<BridgeObject> objectFromJsonArray(const json_t* value) {
    BridgeObject::Array items;
    for (std::size_t i = 0; i < json_array_size(value); ++i) {
        // A JSON null yields nothing and is skipped, so later items move down one place.
        if (auto item = NDKHelper::GetObjectFromJson(json_array_get(value, i))) {
            items.push_back(std::move(*item));
        }
    }
    return BridgeObject::array(std::move(items));
}

}  // namespace

json_t* NDKHelper::GetJsonFromObject(const BridgeObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (const auto* text = object->asString()) {
        // Null for text that is not valid UTF-8, which has no JSON form.
        return json_stringn(text->data(), text->size());
    }
    if (const auto* items = object->asArray()) {
        return jsonFromArray(*items);
    }
    if (const auto* members = object->asDictionary()) {
        return jsonFromDictionary(*members);
    }
    // Numbers and flags end up here; the container helpers read the null as a member or item to
    // leave out.
    return nullptr;
}

std::optional<BridgeObject> NDKHelper::GetObjectFromJson(const json_t* value) {
    // A null pointer is treated as JSON null, because json_typeof would dereference it.
    switch (value == nullptr ? JSON_NULL : json_typeof(value)) {
        case JSON_OBJECT:
            return objectFromJsonObject(value);
        case JSON_ARRAY:
            return objectFromJsonArray(value);
        case JSON_STRING:
            return BridgeObject::string(
                std::string(json_string_value(value), json_string_length(value)));
        case JSON_INTEGER:
            // Integers keep all their digits, unlike reals, which realText rounds.
            return BridgeObject::string(std::to_string(json_integer_value(value)));
        case JSON_REAL:
            return BridgeObject::string(realText(json_real_value(value)));
        case JSON_TRUE:
            // Flags arrive as the text "1" or "0", so a callback must read them with asString;
            // asBoolean finds nothing.
            return BridgeObject::string("1");
        case JSON_FALSE:
            return BridgeObject::string("0");
        case JSON_NULL:
            break;
    }
    return std::nullopt;
}
