/*
 * Checks the scene base behind SceneFactory: how a scene is created, how it takes touches and
 * button presses, and how it is left for another scene. A probe scene carries two buttons and a
 * delayed step and records what reaches it. The fixture runs the probe through the game harness
 * and clears the harness records, so that each test starts from a running scene, then taps, drags
 * or advances time and compares the probe, the audio engine and the director.
 */
#include "game/base/SceneFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/base/Coins.h"
#include "game/base/SceneFactory.h"
#include "tests/game/support/GameHarness.h"

namespace {

using engine::Vec2;

constexpr Vec2 kBackButton{100, 100};
constexpr Vec2 kNextButton{860, 100};
// Lies away from both buttons, so a touch here goes to the scene's own listener instead of the
// menu.
constexpr Vec2 kOpenSpace{480, 320};

class LeaveTarget : public SceneFactory<LeaveTarget, "LeaveTarget"> {};

class FailingScene : public SceneFactory<FailingScene, "FailingScene"> {
  public:
    bool init() override { return false; }
};

// A scene built from the frame: touch listener, a leave button, a stay button and a
// timed step that a leave must cancel.
class FrameProbe : public SceneFactory<FrameProbe, "FrameProbe"> {
  public:
    bool init() override {
        // The frame's own set-up has to succeed before anything is added; its failure is passed on
        // as this scene's failure.
        if (!SceneFactory::init()) {
            return false;
        }
        listenToTouches();
        addSceneMenu({{"back_btn.png", kBackButton, [this](engine::Node*) { leave(); }},
                      {"next_btn.png", kNextButton,
                       [this](engine::Node*) {
                           pressButton();
                           ++stayPresses;
                       }}},
                     5);
        // Due 0.5 s after the scene starts. The stay test advances 0.6 s to see it run; the leave
        // test advances 0.7 s in total before checking that it did not.
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                           engine::CallFunc::create([this] { stepRan = true; })));
        return true;
    }

    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        touches.push_back("began");
        // Returning true claims the touch; without it no moved or ended calls would follow for
        // that touch.
        return true;
    }
    void onTouchMoved(engine::Touch*, engine::Event*) override { touches.push_back("moved"); }
    void onTouchEnded(engine::Touch*, engine::Event*) override { touches.push_back("ended"); }

    void leave() { leaveTo<LeaveTarget>(0.8f); }
    engine::Menu* menu() const { return sceneMenu; }
    Coins* coins(int z, Vec2 basket, int level) { return addCoins(z, basket, level); }

    std::vector<std::string> touches;
    bool stepRan = false;
    int stayPresses = 0;
};

engine::Director& director() {
    return *engine::Director::getInstance();
}

using SceneFactoryTest = gametest::SceneTest;

TEST_F(SceneFactoryTest, CreateSceneNamesTheSceneAfterTheClassWithTheLayerAsItsOnlyChild) {
    auto scene = LeaveTarget::createScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getName(), "LeaveTarget");
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LeaveTarget*>(scene->getChildren().front().get()), nullptr);
    EXPECT_EQ(scene->getChildren().front()->getLocalZOrder(), 0);
}

TEST_F(SceneFactoryTest, AFailedSetUpGivesNothingFromBothFactories) {
    EXPECT_EQ(FailingScene::create(), nullptr);
    EXPECT_EQ(FailingScene::createScene(), nullptr);
    // Two factory calls failed, yet one event is expected in total, so create and createScene must
    // not both log.
    EXPECT_EQ(game.loggedEvents("scene.setupFailed"), 1);
}

TEST_F(SceneFactoryTest, ANewSceneMarksTouchesAllowedAndReadsTheSoundSwitchesOnce) {
    // Set to false beforehand, so the true read back below can come from nowhere but the scene's
    // creation.
    game.settings().setBoolForKey("touchState", false);
    game.settings().setBoolForKey("effectState", false);
    auto scene = FrameProbe::create();
    EXPECT_TRUE(game.settings().getBoolForKey("touchState"));

    // The existing scene read the switch while it was off and keeps returning 0, the id for no
    // sound. A scene created after this change plays.
    game.settings().setBoolForKey("effectState", true);
    EXPECT_EQ(scene->playEffect("sounds/Selection.mp3"), 0u);
    EXPECT_NE(FrameProbe::create()->playEffect("sounds/Selection.mp3"), 0u);
}

