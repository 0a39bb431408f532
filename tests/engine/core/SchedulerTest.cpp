/*
 * Checks when timers, per-frame updates and next-frame work are called, and that they stop when
 * they are paused, unscheduled or lose their node. Frames are made by calling the scheduler's
 * update directly with a chosen dt, so the director's main loop and clock play no part. The
 * fixture numbers these frames from 1, and callbacks record the number to show in which frame they
 * ran. The node is made running by calling onEnter by hand, without a scene around it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"

namespace engine::test {
namespace {

// Timers on running nodes of a clean director; frames step the director's scheduler.
class SchedulerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::getInstance()->reset();
        node = runningNode();
    }
    void TearDown() override {
        // The node goes first, while the director and its scheduler are still as the test left
        // them.
        node.reset();
        Director::getInstance()->reset();
    }
    static std::shared_ptr<Node> runningNode() {
        auto n = Node::create();
        n->onEnter();
        return n;
    }
    static Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
    // Steps frames of dt, counting them from 1 across calls.
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            // Raised before the update, so a callback reads the number of the frame it runs in.
            ++frame;
            scheduler().update(dt);
        }
    }

    std::shared_ptr<Node> node;
    int frame = 0;
};

// One row of the timing table. Interval 0 means a call in each frame, repeat -1 means no limit,
// and delay is the time to the first call. A frame number appears in expectedFrames once for each
// call made in it.
struct TimerCase {
    const char* name;
    float interval;
    int repeat;
    float delay;
    float dt;
    int frameCount;
    std::vector<int> expectedFrames;  // one entry per call
};

class TimerTiming : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTiming, CallsComeAtDelayThenEveryInterval) {
    const TimerCase& c = GetParam();
    std::vector<int> calls;
    // The lambda refers to the local list, and TearDown drops the node after that list is gone, so
    // no frame may be stepped after the test body.
    node->schedule([&](float) { calls.push_back(frame); }, "timer", c.interval, c.repeat, c.delay);
    frames(c.frameCount, c.dt);
    EXPECT_EQ(calls, c.expectedFrames) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Scheduler, TimerTiming,
    ::testing::Values(
        TimerCase{"EveryFrame", 0, -1, 0, 0.125f, 4, {1, 2, 3, 4}},
        // Once a frame from the frame the delay ends, that frame included once.
        TimerCase{"EveryFrameAfterDelay", 0, -1, 0.25f, 0.125f, 5, {2, 3, 4, 5}},
        TimerCase{"EveryFrameInALongFrame", 0, -1, 0, 5, 2, {1, 2}},
        TimerCase{"Interval", 0.25f, -1, 0, 0.125f, 8, {1, 2, 4, 6, 8}},
        TimerCase{"IntervalAfterDelay", 0.25f, -1, 0.5f, 0.125f, 8, {4, 6, 8}},
        TimerCase{"IntervalAtThirtyFramesASecond", 0.5f, -1, 0.5f, 1.0f / 30, 45, {15, 30, 45}},
        // repeat = calls after the first.
        TimerCase{"RepeatTwice", 0.25f, 2, 0.25f, 0.125f, 12, {2, 4, 6}},
        TimerCase{"Once", 0, 0, 0.375f, 0.125f, 8, {3}},
        // A long frame loses no calls, and makes no more than the repeat count.
        TimerCase{"LongFrameCatchesUp", 0.1f, -1, 0.1f, 0.35f, 1, {1, 1, 1}},
        TimerCase{"LongFrameStopsAtTheCount", 0.1f, 1, 0.1f, 1, 2, {1, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SchedulerTest, RepeatedTimerEndsItself) {
    // Repeat 1 allows two calls, due at 0 and 0.1 s, so three frames of 0.1 s are more than enough
    // to use them up.
    node->schedule([](float) {}, "twice", 0.1f, 1, 0);
    EXPECT_TRUE(node->isScheduled("twice"));
    frames(3, 0.1f);
    EXPECT_FALSE(node->isScheduled("twice"));
}

TEST_F(SchedulerTest, PauseKeepsTheRemainingTime) {
    // A 1 s step paused at 0.75 s goes off 0.25 s after the resume, however long the pause.
    int calls = 0;
    node->scheduleOnce([&calls](float) { ++calls; }, "step", 1.0f);
    // 6 * 0.125 = 0.75 s pass before the pause. The 80 paused frames add up to 10 s, which would
    // set the timer off at once if they counted.
    frames(6, 0.125f);
    node->pause();
    frames(80, 0.125f);
    EXPECT_EQ(calls, 0);
    node->resume();
    frames(1, 0.125f);
    EXPECT_EQ(calls, 0);
    frames(1, 0.125f);
    EXPECT_EQ(calls, 1);
    frames(10, 0.125f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, UnscheduleInsideItsOwnCallbackStopsTheCatchUp) {
    int calls = 0;
    Node* self = node.get();
    node->schedule(
        [&calls, self](float) {
            // Unscheduling happens while the scheduler is still working through this timer's
            // calls. It has to notice that after each call, or the remaining eight due calls would
            // follow.
            if (++calls == 2) {
                self->unschedule("tick");
            }
        },
        "tick", 0.1f);
    frames(1, 1.0f);  // ten intervals due at once
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(node->isScheduled("tick"));
    frames(5, 1.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, UnscheduleAnotherTimerDueInTheSameFrame) {
    int second = 0;
    Node* self = node.get();
    // Both are due in the same frame, and "first" was scheduled first, so it runs before "second"
    // and can still take it away.
    node->scheduleOnce([self](float) { self->unschedule("second"); }, "first", 0.1f);
    node->scheduleOnce([&second](float) { ++second; }, "second", 0.1f);
    frames(3, 0.1f);
    EXPECT_EQ(second, 0);
}

TEST_F(SchedulerTest, RescheduleTheSameKeyInsideItsCallback) {
    // The old timer ends; the new one counts from the next frame.
    std::vector<std::string> calls;
    Node* self = node.get();
    node->schedule(
        [&, self](float) {
            // The old timer would be due again in frame 2. Scheduling under its own key replaces
            // it, and 0.25 s counted from frame 1 makes the new call land in frame 3.
            calls.push_back("old@" + std::to_string(frame));
            self->scheduleOnce([&](float) { calls.push_back("new@" + std::to_string(frame)); },
                               "step", 0.25f);
        },
        "step", 0.125f, -1, 0.125f);
    frames(6, 0.125f);
    EXPECT_EQ(calls, (std::vector<std::string>{"old@1", "new@3"}));
}

TEST_F(SchedulerTest, NodeDestroyedInAnotherNodesCallbackLosesItsTimers) {
    // The victim's timer comes after the killer's in the frame's order.
    std::shared_ptr<Node> victim = runningNode();
    int victimCalls = 0;
    // This is the victim's last reference, so the node is destroyed while the scheduler is in the
    // middle of the frame in which "tick" is also due.
    node->scheduleOnce([&victim](float) { victim.reset(); }, "kill", 0);
    victim->schedule([&victimCalls](float) { ++victimCalls; }, "tick");
    frames(3, 0.125f);
    EXPECT_EQ(victimCalls, 0);
}

TEST_F(SchedulerTest, TimersOfOneNodeStopTogether) {
    int calls = 0;
    node->schedule([&calls](float) { ++calls; }, "a", 0.1f);
    node->schedule([&calls](float) { ++calls; }, "b");
    // Covers a timer with an interval and one without, before either has been called.
    node->unscheduleAllCallbacks();
    frames(5, 0.1f);
    EXPECT_EQ(calls, 0);
}

TEST_F(SchedulerTest, EveryFrameTimerGetsTheFrameTime) {
    std::vector<float> seen;
    node->schedule([&seen](float dt) { seen.push_back(dt); }, "tick");
    frames(1, 0.125f);
    frames(1, 0.25f);
    EXPECT_EQ(seen, (std::vector<float>{0.125f, 0.25f}));
}

// Adds up what update receives and can unschedule itself from inside that call. With stopAfter at
// -1 it never does, since the count is at least 1 when compared.
class Counter : public Node {
  public:
    void update(float dt) override {
        ++updates;
        total += dt;
        if (updates == stopAfter) {
            unscheduleUpdate();
        }
    }
    int updates = 0;
    int stopAfter = -1;
    double total = 0;
};

TEST_F(SchedulerTest, UpdateRunsEveryFrameWhileNotPaused) {
    auto counter = makeNode<Counter>();
    counter->onEnter();
    counter->stopAfter = 6;
    counter->scheduleUpdate();
    frames(2, 0.125f);
    counter->pause();
    frames(3, 0.125f);
    counter->resume();
    // Two updates came before the pause, so the sixth is the fourth of these ten frames. The total
    // is 6 * 0.125 = 0.75, exact in binary, which allows a plain comparison.
    frames(10, 0.125f);
    EXPECT_EQ(counter->updates, 6);
    EXPECT_EQ(counter->total, 0.75);
}

TEST_F(SchedulerTest, NextFrameWorkRunsOnTheNextFrameWhateverIsPaused) {
    std::vector<int> ran;
    node->pause();
    scheduler().performInNextFrame([&] {
        ran.push_back(frame);
        // Work queued from inside such a call waits for the following frame, so the runs are in
        // frames 1 and 2. Each request runs once, and frame 3 adds nothing.
        scheduler().performInNextFrame([&] { ran.push_back(frame); });
    });
    EXPECT_TRUE(ran.empty());
    frames(3, 0.125f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace engine::test
