/*
 * Checks what actions do to a node's properties by running them from a known state and reading the
 * properties back as one flat list. Two tables drive most of it: one gives the values expected
 * halfway and at the end, the other pairs an action with its reverse and expects the start state
 * again. The start state, the list order and the field indexes have to agree, since the
 * comparisons go by position. The remaining tests cover combined moves, instant actions, flips and
 * empty parts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../storage/LogCapture.h"
#include "ActionFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

namespace engine::test {
namespace {

// Every value an action of this file can change, read off the node.
std::vector<float> readAll(const Node& n) {
    // The order here is the order of kStart and of the Field indexes; a new property has to be
    // added to all three at the same place.
    return {n.getPositionX(),
            n.getPositionY(),
            n.getScaleX(),
            n.getScaleY(),
            n.getRotation(),
            n.getSkewX(),
            n.getSkewY(),
            static_cast<float>(n.getOpacity()),
            static_cast<float>(n.getColor().r),
            static_cast<float>(n.getColor().g),
            static_cast<float>(n.getColor().b)};
}

// Must set exactly what kStart lists, because the expected values are derived from kStart and not
// read from the node.
void setStartState(Node& n) {
    n.setPosition(10, 20);
    n.setScale(2);
    n.setRotation(30);
    n.setSkewX(5);
    n.setSkewY(-5);
    n.setOpacity(100);
    n.setColor({100, 100, 100});
}

// x, y, scaleX, scaleY, rotation, skewX, skewY, opacity, r, g, b
using Values = std::vector<float>;
const Values kStart = {10, 20, 2, 2, 30, 5, -5, 100, 100, 100, 100};

// A case names only the fields it changes. The rest keep their kStart values, so the tests also
// notice an action that disturbs a property it should leave alone.
Values with(std::initializer_list<std::pair<int, float>> changes) {
    Values v = kStart;
    for (auto [index, value] : changes) {
        v[index] = value;
    }
    return v;
}

// Unscoped, so that the names convert to the int indexes used by with. OP has to stay the first of
// the whole-number fields, as the tolerance check relies on it.
enum Field { X, Y, SX, SY, ROT, KX, KY, OP, R, G, B };

// Holds a factory because running an action hands over its ownership: each test needs a fresh one.
struct ValueCase {
    const char* name;
    std::function<std::unique_ptr<FiniteTimeAction>()> make;  // each lasts 1 s
    Values half;                                              // within rounding
    Values end;                                               // exactly
};

const std::vector<ValueCase>& valueCases() {
    static const std::vector<ValueCase> cases = {
        {"MoveTo",
         [] {
             return MoveTo::create(1, {110, -80});
         },
         with({{X, 60}, {Y, -30}}), with({{X, 110}, {Y, -80}})},
        {"MoveBy",
         [] {
             return MoveBy::create(1, {7, 3});
         },
         with({{X, 13.5f}, {Y, 21.5f}}), with({{X, 17}, {Y, 23}})},
        {"ScaleTo", [] { return ScaleTo::create(1, 0.5f); }, with({{SX, 1.25f}, {SY, 1.25f}}),
         with({{SX, 0.5f}, {SY, 0.5f}})},
        {"ScaleToXY", [] { return ScaleTo::create(1, 3, 4); }, with({{SX, 2.5f}, {SY, 3}}),
         with({{SX, 3}, {SY, 4}})},
        {"ScaleBy", [] { return ScaleBy::create(1, 1.5f, 0.5f); }, with({{SX, 2.5f}, {SY, 1.5f}}),
         with({{SX, 3}, {SY, 1}})},
        // 30 -> 350 the short way: back through 0, ending on the asked-for value.
        {"RotateToShortWay", [] { return RotateTo::create(1, 350); }, with({{ROT, 10}}),
         with({{ROT, 350}})},
        {"RotateBy", [] { return RotateBy::create(1, -50); }, with({{ROT, 5}}), with({{ROT, -20}})},
        {"SkewTo", [] { return SkewTo::create(1, 15, 5); }, with({{KX, 10}, {KY, 0}}),
         with({{KX, 15}, {KY, 5}})},
        {"SkewBy", [] { return SkewBy::create(1, 2, 1); }, with({{KX, 6}, {KY, -4.5f}}),
         with({{KX, 7}, {KY, -4}})},
        // Halfway along a cubic curve: (p0 + 3 c1 + 3 c2 + p3) / 8.
        {"BezierTo",
         [] {
             // The points are absolute. For x that gives (10 + 3 * 10 + 3 * 100 + 130) / 8 =
             // 58.75, and for y (20 + 3 * 20 + 3 * 120 + 120) / 8 = 70.
             return BezierTo::create(1, {{10, 20}, {100, 120}, {130, 120}});
         },
         with({{X, 58.75f}, {Y, 70}}), with({{X, 130}, {Y, 120}})},
        {"BezierBy",
         [] {
             // The points are offsets from the start. Halfway x has gained (3 * 100 + 100) / 8 =
             // 50 and y (3 * 50 + 3 * 50) / 8 = 37.5, which added to 10 and 20 makes 60 and 57.5.
             return BezierBy::create(1, {{0, 50}, {100, 50}, {100, 0}});
         },
         with({{X, 60}, {Y, 57.5f}}), with({{X, 110}, {Y, 20}})},
        {"FadeTo", [] { return FadeTo::create(1, 200); }, with({{OP, 150}}), with({{OP, 200}})},
        {"FadeIn", [] { return FadeIn::create(1); }, with({{OP, 178}}), with({{OP, 255}})},
        {"FadeOut", [] { return FadeOut::create(1); }, with({{OP, 50}}), with({{OP, 0}})},
        {"TintTo",
         [] {
             return TintTo::create(1, {200, 0, 50});
         },
         with({{R, 150}, {G, 50}, {B, 75}}), with({{R, 200}, {G, 0}, {B, 50}})},
        // Blue would reach 300: held at 255.
        {"TintByClamped", [] { return TintBy::create(1, 100, -100, 200); },
         with({{R, 150}, {G, 50}, {B, 200}}), with({{R, 200}, {G, 0}, {B, 255}})},
    };
    return cases;
}

class ActionValues : public ActionTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ActionValues, HalfwayAndExactEnd) {
    const ValueCase& c = GetParam();
    setStartState(*node);
    node->runAction(c.make());
    // Fifteen frames of 1/30 s are half of the one second every case lasts.
    frames(15);
    const Values half = readAll(*node);
    for (std::size_t i = 0; i < half.size(); ++i) {
        // Opacity and colour are whole steps; the rest is a float.
        const float tolerance = i >= OP ? 1.0f : 1e-3f;
        // Halfway, FadeIn is at 100 + 155 / 2 = 177.5, so a tolerance of one step accepts both 177
        // and 178.
        EXPECT_NEAR(half[i], c.half[i], tolerance) << c.name << " field " << i;
    }
    frames(15);
    // Compared without tolerance: thirty rounded frame times must still complete the action, and
    // it must land on its target, not merely near it.
    EXPECT_EQ(readAll(*node), c.end) << c.name;
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The original is never run, so the end values can come only from what the clone copied.
TEST_P(ActionValues, CloneRunsTheSameAction) {
    const ValueCase& c = GetParam();
    setStartState(*node);
    auto original = c.make();
    node->runAction(original->clone());
    frames(30);
    EXPECT_EQ(readAll(*node), c.end) << c.name;
}

// The case name becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Actions, ActionValues, ::testing::ValuesIn(valueCases()),
                         [](const auto& param) { return std::string(param.param.name); });

// Each action lasts 0.5 s, so that going there and back fills the one second the test steps
// through.
struct ReverseCase {
    const char* name;
    std::function<std::unique_ptr<FiniteTimeAction>()> make;
};

class ActionReverse : public ActionTest, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(ActionReverse, ThereAndBackAgain) {
    const ReverseCase& c = GetParam();
    setStartState(*node);
    auto action = c.make();
    // Both halves are made before anything has run, so reverse has to work from the action's
    // parameters alone, without a recorded start.
    node->runAction(Sequence::create(action->clone(), action->reverse()));
    // A step of 0.125 is exact in binary: the fourth step ends the first half and the eighth ends
    // the second, with no rounding in the times.
    frames(8, 0.125f);
    const Values after = readAll(*node);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i], kStart[i], 1e-4f) << c.name << " field " << i;
    }
}

// The tint stays between 0 and 255 (100 becomes 150, 40 and 170); a clamped channel could not find
// its way back.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionReverse,
    ::testing::Values(
        ReverseCase{"MoveBy",
                    [] {
                        return MoveBy::create(0.5f, {7, -3});
                    }},
        ReverseCase{"ScaleBy", [] { return ScaleBy::create(0.5f, 1.5f, 0.25f); }},
        ReverseCase{"RotateBy", [] { return RotateBy::create(0.5f, 360); }},
        ReverseCase{"SkewBy", [] { return SkewBy::create(0.5f, 2, -1); }},
        ReverseCase{"BezierBy",
                    [] {
                        return BezierBy::create(0.5f, {{0, 50}, {90, 140}, {216, 141}});
                    }},
        ReverseCase{"TintBy", [] { return TintBy::create(0.5f, 50, -60, 70); }},
        ReverseCase{
            "SequenceOfBy",
            [] {
                return Sequence::create(MoveBy::create(0.25f, {5, 5}), RotateBy::create(0.25f, 90));
            }},
        ReverseCase{
            "SpawnOfBy",
            [] {
                return Spawn::create(MoveBy::create(0.5f, {5, 5}), ScaleBy::create(0.5f, 3));
            }},
        ReverseCase{
            "EasedRepeat",
            [] {
                // Four rounds of 0.125 s make up the 0.5 s, and the easing is laid over all four
                // together.
                return EaseCubicActionIn::create(Repeat::create(MoveBy::create(0.125f, {1, 2}), 4));
            }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ActionTest, MovesAddUpWithOtherMoves) {
    // Two MoveBy at once, and the node moved by hand in between: all three count.
    node->runAction(MoveBy::create(1, {10, 0}));
    node->runAction(MoveBy::create(1, {0, 20}));
    frames(4, 0.125f);
    // By now the moves have brought the node to (5, 10). The jump makes it (105, 110), and the
    // second halves add another (5, 10). A move that set positions from its own start would wipe
    // out the jump.
    node->setPosition(node->getPosition() + Vec2(100, 100));
    frames(4, 0.125f);
    EXPECT_EQ(node->getPosition(), Vec2(110, 120));
}

TEST_F(ActionTest, InstantActions) {
    // Two separate instant actions both take effect, and finish, within a single frame.
    node->runAction(Hide::create());
    node->runAction(Place::create({3, 4}));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
    node->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, FlipTurnsSpritesAndLogsOtherNodes) {
    auto sprite = makeNode<Sprite>();
    ASSERT_TRUE(sprite);
    // The sprite is in no scene, so it is entered by hand, as the fixture does with its own node.
    sprite->onEnter();
    sprite->runAction(Sequence::create(FlipX::create(true), FlipY::create(true)));
    frames(1);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    // The reverse of flipping to true is flipping to false, whatever the sprite showed before.
    sprite->runAction(FlipX::create(true)->reverse());
    frames(1);
    EXPECT_FALSE(sprite->isFlippedX());

    LogCapture log;
    node->runAction(FlipX::create(true));
    frames(1);
    EXPECT_EQ(log.count("action.flip.notSprite"), 1);
}

TEST_F(ActionTest, EmptyPartsAreLoggedNotRun) {
    LogCapture log;
    EXPECT_EQ(ActionEase::create(EaseCurve::SineIn, nullptr), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    node->runAction(RepeatForever::create(nullptr));
    // Only the empty part is dropped: the move after it still runs, which is where the final (1,
    // 0) comes from.
    node->runAction(Sequence::create(std::unique_ptr<MoveBy>(), MoveBy::create(0.1f, {1, 0})));
    frames(3);
    // One entry for each of the four composites above that was given an empty part.
    EXPECT_EQ(log.count("action.empty"), 4);
    EXPECT_EQ(node->getPosition(), Vec2(1, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine::test
