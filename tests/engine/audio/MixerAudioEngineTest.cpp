/*
 * Plays generated sounds through the engine's device output and checks which of them are still
 * playing. The fixture writes a short tone, resolves names into its own folder and starts music
 * once to force the device open; a test is skipped if the engine then logs that it went silent.
 * Sounds end in real time here, so the tests poll with update() up to a time limit instead of
 * counting frames. The last test stands outside the fixture because it needs an unusable driver
 * chosen before the device opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "AudioTestFiles.h"
#include "engine/audio/AudioEngine.h"

namespace {

using engine::AudioEngine;
using namespace std::chrono_literals;

// Real time: the dummy SDL audio driver consumes samples at the device's rate.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    // One last look after the deadline catches a condition that came true during the final sleep.
    return condition();
}

class MixerAudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        audio_test::writeToneWav(folder.file("short.wav"), 0.15);
        engine.setPathResolver([this](const std::string& name) { return folder.file(name); });
        // Opening the device happens with the first sound.
        engine.playBackgroundMusic("short.wav", false);
        // Skipping in SetUp also keeps the test body from running, so no test goes on with the
        // silent fallback.
        if (logs.contains("audio.silent")) {
            GTEST_SKIP() << "no audio device here, not even SDL's dummy driver";
        }
        engine.stopBackgroundMusic();
    }

    // Members are destroyed in reverse order: the engine goes first, while the folder its resolver
    // reads and the log recorder still exist.
    audio_test::TempFolder folder;
    audio_test::LogCodes logs;
    AudioEngine engine{AudioEngine::Output::Device};
};

TEST_F(MixerAudioEngineTest, EffectEndsOnItsOwnLoopingOneUntilStopped) {
    const unsigned once = engine.playEffect("short.wav");
    const unsigned looping = engine.playEffect("short.wav", true);
    ASSERT_NE(once, 0u);
    ASSERT_NE(looping, 0u);
    EXPECT_NE(once, looping);

    EXPECT_TRUE(waitFor([&] {
        // Nothing else drives the engine in this test, so the condition calls update() itself
        // before each look.
        engine.update();
        return !engine.isEffectPlaying(once);
    }));
    EXPECT_TRUE(engine.isEffectPlaying(looping));
    engine.stopEffect(looping);
    EXPECT_FALSE(engine.isEffectPlaying(looping));
}

TEST_F(MixerAudioEngineTest, StopAllStopsEveryEffect) {
    const unsigned a = engine.playEffect("short.wav", true);
    const unsigned b = engine.playEffect("short.wav", true, 1.0f, -1.0f, 0.5f);
    ASSERT_TRUE(engine.isEffectPlaying(a));
    ASSERT_TRUE(engine.isEffectPlaying(b));
    engine.stopAllEffects();
    EXPECT_FALSE(engine.isEffectPlaying(a));
    EXPECT_FALSE(engine.isEffectPlaying(b));
}

TEST_F(MixerAudioEngineTest, UpToTheVoiceLimitPlayAtOnce) {
    std::vector<unsigned> effects;
    // Looping effects hold their voices, so none is freed by a sound ending while the limit is
    // being filled.
    for (int i = 0; i < engine::kMaxVoices; ++i) {
        effects.push_back(engine.playEffect("short.wav", true));
    }
    for (unsigned effect : effects) {
        ASSERT_TRUE(engine.isEffectPlaying(effect)) << effect;
    }
    EXPECT_EQ(engine.playEffect("short.wav", true), 0u);
    EXPECT_TRUE(logs.contains("audio.no_voice"));
    engine.stopAllEffects();
}

TEST_F(MixerAudioEngineTest, PitchPanAndGainVariantsPlayAndEnd) {
    struct Case {
        float pitch, pan, gain;
    };
    // Pitch also changes the length: the 0.15 s tone lasts about 0.075 s at 2.0 and 0.3 s at 0.5,
    // well inside the wait. The last case has zero gain and must still end like an audible one.
    const Case cases[] = {{2.0f, -1.0f, 0.5f}, {0.5f, 1.0f, 1.0f}, {4.0f, 0.3f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        const unsigned effect = engine.playEffect("short.wav", false, c.pitch, c.pan, c.gain);
        ASSERT_NE(effect, 0u);
        EXPECT_TRUE(waitFor([&] {
            engine.update();
            return !engine.isEffectPlaying(effect);
        }));
    }
}

TEST_F(MixerAudioEngineTest, DecodedSoundIsKeptOnceLoaded) {
    audio_test::writeToneWav(folder.file("cached.wav"), 0.05);
    ASSERT_NE(engine.playEffect("cached.wav"), 0u);
    // With the file gone, the second play can succeed only from the sound kept in memory.
    std::filesystem::remove(folder.file("cached.wav"));
    EXPECT_NE(engine.playEffect("cached.wav"), 0u);
}

TEST_F(MixerAudioEngineTest, UndecodableFilePlaysNothing) {
    audio_test::writeBytes(folder.file("noise.mp3"), "this is not a sound file at all");
    EXPECT_EQ(engine.playEffect("noise.mp3"), 0u);
    engine.playBackgroundMusic("noise.mp3", true);
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());
    EXPECT_TRUE(logs.contains("audio.load_failed"));
}

TEST_F(MixerAudioEngineTest, Mp3MusicAndEffectPlay) {
    const std::string wav = folder.file("tone.wav");
    const std::string mp3 = folder.file("tone.mp3");
    audio_test::writeToneWav(wav, 0.5);
    // The command goes through a shell, so the quotes keep a folder name with spaces in one
    // argument.
    const std::string encode = "lame --quiet '" + wav + "' '" + mp3 + "'";
    if (std::system(encode.c_str()) != 0) {
        GTEST_SKIP() << "lame is not installed";
    }
    ASSERT_FALSE(logs.contains("audio.mp3_unavailable"));

    engine.playBackgroundMusic("tone.mp3", true);
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    // Longer than the 0.5 s tone: music still playing after this has passed its end and looped.
    std::this_thread::sleep_for(700ms);
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    engine.stopBackgroundMusic();
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());

    const unsigned effect = engine.playEffect("tone.mp3");
    EXPECT_NE(effect, 0u);
    EXPECT_TRUE(engine.isEffectPlaying(effect));
}

TEST(AudioWithoutDevice, SilentOutputTakesOverWithOneLogLine) {
    audio_test::TempFolder folder;
    audio_test::writeToneWav(folder.file("tone.wav"), 0.1);
    audio_test::LogCodes logs;
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied now, because the setenv below may invalidate the pointer that getenv returned.
    const std::string previousDriver = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The engine lives in an inner scope, so it is gone before the driver variable is put
        // back.
        AudioEngine engine{AudioEngine::Output::Device};
        engine.setPathResolver([&](const std::string& name) { return folder.file(name); });
        EXPECT_NE(engine.playEffect("tone.wav"), 0u);
        EXPECT_NE(engine.playEffect("tone.wav", true), 0u);
        engine.playBackgroundMusic("tone.wav", true);
        EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    }
    if (previous) {
        setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    // Two effects and one piece of music were started, yet the fallback is announced once, not per
    // sound.
    EXPECT_EQ(std::count(logs.codes().begin(), logs.codes().end(), "audio.silent"), 1);
}

}  // namespace
