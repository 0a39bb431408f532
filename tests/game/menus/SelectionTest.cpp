/*
 * Drives the selection scene through its buttons, its choices and its scrolling strip, and checks
 * which scene follows and when. Each test starts with a fresh scene from SetUp, and some replace
 * it again through runFresh. The strip pointer belongs to the scene, so it must be looked up anew
 * after every replacement, while choices are looked up by name at each use. Time passes through
 * explicit steps, so the order of taps and steps is part of what is tested.
 */
#include "game/menus/GamePlaySceneSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ScrollView.h"
#include "tests/game/menus/MenuSceneTest.h"

namespace {

using engine::Vec2;

constexpr int kChoices = GamePlaySceneSelection::kChoiceCount;

class SelectionTest : public MenuSceneTest {
  protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        runFresh(GamePlaySceneSelection::createScene());
        strip = static_cast<engine::ScrollView*>(node("strip"));
        ASSERT_NE(strip, nullptr);
    }

    engine::MenuItem* choice(int i) const {
        return static_cast<engine::MenuItem*>(node("choice" + std::to_string(i)));
    }

    // Brings the choice into view and taps it.
    void tapChoice(int i) {
        const float x = choice(i)->getPositionX();
        // Centres the choice in a view 960 wide: x = 480 gives 0 percent, 960 gives 50 and 1440
        // gives 100, with anything beyond clamped. The jump comes before the tap because the tap
        // uses the node's position at that moment.
        strip->jumpToPercentHorizontal(std::clamp((x - 480) / 960 * 100, 0.0f, 100.0f));
        tapNode(choice(i));
    }

    engine::ScrollView* strip = nullptr;
};

// One row: the choices tapped in turn, the one that must end up selected, and the scene that Next
// must start.
struct Pick {
    std::vector<int> choices;
    double gap;  // seconds between the taps
    int highlighted;
    const char* starts;
};

TEST_F(SelectionTest, NextStartsTheLastChoiceOrChoiceZeroWithTheOthersShrunk) {
    // The empty row covers the default, choice 0. The pair {3, 1} runs with a long and a short
    // gap, so the last tap has to win even 0.1 s after the one before.
    const std::vector<Pick> picks = {
        {{}, 0.5, 0, "GamePlaySceneBabyT1"},       {{3, 1}, 0.5, 1, "GamePlaySceneBabyT2"},
        {{3, 1}, 0.1, 1, "GamePlaySceneBabyT2"},   {{2}, 0.5, 2, "GamePlaySceneT3"},
        {{5, 3}, 0.5, 3, "GamePlaySceneToTailor"}, {{0, 4}, 0.5, 4, "GamePlaySceneMakeUp"},
        {{1, 5}, 0.5, 5, "GamePlaySceneDress"},
    };
    for (const Pick& pick : picks) {
        SCOPED_TRACE(pick.starts + std::string(" gap ") + std::to_string(pick.gap));
        runFresh(GamePlaySceneSelection::createScene());
        strip = static_cast<engine::ScrollView*>(node("strip"));
        game.advance(0.2);
        for (int i : pick.choices) {
            tapChoice(i);
            game.advance(pick.gap);
        }
        game.advance(0.5);
        // Shrinking takes a tap, so the row without one skips the scales. For {3, 1}, choice 1
        // ends at 1.0 and the rest, choice 3 included, at 0.75.
        if (!pick.choices.empty()) {
            for (int i = 0; i < kChoices; ++i) {
                EXPECT_NEAR(choice(i)->getScale(), i == pick.highlighted ? 1.0 : 0.75, 1e-4) << i;
            }
        }
        EXPECT_EQ(game.layer<GamePlaySceneSelection>()->getSelectedChoice(), pick.highlighted);
        tapNode(node("nextButton"));
        // The -1 for a scene that never came fails this bound too.
        EXPECT_GE(secondsUntilScene(pick.starts, 1), 0.4);
        EXPECT_EQ(game.framesIn(secondsUntilFadeEnds()), game.framesOf(0.5));
    }
}

// After the tap on Next the scene stays for two steps of 0.2 s and changes 0.05 s later, 0.45 s in
// all. Taps on home and on choice 2 fall inside that time and must not alter the outcome: choice
// 0's scene still starts.
TEST_F(SelectionTest, NextSquashesAndStretchesBeforeTheFadeAndNothingElseAnswers) {
    game.advance(1);
    engine::Node* next = node("nextButton");
    tapNode(next);
    EXPECT_TRUE(game.played("sounds/Selection.mp3"));
    game.advance(0.2);
    EXPECT_NEAR(next->getScaleX(), 0.9, 0.01);
    EXPECT_NEAR(next->getScaleY(), 1.1, 0.01);
    // The quit panel opening and closing gives the scene's menu back; home stays off.
    game.pressKey(engine::KeyCode::Back);
    game.pressKey(engine::KeyCode::Back);
    tapNode(node("homeButton"));
    tapChoice(2);
    EXPECT_NEAR(choice(2)->getScale(), 1.0, 1e-4);
    game.advance(0.2);
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneSelection");
    EXPECT_EQ(game.framesIn(secondsUntilScene("GamePlaySceneBabyT1", 1)), game.framesOf(0.05));
    // Leaves time for a late effect of the home tap to show up as another entered scene.
    game.advance(1);
    EXPECT_EQ(game.scenesEntered(),
              (std::vector<std::string>{"GamePlaySceneSelection", "GamePlaySceneBabyT1"}));
}

