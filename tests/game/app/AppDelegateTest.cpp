/*
 * Calls the application object's lifecycle methods directly and checks what they leave behind in
 * the engine's shared singletons: the director, the file lookup and the audio engine. Those
 * singletons outlive a single call, so tests first put them into a known state where the result
 * depends on it. Launch comes first in the tests that need a running scene, and the harness then
 * moves time frame by frame. The pause and audio tests send the background call before the
 * foreground one.
 */
#include "game/app/AppDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/platform/View.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "tests/game/support/GameHarness.h"
#include "tests/support/RenderTestKit.h"

namespace {

engine::Director& director() {
    return *engine::Director::getInstance();
}

class AppDelegateTest : public gametest::SceneTest {
  protected:
    AppDelegate app;
};

TEST_F(AppDelegateTest, LaunchSetsTheViewClockFoldersAndRunsPolicyWithoutTransition) {
    // Launch has to create a view of its own here. The search paths and the interval also start at
    // values other than the expected ones, so leftovers can't satisfy the checks.
    director().setView(nullptr);
    engine::FileUtils::getInstance().setSearchPaths({});
    director().setAnimationInterval(1.0 / 60);

    ASSERT_TRUE(app.applicationDidFinishLaunching());

    // Asserted rather than expected, because the next lines dereference the view.
    ASSERT_NE(director().getView(), nullptr);
    EXPECT_EQ(director().getView()->getName(), "thisGame");
    EXPECT_EQ(director().getView()->getDesignResolutionSize(), engine::Size(960, 640));
    EXPECT_EQ(director().getView()->getResolutionPolicy(), engine::View::Policy::ExactFit);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 30);
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(),
              (std::vector<std::string>{"Armatures", "misc", "scenes", "sounds"}));
    EXPECT_EQ(game.runningSceneName(), "Policy");
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(AppDelegateTest, SurfaceAttributes) {
    app.initGLContextAttrs();
    const engine::GLContextAttrs& attrs = app.getGLContextAttrs();
    EXPECT_EQ(std::vector<int>({attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits,
                                attrs.depthBits, attrs.stencilBits}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
}

// The 960x640 design area is stretched separately on each axis: 1920/960 = 2 across and 1080/640 =
// 1.6875 down. The design centre (480, 320) therefore lands on the window centre (960, 540).
TEST_F(AppDelegateTest, ReusesThePlatformsViewAndStretchesTheDesignAreaOverIt) {
    auto platformView = std::make_shared<engine::View>("platform", engine::Size(1920, 1080));
    director().setView(platformView);

    app.applicationDidFinishLaunching();

    EXPECT_EQ(director().getView(), platformView.get());
    EXPECT_EQ(director().getWinSize(), engine::Size(960, 640));
    EXPECT_FLOAT_EQ(platformView->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(platformView->getScaleY(), 1080.0f / 640.0f);
    const engine::Vec2 centre = platformView->designToWindow({480, 320});
    EXPECT_FLOAT_EQ(centre.x, 960);
    EXPECT_FLOAT_EQ(centre.y, 540);
}

TEST_F(AppDelegateTest, TheAssetRootWinsAndBareNamesAreFoundInTheSearchFolders) {
    rendertest::ScratchFolder assets;
    // The same name exists in the root and in misc with different contents, so the text read back
    // tells which one was found.
    assets.write("black.png", "root");
    assets.write("misc/black.png", "misc");
    assets.write("sounds/bg.mp3", "music");
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(assets.path());
    files.setSearchPaths({});

    app.applicationDidFinishLaunching();

    EXPECT_EQ(files.getStringFromFile("black.png"), "root");
    EXPECT_EQ(files.getStringFromFile("bg.mp3"), "music");
    EXPECT_EQ(files.getStringFromFile("sounds/bg.mp3"), "music");
}

TEST_F(AppDelegateTest, BackgroundPausesADelayedStepWhichResumesWithItsRemainingTime) {
    app.applicationDidFinishLaunching();
    game.advance(1.0);  // past the start scene, onto one that stays
    bool fired = false;
    // The delay runs on the scene itself, so it must be a scene that isn't replaced during the
    // test.
    game.runningScene()->runAction(engine::Sequence::create(
        engine::DelayTime::create(5), engine::CallFunc::create([&fired] { fired = true; })));

    game.advance(2.0);
    app.applicationDidEnterBackground();
    const double hiddenAt = game.now();
    // At 30 frames a second this would be 10 seconds, well over the 3 left on the delay, so a
    // clock that kept running would show up.
    game.frames(300);
    EXPECT_DOUBLE_EQ(game.now(), hiddenAt);
    EXPECT_FALSE(director().isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director().isAnimating());

    // 2.0 s before the pause plus 2.9 s after it makes 4.9, just short of the 5 s delay; the next
    // 0.2 s passes it.
    game.advance(2.9);
    EXPECT_FALSE(fired);
    game.advance(0.2);
    EXPECT_TRUE(fired);
}

TEST_F(AppDelegateTest, BackgroundAndForegroundLeaveMusicAndEffectsAlone) {
    app.applicationDidFinishLaunching();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.playBackgroundMusic("sounds/bg.mp3", true);
    audio.setBackgroundMusicVolume(0.6f);
    // Looped, so the effect can't end by itself and be mistaken for one that was stopped.
    const unsigned effect = audio.playEffect("sounds/Selection.mp3", true);
    ASSERT_NE(effect, 0u);
    // Drops the records of the sounds started above, so the final check for an empty list covers
    // only the trip to the background and back.
    game.clearRecords();

    app.applicationDidEnterBackground();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isEffectPlaying(effect));
    app.applicationWillEnterForeground();
    game.frames(3);

    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isEffectPlaying(effect));
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.6f);
    EXPECT_TRUE(game.sounds().empty());
}

}  // namespace
