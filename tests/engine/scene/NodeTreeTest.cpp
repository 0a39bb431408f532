/*
 * Checks how a node keeps its children and which lifecycle calls they receive. The tree tests
 * cover sorting, the order counter, lookup, removal and moving between parents. The lifecycle
 * tests use probe nodes that write their calls to one journal, which is compared with the expected
 * sequence after each step. Hooks on the probes change the tree in the middle of an enter or exit
 * walk, where a careless loop would skip, repeat or touch a freed child. Timers are driven by
 * advancing the director by hand, and the root's lifecycle calls are made directly, with no scene
 * running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Node.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

// Reads the children in the order the node reports them, so comparing the result checks sorting as
// well as membership.
std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> out;
    for (const auto& child : parent.getChildren()) {
        out.push_back(child->getName());
    }
    return out;
}

std::shared_ptr<Node> named(const std::string& name) {
    auto node = Node::create();
    node->setName(name);
    return node;
}

TEST(NodeTree, ChildrenSortByLocalZThenByArrival) {
    auto parent = Node::create();
    parent->addChild(named("b0"), 0);
    parent->addChild(named("c5"), 5);
    parent->addChild(named("a-1"), -1);
    parent->addChild(named("d0"), 0);
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"a-1", "b0", "d0", "c5"}));

    // -2 is now the lowest value, so the child moves from last to first. The order is read at
    // once, with no visit in between.
    parent->getChildByName("c5")->setLocalZOrder(-2);
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"c5", "a-1", "b0", "d0"}));

    // Added again, a child arrives anew: last among its equals.
    auto b0 = parent->getChildByName("b0")->shared();
    // The shared pointer taken above keeps the node alive while it has no parent. The false asks
    // for removal without cleanup.
    parent->removeChild(b0.get(), false);
    parent->addChild(b0, 0);
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"c5", "a-1", "d0", "b0"}));
}

TEST(NodeTree, OrderGenerationCountsOrderChangesOnly) {
    auto parent = Node::create();
    // The counter is static and not tied to one node, so the test compares it before and after a
    // step and relies on no absolute value.
    auto step = [] { return Node::orderGeneration(); };
    std::uint64_t before = step();
    Node* child = parent->addChild(Node::create());
    EXPECT_GT(step(), before);

    before = step();
    child->setPosition(5, 5);
    child->setScale(2);
    // The child already has local z 0, so setting it again is no change of order.
    child->setLocalZOrder(0);
    EXPECT_EQ(step(), before);

    // The order of these steps matters: removeAllChildren needs the grandchild added just before
    // it, and removeFromParent must come last because it frees the child that the other steps use.
    std::vector<std::function<void()>> changes = {
        [&] { child->setLocalZOrder(3); },        [&] { child->setGlobalZOrder(1); },
        [&] { child->addChild(Node::create()); }, [&] { child->removeAllChildren(); },
        [&] { child->removeFromParent(); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        before = step();
        changes[i]();
        EXPECT_GT(step(), before) << "change " << i;
    }
}

TEST(NodeTree, LookupRemovalAndRefusedChildren) {
    auto parent = Node::create();
    // Weak pointers let the test see that removal really frees the node, not just that lookup
    // stops finding it.
    std::weak_ptr<Node> tagged = parent->addChild(Node::create(), 0, 7)->weak();
    std::weak_ptr<Node> byName = parent->addChild(Node::create(), 0, std::string("pan"))->weak();

    EXPECT_EQ(parent->getChildByTag(7), tagged.lock().get());
    EXPECT_EQ(parent->getChildByName("pan"), byName.lock().get());
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("pot"), nullptr);

    parent->removeChildByTag(7);
    parent->removeChildByName("pan");
    EXPECT_TRUE(tagged.expired());
    EXPECT_TRUE(byName.expired());
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    // A refused child gives a null result and leaves the list as it was. A node holding itself as
    // a child would own itself and never be freed.
    EXPECT_EQ(parent->addChild(nullptr), nullptr);
    EXPECT_EQ(parent->addChild(parent), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(NodeTree, AddingAChildOfAnotherParentMovesIt) {
    auto first = Node::create();
    auto second = Node::create();
    Node* child = first->addChild(Node::create());

    // No removal comes first: addChild itself has to take the child out of its old parent, or it
    // would be listed under both.
    second->addChild(child->shared());

    EXPECT_EQ(child->getParent(), second.get());
    EXPECT_EQ(first->getChildrenCount(), 0u);
    EXPECT_EQ(second->getChildrenCount(), 1u);
}

// Writes its lifecycle calls as "name:call"; an optional hook runs inside onEnter/onExit.
class Probe : public Node {
  public:
    // The journal is borrowed and must outlive the probe.
    Probe(std::string name, Journal* journal) : name_(std::move(name)), journal_(journal) {}

    std::function<void(Probe&)> duringEnter;
    std::function<void(Probe&)> duringExit;

    void onEnter() override {
        journal_->push_back(name_ + ":enter");
        // The base call enters the children, so the node's own line is written first. The hook
        // runs after it, when the children present at that point have been entered.
        Node::onEnter();
        if (duringEnter) {
            duringEnter(*this);
        }
    }
    void onEnterTransitionDidFinish() override {
        journal_->push_back(name_ + ":entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        journal_->push_back(name_ + ":leaving");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        journal_->push_back(name_ + ":exit");
        // Unlike on entering, the hook runs before the base call, so it changes the tree while
        // this node's exit is still unfinished.
        if (duringExit) {
            duringExit(*this);
        }
        Node::onExit();
    }

  private:
    std::string name_;
    Journal* journal_;
};

// Resets the director on both sides of each test, so timers left by one cannot tick in the next.
class NodeLifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }

    std::shared_ptr<Probe> probe(const std::string& name) {
        auto node = makeNode<Probe>(name, &journal);
        // The constructor's name only labels journal lines. Lookups such as removeChildByName use
        // the node's own name, so it has to be set as well.
        node->setName(name);
        return node;
    }
    // Hands over the journal and leaves it empty, so each expectation covers only the calls made
    // since the previous take.
    Journal take() {
        Journal out;
        out.swap(journal);
        return out;
    }
    Journal journal;
};

TEST_F(NodeLifecycleTest, RunningParentEntersAndExitsItsChildren) {
    auto root = probe("root");
    root->addChild(probe("idle"));
    // A parent that is not running sends no lifecycle calls to a child it is given.
    EXPECT_EQ(take(), Journal{});

    root->onEnter();
    root->onEnterTransitionDidFinish();
    EXPECT_EQ(take(), (Journal{"root:enter", "idle:enter", "root:entered", "idle:entered"}));

    // The root is running now, so the new child gets both enter calls from addChild itself.
    root->addChild(probe("late"));
    EXPECT_EQ(take(), (Journal{"late:enter", "late:entered"}));
    EXPECT_TRUE(root->getChildByName("late")->isRunning());

    root->removeChildByName("late");
    EXPECT_EQ(take(), (Journal{"late:leaving", "late:exit"}));

    root->onExitTransitionDidStart();
    root->onExit();
    EXPECT_EQ(take(), (Journal{"root:leaving", "idle:leaving", "root:exit", "idle:exit"}));
    EXPECT_FALSE(root->getChildByName("idle")->isRunning());
}

TEST_F(NodeLifecycleTest, ChildRemovingALaterSiblingWhileEntering) {
    auto root = probe("root");
    auto first = probe("first");
    std::weak_ptr<Node> second = root->addChild(probe("second"))->weak();
    first->duringEnter = [&](Probe& self) { self.getParent()->removeChildByName("second"); };
    // Z -1 puts it ahead of "second", which was added earlier, so its hook runs before the walk
    // reaches that sibling.
    root->addChild(first, -1);

    root->onEnter();

    // The sibling never entered, so its removal must log neither leaving nor exit, and the walk
    // must not enter it afterwards.
    EXPECT_EQ(take(), (Journal{"root:enter", "first:enter"}));
    EXPECT_TRUE(second.expired());
}

TEST_F(NodeLifecycleTest, ChildAddingASiblingWhileEnteringEntersItOnce) {
    auto root = probe("root");
    auto first = probe("first");
    // The root already counts as running here, so addChild enters the new node at once. The walk
    // still in progress must not enter it a second time.
    first->duringEnter = [&](Probe& self) { self.getParent()->addChild(probe("added")); };
    root->addChild(first);

    root->onEnter();

    EXPECT_EQ(take(), (Journal{"root:enter", "first:enter", "added:enter", "added:entered"}));
}

TEST_F(NodeLifecycleTest, ChildClearingItsParentWhileEnteringOrExiting) {
    auto root = probe("root");
    auto first = probe("first");
    std::weak_ptr<Node> firstAlive = first;
    std::weak_ptr<Node> secondAlive = root->addChild(probe("second"))->weak();
    first->duringEnter = [](Probe& self) { self.getParent()->removeAllChildren(); };
    root->addChild(first, -1);
    // Gives up the test's own reference, so the parent is the only owner and the hook removes a
    // node whose own onEnter is still on the call stack.
    first.reset();

    root->onEnter();
    EXPECT_TRUE(firstAlive.expired());
    EXPECT_TRUE(secondAlive.expired());
    // "first" had entered, so it is sent through leaving and exit. "second" had not, so it goes
    // without a call.
    EXPECT_EQ(take(), (Journal{"root:enter", "first:enter", "first:leaving", "first:exit"}));

    auto leaver = probe("leaver");
    leaver->duringExit = [](Probe& self) { self.removeFromParent(); };
    std::weak_ptr<Node> leaverAlive = leaver;
    root->addChild(leaver);
    leaver.reset();
    // Throws away the enter calls that adding to a running root produced.
    take();
    root->onExit();
    EXPECT_TRUE(leaverAlive.expired());
    // Removing itself inside its exit must not send the leaver a second exit.
    EXPECT_EQ(take(), (Journal{"root:exit", "leaver:exit"}));
}

TEST_F(NodeLifecycleTest, ChildRemovingAnEarlierSiblingWhileBeingRemoved) {
    auto root = probe("root");
    root->addChild(probe("first"));
    auto second = probe("second");
    second->duringExit = [](Probe& self) { self.getParent()->removeChildByName("first"); };
    Node* third = root->addChild(probe("third"));
    // The children are now first, third, second. Removing "second" starts at index 2, but its hook
    // removes "first" and shifts it to index 1, so an index remembered from before the hook would
    // no longer point at it.
    root->addChild(second);
    root->onEnter();
    take();

    root->removeChildByName("second");

    EXPECT_EQ(take(), (Journal{"second:leaving", "second:exit", "first:leaving", "first:exit"}));
    ASSERT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(root->getChildren().front().get(), third);
    root->onExit();
}

TEST_F(NodeLifecycleTest, TimersPauseWithTheNodeAndDieWithCleanup) {
    auto root = Node::create();
    root->onEnter();
    Node* child = root->addChild(Node::create());
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "tick");
    auto* director = Director::getInstance();

    director->advance(0.1f);
    EXPECT_EQ(ticks, 1);

    // Keeps the child alive through both removals, so the plain pointer stays usable.
    auto keep = child->shared();
    // Without cleanup the timer is kept but does not tick while the node is outside the running
    // tree. Adding it back resumes the timer: ticks goes from 1 to 2.
    child->removeFromParent(false);
    director->advance(0.1f);
    EXPECT_EQ(ticks, 1);
    root->addChild(keep);
    director->advance(0.1f);
    EXPECT_EQ(ticks, 2);

    // With cleanup the timer is dropped, so adding the node back does not revive it and ticks
    // stays at 2.
    child->removeFromParent(true);
    root->addChild(keep);
    director->advance(0.1f);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(child->isScheduled("tick"));
    root->onExit();
}

TEST_F(NodeLifecycleTest, NodeRemovingItselfFromItsOwnTimer) {
    auto root = Node::create();
    root->onEnter();
    Node* child = root->addChild(Node::create());
    std::weak_ptr<Node> alive = child->weak();
    int ticks = 0;
    child->schedule(
        [&, child](float) {
            ++ticks;
            // This releases the last owner while the timer's callback is still running, so the
            // callback uses the child no further.
            child->removeFromParent();
        },
        "leave");

    Director::getInstance()->advance(0.1f);
    // The second step shows that the timer went with the node: ticks stays at 1.
    Director::getInstance()->advance(0.1f);

    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(ticks, 1);
    root->onExit();
}

}  // namespace
}  // namespace engine::test
