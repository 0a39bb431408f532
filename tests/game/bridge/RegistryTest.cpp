/*
 * Checks the list that leads a named message to a node: entries are added under a group and a
 * name, removed by group and looked up by name. Their order matters, because the first entry with
 * a name answers and a removal changes the order. A delivered message waits for the next frame, so
 * tests run one before they ask which probes were called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bridge/NativeEntry.h"
#include "tests/game/bridge/BridgeFixture.h"

namespace bridge::test {
namespace {

std::vector<std::string> registered() {
    std::vector<std::string> entries;
    for (const auto& entry : NDKHelper::getSelectorList()) {
        entries.push_back(entry.getGroup() + "/" + entry.getName());
    }
    return entries;
}

// The name is put into the JSON as it is, so it must hold no quote or backslash.
void deliver(const std::string& name) {
    nativeCallHandler(R"({"calling_method_name":")" + name + "\"}");
}

TEST_F(BridgeTest, RemovingAGroupLeavesTheOthersAnswering) {
    addProbe("kept", "other", "stay");
    addProbe("gone", "test", "leave");
    NDKHelper::RemoveSelectorsInGroup("test");
    deliver("leave");
    deliver("stay");
    frames(1);
    EXPECT_EQ(callers(), std::vector<std::string>{"kept"});
}

TEST_F(BridgeTest, RemovingAGroupRemovesAllItsEntriesMovingTheLastIntoEachGap) {
    addProbe("a1", "test", "a1");
    addProbe("b", "other", "b");
    addProbe("a2", "test", "a2");
    addProbe("c", "third", "c");
    NDKHelper::RemoveSelectorsInGroup("test");
    // a1's place takes the last entry c; a2, now last, simply goes.
    EXPECT_EQ(registered(), (std::vector<std::string>{"third/c", "other/b"}));
}

TEST_F(BridgeTest, GroupsMatchExactly) {
    addProbe("p", "test", "x");
    // One name differs only in case and the other is a mere prefix; neither may match.
    NDKHelper::RemoveSelectorsInGroup("Test");
    NDKHelper::RemoveSelectorsInGroup("tes");
    EXPECT_EQ(registered(), std::vector<std::string>{"test/x"});
}

TEST_F(BridgeTest, OfTwoEntriesWithOneNameOnlyTheFirstAnswers) {
    addProbe("first", "test", "same");
    addProbe("second", "other", "same");
    deliver("same");
    frames(1);
    EXPECT_EQ(callers(), std::vector<std::string>{"first"});
}

TEST_F(BridgeTest, AnEntryKeepsItsTextsAndItsTargetWhileTheTargetLives) {
    ProbeNode* probe = addProbe("p", "test", "name");
    const NDKCallbackNode& entry = NDKHelper::getSelectorList().back();
    EXPECT_EQ(entry.getGroup(), "test");
    EXPECT_EQ(entry.getName(), "name");
    EXPECT_EQ(entry.getTarget().get(), probe);
    scene->removeChild(probe);
    // The entry does not own its target: once the scene lets the probe go, the entry remains but
    // its target reads as null.
    EXPECT_EQ(entry.getTarget(), nullptr);
}

}  // namespace
}  // namespace bridge::test
