/*
 * Steps the director frame by frame and checks what its clock, scheduled calls, actions and frame
 * hooks see, above all across stopAnimation() and startAnimation(). With the frame-stepped clock a
 * running frame adds one animation interval; with the wall clock it adds the real time since the
 * last tick, up to a limit. While stopped, frames change nothing. The timings count on the
 * fixture's interval of 0.125 s, so 16 frames make 2 s.
 */
#include "DirectorFixture.h"

#include "engine/actions/Actions.h"

#include <chrono>
#include <thread>

namespace engine::test {
namespace {

using DirectorClockTest = DirectorTest;

// Keeps each step rather than a sum, so one long and one short frame cannot cancel out.
class UpdateRecorder : public Node {
  public:
    std::vector<float> steps;
    void update(float dt) override { steps.push_back(dt); }
};

TEST_F(DirectorClockTest, FrameSteppedClockAdvancesExactlyOneIntervalPerFrame) {
    director().setAnimationInterval(1.0 / 30);
    auto scene = Scene::create();
    auto recorder = std::make_shared<UpdateRecorder>();
    recorder->scheduleUpdate();
    UpdateRecorder* raw = static_cast<UpdateRecorder*>(scene->addChild(recorder));
    // Drops the test's own reference, leaving the scene to keep the node alive; the raw pointer is
    // good only as long as it does.
    recorder.reset();
    director().runWithScene(scene);
    int hooks = 0;
    countFrameStarts(&hooks);

    frames(90);

    EXPECT_EQ(director().getTotalFrames(), 90u);
    EXPECT_EQ(hooks, 90);
    ASSERT_EQ(raw->steps.size(), 90u);
    for (float dt : raw->steps) {
        EXPECT_EQ(dt, static_cast<float>(1.0 / 30));
    }
    // The steps are floats, so their sum may drift slightly from 3 seconds, although each step
    // matches exactly.
    EXPECT_NEAR(director().getTotalTime(), 3.0, 1e-5);
}

TEST_F(DirectorClockTest, BackgroundPausesADelayThatResumesWithItsRemainingTime) {
    auto scene = Scene::create();
    int fired = 0;
    double firedAt = -1;
    scene->scheduleOnce(
        [&](float) {
            ++fired;
            firedAt = director().getTotalTime();
        },
        "splash", 5.0f);
    director().runWithScene(scene);
    int hooks = 0;
    countFrameStarts(&hooks);

    frames(16);  // 2 s
    director().stopAnimation();
    EXPECT_FALSE(director().isAnimating());
    // These would be 125 s of game time; none of it may reach the delay, the frame count or the
    // hooks.
    frames(1000);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(director().getTotalFrames(), 16u);
    EXPECT_EQ(hooks, 16);

    director().startAnimation();
    // 16 + 23 = 39 frames make 4.875 s, and the next one reaches 5.0. An interval of 0.125 is
    // exact in binary, so no rounding error shifts the call to another frame.
    frames(23);  // 4.875 s of game time
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    // A step moves the clock first: the call sees the time it is due at.
    EXPECT_DOUBLE_EQ(firedAt, 5.0);
    frames(40);
    EXPECT_EQ(fired, 1);
}

TEST_F(DirectorClockTest, BackgroundPausesADelayedCallThatResumesWithItsRemainingTime) {
    auto scene = Scene::create();
    int called = 0;
    // The same timing through an action: the call runs in the very frame that ends the delay, and
    // the finished sequence then leaves the scene.
    scene->runAction(
        Sequence::create(DelayTime::create(5.0f), CallFunc::create([&] { ++called; })));
    director().runWithScene(scene);

    frames(16);  // 2 s
    director().stopAnimation();
    frames(1000);
    director().startAnimation();
    frames(23);  // 4.875 s of game time
    EXPECT_EQ(called, 0);
    frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
}

TEST_F(DirectorClockTest, ActionsStandStillWhileInBackground) {
    auto scene = Scene::create();
    int stepped = 0;
    scene->runAction(std::make_unique<FrameCounter>(&stepped));
    director().runWithScene(scene);
    frames(3);
    director().stopAnimation();
    frames(10);
    // Calling advance() directly must not get round the stop either.
    director().advance(1.0f);
    EXPECT_EQ(stepped, 3);
    director().startAnimation();
    frames(2);
    EXPECT_EQ(stepped, 5);
}

TEST_F(DirectorClockTest, WallClockDoesNotCountTheTimeSpentInBackground) {
    director().setClockMode(Director::ClockMode::WallClock);
    director().runWithScene(Scene::create());

    frames(1);
    director().stopAnimation();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    director().startAnimation();
    frames(1);

    // Both frames count one interval: the first has no previous tick, and foreground
    // starts the clock afresh instead of counting the time away.
    EXPECT_DOUBLE_EQ(director().getTotalTime(), 2 * kInterval);
}

TEST_F(DirectorClockTest, WallClockFollowsRealTimeButClipsLongStalls) {
    director().setClockMode(Director::ClockMode::WallClock);
    frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    frames(1);
    // The first frame has no previous tick and counts one interval, so it is taken off. What
    // remains is the sleep of at least 0.3 s, cut to 0.25 s.
    double stalled = director().getTotalTime() - kInterval;
    EXPECT_DOUBLE_EQ(stalled, 0.25);
}

TEST_F(DirectorClockTest, RemovedFrameStartHookIsNotCalledAgain) {
    int kept = 0;
    int removed = 0;
    countFrameStarts(&kept);
    // The hook removes itself while hooks are being called, and the other one must still run in
    // all three frames. It captures id by reference, which works because it first runs after the
    // assignment.
    int id = director().addFrameStartHook([&] {
        ++removed;
        director().removeFrameStartHook(id);
    });
    frames(3);
    EXPECT_EQ(kept, 3);
    EXPECT_EQ(removed, 1);
}

TEST_F(DirectorClockTest, ResetStartsTheClockFromZero) {
    director().runWithScene(Scene::create());
    frames(5);
    director().end();
    EXPECT_TRUE(director().isEnded());
    // Also clears the ended state and the running scene, so the director can be used again after
    // end().
    director().reset();
    EXPECT_EQ(director().getTotalFrames(), 0u);
    EXPECT_EQ(director().getTotalTime(), 0.0);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_FALSE(director().isEnded());
}

}  // namespace
}  // namespace engine::test
