/*
 * Pins down how JSON values turn into the bridge objects that callbacks receive, and back again. A
 * table of JSON texts is parsed and converted one by one, then compared with the expected object;
 * separate tests cover null pointers and a round trip.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/bridge/JsonRef.h"
#include "game/bridge/NDKHelper.h"
#include "tests/game/bridge/BridgeObjectPrint.h"

namespace bridge::test {
namespace {

using Dict = BridgeObject::Dictionary;
using Array = BridgeObject::Array;

BridgeObject str(const char* text) {
    return BridgeObject::string(text);
}

struct FromJsonCase {
    const char* json;
    // Empty when the value converts to nothing, as a top-level null does.
    std::optional<BridgeObject> expected;
};

class ObjectFromJson : public ::testing::TestWithParam<FromJsonCase> {};

TEST_P(ObjectFromJson, ConvertsAsTheCallbackSeesIt) {
    const FromJsonCase& c = GetParam();
    // JSON_DECODE_ANY lets the parser accept bare values such as false or -7, not just arrays and
    // objects.
    JsonRef value(json_loads(c.json, JSON_DECODE_ANY, nullptr));
    ASSERT_TRUE(value) << c.json;
    EXPECT_EQ(NDKHelper::GetObjectFromJson(value.get()), c.expected) << c.json;
}

// Numbers and booleans become strings, with true as "1" and false as "0". Null has no counterpart
// and is left out of its container, so the four-element array below converts to three elements.
INSTANTIATE_TEST_SUITE_P(
    Bridge, ObjectFromJson,
    ::testing::Values(
        FromJsonCase{
            R"({"a": 1, "b": 2.5, "c": true, "d": null})",
            BridgeObject::dictionary(Dict{{"a", str("1")}, {"b", str("2.5")}, {"c", str("1")}})},
        FromJsonCase{"false", str("0")}, FromJsonCase{"null", std::nullopt},
        FromJsonCase{"-7", str("-7")},
        FromJsonCase{"9223372036854775807", str("9223372036854775807")},
        // Six significant digits, as an output stream writes a double.
        FromJsonCase{"3.14159265", str("3.14159")}, FromJsonCase{"1.5", str("1.5")},
        FromJsonCase{"1e20", str("1e+20")}, FromJsonCase{"0.0001", str("0.0001")},
        FromJsonCase{"1234567.0", str("1.23457e+06")}, FromJsonCase{R"("caf\u00e9")", str("café")},
        FromJsonCase{R"([null, 1, [], {"x": null}])",
                     BridgeObject::array(Array{str("1"), BridgeObject::array(),
                                               BridgeObject::dictionary()})},
        FromJsonCase{
            R"({"outer": {"inner": ["a", false]}})",
            BridgeObject::dictionary(Dict{
                {"outer", BridgeObject::dictionary(Dict{
                              {"inner", BridgeObject::array(Array{str("a"), str("0")})}})}})}));

TEST(BridgeConversion, NothingConvertsToNothing) {
    EXPECT_EQ(NDKHelper::GetObjectFromJson(nullptr), std::nullopt);
    EXPECT_EQ(NDKHelper::GetJsonFromObject(nullptr), nullptr);
}

// Holds for objects built from strings, arrays and dictionaries. A JSON number would not survive
// the opposite trip, since 1 comes back as the string "1".
TEST(BridgeConversion, AMessageObjectSurvivesTheRoundTrip) {
    BridgeObject original = BridgeObject::dictionary(
        Dict{{"name", str("Grüße")}, {"list", BridgeObject::array(Array{str("a"), str("")})}});
    JsonRef json(NDKHelper::GetJsonFromObject(&original));
    EXPECT_EQ(NDKHelper::GetObjectFromJson(json.get()), original);
}

}  // namespace
}  // namespace bridge::test
