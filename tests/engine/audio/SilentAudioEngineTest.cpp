/*
 * Runs the audio engine on its silent output, where sounds advance with update() rather than with
 * real time. A sound that does not loop ends at the first update while the engine is not paused,
 * and a looping one goes on until stopped, so the tests can check numbers, voices, pausing and
 * music without waiting. The fixture writes one tone and resolves names into its temporary folder.
 * The last test sets no resolver and finds its sound through the process-wide asset root instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "AudioTestFiles.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/storage/FileUtils.h"

namespace {

using engine::AudioEngine;
using engine::SoundStarted;

class SilentAudioEngineTest : public ::testing::Test {
  protected:
    SilentAudioEngineTest() {
        audio_test::writeToneWav(folder.file("tone.wav"), 0.1);
        engine.setPathResolver([this](const std::string& name) { return folder.file(name); });
    }

    audio_test::TempFolder folder;
    // Declared before the engine, so the recorder is already listening while the engine is built.
    audio_test::LogCodes logs;
    AudioEngine engine{AudioEngine::Output::Silent};
};

TEST_F(SilentAudioEngineTest, NumbersStartAtOneAndAreNeverGivenTwice) {
    const unsigned first = engine.playEffect("tone.wav", true);
    const unsigned second = engine.playEffect("tone.wav", true);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);

    engine.stopEffect(first);
    // The stopped effect gave back its voice but not its number, so this one is 3 and not 1 again.
    // A caller holding an old number therefore cannot reach a newer sound.
    const unsigned third = engine.playEffect("tone.wav", true);
    EXPECT_EQ(third, 3u);

    // The stopped number is free: stopping it again leaves the later effects alone.
    engine.stopEffect(first);
    EXPECT_FALSE(engine.isEffectPlaying(first));
    EXPECT_TRUE(engine.isEffectPlaying(second));
    EXPECT_TRUE(engine.isEffectPlaying(third));
}

TEST_F(SilentAudioEngineTest, EffectThatEndsFreesItsNumberLoopingOneStaysUntilStopped) {
    const unsigned once = engine.playEffect("tone.wav", false);
    const unsigned looping = engine.playEffect("tone.wav", true);
    ASSERT_NE(once, 0u);
    ASSERT_NE(looping, 0u);
    EXPECT_TRUE(engine.isEffectPlaying(once));

    // One update is enough to end the 0.1 s tone, while the hundred below leave the looping one
    // playing.
    engine.update();
    EXPECT_FALSE(engine.isEffectPlaying(once));
    for (int frame = 0; frame < 100; ++frame) {
        engine.update();
    }
    EXPECT_TRUE(engine.isEffectPlaying(looping));

    // The ended effect's voice is reused; its old number must not reach the new effect.
    const unsigned next = engine.playEffect("tone.wav", true);
    engine.stopEffect(once);
    EXPECT_TRUE(engine.isEffectPlaying(next));

    engine.stopEffect(looping);
    EXPECT_FALSE(engine.isEffectPlaying(looping));
    EXPECT_TRUE(engine.isEffectPlaying(next));
}

TEST_F(SilentAudioEngineTest, StopAllStopsLoopingEffects) {
    std::vector<unsigned> effects;
    for (int i = 0; i < 3; ++i) {
        effects.push_back(engine.playEffect("tone.wav", true));
    }
    engine.stopAllEffects();
    for (unsigned effect : effects) {
        EXPECT_FALSE(engine.isEffectPlaying(effect));
    }
    // Stopping everything must leave the engine able to start new effects.
    EXPECT_NE(engine.playEffect("tone.wav", true), 0u);
}

TEST_F(SilentAudioEngineTest, PausedNothingEndsAndResumedItGoesOn) {
    const unsigned once = engine.playEffect("tone.wav", false);
    engine.playBackgroundMusic("tone.wav", false);
    engine.pause();
    EXPECT_TRUE(engine.isPaused());
    // Without the pause, the first of these updates would end both sounds. After resume() a single
    // update does.
    for (int frame = 0; frame < 10; ++frame) {
        engine.update();
    }
    EXPECT_TRUE(engine.isEffectPlaying(once));
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());

    engine.resume();
    EXPECT_FALSE(engine.isPaused());
    engine.update();
    EXPECT_FALSE(engine.isEffectPlaying(once));
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());
}

TEST_F(SilentAudioEngineTest, SoundThatCannotBeReadPlaysNothing) {
    audio_test::writeBytes(folder.file("empty.wav"), "");
    // A folder with a sound's name exists on disk but cannot be read as a file, so a mere
    // existence check would not catch this case.
    std::filesystem::create_directory(folder.file("folder.wav"));
    struct Case {
        const char* name;
        const char* code;
    };
    const Case cases[] = {
        {"missing.wav", "audio.load_failed"},
        {"empty.wav", "audio.load_failed"},
        {"folder.wav", "audio.load_failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine.playEffect(c.name), 0u);
        EXPECT_TRUE(logs.contains(c.code));
    }

    // A resolver that finds no file is logged under a different code from a file that was found
    // but could not be loaded. Music follows the same rule as effects and does not start.
    engine.setPathResolver([](const std::string&) { return std::string(); });
    EXPECT_EQ(engine.playEffect("tone.wav"), 0u);
    EXPECT_TRUE(logs.contains("audio.not_found"));
    engine.playBackgroundMusic("tone.wav", true);
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());
}

TEST_F(SilentAudioEngineTest, AllVoicesBusyPlaysNothingUntilOneIsFree) {
    std::vector<unsigned> effects;
    for (int i = 0; i < engine::kMaxVoices; ++i) {
        effects.push_back(engine.playEffect("tone.wav", true));
        ASSERT_NE(effects.back(), 0u);
    }
    EXPECT_EQ(engine.playEffect("tone.wav", true), 0u);
    EXPECT_TRUE(logs.contains("audio.no_voice"));

    // Any freed voice will do, not just the first or the last, so one from the middle is stopped.
    engine.stopEffect(effects[5]);
    EXPECT_NE(engine.playEffect("tone.wav", true), 0u);
}

TEST_F(SilentAudioEngineTest, ObserverHearsStartedSoundsByTheGamesName) {
    std::vector<SoundStarted> started;
    engine.setObserver([&](const SoundStarted& sound) { started.push_back(sound); });

    engine.playEffect("tone.wav", true);
    engine.playEffect("missing.wav", false);
    engine.playBackgroundMusic("tone.wav", true);

    // Three sounds were asked for but two are reported: the missing file never started, so the
    // observer does not hear of it.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].kind, SoundStarted::Kind::Effect);
    // The observer gets the name the game passed in, not the resolved path inside the temporary
    // folder.
    EXPECT_EQ(started[0].path, "tone.wav");
    EXPECT_TRUE(started[0].loop);
    EXPECT_EQ(started[1].kind, SoundStarted::Kind::Music);
    EXPECT_EQ(started[1].path, "tone.wav");
}

TEST_F(SilentAudioEngineTest, MusicLoopsUntilStoppedAndPlaysOnceOtherwise) {
    engine.playBackgroundMusic("tone.wav", true);
    for (int frame = 0; frame < 10; ++frame) {
        engine.update();
    }
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    engine.stopBackgroundMusic();
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());

    engine.playBackgroundMusic("tone.wav", false);
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    // Music that does not loop follows the same rule as effects: playing until the next update,
    // then over.
    engine.update();
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());
}

TEST_F(SilentAudioEngineTest, MusicVolumeIsClampedAndOutlivesAnOutputChange) {
    struct Case {
        float set;
        float expected;
    };
    // Volumes are held to 0..1, so -0.5 becomes 0 and 2.0 becomes 1. NaN expects 1.0, which is
    // also the volume left by the case before it, so keep that in mind when reordering the cases.
    const Case cases[] = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {2.0f, 1.0f}, {NAN, 1.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        engine.setBackgroundMusicVolume(c.set);
        EXPECT_FLOAT_EQ(engine.getBackgroundMusicVolume(), c.expected);
    }
    engine.setBackgroundMusicVolume(0.25f);
    const unsigned effect = engine.playEffect("tone.wav", true);
    // Setting the output ends the running effects even when the same kind is chosen again; only
    // the volume carries over.
    engine.setOutput(AudioEngine::Output::Silent);
    EXPECT_FLOAT_EQ(engine.getBackgroundMusicVolume(), 0.25f);
    EXPECT_FALSE(engine.isEffectPlaying(effect));
}

}  // namespace

TEST(SilentAudioEngineFiles, GamePathsResolveThroughTheAssetFolders) {
    audio_test::TempFolder folder;
    std::filesystem::create_directory(folder.file("sounds"));
    audio_test::writeToneWav(folder.file("sounds/tone.wav"), 0.1);
    auto& files = engine::FileUtils::getInstance();
    // The file helper is one shared object for the whole process, so the old root is kept and
    // restored for the tests that follow.
    const std::string previousRoot = files.getAssetRoot();
    files.setAssetRoot(folder.file(""));

    AudioEngine engine{AudioEngine::Output::Silent};
    EXPECT_NE(engine.playEffect("sounds/tone.wav"), 0u);
    files.setAssetRoot(previousRoot);
}
