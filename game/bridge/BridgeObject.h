#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The objects that bridge messages carry on the game's side: text, arrays and
// dictionaries, and the numbers and flags that game code may hand over too (those
// have no form in a message and are left out when one is written).
class BridgeObject {
  public:
    using Array = std::vector<BridgeObject>;
    // Ordered by key, so a message written from a dictionary is the same on every run.
    using Dictionary = std::map<std::string, BridgeObject, std::less<>>;
    enum class Kind { String, Array, Dictionary, Number, Boolean };

    static BridgeObject string(std::string text);
    static BridgeObject array(Array items = {});
    static BridgeObject dictionary(Dictionary members = {});
    static BridgeObject number(double value);
    static BridgeObject boolean(bool value);

    Kind kind() const { return static_cast<Kind>(value_.index()); }

    // Null when the object is of another kind.
    const std::string* asString() const { return std::get_if<std::string>(&value_); }
    const Array* asArray() const { return std::get_if<Array>(&value_); }
    const Dictionary* asDictionary() const { return std::get_if<Dictionary>(&value_); }
    std::optional<double> asNumber() const;
    std::optional<bool> asBoolean() const;

    // A dictionary's member; null when absent or when this is no dictionary.
    const BridgeObject* member(std::string_view key) const;
    // The text of a string member; null otherwise.
    const std::string* stringMember(std::string_view key) const;

    bool operator==(const BridgeObject& other) const = default;

  private:
    using Value = std::variant<std::string, Array, Dictionary, double, bool>;
    // Builds the alternative in place: moving a whole variant in makes GCC's optimiser
    // warn that the alternatives it moved from may be uninitialised.
    template <class T>
    BridgeObject(std::in_place_type_t<T> type, T&& value) : value_(type, std::move(value)) {}

    Value value_;
};
