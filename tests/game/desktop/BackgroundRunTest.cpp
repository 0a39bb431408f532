#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/desktop/CommandLine.h"
#include "game/desktop/Runner.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// What one runner frame did: frames are told apart by the platform side's own update,
// which runs every frame, in the background too.
struct Frame {
    int draws = 0;
    bool audioPaused = false;
    bool animating = false;
    bool effectPlaying = false;
};

class TempFolder {
  public:
    TempFolder() {
        std::random_device random;
        path_ = fs::temp_directory_path() / ("frostaville-background-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Minimising the window, as the script's background command does it (a window event in
// SDL's queue), stops the drawing and holds the sound until the window is restored.
TEST(BackgroundRun, MinimisedTheWindowDrawsNothingAndItsSoundHoldsUntilRestored) {
    TempFolder folder;
    const fs::path script = folder.path() / "script.txt";
    std::ofstream(script) << "1 background\n2 foreground\n3 quit\n";
    RunnerOptions options;
    options.headless = true;
    options.drawEveryFrame = true;  // as a window on screen draws
    options.scriptFile = script.string();
    options.dataDir = (folder.path() / "data").string();
    options.assetsDir = FROSTA_ASSET_DIR;

    std::vector<Frame> frames(1);
    unsigned effect = 0;
    auto& audio = engine::AudioEngine::getInstance();
    auto* director = engine::Director::getInstance();
    GameHooks hooks;
    hooks.launch = [&] {
        director->runWithScene(engine::Scene::create());
        return true;
    };
    hooks.enterBackground = [&] {
        // Started just before the window goes: a sound that would end at the next frame.
        effect = audio.playEffect("sounds/Selection.mp3");
        director->stopAnimation();
    };
    hooks.enterForeground = [director] { director->startAnimation(); };
    hooks.platformDraw = [&](engine::Renderer&) { ++frames.back().draws; };
    hooks.platformUpdate = [&](float) {
        Frame& frame = frames.back();
        frame.audioPaused = audio.isPaused();
        frame.animating = director->isAnimating();
        frame.effectPlaying = effect != 0 && audio.isEffectPlaying(effect);
        frames.emplace_back();
    };
    ASSERT_EQ(runGame(options, hooks), 0);

    // Frames 30 to 59 run between the window events (the script's commands at 1 s and 2 s).
    ASSERT_GT(frames.size(), 80u);
    for (std::size_t i = 1; i < frames.size() - 1; ++i) {
        const bool background = i >= 30 && i < 60;
        EXPECT_EQ(frames[i].draws, background ? 0 : 1) << "frame " << i;
        EXPECT_EQ(frames[i].audioPaused, background) << "frame " << i;
        EXPECT_EQ(frames[i].animating, !background) << "frame " << i;
    }
    EXPECT_TRUE(frames[59].effectPlaying);
    EXPECT_FALSE(frames[61].effectPlaying);
}

}  // namespace
}  // namespace desktop
