/*
 * Steps sequences, spawns and repeats with chosen frame lengths and checks in which frame
 * call-backs fire, where the node ends up and when nothing runs any more. The tests feed in the
 * time themselves, so the expected frame numbers can be worked out by hand. Timeline records
 * call-backs with their frame; other tests use plain counters captured by reference, which must
 * outlive the running action.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "../storage/LogCapture.h"
#include "ActionFixture.h"
#include "engine/actions/Actions.h"

namespace engine::test {
namespace {

// Steps frames of dt until nothing runs, noting in which frame (counted from 1) each
// call-back fired.
class Timeline {
  public:
    // The call-back keeps a pointer to this object and reads frame when it fires, not when it is
    // created, so the Timeline has to stay in place until the action ends.
    std::unique_ptr<CallFunc> mark(std::string name) {
        return CallFunc::create(
            [this, name] { marks.push_back(name + "@" + std::to_string(frame)); });
    }
    void runUntilIdle(const Node& node, float dt) {
        // The count goes up before the update, so marks start at @1. The 10000 limit ends the loop
        // if an action never finishes; frame is not reset, so a call goes on from the count it
        // finds.
        while (node.getNumberOfRunningActions() > 0 && frame < 10000) {
            ++frame;
            Director::getInstance()->getActionManager()->update(dt);
        }
    }
    int frame = 0;
    std::vector<std::string> marks;
};

struct FrameCase {
    float dt;
    std::vector<std::string> expected;
};

class SequenceFrames : public ActionTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(SequenceFrames, CallbacksFireInTheFrameTheirTimeIsReached) {
    const FrameCase& c = GetParam();
    Timeline timeline;
    node->runAction(Sequence::create(timeline.mark("start"), DelayTime::create(0.5f),
                                     timeline.mark("half"), MoveBy::create(0.25f, {3, 0}),
                                     DelayTime::create(0.25f), timeline.mark("end")));
    timeline.runUntilIdle(*node, c.dt);
    EXPECT_EQ(timeline.marks, c.expected);
    EXPECT_EQ(node->getPositionX(), 3);
}

// The frame is the call-back's time divided by dt: half is due at 0.5 s and end at 0.5 + 0.25 +
// 0.25 = 1 s, so 0.125 s frames give 4 and 8. Since 1/30 and 0.1 are rounded as floats, those rows
// also show that rounding doesn't make a call-back a frame late.
INSTANTIATE_TEST_SUITE_P(
    Actions, SequenceFrames,
    ::testing::Values(FrameCase{1.0f / 30, {"start@1", "half@15", "end@30"}},
                      FrameCase{0.125f, {"start@1", "half@4", "end@8"}},
                      FrameCase{0.1f, {"start@1", "half@5", "end@10"}},
                      // One frame longer than the whole sequence runs it all, in order.
                      FrameCase{2.0f, {"start@1", "half@1", "end@1"}}));

TEST_F(ActionTest, StepsOfASequencePickUpWhereThePreviousLeft) {
    node->runAction(Sequence::create(MoveTo::create(0.25f, {10, 0}), MoveBy::create(0.25f, {0, 5}),
                                     ScaleTo::create(0, 2), MoveBy::create(0.25f, {1, 1})));
    // At a step boundary the next step may already have begun by a float rounding.
    auto near = [](Vec2 a, Vec2 b) { return a.distance(b) < 1e-5f; };
    frames(2, 0.125f);
    EXPECT_TRUE(near(node->getPosition(), {10, 0}));
    frames(2, 0.125f);
    EXPECT_TRUE(near(node->getPosition(), {10, 5}));
    EXPECT_EQ(node->getScale(), 2);
    frames(2, 0.125f);
    EXPECT_EQ(node->getPosition(), Vec2(11, 6));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ZeroDurationMovesInASequenceRunOnce) {
    // A move that takes no time, then back after a pause: a shift that is undone later.
    node->runAction(Sequence::create(MoveBy::create(0, {10, 0}), DelayTime::create(0.4f),
                                     MoveBy::create(0, {-10, 0})));
    frames(1, 0.1f);
    EXPECT_EQ(node->getPositionX(), 10);
    // Now at 0.3 s, still inside the pause. A move applied again in each frame would stand at 30
    // here.
    frames(2, 0.1f);
    EXPECT_EQ(node->getPositionX(), 10);
    frames(2, 0.1f);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    Timeline timeline;
    node->runAction(
        Spawn::create(MoveBy::create(1, {8, 0}), ScaleTo::create(0.5f, 2), timeline.mark("show"),
                      Sequence::create(DelayTime::create(0.25f), timeline.mark("quarter"))));
    // The first frame is stepped by frames(), which doesn't know the timeline, so it is counted by
    // hand; otherwise the mark would read show@0.
    ++timeline.frame;
    frames(1, 0.125f);
    EXPECT_EQ(timeline.marks, (std::vector<std::string>{"show@1"}));
    timeline.runUntilIdle(*node, 0.125f);
    EXPECT_EQ(timeline.marks, (std::vector<std::string>{"show@1", "quarter@2"}));
    EXPECT_EQ(timeline.frame, 8);
    EXPECT_EQ(node->getScale(), 2);
    EXPECT_EQ(node->getPositionX(), 8);
}

TEST_F(ActionTest, RepeatEndsExactlyAfterItsPasses) {
    // Irregular frames; the repeat finishes in the frame that reaches 5 * 0.1 s.
    int passes = 0;
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, {1, 0}), CallFunc::create([&passes] { ++passes; })),
        5));
    // One round adds up to 0.181 s, so frames cross pass ends at uneven points: the fourth reaches
    // 0.161 s, one full pass plus 0.061 s of the second, x = 1.61.
    const float dts[] = {0.03f, 0.05f, 0.011f, 0.07f, 0.02f};
    double time = 0;
    double before = 0;
    for (int frame = 0; node->getNumberOfRunningActions() > 0; ++frame) {
        const float dt = dts[frame % 5];
        before = time;
        time += dt;
        actions().update(dt);
        // Leftover time goes into the next pass.
        EXPECT_NEAR(node->getPositionX(), std::min(time, 0.5) * 10, 1e-4) << "at " << time;
    }
    EXPECT_LT(before, 0.5);
    EXPECT_GE(time, 0.5);
    EXPECT_EQ(passes, 5);
    EXPECT_EQ(node->getPositionX(), 5);
}

TEST_F(ActionTest, LongFrameRunsEveryPassItCovers) {
    int passes = 0;
    node->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&passes] { ++passes; })), 10));
    // Passes end at 0.1, 0.2 and 0.3 s; the remaining 0.05 s starts the fourth. The 5 s frame
    // after it covers far more than is left, yet the count stops at 10.
    frames(1, 0.35f);
    EXPECT_EQ(passes, 3);
    frames(1, 5);
    EXPECT_EQ(passes, 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatOfAnInstantActionRunsItThatOften) {
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&calls] { ++calls; }), 3));
    frames(2);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, RepeatWithoutEndOfAnInstantActionRunsOnce) {
    // Billions of passes in one frame would hang the game.
    LogCapture log;
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&calls] { ++calls; }), -1));
    frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.count("action.repeat.instant"), 1);
}

TEST_F(ActionTest, NegativeRepeatCountIsTheLargestCount) {
    // The decoration frames of the selection strip: -1 runs as good as for ever.
    auto repeat = Repeat::create(DelayTime::create(3), -1);
    EXPECT_EQ(repeat->getTimes(), std::numeric_limits<unsigned>::max());
    node->runAction(std::move(repeat));
    // 1000 s hold 333 full passes of 3 s, nowhere near the limit, so the action must still be
    // running.
    frames(100, 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

}  // namespace
}  // namespace engine::test
