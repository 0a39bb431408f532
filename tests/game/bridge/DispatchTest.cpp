/*
 * Follows a message from the native entry to the callback registered under its name. The entry
 * queues the call and the director's next frame makes it, so the tests place changes between those
 * two points: removing the target, replacing the scene, or answering from inside a send.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bridge/NativeEntry.h"
#include "game/bridge/SendMessageWithParams.h"
#include "tests/game/bridge/BridgeFixture.h"

namespace bridge::test {
namespace {

TEST_F(BridgeTest, ACallbackRunsAtTheNextFrameNotInsideTheEntry) {
    addProbe("p", kAdSelectors, kOnCloseReturn);
    nativeCallHandler(R"({"calling_method_name":"onCloseReturn"})");
    EXPECT_TRUE(calls.empty());
    frames(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].hadData);
    // Further frames must not repeat the call: one message gives one call.
    frames(3);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(BridgeTest, TheCallbackGetsTheConvertedParameters) {
    addProbe("p", "test", "withData");
    // The parameters come before the method name here, so the lookup cannot rely on key order. The
    // null member "d" is missing from what the callback gets.
    nativeCallHandler(
        R"({"calling_method_params": {"a": 1, "b": 2.5, "c": true, "d": null}, "calling_method_name": "withData"})");
    frames(1);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].hadData);
    EXPECT_EQ(calls[0].data, BridgeObject::dictionary({{"a", BridgeObject::string("1")},
                                                       {"b", BridgeObject::string("2.5")},
                                                       {"c", BridgeObject::string("1")}}));
}

TEST_F(BridgeTest, ATargetThatIsGoneIsNeverCalled) {
    ProbeNode* probe = addProbe("p", "test", "late");
    // Delivered while it lives, destroyed before the frame that would call it.
    nativeCallHandler(R"({"calling_method_name":"late"})");
    scene->removeChild(probe);
    frames(1);
    // Delivered after it is gone: the entry is still registered but does nothing.
    nativeCallHandler(R"({"calling_method_name":"late"})");
    frames(1);
    EXPECT_TRUE(calls.empty());
    // Destroying a target does not unregister it; the entry stays in the list until its group is
    // removed.
    EXPECT_EQ(NDKHelper::getSelectorList().size(), 1u);
}

TEST_F(BridgeTest, AReplacedSceneIsNeverCalled) {
    addProbe("p", kAdSelectors, kOnCloseReturn);
    director().replaceScene(engine::Scene::create(), 0);
    // The fixture also holds the old scene. Without this reset the scene and its probe would stay
    // alive, and the test would not cover a destroyed target.
    scene.reset();
    frames(1);
    nativeCallHandler(R"({"calling_method_name":"onCloseReturn"})");
    frames(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(BridgeTest, NamesMatchExactly) {
    addProbe("p", "test", "onCloseReturn");
    // Differs from the registered name by case, by a trailing space, by being a mere prefix, and
    // by being empty.
    for (const char* name : {"OnCloseReturn", "onCloseReturn ", "onClose", ""}) {
        nativeCallHandler(std::string(R"({"calling_method_name":")") + name + "\"}");
    }
    frames(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(BridgeTest, AnAnswerSentFromInsideTheSendIsDispatchedAtTheNextFrame) {
    // Stands for a platform that answers before the send has returned, so the entry is re-entered
    // from within SendMessageWithParams.
    struct AnsweringSide : PlatformSide {
        void receiveCppMessage(const std::string& /*text*/) override {
            nativeCallHandler(R"({"calling_method_name":"returnFromAD"})");
        }
    };
    setPlatformSide(std::make_shared<AnsweringSide>());
    addProbe("p", kAdSelectors, kReturnFromAD);
    SendMessageWithParams(kRequestInterstitial, adRequestParams());
    // The answer has already been delivered by now, but the callback still waits for the frame.
    EXPECT_TRUE(calls.empty());
    frames(1);
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace bridge::test