class SceneFrameTest : public gametest::SceneTest {
  protected:
    void SetUp() override {
        game.run(FrameProbe::createScene());
        probe = game.layer<FrameProbe>();
        ASSERT_NE(probe, nullptr);
        // Drops what starting the scene recorded, so the lists of played effects hold just what
        // the test itself causes.
        game.clearRecords();
    }

    FrameProbe* probe = nullptr;
};

TEST_F(SceneFrameTest, AClaimedTouchStaysWithTheSceneAndNothingBeneathGetsIt) {
    int beneath = 0;
    auto under = engine::Node::create();
    // Order -1 places this node under the probe layer, which sits at 0, so scene-graph priority
    // offers the touch to the probe first.
    engine::Node* lower = game.runningScene()->addChild(under, -1);
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&beneath](engine::Touch*, engine::Event*) {
        ++beneath;
        return true;
    };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, lower);

    // The drag is made in two steps, which gives the two moved entries between began and ended.
    game.drag(kOpenSpace, {10, 10}, 2);

    EXPECT_EQ(probe->touches, (std::vector<std::string>{"began", "moved", "moved", "ended"}));
    EXPECT_EQ(beneath, 0);
}

TEST_F(SceneFrameTest, AStayButtonOnlySilencesEffectsAndPlaysTheButtonSound) {
    // Looped, so it cannot run out by itself: if it has stopped after the tap, the button press
    // stopped it.
    const unsigned loop = probe->playEffect("sounds/bg.mp3", true);
    game.tap(kNextButton);

    EXPECT_EQ(probe->stayPresses, 1);
    EXPECT_FALSE(engine::AudioEngine::getInstance().isEffectPlaying(loop));
    EXPECT_EQ(game.effectsPlayed().back(), "sounds/Selection.mp3");
    EXPECT_TRUE(probe->menu()->isEnabled());
    game.advance(0.6);
    EXPECT_TRUE(probe->stepRan);
    EXPECT_EQ(game.runningSceneName(), "FrameProbe");
}

TEST_F(SceneFrameTest, ALeaveButtonLocksTheSceneCancelsItsStepsAndFadesToTheTarget) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    const unsigned before = probe->playEffect("sounds/bg.mp3", true);

    game.tap(kBackButton);
    EXPECT_FALSE(audio.isEffectPlaying(before));
    // The order matters: the press silences running effects first and then plays its own sound,
    // which would otherwise be cut off too.
    EXPECT_EQ(game.effectsPlayed(),
              (std::vector<std::string>{"sounds/bg.mp3", "sounds/Selection.mp3"}));
    EXPECT_FALSE(probe->menu()->isEnabled());

    // Nothing can be pressed any more: the other button, the scene, the back key.
    game.tap(kNextButton);
    game.tap(kOpenSpace);
    game.pressKey(engine::KeyCode::Back);
    EXPECT_EQ(probe->stayPresses, 0);
    EXPECT_TRUE(probe->touches.empty());

    // Started after the leave began, to show that effects are silenced a second time when the
    // scenes are switched.
    const unsigned during = audio.playEffect("sounds/bg.mp3", true);
    // The switch falls between 0.2 s and 0.3 s after the tap. With the 0.8 s fade added, the
    // transition must end between 1.0 s and 1.1 s, which the last two advances check from both
    // sides.
    game.advance(0.2);
    EXPECT_EQ(game.runningSceneName(), "FrameProbe");
    EXPECT_TRUE(audio.isEffectPlaying(during));
    game.advance(0.1);
    EXPECT_FALSE(audio.isEffectPlaying(during));
    EXPECT_EQ(game.runningSceneName(), "LeaveTarget");
    EXPECT_TRUE(director().isInTransition());

    game.advance(0.4);  // the old scene is still fading out: its cancelled step stays cancelled
    EXPECT_FALSE(probe->stepRan);
    game.advance(0.3);
    EXPECT_TRUE(director().isInTransition());
    game.advance(0.1);
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(SceneFrameTest, TheCoinCounterGoesInAtTheGivenPlaceAndLevel) {
    Coins* coins = probe->coins(10, {120, 520}, 3);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getParent(), probe);
    EXPECT_EQ(coins->getLocalZOrder(), 10);
    EXPECT_EQ(coins->basket->getPosition(), Vec2(120, 520));
    EXPECT_EQ(coins->getLevel(), 3);
    // Adding the counter also writes its level to the settings, beyond keeping it in the node.
    EXPECT_EQ(game.settings().getIntegerForKey("currentLevel"), 3);
}

}  // namespace
