/*
 * Checks how key events travel through the dispatcher: which listeners get them, in what order,
 * and what cuts a dispatch short. Keyboard listeners write name, phase and numeric key code into
 * the journal of the touch fixture, so keys and touches can be compared in one list. Presses and
 * releases are sent as separate events, and a release needs no press before it.
 */
#include "DispatcherFixture.h"

namespace engine::test {
namespace {

class KeyDispatchTest : public DispatcherTest {
  protected:
    std::shared_ptr<EventListenerKeyboard> keys(const std::string& name, bool stop = false) {
        auto listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [this, name](KeyCode key, Event*) {
            journal.push_back(name + ":pressed:" + std::to_string(static_cast<int>(key)));
        };
        // Only a release can stop propagation here. The journal entry comes first, so the listener
        // that stops the event still shows up.
        listener->onKeyReleased = [this, name, stop](KeyCode key, Event* event) {
            journal.push_back(name + ":released:" + std::to_string(static_cast<int>(key)));
            if (stop) {
                event->stopPropagation();
            }
        };
        return listener;
    }
};

TEST_F(KeyDispatchTest, PlatformKeyCodes) {
    // The numbers are pinned because the journal entries in the tests below spell them out.
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);
    EXPECT_EQ(static_cast<int>(KeyCode::Backspace), 7);
}

TEST_F(KeyDispatchTest, PressAndReleaseReachEveryListenerInOrder) {
    // Both nodes have the same z, so the one added later lies above and is asked first.
    Node* below = addNode(scene());
    Node* above = addNode(scene());
    events().addEventListenerWithSceneGraphPriority(keys("below"), below);
    events().addEventListenerWithSceneGraphPriority(keys("above"), above);
    events().addEventListenerWithFixedPriority(keys("fixed"), 1);
    // Touch listeners are not asked about keys, nor key listeners about touches.
    listenOn(above, "touch");

    events().dispatchKey(KeyCode::Back, true);
    events().dispatchKey(KeyCode::Backspace, false);
    tap();

    // Scene graph listeners come from the top down, and the one with the positive fixed priority 1
    // comes after them.
    EXPECT_EQ(take(),
              (Journal{"above:pressed:6", "below:pressed:6", "fixed:pressed:6", "above:released:7",
                       "below:released:7", "fixed:released:7", "touch:began", "touch:ended"}));
}

TEST_F(KeyDispatchTest, StopPropagationDisablingAndPausing) {
    Node* below = addNode(scene());
    Node* above = addNode(scene());
    events().addEventListenerWithSceneGraphPriority(keys("below"), below);
    events().addEventListenerWithSceneGraphPriority(keys("above", true), above);

    events().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(take(), (Journal{"above:released:6"}));

    // A paused node's listener is passed over entirely, so it can't stop the event either, and the
    // node below gets it.
    above->pause();
    events().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(take(), (Journal{"below:released:6"}));

    events().setEnabled(false);
    events().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(take(), Journal{});
}

TEST_F(KeyDispatchTest, KeyListenerRemovingAllListenersStopsTheRest) {
    Node* below = addNode(scene());
    Node* above = addNode(scene());
    events().addEventListenerWithSceneGraphPriority(keys("below"), below);
    auto leaver = keys("leaver");
    leaver->onKeyReleased = [this](KeyCode, Event*) {
        journal.push_back("leaver");
        events().removeAllEventListeners();
    };
    events().addEventListenerWithSceneGraphPriority(leaver, above);
    // From here the dispatcher's registration is what keeps the listener, and the handler removes
    // that registration while it is running.
    leaver.reset();

    events().dispatchKey(KeyCode::Back, false);
    // The second key finds no listener, so one "leaver" covers both dispatches.
    events().dispatchKey(KeyCode::Back, false);

    EXPECT_EQ(take(), (Journal{"leaver"}));
}

}  // namespace
}  // namespace engine::test
