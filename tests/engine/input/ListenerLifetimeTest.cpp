/*
 * Checks when a listener receives touches as it, its node or the whole registry is paused,
 * disabled, removed or destroyed, also in the middle of a dispatch. Handlers that change the
 * registry are built with makeTouchListener and then given their own callback. Nodes are added in
 * the order below, then above, so that the upper one's handler runs first and acts on a listener
 * still waiting its turn. Several tests drop their own references on purpose, so that the
 * dispatcher or the node tree is the last holder.
 */
#include "DispatcherFixture.h"

#include "engine/base/Log.h"

namespace engine::test {
namespace {

using ListenerLifetimeTest = DispatcherTest;

TEST_F(ListenerLifetimeTest, OnlyNodesInTheRunningTreeAndNotPausedReceive) {
    auto outside = Node::create();
    listenOn(outside.get(), "outside");
    Node* inside = addNode(scene());
    // An unclaimed touch leaves a single "began" per tap, which keeps the entries short.
    listenOn(inside, "inside", {.claim = false});

    tap();
    EXPECT_EQ(take(), (Journal{"inside:began"}));

    inside->pause();
    tap();
    EXPECT_EQ(take(), Journal{});

    inside->resume();
    tap();
    EXPECT_EQ(take(), (Journal{"inside:began"}));

    // Detached without clean-up keeps the listener, but an exited node gets nothing...
    auto keep = inside->shared();
    inside->removeFromParent(false);
    tap();
    EXPECT_EQ(take(), Journal{});
    // ...until it enters again.
    scene().addChild(keep);
    tap();
    EXPECT_EQ(take(), (Journal{"inside:began"}));
}

TEST_F(ListenerLifetimeTest, ClaimerPausedMidTouchGetsNoMoreOfIt) {
    Node* node = addNode(scene());
    listenOn(node, "node");
    touch(Phase::Began);
    node->pause();
    touch(Phase::Moved);
    touch(Phase::Ended);
    // Pausing doesn't produce a "cancelled" entry either: the touch simply goes quiet for this
    // listener.
    EXPECT_EQ(take(), (Journal{"node:began"}));
}

TEST_F(ListenerLifetimeTest, DisabledListenerIsSkipped) {
    Node* below = addNode(scene());
    auto above = listenOn(addNode(scene()), "above");
    listenOn(below, "below");
    // The upper listener would claim and swallow the touch. Disabled, it does neither, and the
    // lower one gets all of it.
    above->setEnabled(false);
    tap();
    EXPECT_EQ(take(), (Journal{"below:began", "below:ended"}));
}

TEST_F(ListenerLifetimeTest, RemovalOfOneOfANodeAndOfAll) {
    Node* a = addNode(scene());
    Node* b = addNode(scene());
    // None of these claim, so a touch passes all of them and the journal shows the full order:
    // fixed priority -1 before the scene graph, then b, which lies above a.
    auto a1 = listenOn(a, "a1", {.claim = false});
    listenOn(a, "a2", {.claim = false});
    listenOn(b, "b", {.claim = false});
    listenFixed(-1, "fixed", {.claim = false});

    events().removeEventListener(a1.get());
    touch(Phase::Began);
    EXPECT_EQ(take(), (Journal{"fixed:began", "b:began", "a2:began"}));

    events().removeEventListenersForTarget(b);
    touch(Phase::Began);
    EXPECT_EQ(take(), (Journal{"fixed:began", "a2:began"}));

    events().removeAllEventListeners();
    touch(Phase::Began);
    EXPECT_EQ(take(), Journal{});

    // A removed listener can be registered again.
    events().addEventListenerWithSceneGraphPriority(a1, a);
    touch(Phase::Began);
    EXPECT_EQ(take(), (Journal{"a1:began"}));
}

TEST_F(ListenerLifetimeTest, DestroyedOrCleanedNodeTakesItsListenersAlong) {
    Node* doomed = addNode(scene());
    // Only a weak reference is kept, so it expires as soon as the dispatcher gives the listener
    // up.
    std::weak_ptr<EventListenerTouchOneByOne> listener = listenOn(doomed, "doomed");
    Node* cleaned = addNode(scene());
    std::weak_ptr<EventListenerTouchOneByOne> cleanedListener = listenOn(cleaned, "cleaned");
    // This node survives its removal, so its listener must go because of the clean-up and not
    // because the node was destroyed. Adding the node again below shows that the listener doesn't
    // come back.
    auto keep = cleaned->shared();

    doomed->removeFromParent();
    cleaned->removeFromParent(true);

    EXPECT_TRUE(listener.expired());
    EXPECT_TRUE(cleanedListener.expired());
    scene().addChild(keep);
    tap();
    EXPECT_EQ(take(), Journal{});
}

TEST_F(ListenerLifetimeTest, ListenerRemovedByAnEarlierOneInTheSameDispatchGetsNothing) {
    Node* below = addNode(scene());
    Node* above = addNode(scene());
    auto victim = listenOn(below, "victim");
    auto killer = makeTouchListener("killer", {.claim = false});
    killer->onTouchBegan = [&](Touch*, Event*) {
        journal.push_back("killer:began");
        // The victim is next in line for this very touch. After the reset the test holds no
        // reference to it either, so the dispatcher has to cope with a listener that vanishes
        // between two calls.
        events().removeEventListener(victim.get());
        victim.reset();
        return false;
    };
    events().addEventListenerWithSceneGraphPriority(killer, above);

    tap();

    EXPECT_EQ(take(), (Journal{"killer:began"}));
}

TEST_F(ListenerLifetimeTest, NodeDestroyedByAHandlerInTheMiddleOfADispatch) {
    Node* below = addNode(scene());
    Node* above = addNode(scene());
    // Neither listener swallows, so both claim the same touch and both would be sent its Moved.
    listenOn(below, "below", {.claim = true, .swallow = false});
    auto destroyer = makeTouchListener("destroyer", {.claim = true, .swallow = false});
    destroyer->onTouchMoved = [&, below](Touch*, Event*) {
        journal.push_back("destroyer:moved");
        // The parent held the only reference, so this destroys the node before its own Moved
        // arrives. The handler's pointer is stale afterwards, so the test may send Moved only
        // once.
        below->removeFromParent();
    };
    events().addEventListenerWithSceneGraphPriority(destroyer, above);

    touch(Phase::Began);
    touch(Phase::Moved);
    touch(Phase::Ended);

    EXPECT_EQ(take(),
              (Journal{"destroyer:began", "below:began", "destroyer:moved", "destroyer:ended"}));
}

TEST_F(ListenerLifetimeTest, HandlerThatRemovesEverythingMidTouch) {
    Node* below = addNode(scene());
    listenOn(below, "below", {.claim = true, .swallow = false});
    auto leaver = makeTouchListener("leaver", {.claim = true, .swallow = false});
    leaver->onTouchEnded = [&](Touch*, Event*) {
        journal.push_back("leaver:ended");
        // What a scene's leave button does.
        events().removeAllEventListeners();
    };
    events().addEventListenerWithSceneGraphPriority(leaver, addNode(scene()));
    // With this reference gone, the handler removes the registration that keeps its own listener.
    leaver.reset();

    tap();
    tap();

    // The lower listener had claimed the touch too, yet gets no "ended" once everything is
    // removed. The second tap reaches nobody.
    EXPECT_EQ(take(), (Journal{"leaver:began", "below:began", "leaver:ended"}));
}

TEST_F(ListenerLifetimeTest, HandlerThatRemovesItselfAtBeganGetsNoMore) {
    std::shared_ptr<EventListenerTouchOneByOne> self = makeTouchListener("self", {});
    // The handler needs this pointer because self is empty by the time it runs.
    EventListener* raw = self.get();
    self->onTouchBegan = [&, raw](Touch*, Event*) {
        journal.push_back("self:began");
        events().removeEventListener(raw);
        // The touch is claimed, but the listener is already removed, so the claim must not bring
        // it Moved or Ended.
        return true;
    };
    events().addEventListenerWithSceneGraphPriority(self, addNode(scene()));
    self.reset();

    touch(Phase::Began);
    touch(Phase::Moved);
    touch(Phase::Ended);

    EXPECT_EQ(take(), (Journal{"self:began"}));
}

TEST_F(ListenerLifetimeTest, ListenerAddedDuringADispatchWaitsForTheNextEvent) {
    // The late listener goes on the lower node, behind the adder in the order. If it joined the
    // running dispatch, it would show up in the first journal.
    Node* below = addNode(scene());
    auto late = makeTouchListener("late", {.claim = false});
    auto adder = makeTouchListener("adder", {.claim = false});
    adder->onTouchBegan = [&](Touch*, Event*) {
        journal.push_back("adder:began");
        // Began is sent twice, and the empty pointer keeps the second one from registering again.
        if (late) {
            events().addEventListenerWithSceneGraphPriority(std::move(late), below);
            late.reset();
        }
        return false;
    };
    events().addEventListenerWithSceneGraphPriority(adder, addNode(scene()));

    touch(Phase::Began);
    EXPECT_EQ(take(), (Journal{"adder:began"}));
    touch(Phase::Began);
    EXPECT_EQ(take(), (Journal{"adder:began", "late:began"}));
}

TEST_F(ListenerLifetimeTest, BadRegistrationsAreRefusedAndLogged) {
    std::vector<std::string> codes;
    // The refusals are expected, so they go to the sink alone and not to the test output.
    setLogToStderr(false);
    int sink = addLogSink([&](const LogRecord& r) { codes.push_back(r.code); });
    Node* node = addNode(scene());
    auto listener = listenOn(node, "node");

    // Six refusals follow: a listener already registered, tried both ways, the fixed priority 0, a
    // null node, and a null listener, tried both ways.
    events().addEventListenerWithSceneGraphPriority(listener, node);
    events().addEventListenerWithFixedPriority(listener, -1);
    events().addEventListenerWithFixedPriority(makeTouchListener("zero", {}), 0);
    events().addEventListenerWithSceneGraphPriority(makeTouchListener("nowhere", {}), nullptr);
    events().addEventListenerWithSceneGraphPriority(nullptr, node);
    events().addEventListenerWithFixedPriority(nullptr, 1);
    // The sink refers to the local list, so it is removed before the test ends.
    removeLogSink(sink);
    setLogToStderr(true);

    EXPECT_EQ(codes, std::vector<std::string>(6, "events.refused"));
    tap();
    // A single pair of entries shows that the refused attempts neither doubled nor removed the
    // first registration.
    EXPECT_EQ(take(), (Journal{"node:began", "node:ended"}));
}

}  // namespace
}  // namespace engine::test
