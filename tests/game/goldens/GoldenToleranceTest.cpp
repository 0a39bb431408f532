/*
 * Tests the golden picture check itself: that it passes an unchanged scene and rounding noise, and
 * fails on a small visible change. The fixture runs one scene to a settled state, takes
 * screenshots into the game's data folder and compares them halved, with the default Tolerance. A
 * parameterised test applies one change per row to a named node and expects a mismatch. The last
 * test takes GoldenFolder through a refresh, a passing and a failing check, and the removal of a
 * golden that no test visits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/activities/GamePlaySceneBabyT2.h"
#include "tests/game/support/GameHarness.h"
#include "tests/support/GoldenPictures.h"

namespace {

using test_support::GoldenFolder;
using test_support::Picture;

// The cake layering once its loading screen has gone, pictured as the golden suite does:
// a screenshot halved.
class GoldenToleranceTest : public gametest::SceneTest {
  protected:
    void SetUp() override {
        game.run(GamePlaySceneBabyT2::createScene());
        game.advance(7);
    }

    // The name becomes the file's name, so two shots in one test need different names or the
    // second replaces the first. A failed screenshot is reported here, but the path is still
    // returned.
    std::filesystem::path shoot(const std::string& name) {
        const std::filesystem::path file = game.dataFolder() + name + ".png";
        EXPECT_TRUE(game.screenshot(file.string()));
        return file;
    }
    Picture picture(const std::string& name) {
        // An unreadable file becomes an empty Picture instead of stopping the test.
        return test_support::halved(test_support::readPng(shoot(name)).value_or(Picture()));
    }
    bool matches(const Picture& golden, const Picture& now) const {
        // The same tolerance must go to compare and to matches, as one measures the difference
        // with it and the other judges the result.
        const test_support::Tolerance tolerance;
        return test_support::matches(test_support::compare(golden, now, tolerance), tolerance);
    }
};

TEST_F(GoldenToleranceTest, TheSameSceneDrawnAgainMatches) {
    const Picture golden = picture("golden");
    // Two empty pictures could pass for equal, so the golden must have real content first.
    ASSERT_GT(golden.width, 0);
    // One more frame is run, so the second picture comes from a later frame than the first.
    game.frames(1);
    EXPECT_TRUE(matches(golden, picture("again")));
}

// One row of the parameterised test. The name becomes part of the test's name, where GoogleTest
// allows only letters, digits and underscores; node is the name that game.find looks up.
struct Change {
    const char* name;
    const char* node;
    std::function<void(engine::Node&)> apply;
};

class GoldenChangeTest : public GoldenToleranceTest,
                         public ::testing::WithParamInterface<Change> {};

// What the suite is there to catch: one sprite 4 px off its place, or one image in another
// colour.
TEST_P(GoldenChangeTest, OneSpriteMovedOrRecolouredFails) {
    const Change& change = GetParam();
    // The golden is taken before the change, from the same running scene, so the change is what
    // sets the two pictures apart.
    const Picture golden = picture("golden");
    engine::Node* node = game.find(change.node);
    ASSERT_NE(node, nullptr);
    change.apply(*node);
    EXPECT_FALSE(matches(golden, picture("changed")));
}

// Moves relative to the current place; y grows upwards, so the row called Down passes -4.
void moveBy(engine::Node& node, float dx, float dy) {
    node.setPosition(node.getPositionX() + dx, node.getPositionY() + dy);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GoldenChangeTest,
    ::testing::Values(
        Change{"StrawberryRight4", "strawberry", [](engine::Node& n) { moveBy(n, 4, 0); }},
        Change{"StrawberryDown4", "strawberry", [](engine::Node& n) { moveBy(n, 0, -4); }},
        Change{"BackButtonLeft4", "backButton", [](engine::Node& n) { moveBy(n, -4, 0); }},
        Change{"CreamButtonUp4", "creamButton", [](engine::Node& n) { moveBy(n, 0, 4); }},
        Change{"CreamButtonTinted", "creamButton",
               [](engine::Node& n) {
                   n.setColor({255, 215, 215});
               }},
        Change{"BackgroundDarker", "background",
               [](engine::Node& n) {
                   n.setColor({225, 225, 225});
               }}),
    [](const ::testing::TestParamInfo<Change>& row) { return std::string(row.param.name); });

// Rounding may move every channel a little, and a few pixels a lot; that still matches.
TEST_F(GoldenToleranceTest, RoundingStaysWithinTheTolerance) {
    const Picture golden = picture("golden");
    Picture rounded = golden;
    for (std::size_t i = 0; i < rounded.rgba.size(); ++i) {
        // Pixels have four channels but the pattern repeats every three, so it shifts along: the
        // first pixel gets +2, -2, -2, +2 and the second -2, -2, +2, -2.
        const int value = rounded.rgba[i] + (i % 3 == 0 ? 2 : -2);
        // Without the clamp the cast would wrap round: 255 + 2 would become 1, a large change
        // instead of a small one.
        rounded.rgba[i] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
    }
    // Uses up the allowance of strongly changed pixels exactly, 7 pixels apart along row 100. The
    // XOR turns a value v into 255 - v, so 250 becomes 5.
    for (int x = 0; x < test_support::Tolerance{}.pixels; ++x) {
        rounded.at(x * 7, 100)[0] ^= 0xff;
    }
    EXPECT_TRUE(matches(golden, rounded));
    // Row 200 was not touched by the loop, so this is a further pixel and not a second change to a
    // counted one.
    rounded.at(200, 200)[1] ^= 0xff;
    EXPECT_FALSE(matches(golden, rounded)) << "one changed pixel past the tolerance";
}

// A failure names the picture it wrote, golden, screenshot and difference side by side; a
// refresh writes the golden instead, a contact sheet of what changed and one of every golden.
TEST_F(GoldenToleranceTest, AFailureIsPicturedAndARefreshWritesTheGoldenAndTheSheet) {
    const std::filesystem::path folder = game.dataFolder();
    const std::filesystem::path goldens = folder / "goldens";
    const std::filesystem::path before = shoot("before");
    {
        // The third argument turns on refreshing: check then stores the screenshot as the golden
        // and returns an empty string, which stands for success.
        GoldenFolder refresh(goldens, folder / "out", true);
        EXPECT_EQ(refresh.check("layering", before), "");
        EXPECT_EQ(refresh.changed(), (std::vector<std::string>{"layering"}));
        EXPECT_TRUE(std::filesystem::exists(refresh.writeContactSheet()));
        EXPECT_TRUE(std::filesystem::exists(refresh.writeOverview()));
    }
    const Picture golden = test_support::readPng(goldens / "layering.png").value_or(Picture());
    EXPECT_EQ(golden.width, 480);
    EXPECT_EQ(golden.height, 320);

    moveBy(*game.find("strawberry"), 4, 0);
    const std::filesystem::path after = shoot("after");
    GoldenFolder check(goldens, folder / "out", false);
    // The shot taken before the strawberry moved still matches the golden made from it; the shot
    // taken after must not.
    EXPECT_EQ(check.check("layering", before), "");
    const std::string failure = check.check("layering", after);
    const std::filesystem::path report = folder / "out" / "failed" / "layering.png";
    EXPECT_NE(failure.find(report.string()), std::string::npos) << failure;
    const Picture side = test_support::readPng(report).value_or(Picture());
    // Three pictures 480 wide with two gaps of 6 between them make 1452.
    EXPECT_EQ(side.width, 3 * 480 + 2 * 6);
    EXPECT_EQ(side.height, 320);
    // A name with neither a golden nor a screenshot must give a failure text, not pass unnoticed.
    EXPECT_NE(check.check("gone", folder / "nothing.png"), "");
    // The one golden on disk, layering, has been checked by this object, so none is left over.
    EXPECT_EQ(check.unvisited(), std::vector<std::string>{});

    // This new object has checked nothing, so it counts layering as unvisited, and in refresh mode
    // the golden's file goes too.
    GoldenFolder refresh(goldens, folder / "out", true);
    EXPECT_EQ(refresh.unvisited(), (std::vector<std::string>{"layering"}));
    EXPECT_FALSE(std::filesystem::exists(goldens / "layering.png")) << "removed by the refresh";
}

}  // namespace
