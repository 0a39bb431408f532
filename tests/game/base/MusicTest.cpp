/*
 * Checks how the stored sound switches govern effects and background music. Each Music object
 * reads the switches when it is built and also sets the volume of the one shared audio engine, so
 * a test has to set the switches first and build the object after. Results are read from the
 * engine and from the harness's record of started sounds.
 */
#include "game/base/Music.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "game/base/SceneFactory.h"
#include "tests/game/support/GameHarness.h"

namespace {

constexpr const char* kEffect = "sounds/Selection.mp3";

engine::AudioEngine& audio() {
    return engine::AudioEngine::getInstance();
}

class MusicTest : public gametest::SceneTest {
  protected:
    // Call this before building a Music. Clearing the records lets the tests count only the sounds
    // they start themselves.
    void switches(bool music, bool effects) {
        game.settings().setBoolForKey("soundState", music);
        game.settings().setBoolForKey("effectState", effects);
        game.clearRecords();
    }
};

TEST_F(MusicTest, EffectsSwitchOffPlaysNothingAndReturnsZero) {
    switches(true, false);
    Music music;
    // Zero is the number for an effect that was not started; real ones are different from it.
    EXPECT_EQ(music.playEffect(kEffect, false), 0u);
    EXPECT_EQ(music.playEffect(kEffect, true), 0u);
    EXPECT_TRUE(game.sounds().empty());
}

TEST_F(MusicTest, EffectsSwitchOnPlaysOnceOrLoopingAndReturnsTheNumber) {
    switches(true, true);
    Music music;
    const unsigned once = music.playEffect(kEffect, false);
    const unsigned looping = music.playEffect(kEffect, true);
    EXPECT_NE(once, 0u);
    EXPECT_NE(looping, 0u);
    EXPECT_NE(once, looping);
    ASSERT_EQ(game.sounds().size(), 2u);
    EXPECT_FALSE(game.sounds()[0].loop);
    EXPECT_TRUE(game.sounds()[1].loop);

    // Stopping by number must leave the other effect running, although both play the same file.
    music.stopEffect(once);
    EXPECT_FALSE(audio().isEffectPlaying(once));
    EXPECT_TRUE(audio().isEffectPlaying(looping));
    music.stopAllEffect();
    EXPECT_FALSE(audio().isEffectPlaying(looping));
}

TEST_F(MusicTest, MusicSwitchSetsTheVolumeAndGuardsTheMusic) {
    switches(false, true);
    Music silent;
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    silent.playbackGroundMusic("sounds/bg.mp3");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    switches(true, true);
    // Building a second object raises the shared volume from 0 to 1, even though the first one was
    // built with music off.
    Music playing;
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    playing.playbackGroundMusic("sounds/bg.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    ASSERT_EQ(game.sounds().size(), 1u);
    EXPECT_EQ(game.sounds()[0].kind, engine::SoundStarted::Kind::Music);
    EXPECT_TRUE(game.sounds()[0].loop);

    // The volume follows the caller, whatever the switches.
    silent.setbackGroundMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.4f);
}

TEST_F(MusicTest, SwitchesAreReadOnceAtConstruction) {
    switches(true, true);
    Music music;
    // Switching off afterwards has no effect on an object that already exists; only the next one
    // built would see it.
    switches(false, false);
    EXPECT_NE(music.playEffect(kEffect, false), 0u);
    music.playbackGroundMusic("sounds/bg.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(MusicTest, AMissingSwitchReadsAsOff) {
    // Neither switch is stored after this, and both then count as off.
    game.settings().openInMemory();
    Music music;
    EXPECT_EQ(music.playEffect(kEffect, false), 0u);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
}

class SoundScene : public SceneFactory<SoundScene, "SoundScene"> {};

TEST_F(MusicTest, ALoopingEffectOutlivesItsScene) {
    switches(true, true);
    game.run(SoundScene::createScene());
    const unsigned loop = game.layer<SoundScene>()->playEffect(kEffect, true);
    engine::Director::getInstance()->replaceScene(SoundScene::createScene(), 0.5f);
    // Runs past the 0.5 s transition, so the first scene has been replaced. Only the effect's
    // number was kept, not the layer, and the loop plays on until something stops it.
    game.advance(1.0);
    EXPECT_TRUE(audio().isEffectPlaying(loop));
}

}  // namespace
