/*
 * Checks how the director swaps scenes: the first entry, a replacement with and without a fade,
 * one request on top of another, and null scenes. The tests queue a change, step whole frames and
 * compare the probe scenes' journal with the expected order of calls. take() is called between
 * phases, so a comparison covers just the calls since the one before. With steps of 0.125 s, a
 * fade of 1 s lasts 8 frames and one of 0.5 s lasts 4.
 */
#include "DirectorFixture.h"

#include "engine/input/EventDispatcher.h"

namespace engine::test {
namespace {

using DirectorSceneTest = DirectorTest;

TEST_F(DirectorSceneTest, FirstSceneIsEnteredAtOnceWithoutTransition) {
    Scene* observed = nullptr;
    // The observer writes to a local, which is read while the test is still running.
    director().setSceneObserver([&](Scene* s) { observed = s; });
    auto first = probe("first");

    director().runWithScene(first);

    EXPECT_EQ(take(), (Journal{"first:enter", "first:entered"}));
    EXPECT_EQ(director().getRunningScene(), first.get());
    EXPECT_EQ(observed, first.get());
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(first->isRunning());
}

TEST_F(DirectorSceneTest, FadeReplacementRunsBothScenesThroughTheirLifecycleInOrder) {
    auto oldScene = probe("old");
    director().runWithScene(oldScene);
    int oldFrames = 0;
    oldScene->runAction(std::make_unique<FrameCounter>(&oldFrames));
    std::weak_ptr<Node> oldAlive = oldScene->weak();
    // Dropping the test's own reference leaves the weak one to show when the director lets go of
    // the old scene.
    oldScene.reset();
    take();

    auto newScene = probe("new");
    int newFrames = 0;
    newScene->runAction(std::make_unique<FrameCounter>(&newFrames));
    // Taken before the move below, which leaves newScene empty.
    ProbeScene* incoming = newScene.get();
    director().replaceScene(std::move(newScene), 1.0f);
    // Nothing changes before the next step.
    EXPECT_EQ(take(), Journal{});

    // Asked between steps, the fade counts from this step on: 1 s = 8 steps.
    frames(1);
    EXPECT_EQ(take(), (Journal{"old:leaving", "new:enter"}));
    EXPECT_EQ(director().getRunningScene(), incoming);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_FALSE(director().getEventDispatcher()->isEnabled());

    // Black at half way, when the new scene takes the screen.
    frames(2);
    // Three of 8 steps are done, so the amount is 2 * 3/8 = 0.75 and the old scene is still the
    // visible one, although getRunningScene() has named the new one since the first step.
    EXPECT_EQ(director().getVisibleScene(), oldAlive.lock().get());
    EXPECT_FLOAT_EQ(director().getFadeAmount(), 0.75f);
    frames(1);
    EXPECT_EQ(director().getVisibleScene(), incoming);
    EXPECT_FLOAT_EQ(director().getFadeAmount(), 1.0f);
    // Step 7 of 8: the fade is still on, and the old scene is kept alive without having exited.
    frames(3);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(take(), Journal{});
    EXPECT_FALSE(oldAlive.expired());

    frames(1);
    EXPECT_EQ(take(), (Journal{"old:exit", "new:entered"}));
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(director().getEventDispatcher()->isEnabled());
    EXPECT_TRUE(oldAlive.expired());
    EXPECT_FLOAT_EQ(director().getFadeAmount(), 0.0f);
    // Both scenes' actions ran through the whole fade, the new scene's from the step it
    // was entered in.
    EXPECT_EQ(oldFrames, 8);
    // Eight as well, because the step that enters the new scene already steps its actions.
    EXPECT_EQ(newFrames, 8);
}

TEST_F(DirectorSceneTest, NothingCanBePressedDuringTheFade) {
    director().runWithScene(probe("old"));
    auto newScene = probe("new");
    int touches = 0;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++touches;
        // Not claiming the touch means no Ended has to follow a press.
        return false;
    };
    // Registered while newScene still holds the pointer and before the scene is running. The
    // listener belongs to the incoming scene, so a count of 0 shows that being entered is not
    // enough to receive touches.
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                            newScene.get());
    director().replaceScene(std::move(newScene), 0.5f);
    auto press = [] {
        director().getEventDispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Began, 0,
                                                       {1, 1});
    };

    frames(1);
    // The fade takes 4 steps. The presses fall after steps 1, 2 and 3, and the last pass of the
    // loop runs step 4, which ends it.
    for (int i = 0; i < 3; ++i) {
        press();
        frames(1);
    }
    EXPECT_EQ(touches, 0);
    frames(1);
    press();
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorSceneTest, ReplacementWithoutFadeHappensWithinOneFrame) {
    auto oldScene = probe("old");
    director().runWithScene(oldScene);
    std::weak_ptr<Node> oldAlive = oldScene->weak();
    oldScene.reset();
    take();

    director().replaceScene(probe("new"), 0);
    frames(1);

    // Without a fade the old scene exits before the new one enters. With a fade the new scene
    // enters first and the old one exits at the end.
    EXPECT_EQ(take(), (Journal{"old:leaving", "old:exit", "new:enter", "new:entered"}));
    EXPECT_TRUE(oldAlive.expired());
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(DirectorSceneTest, ReplacingDuringAFadeFinishesTheFadeFirst) {
    director().runWithScene(probe("a"));
    director().replaceScene(probe("b"), 1.0f);
    frames(2);
    take();

    director().replaceScene(probe("c"), 1.0f);
    frames(1);

    // The fade from a to b is cut short after 2 of its 8 steps. One frame then completes it and
    // starts the next, so b gets its "entered" before its "leaving" and no scene misses a call.
    EXPECT_EQ(take(), (Journal{"a:exit", "b:entered", "b:leaving", "c:enter"}));
    EXPECT_TRUE(director().isInTransition());
    EXPECT_FALSE(director().getEventDispatcher()->isEnabled());
}

TEST_F(DirectorSceneTest, RunWithSceneWhileRunningReplacesAtTheEndOfTheFrame) {
    director().runWithScene(probe("a"));
    take();
    director().runWithScene(probe("b"));
    EXPECT_EQ(take(), Journal{});
    frames(1);
    // Same order as a replacement with a duration of 0. The call itself changes nothing until a
    // frame runs.
    EXPECT_EQ(take(), (Journal{"a:leaving", "a:exit", "b:enter", "b:entered"}));
}

TEST_F(DirectorSceneTest, NullScenesAreIgnored) {
    director().runWithScene(probe("a"));
    director().runWithScene(nullptr);
    director().replaceScene(nullptr, 0.5f);
    frames(1);
    // The running scene stays, with no "leaving" or "exit" after its entry.
    EXPECT_EQ(take(), (Journal{"a:enter", "a:entered"}));
}

}  // namespace
}  // namespace engine::test
