/*
 * Builds small node trees, hangs refusing touch listeners on them and compares the order in which
 * they are asked with the order expected. Each round sends one Began through the fixture and reads
 * the journal, so a test can change the tree and ask again. The cases cover drawing order, later
 * changes of the tree, global z, fixed priorities, several listeners on one node and a tree
 * outside the scene.
 */
#include "DispatcherFixture.h"

namespace engine::test {
namespace {

// Every listener refuses the touch, so the journal shows the order they were asked in.
class ListenerOrderTest : public DispatcherTest {
  protected:
    void watch(Node* node, const std::string& name) { listenOn(node, name, {.claim = false}); }
    Journal askedOrder() {
        touch(Phase::Began);
        Journal order = take();
        for (auto& entry : order) {
            // Entries read "name:phase", so "a.low:began" becomes "a.low". An entry without a
            // colon would make erase throw, and a colon inside a name would cut it short.
            entry.erase(entry.find(':'));
        }
        return order;
    }
};

TEST_F(ListenerOrderTest, TopmostInDrawingOrderIsAskedFirst) {
    // scene
    // ├─ a (z 0)            drawn: a.low, a, a.high, b, b.child, c.under, c
    // │  ├─ a.low (z -1)
    // │  └─ a.high (z 2)
    // ├─ c (z 5)
    // │  └─ c.under (z -3)
    // └─ b (z 0, added after a)
    //    └─ b.child (z 0)
    Node* a = addNode(scene(), 0);
    // Nodes and listeners are added out of drawing order, so the order of adding alone can't
    // produce the expected result.
    Node* c = addNode(scene(), 5);
    Node* b = addNode(scene(), 0);
    watch(addNode(*a, 2), "a.high");
    watch(a, "a");
    watch(addNode(*b), "b.child");
    watch(b, "b");
    watch(addNode(*c, -3), "c.under");
    watch(c, "c");
    watch(addNode(*a, -1), "a.low");

    EXPECT_EQ(askedOrder(), (Journal{"c", "c.under", "b.child", "b", "a.high", "a", "a.low"}));
}

TEST_F(ListenerOrderTest, OrderFollowsLaterChangesOfTheTree) {
    Node* first = addNode(scene());
    Node* second = addNode(scene());
    watch(first, "first");
    watch(second, "second");
    EXPECT_EQ(askedOrder(), (Journal{"second", "first"}));

    first->setLocalZOrder(1);
    EXPECT_EQ(askedOrder(), (Journal{"first", "second"}));

    // Re-parenting under `second` puts `first` above it.
    auto keep = first->shared();
    // `keep` owns the node while it has no parent. Its listener stays registered through the move,
    // as no new watch follows.
    first->removeFromParent(false);
    second->addChild(keep, 0);
    EXPECT_EQ(askedOrder(), (Journal{"first", "second"}));
    // A z of -1 now counts against the new parent: the child is drawn before `second` and so asked
    // after it.
    first->setLocalZOrder(-1);
    EXPECT_EQ(askedOrder(), (Journal{"second", "first"}));
}

TEST_F(ListenerOrderTest, GlobalZOrderComesBeforeTheTree) {
    Node* low = addNode(*addNode(scene()));
    Node* high = addNode(scene());
    watch(low, "low");
    watch(high, "high");
    EXPECT_EQ(askedOrder(), (Journal{"high", "low"}));

    low->setGlobalZOrder(1);
    EXPECT_EQ(askedOrder(), (Journal{"low", "high"}));
}

TEST_F(ListenerOrderTest, FixedNegativeBeforeSceneGraphPositiveAfterLowerValueFirst) {
    Node* node = addNode(scene());
    listenFixed(3, "plus3", {.claim = false});
    listenFixed(-1, "minus1", {.claim = false});
    watch(node, "node");
    listenFixed(1, "plus1", {.claim = false});
    listenFixed(-5, "minus5", {.claim = false});
    // Same value as plus1, so the order of adding decides between the two.
    listenFixed(1, "plus1.later", {.claim = false});

    EXPECT_EQ(askedOrder(), (Journal{"minus5", "minus1", "node", "plus1", "plus1.later", "plus3"}));
}

TEST_F(ListenerOrderTest, ListenersOfOneNodeAreAskedInTheOrderTheyWereAdded) {
    Node* node = addNode(scene());
    watch(node, "one");
    watch(node, "two");
    // The oldest listener goes first here, whereas among sibling nodes of equal z the newest node
    // does.
    EXPECT_EQ(askedOrder(), (Journal{"one", "two"}));
}

TEST_F(ListenerOrderTest, TreesEnteredOutsideTheRunningSceneComeAfterIt) {
    auto loose = Node::create();
    Node* looseChild = addNode(*loose);
    // No running scene holds this tree, so it is entered by hand and must be left by hand below.
    loose->onEnter();
    watch(loose.get(), "loose");
    watch(looseChild, "loose.child");
    watch(addNode(scene()), "scene.child");

    EXPECT_EQ(askedOrder(), (Journal{"scene.child", "loose.child", "loose"}));
    loose->onExit();
}

}  // namespace
}  // namespace engine::test