TEST_F(SelectionTest, TheNextButtonStartsSwingingAtTheFirstChoiceOnly) {
    engine::Node* next = node("nextButton");
    game.advance(1);
    EXPECT_EQ(next->getNumberOfRunningActions(), 0u);
    tapChoice(2);
    game.advance(0.4);
    tapChoice(4);
    game.advance(0.4);
    tapChoice(1);
    // Still one action after three choices: later taps must not stack a second swing on the first.
    EXPECT_EQ(next->getNumberOfRunningActions(), 1u);
    float farthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        game.frames(1);
        // Keeps the largest offset from the resting x of 880, as the swing may be anywhere when
        // the loop ends; the peak should be near 890.
        farthest = std::max(farthest, next->getPositionX() - 880);
    }
    EXPECT_NEAR(farthest, 10, 0.5);
}

TEST_F(SelectionTest, TheStripShowsItsRightEndThenSweepsLeftUnlessAButtonComesFirst) {
    game.advance(0.2);
    EXPECT_NEAR(strip->getScrolledPercentHorizontal(), 100, 0.01);
    game.advance(5.3);
    EXPECT_NEAR(strip->getScrolledPercentHorizontal(), 0, 0.01);

    runFresh(GamePlaySceneSelection::createScene());
    strip = static_cast<engine::ScrollView*>(node("strip"));
    game.advance(0.2);
    // Uses tapNode rather than tapChoice, which would move the strip itself and spoil the check.
    tapNode(choice(4));
    // Right after the tap even the tapped choice stands at 0.75, before it grows back to 1.0, so
    // this shows that the tap landed.
    ASSERT_NEAR(choice(4)->getScale(), 0.75, 1e-4);
    game.advance(6);
    EXPECT_NEAR(strip->getScrolledPercentHorizontal(), 100, 0.01);
}

TEST_F(SelectionTest, HomeFadesToTheMainMenuAtOnce) {
    game.advance(1);
    tapNode(node("homeButton"));
    EXPECT_TRUE(game.played("sounds/Selection.mp3"));
    tapNode(node("nextButton"));
    // The main menu takes over before the next step; the fade counts from the tap.
    const double tapped = game.now();
    EXPECT_EQ(game.framesIn(secondsUntilScene("MainMenu", 1)), 1);
    // The result is dropped because the total is measured from the tap, including the frame before
    // the main menu took over.
    secondsUntilFadeEnds();
    EXPECT_EQ(game.framesIn(game.now() - tapped), game.framesOf(0.5));
    game.advance(1);
    EXPECT_EQ(game.scenesEntered(),
              (std::vector<std::string>{"GamePlaySceneSelection", "MainMenu"}));
}

// Every floating node waits 1 s or 2 s, drawn once, before each sway of (-5, 5).
TEST_F(SelectionTest, FloatingNodesWaitOneOrTwoSecondsBeforeEachSway) {
    std::vector<engine::Node*> floating;
    for (const char* kind : {"decoration", "line", "choice"}) {
        for (int i = 0; i < kChoices; ++i) {
            floating.push_back(node(kind + std::to_string(i)));
            ASSERT_NE(floating.back(), nullptr);
        }
    }
    std::vector<Vec2> start;
    for (engine::Node* n : floating) {
        start.push_back(n->getPosition());
    }
    // At 2 s a node that waited 1 s has finished its sway and stands at (-5, 5) from its start,
    // while one that waited 2 s has not moved yet.
    game.advance(2);
    int oneSecond = 0;
    for (std::size_t i = 0; i < floating.size(); ++i) {
        const Vec2 moved = floating[i]->getPosition() - start[i];
        const bool waitedOne = std::abs(moved.x + 5) < 0.01f && std::abs(moved.y - 5) < 0.01f;
        const bool waitedTwo = std::abs(moved.x) < 0.01f && std::abs(moved.y) < 0.01f;
        EXPECT_TRUE(waitedOne || waitedTwo) << i << ": moved by " << moved.x << ", " << moved.y;
        oneSecond += waitedOne;
    }
    // Both waits must occur among the nodes. The seed set in SetUp keeps the draws the same from
    // run to run.
    EXPECT_GT(oneSecond, 0);
    EXPECT_LT(oneSecond, static_cast<int>(floating.size()));
}

}  // namespace
