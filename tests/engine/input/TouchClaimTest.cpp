/*
 * Checks which listener owns a touch after its Began and what it is sent until the touch ends.
 * Listeners sit on sibling nodes, of which the one added last is asked first; the tests then send
 * phases and compare the "name:phase" journal. Claiming at Began decides who gets the later
 * phases, and swallowing decides whether listeners further down are asked at all. Some tests
 * replace single handlers to record locations, claim by position or stop the event.
 */
#include "DispatcherFixture.h"

namespace engine::test {
namespace {

using TouchClaimTest = DispatcherTest;

TEST_F(TouchClaimTest, SwallowingClaimerKeepsTheWholeTouch) {
    Node* below = addNode(scene());
    Node* above = addNode(scene());
    listenOn(below, "below");
    // The default options claim and swallow, so `below` hears neither the Began nor anything after
    // it.
    listenOn(above, "above");

    touch(Phase::Began);
    touch(Phase::Moved, {50, 60});
    touch(Phase::Ended, {70, 80});

    EXPECT_EQ(take(), (Journal{"above:began", "above:moved", "above:ended"}));
}

TEST_F(TouchClaimTest, RefusedTouchGoesOnDownAndOnlyTheClaimerFollowsIt) {
    Node* below = addNode(scene());
    Node* above = addNode(scene());
    listenOn(below, "below");
    listenOn(above, "above", {.claim = false});

    touch(Phase::Began);
    touch(Phase::Moved);
    // Cancelled follows the same route as Ended: it goes to the claimer, not to the listener that
    // refused.
    touch(Phase::Cancelled);

    EXPECT_EQ(take(), (Journal{"above:began", "below:began", "below:moved", "below:cancelled"}));
}

TEST_F(TouchClaimTest, NonSwallowingClaimerSharesTheTouchWithLaterClaimers) {
    Node* bottom = addNode(scene());
    Node* middle = addNode(scene());
    Node* top = addNode(scene());
    // `bottom` keeps the default swallowing, which changes nothing because it is asked last.
    listenOn(bottom, "bottom");
    listenOn(middle, "middle", {.claim = true, .swallow = false});
    listenOn(top, "top", {.claim = true, .swallow = false});

    touch(Phase::Began);
    touch(Phase::Moved);
    touch(Phase::Ended);

    EXPECT_EQ(take(),
              (Journal{"top:began", "middle:began", "bottom:began", "top:moved", "middle:moved",
                       "bottom:moved", "top:ended", "middle:ended", "bottom:ended"}));
}

TEST_F(TouchClaimTest, TouchCarriesStartPreviousAndCurrentLocation) {
    Node* node = addNode(scene());
    auto listener = EventListenerTouchOneByOne::create();
    std::vector<Vec2> seen;
    listener->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) {
        seen.push_back(t->getStartLocation());
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getDelta());
    };
    listener->onTouchEnded = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
    events().addEventListenerWithSceneGraphPriority(listener, node);

    touch(Phase::Began, {1, 2});
    touch(Phase::Moved, {4, 6});
    touch(Phase::Moved, {5, 10});
    touch(Phase::Ended, {7, 11});

    // Began gives {1, 2}. The move to {4, 6} gives start {1, 2}, previous {1, 2} and delta {3, 4}.
    // The move to {5, 10} gives start {1, 2}, previous {4, 6} and delta {1, 4}: delta counts from
    // the previous location, not from the start. Ended gives {7, 11}.
    EXPECT_EQ(seen,
              (std::vector<Vec2>{{1, 2}, {1, 2}, {1, 2}, {3, 4}, {1, 2}, {4, 6}, {1, 4}, {7, 11}}));
}

