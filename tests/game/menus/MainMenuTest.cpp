/*
 * Runs the main menu scene in the game harness and checks its timing: the intro's movements, the
 * music and greeting, the chef's eyes, and what the buttons start or stop. Tests advance the clock
 * by set amounts and then read node positions, recorded sounds, messages and settings. SetUp has
 * already started the menu, so a test's time counts from the menu's start. Delays are compared as
 * whole frames, so rounding in seconds does not matter.
 */
#include "game/menus/MainMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/MenuItem.h"
#include "tests/game/menus/MenuSceneTest.h"

namespace {

using engine::Vec2;

constexpr double kFrame = gametest::GameHarness::kFrame;

class MainMenuTest : public MenuSceneTest {
  protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        game.run(MainMenu::createScene());
    }

    int effectCount(const std::string& path) const {
        int count = 0;
        for (const std::string& effect : game.effectsPlayed()) {
            // The comparison adds 1 when the paths are equal and 0 otherwise.
            count += effect == path;
        }
        return count;
    }

    int musicStarts() const {
        int count = 0;
        for (const engine::SoundStarted& sound : game.sounds()) {
            count +=
                sound.kind == engine::SoundStarted::Kind::Music && sound.path == "sounds/bg.mp3";
        }
        return count;
    }
};

struct IntroPoint {
    double time;  // seconds since the menu appeared
    const char* node;
    Vec2 position;
};

// Just before and after each arrival.
const std::vector<IntroPoint> kIntro = {
    {0.2, "chefBody", {-192, 164.5f}},    {0.2, "chefHead", {-192, 431.5f}},
    {1.3, "chefBody", {250.5f, 164.5f}},  {1.3, "chefHead", {270, 431.5f}},
    {1.7, "titleBack", {619.5f, 1000}},   {1.7, "titleText", {619.5f, 1000}},
    {1.95, "cake", {621, -500}},          {2.8, "titleBack", {619.5f, 449.5f}},
    {2.8, "titleText", {619.5f, 449.5f}}, {3.05, "cake", {621, 175}},
};

// Takes the present moment as the menu's start, so call it just as the menu appears.
void expectIntro(gametest::GameHarness& game) {
    const double start = game.now();
    for (const IntroPoint& point : kIntro) {
        // Advances by what is still missing up to the row's time, so the rows of kIntro must stay
        // in time order. From 0.2 to 1.3 that is 1.1 s, and a second row at the same time adds
        // nothing.
        game.advance(point.time - (game.now() - start));
        const engine::Node* node = game.find(point.node);
        ASSERT_NE(node, nullptr) << point.node;
        EXPECT_NEAR(node->getPositionX(), point.position.x, 0.01)
            << point.node << " at " << point.time;
        EXPECT_NEAR(node->getPositionY(), point.position.y, 0.01)
            << point.node << " at " << point.time;
    }
}

TEST_F(MainMenuTest, IntroMovesEveryPartOnTime) {
    expectIntro(game);
}

TEST_F(MainMenuTest, MusicAtOnceGreetingAtTwoSecondsAndTheMainMenuAnnounced) {
    EXPECT_EQ(musicStarts(), 1);
    EXPECT_EQ(messagesSent(), std::vector<std::string>{"hideAd"});
    EXPECT_TRUE(game.settings().getBoolForKey("bannerAllowed"));
    EXPECT_TRUE(game.settings().getBoolForKey("isOnMain"));
    // The default of true shows that the key was really stored as false, since a missing key would
    // read as true.
    EXPECT_FALSE(game.settings().getBoolForKey("isAdShowing", true));

    // Stops one frame before 2 s, so the greeting is pinned to its exact frame.
    game.advance(2.0 - kFrame);
    EXPECT_FALSE(game.played("sounds/welcome.mp3"));
    game.advance(kFrame);
    EXPECT_TRUE(game.played("sounds/welcome.mp3"));
}

// How often the lids come down within a span of the menu's time.
int lidDrops(gametest::GameHarness& game, const engine::Node* eyes, double seconds) {
    // Counts the moments when the lids go from up to down, not the frames they stay down. Opacity
    // above 128 counts as down, and lids already down at the first frame count as one drop.
    int drops = 0;
    bool down = false;
    for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) {
        game.frames(1);
        const bool nowDown = eyes->getOpacity() > 128;
        drops += nowDown && !down;
        down = nowDown;
    }
    return drops;
}

