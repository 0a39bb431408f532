/*
 * Checks how a method name and optional parameters become one JSON text, and who receives it. The
 * BridgeTest cases send through SendMessageWithParams and read what the platform side or an
 * observer collected. The WrittenMessage cases call writeMessage directly and need no platform
 * side. Texts are compared whole, so the order of keys and the spacing count too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bridge/BridgeMessages.h"
#include "game/bridge/SendMessageWithParams.h"
#include "tests/game/bridge/BridgeFixture.h"

namespace bridge::test {
namespace {

using Dict = BridgeObject::Dictionary;

// The exact text also shows that no empty "calling_method_params" is written when there are no
// parameters.
TEST_F(BridgeTest, ShowAdWithoutParametersIsExactlyTheMethodName) {
    SendMessageWithParams(kShowAd);
    EXPECT_EQ(platform->texts, std::vector<std::string>{R"({"calling_method_name":"showAd"})"});
}

// Parameters are passed along to show that the empty name alone is enough to stop the message.
TEST_F(BridgeTest, AnEmptyNameSendsNothingAndIsNotObserved) {
    std::vector<std::string> seen;
    setMessageObserver({[&](std::string_view text) { seen.emplace_back(text); }, nullptr});
    SendMessageWithParams("", &adRequestParams());
    EXPECT_TRUE(platform->texts.empty());
    EXPECT_TRUE(seen.empty());
}

TEST_F(BridgeTest, TheObserverSeesEachTextBeforeThePlatformSide) {
    std::vector<std::string> order;
    setMessageObserver(
        {[&](std::string_view text) { order.push_back("observer " + std::string(text)); },
         nullptr});
    // Both receivers append to the same list, so its order is the order of the calls. The pointer
    // has to be set before the side is installed, since receiveCppMessage uses it unchecked.
    struct Side : PlatformSide {
        std::vector<std::string>* order;
        void receiveCppMessage(const std::string& text) override {
            order->push_back("platform " + text);
        }
    };
    auto side = std::make_shared<Side>();
    side->order = &order;
    setPlatformSide(side);
    SendMessageWithParams(kHideAd);
    EXPECT_EQ(order, (std::vector<std::string>{"observer {\"calling_method_name\":\"hideAd\"}",
                                               "platform {\"calling_method_name\":\"hideAd\"}"}));
}

TEST_F(BridgeTest, WithoutAPlatformSideTheMessageIsDroppedButStillObserved) {
    setPlatformSide(nullptr);
    std::vector<std::string> seen;
    setMessageObserver({[&](std::string_view text) { seen.emplace_back(text); }, nullptr});
    SendMessageWithParams(kShowAd);
    EXPECT_EQ(seen.size(), 1u);
}

// One input with the exact text expected for it; "what" only names the case in a failure.
struct WrittenCase {
    const char* what;
    std::string name;
    BridgeObject params;
    std::string text;
};

class WrittenMessage : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(WrittenMessage, IsCompactAndAsciiOnly) {
    const WrittenCase& c = GetParam();
    EXPECT_EQ(writeMessage(c.name, &c.params), c.text) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Bridge, WrittenMessage,
    ::testing::Values(
        WrittenCase{
            "ad request", "requestAdMobInterstitial", adRequestParams(),
            R"({"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})"},
        WrittenCase{
            "non-ASCII text, inside and outside the BMP", "x",
            BridgeObject::dictionary(Dict{{"bundleid", BridgeObject::string("Grüße 🎂")}}),
            R"({"calling_method_name":"x","calling_method_params":{"bundleid":"Gr\u00FC\u00DFe \uD83C\uDF82"}})"},
        WrittenCase{"non-ASCII method name", "é", BridgeObject::array(),
                    R"({"calling_method_name":"\u00E9","calling_method_params":[]})"},
        WrittenCase{
            "numbers and flags are left out, nested strings kept", "x",
            BridgeObject::dictionary(Dict{
                {"n", BridgeObject::number(3)},
                {"flag", BridgeObject::boolean(true)},
                {"list", BridgeObject::array({BridgeObject::string("a"), BridgeObject::number(1),
                                              BridgeObject::dictionary()})}}),
            R"({"calling_method_name":"x","calling_method_params":{"list":["a",{}]}})"},
        WrittenCase{"a plain string as parameters", "x", BridgeObject::string("s"),
                    R"({"calling_method_name":"x","calling_method_params":"s"})"},
        WrittenCase{"a number alone leaves the parameters out", "x", BridgeObject::number(1),
                    R"({"calling_method_name":"x"})"},
        WrittenCase{"text that is not UTF-8 is left out", "x",
                    BridgeObject::dictionary(Dict{{"bad", BridgeObject::string("\xff\xfe")},
                                                  {"good", BridgeObject::string("ok")}}),
                    R"({"calling_method_name":"x","calling_method_params":{"good":"ok"}})"}));

}  // namespace
}  // namespace bridge::test