TEST_F(TouchClaimTest, FingersAreTrackedApart) {
    Node* left = addNode(scene());
    Node* right = addNode(scene());
    // Only the began handler is replaced; the others made by makeTouchListener still write to the
    // journal. The sign of `side` picks the half: for left, x = -5 gives 5 and is claimed, x = 5
    // gives -5 and is refused. An x of 0 is claimed by neither.
    auto claimOnly = [&](Node* node, const std::string& name, float side) {
        auto listener = makeTouchListener(name, {});
        listener->onTouchBegan = [this, name, side](Touch* t, Event*) {
            journal.push_back(name + ":began");
            return t->getLocation().x * side > 0;
        };
        events().addEventListenerWithSceneGraphPriority(listener, node);
    };
    claimOnly(left, "left", -1);
    claimOnly(right, "right", 1);

    touch(Phase::Began, {-5, 0}, 1);
    touch(Phase::Began, {5, 0}, 2);
    // Drops the Began entries, including the refusal by `right` of finger 1, so that only the
    // later phases are compared.
    take();
    touch(Phase::Moved, {-6, 0}, 1);
    // Finger 2 ends while finger 1 is still down; `left` must still get its own Ended afterwards.
    touch(Phase::Ended, {6, 0}, 2);
    touch(Phase::Ended, {-6, 0}, 1);

    EXPECT_EQ(take(), (Journal{"left:moved", "right:ended", "left:ended"}));
}

TEST_F(TouchClaimTest, EventsForUnknownOrFinishedTouchesAreIgnored) {
    listenOn(addNode(scene()), "node");

    touch(Phase::Moved);
    touch(Phase::Ended);
    // The only complete touch here. The phases before it have no Began, and those after it come
    // when the touch is already over.
    tap();
    touch(Phase::Moved);
    touch(Phase::Ended);

    EXPECT_EQ(take(), (Journal{"node:began", "node:ended"}));
}

TEST_F(TouchClaimTest, SecondBeganOfTheSameFingerCancelsTheLostTouch) {
    listenOn(addNode(scene()), "node");

    touch(Phase::Began);
    // The first touch is still open, so its claimer gets a cancel before the new Began. Each began
    // in the journal thus has a closing phase.
    touch(Phase::Began);
    touch(Phase::Ended);

    EXPECT_EQ(take(), (Journal{"node:began", "node:cancelled", "node:began", "node:ended"}));
}

TEST_F(TouchClaimTest, ListenerWithoutBeganHandlerNeverClaims) {
    Node* below = addNode(scene());
    Node* above = addNode(scene());
    listenOn(below, "below");
    auto silent = EventListenerTouchOneByOne::create();
    // Swallowing takes effect only with a claim, so `below` is still asked although this listener
    // is above it.
    silent->setSwallowTouches(true);
    bool moved = false;
    silent->onTouchMoved = [&](Touch*, Event*) { moved = true; };
    events().addEventListenerWithSceneGraphPriority(silent, above);

    touch(Phase::Began);
    touch(Phase::Moved);

    EXPECT_FALSE(moved);
    EXPECT_EQ(take(), (Journal{"below:began", "below:moved"}));
}

TEST_F(TouchClaimTest, StopPropagationEndsTheBeganWithoutClaiming) {
    Node* below = addNode(scene());
    Node* above = addNode(scene());
    listenOn(below, "below");
    auto stopper = makeTouchListener("stopper", {});
    stopper->onTouchBegan = [this](Touch*, Event* event) {
        journal.push_back("stopper:began");
        // Stopping keeps `below` from being asked, and returning false leaves the touch without a
        // claimer, so the Ended reaches nobody.
        event->stopPropagation();
        return false;
    };
    events().addEventListenerWithSceneGraphPriority(stopper, above);

    touch(Phase::Began);
    touch(Phase::Ended);

    EXPECT_EQ(take(), (Journal{"stopper:began"}));
}

TEST_F(TouchClaimTest, InvisibleNodesStillReceiveTouches) {
    Node* hidden = addNode(*addNode(scene()));
    // The parent is hidden rather than the node itself, so this covers a node that is invisible
    // through its ancestor.
    hidden->getParent()->setVisible(false);
    listenOn(hidden, "hidden");

    tap();

    EXPECT_EQ(take(), (Journal{"hidden:began", "hidden:ended"}));
}

TEST_F(TouchClaimTest, DisabledDispatcherDropsEverythingAndForgetsEndedTouches) {
    listenOn(addNode(scene()), "node");

    touch(Phase::Began);
    events().setEnabled(false);
    EXPECT_FALSE(events().isEnabled());
    touch(Phase::Moved);
    touch(Phase::Ended);
    tap();
    events().setEnabled(true);
    // Ignored although input is on again: the Ended above was not passed on, yet it closed the
    // touch.
    touch(Phase::Moved);
    touch(Phase::Began);

    // No cancel for the first touch: it was forgotten when it ended while input was off.
    EXPECT_EQ(take(), (Journal{"node:began", "node:began"}));
}

}  // namespace
}  // namespace engine::test
