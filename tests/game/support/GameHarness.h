#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/storage/SettingValue.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace gametest {

struct SettingWrite {
    std::string key;
    engine::SettingValue value;
};

// The game as a scene test sees it: a headless director on the frame-stepped clock at
// 1/30 s and 960 x 640, the generated asset pack with the game's search folders, a fresh
// data folder with its own settings store (music and effects switched on, as every launch
// leaves them), silent audio, and records of every sound started, setting written, log
// line and scene entered from then on. Everything is put back when it goes.
//
//   class EatingTest : public gametest::SceneTest {};
//   TEST_F(EatingTest, TheEggCracks) {
//       game.run(GamePlaySceneEating::createScene());
//       game.advance(6.5);                       // the loading screen closes
//       game.tap({300, 200});
//       game.advance(1.0);
//       EXPECT_TRUE(game.played("sounds/scene2/egg-crack.mp3"));
//   }
class GameHarness {
  public:
    static constexpr double kFrame = 1.0 / 30;

    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // --- scenes
    // The first scene: entered at once, no transition.
    void run(std::shared_ptr<engine::Scene> scene);
    engine::Scene* runningScene() const;
    std::string runningSceneName() const;
    // The running scene's layer (its first child) as T; null when it is something else.
    template <class T>
    T* layer() const {
        return dynamic_cast<T*>(firstLayer());
    }
    // Names of the scenes in the order they became the running scene.
    const std::vector<std::string>& scenesEntered() const { return scenes_; }

    // --- time
    // Whole frames: the nearest number of frames to `seconds`.
    void advance(double seconds);
    void frames(int count);
    // Seconds the director has advanced since the harness was made.
    double now() const;
    // Whole frames in a span measured with now(), which adds up single-precision steps.
    static int framesIn(double seconds);
    // The frames a wait of `seconds` takes: it ends in the first frame at or past its length.
    static int framesOf(double seconds);

    // --- input, at design points (origin bottom-left)
    void tap(engine::Vec2 point);
    void touchDown(engine::Vec2 point);
    void touchMove(engine::Vec2 point);
    void touchUp(engine::Vec2 point);
    // Down at `from`, `steps` moves to `to`, up there; one frame between steps.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
    void pressKey(engine::KeyCode key);
    // Taps the centre of the named node of the running scene; false when there is none.
    bool tapNode(std::string_view name);

    // --- looking
    // The first node called `name` in the running scene.
    engine::Node* find(std::string_view name) const;
    const std::vector<engine::SoundStarted>& sounds() const { return sounds_; }
    // Paths of the effects started, in order.
    std::vector<std::string> effectsPlayed() const;
    bool played(std::string_view path) const;
    const std::vector<SettingWrite>& settingsWritten() const { return writes_; }
    std::vector<std::string> keysWritten() const;
    const std::vector<engine::LogRecord>& logLines() const { return logs_; }
    bool logged(std::string_view text) const;
    int loggedEvents(std::string_view code) const;
    void clearRecords();

    engine::SettingsStore& settings() const;
    // Ends in '/'; also the writable folder.
    const std::string& dataFolder() const { return dataFolder_; }
    const std::string& assetFolder() const { return assetFolder_; }
    // Draws the director's current frame offscreen at 960 x 640 and writes it as PNG.
    bool screenshot(const std::string& pngPath) const;

  private:
    engine::Node* firstLayer() const;
    void touch(engine::EventDispatcher::TouchPhase phase, engine::Vec2 point);

    std::string dataFolder_;
    std::string assetFolder_;
    std::string savedAssetRoot_;
    std::vector<std::string> savedSearchPaths_;
    std::string savedWritablePath_;
    std::vector<engine::SoundStarted> sounds_;
    std::vector<SettingWrite> writes_;
    std::vector<engine::LogRecord> logs_;
    std::vector<std::string> scenes_;
    int logSink_ = 0;
    int audioHook_ = 0;
    double startTime_ = 0;
};

// A gtest fixture with a harness per test.
class SceneTest : public ::testing::Test {
  protected:
    GameHarness game;
};

}  // namespace gametest
