/*
 * Feeds malformed, oversized and borderline texts to the native entry. The fixture registers a
 * probe and watches the places where a message could leave a trace: callbacks, messages to the
 * platform and settings writes. A refused text must leave all of them empty and log one
 * bridge.badMessage, while texts exactly at the limits must still reach the probe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/bridge/NativeEntry.h"
#include "tests/game/bridge/BridgeFixture.h"

namespace bridge::test {
namespace {

// For example, nested(2) gives [[]].
std::string nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

// A message for the probe whose parameters hold an array nested `levels` deep, so the
// whole text nests levels + 1 deep.
std::string withNesting(int levels) {
    return R"({"calling_method_name":"probe","calling_method_params":)" + nested(levels) + "}";
}

class IncomingText : public BridgeTest {
  protected:
    void SetUp() override {
        BridgeTest::SetUp();
        addProbe("p", "test", "probe");
        // Set after the base set-up has opened the store, so opening it is not recorded; the base
        // TearDown clears the observer again.
        engine::SettingsStore::getInstance().setObserver(
            [this](std::string_view key, const engine::SettingValue&) {
                writes.emplace_back(key);
            });
        engine::setLogToStderr(false);
        sink_ = engine::addLogSink([this](const engine::LogRecord& r) {
            if (r.code == "bridge.badMessage") {
                ++badMessages;
            }
        });
    }
    void TearDown() override {
        engine::removeLogSink(sink_);
        engine::setLogToStderr(true);
        BridgeTest::TearDown();
    }

    // Delivers the text and two frames; true when nothing at all changed.
    bool changesNothing(const std::string& text) {
        nativeCallHandler(text);
        frames(2);
        // The three lists build up over the test and are not cleared here, so after one text has
        // left a trace each later call returns false as well.
        return calls.empty() && platform->texts.empty() && writes.empty();
    }

    std::vector<std::string> writes;
    int badMessages = 0;

  private:
    int sink_ = 0;
};

TEST_F(IncomingText, TextThatIsNotJsonWritesOneErrorLineAndChangesNothing) {
    ::testing::internal::CaptureStderr();
    bool unchanged = changesNothing("abc");
    std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(unchanged);
    // A search limited to position 0 is a starts-with test. The fixture keeps the engine's log off
    // stderr, so the captured line does not come from there.
    EXPECT_EQ(errors.rfind("error: on line 1: ", 0), 0u) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(badMessages, 1);
}

TEST_F(IncomingText, AnythingButAnObjectWithAMethodNameIsLoggedAndIgnored) {
    const std::vector<std::string> texts = {
        "",
        "[]",
        R"(["probe"])",
        "42",
        R"("probe")",
        "{}",
        R"({"calling_method_name":5})",
        R"({"calling_method_name":null})",
        R"({"calling_method_name":["probe"]})",
        R"({"calling_method_name":{"probe":1}})",
        R"({"calling_method_name":"probe"} trailing)",
        R"({"calling_method_name":"pro)",
        "{\"calling_method_name\":\"pr\xffobe\"}",
        std::string("{\"calling_method_name\":\"probe\"}\0", 30),
        R"({"calling_method_name":"probe\u0000"})",
        withNesting(kMaxMessageDepth),
        R"({"calling_method_name":"probe","pad":")" + std::string(kMaxMessageBytes, ' ') + "\"}",
    };
    ::testing::internal::CaptureStderr();
    for (const std::string& text : texts) {
        EXPECT_TRUE(changesNothing(text)) << text.substr(0, 80);
    }
    ::testing::internal::GetCapturedStderr();
    // Exactly one record for each text, so none is refused silently or reported twice.
    EXPECT_EQ(badMessages, static_cast<int>(texts.size()));
}

TEST_F(IncomingText, LimitsLeaveRoomForAnyRealMessage) {
    // With the enclosing object this nests exactly kMaxMessageDepth levels and is accepted; the
    // refused list above uses one array level more.
    nativeCallHandler(withNesting(kMaxMessageDepth - 1));
    std::string padded = R"({"calling_method_name":"probe","pad":")";
    // The 2 leaves room for the closing quote and brace, so the finished text is exactly
    // kMaxMessageBytes long.
    padded += std::string(kMaxMessageBytes - padded.size() - 2, ' ') + "\"}";
    ASSERT_EQ(padded.size(), kMaxMessageBytes);
    nativeCallHandler(padded);
    frames(1);
    // Both messages were delivered before the frame, and that single frame runs both callbacks.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(badMessages, 0);
}

TEST_F(IncomingText, TheObserverSeesEveryIncomingTextAsItCame) {
    std::vector<std::string> seen;
    // Just the second member, which gets incoming texts, is set. It is called for abc too, so
    // being seen does not depend on the text being valid JSON.
    setMessageObserver({nullptr, [&](std::string_view text) { seen.emplace_back(text); }});
    ::testing::internal::CaptureStderr();
    nativeCallHandler("abc");
    ::testing::internal::GetCapturedStderr();
    nativeCallHandler(R"({"calling_method_name":"probe"})");
    EXPECT_EQ(seen, (std::vector<std::string>{"abc", R"({"calling_method_name":"probe"})"}));
}

}  // namespace
}  // namespace bridge::test