TEST_F(MainMenuTest, TheEyesFlutterForThreeSecondsThenBlinkOnceAndTheLoopComesRound) {
    engine::Node* eyes = node("chefEyes");
    ASSERT_NE(eyes, nullptr);
    // The clock then reads 2.9 s, and 3.1 s after the next step, either side of the first flutter
    // at 3 s.
    game.advance(2.9);
    EXPECT_FALSE(eyes->isVisible());
    game.advance(0.2);
    EXPECT_TRUE(eyes->isVisible());
    EXPECT_EQ(eyes->getNumberOfRunningActions(), 1u);
    // A flutter every 0.6 s until 6 s, then one slow blink that replaces it.
    EXPECT_GE(lidDrops(game, eyes, 2.8), 4);
    // This span runs from 5.9 s to 8.9 s and holds just the slow blink; the next begins as the
    // flutter returns.
    EXPECT_EQ(lidDrops(game, eyes, 3.0), 1);
    EXPECT_EQ(eyes->getNumberOfRunningActions(), 1u);
    EXPECT_GE(lidDrops(game, eyes, 2.9), 4);
}

TEST_F(MainMenuTest, PlayFreezesEveryMotionAndLeavesOnceOneSecondLater) {
    game.advance(1.0);
    auto* play = static_cast<engine::MenuItem*>(node("playButton"));
    engine::Node* body = node("chefBody");
    engine::Node* head = node("chefHead");
    engine::Node* cake = node("cake");
    tapNode(play);
    // Taken right after the tap, these values must still hold half a second later, although the
    // intro was under way.
    const Vec2 bodyAt = body->getPosition();
    const float headTurn = head->getRotation();
    const float cakeSkew = cake->getSkewY();

    EXPECT_EQ(messageCount("showAd"), 1);
    EXPECT_EQ(messageCount("loadAdMobBanner"), 1);
    EXPECT_FALSE(game.settings().getBoolForKey("isOnMain", true));
    EXPECT_TRUE(game.played("sounds/Selection.mp3"));
    EXPECT_FALSE(play->isEnabled());

    game.advance(0.5);
    // The button is already disabled, so a second tap must neither restart the one-second wait nor
    // enter the next scene twice.
    tapNode(play);
    EXPECT_EQ(body->getPosition().x, bodyAt.x);
    EXPECT_EQ(head->getRotation(), headTurn);
    EXPECT_EQ(cake->getSkewY(), cakeSkew);
    EXPECT_NEAR(play->getScale(), 0.9, 1e-4);
    // The greeting that was due at 2 s never comes.
    EXPECT_EQ(game.framesIn(secondsUntilScene("GamePlaySceneSelection", 2) + 0.5),
              game.framesOf(1.0));
    EXPECT_EQ(game.framesIn(secondsUntilFadeEnds()), game.framesOf(0.5));
    // Runs on well past the change of scene, so that a late second entry or a leftover greeting
    // would show up.
    game.advance(2);
    EXPECT_EQ(scenesEnteredNamed("GamePlaySceneSelection"), 1);
    EXPECT_FALSE(game.played("sounds/welcome.mp3"));
}

TEST_F(MainMenuTest, MoreAppsOpensTheStoreAndLeavesPlayWorking) {
    game.advance(1.0);
    tapNode(node("moreAppsButton"));
    EXPECT_EQ(urlsOpened(), std::vector<std::string>{"market://search?q=pub:quillorb"});
    EXPECT_TRUE(game.played("sounds/Selection.mp3"));
    // The scene layer's timed steps stop: no greeting, no eye loop; the nodes move on.
    game.advance(2.5);
    // The clock is at 3.5 s, past both the greeting due at 2 s and the flutter due at 3 s.
    EXPECT_FALSE(game.played("sounds/welcome.mp3"));
    EXPECT_FALSE(node("chefEyes")->isVisible());
    EXPECT_NEAR(node("cake")->getPositionY(), 175, 0.01);

    // Unlike the play button, this one stays usable and opens the store again.
    tapNode(node("moreAppsButton"));
    EXPECT_EQ(urlsOpened().size(), 2u);
    tapNode(node("playButton"));
    EXPECT_EQ(game.framesIn(secondsUntilScene("GamePlaySceneSelection", 2)), game.framesOf(1.0));
}

TEST_F(MainMenuTest, ASecondVisitReplaysTheIntroAndRestartsTheMusic) {
    // Past the end of the intro and the greeting, so the second visit cannot be taken for the rest
    // of the first.
    game.advance(3.5);
    tapNode(node("playButton"));
    // A negative result would mean the scene was not reached in time, and the home button could
    // not be looked up.
    ASSERT_GE(secondsUntilScene("GamePlaySceneSelection", 2), 0);
    game.advance(1);
    tapNode(node("homeButton"));
    ASSERT_GE(secondsUntilScene("MainMenu", 1), 0);
    // Counts the starts of both visits, so it has to be read before the records are cleared.
    EXPECT_EQ(musicStarts(), 2);
    // From here the greeting count covers the second visit alone.
    game.clearRecords();

    EXPECT_NEAR(node("titleText")->getPositionY(), 1000, 0.01);
    expectIntro(game);
    // expectIntro ended at 3.05 s, so the greeting due at 2 s has been played, and only once.
    EXPECT_EQ(effectCount("sounds/welcome.mp3"), 1);
}

}  // namespace
