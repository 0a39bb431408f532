/*
 * Sets the engine's process-wide singletons up for one scene test and lets the test drive them by
 * hand. The constructor redirects files, settings, sound, logs and links and hooks in observers,
 * which append to the record vectors; the destructor detaches those hooks and restores the saved
 * paths. Game time moves through frames(), which steps the director's main loop, while touches and
 * keys go straight to the event dispatcher between frames. Because the singletons are shared, two
 * harnesses must not be alive at once.
 */
#include "tests/game/support/GameHarness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/View.h"
#include "engine/render/FrameDraw.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NodeSearch.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/AppSettings.h"
#include "game/promotion/PromotionServer.h"
#include "tests/support/RenderTestKit.h"

namespace gametest {

namespace {

// Down, moves and up all carry this one id, which makes them phases of a single touch.
constexpr int kFinger = 1;

engine::Director& director() {
    return *engine::Director::getInstance();
}

std::string makeDataFolder() {
    std::string pattern = "/tmp/frosta-game-XXXXXX";
    // mkdtemp creates the folder and overwrites the X's in place, so the pattern must be a
    // writable string and not a literal.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a data folder");
    }
    // The slash matters: the settings file's path is made by plain appending.
    return pattern + "/";
}

// Both caches are singletons and outlive a harness. They are emptied at both ends so that images
// loaded under one asset root are not reused under another.
void emptyImageCaches() {
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
}

}  // namespace

// The data folder is made in the initializer list. If that throws, no singleton has been changed
// yet, which is important because the destructor would not run to put things back.
GameHarness::GameHarness() : dataFolder_(makeDataFolder()), assetFolder_(FROSTA_ASSET_DIR) {
    director().reset();
    director().setClockMode(engine::Director::ClockMode::FrameStepped);
    director().setAnimationInterval(kFrame);
    auto view = std::make_shared<engine::View>(std::string(app::kViewName));
    view->setDesignResolutionSize(app::designResolutionSize.width, app::designResolutionSize.height,
                                  engine::View::Policy::ExactFit);
    director().setView(std::move(view));
    director().setSceneObserver(
        [this](engine::Scene* scene) { scenes_.push_back(scene->getName()); });

    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The three file settings are read before they are replaced below; the destructor writes these
    // saved values back.
    savedAssetRoot_ = files.getAssetRoot();
    savedSearchPaths_ = files.getSearchPaths();
    savedWritablePath_ = files.getWritablePath();
    files.setAssetRoot(assetFolder_);
    files.setSearchPaths({app::kSearchFolders.begin(), app::kSearchFolders.end()});
    files.setWritablePath(dataFolder_);

    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.open(dataFolder_ + std::string(engine::SettingsStore::kFileName));
    // As every launch leaves them.
    store.setBoolForKey("soundState", true);
    store.setBoolForKey("effectState", true);
    // Attached after the two switches above are written, so settingsWritten() starts empty and
    // holds what the game itself writes.
    store.setObserver([this](std::string_view key, const engine::SettingValue& value) {
        writes_.push_back({std::string(key), value});
    });

    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.setOutput(engine::AudioEngine::Output::Silent);
    audio.setBackgroundMusicVolume(1.0f);
    audio.setObserver([this](const engine::SoundStarted& sound) { sounds_.push_back(sound); });
    // As the runner does: ended effects give their numbers back once per frame.
    audioHook_ = director().addFrameStartHook([] { engine::AudioEngine::getInstance().update(); });

    logSink_ =
        engine::addLogSink([this](const engine::LogRecord& record) { logs_.push_back(record); });
    engine::setLogToStderr(false);
    // Scenes that start the promotion feed (the splash) never reach past this machine: a
    // port where nothing listens, unless a test serves the documents itself.
    promotion::setServerBaseUrl("http://127.0.0.1:9");
    // Every test makes the same random choices, whatever ran before it.
    engine::Random::getInstance().seed(1);
    // Store links and the privacy page are recorded, never opened in a browser.
    engine::UrlOpener::getInstance().setLaunchEnabled(false);
    emptyImageCaches();
    // Taken last, as the zero point for now().
    startTime_ = director().getTotalTime();
}

GameHarness::~GameHarness() {
    director().reset();
    director().removeFrameStartHook(audioHook_);
    emptyImageCaches();

    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    audio.setObserver(nullptr);

    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    // This observer, like the sound observer and the log sink, captures `this`, so it must be gone
    // before the record vectors are destroyed.
    store.setObserver(nullptr);
    // Moves the store off its file in the data folder before that folder is deleted below.
    store.openInMemory();

    engine::setLogToStderr(true);
    engine::removeLogSink(logSink_);

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(savedAssetRoot_);
    files.setSearchPaths(savedSearchPaths_);
    files.setWritablePath(savedWritablePath_);
    std::error_code ignored;
    // The overload with an error code reports a failed removal instead of throwing; an exception
    // leaving a destructor would end the whole test program.
    std::filesystem::remove_all(dataFolder_, ignored);
}

void GameHarness::run(std::shared_ptr<engine::Scene> scene) {
    director().runWithScene(std::move(scene));
}

engine::Scene* GameHarness::runningScene() const {
    return director().getRunningScene();
}

std::string GameHarness::runningSceneName() const {
    engine::Scene* scene = runningScene();
    return scene ? scene->getName() : std::string();
}

engine::Node* GameHarness::firstLayer() const {
    engine::Scene* scene = runningScene();
    // Without a scene or a child this gives null, which layer<T>() passes on, since dynamic_cast
    // of null is null.
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    return scene->getChildren().front().get();
}

void GameHarness::advance(double seconds) {
    // Rounds to the nearest frame: 6.5 s gives 195 frames, and 0.04 s, which is 1.2 frames, gives
    // 1.
    frames(static_cast<int>(std::lround(seconds / kFrame)));
}

void GameHarness::frames(int count) {
    for (int i = 0; i < count; ++i) {
        director().mainLoop();
    }
}

double GameHarness::now() const {
    return director().getTotalTime() - startTime_;
}

int GameHarness::framesIn(double seconds) {
    // Rounding absorbs the drift of summed steps: a measured 0.9999 s is 29.997 frames and counts
    // as 30.
    return static_cast<int>(std::lround(seconds / kFrame));
}

// Rounds up where framesIn() rounds to the nearest: 0.51 s is 15.3 frames, so 16 here and 15
// there. The small amount taken off keeps a quotient such as 3.0000000000000004 from becoming 4.
int GameHarness::framesOf(double seconds) {
    // A length that is a whole number of frames, written in decimals, is that number.
    return static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
}

void GameHarness::touch(engine::EventDispatcher::TouchPhase phase, engine::Vec2 point) {
    director().getEventDispatcher()->dispatchTouch(phase, kFinger, point);
}

void GameHarness::touchDown(engine::Vec2 point) {
    touch(engine::EventDispatcher::TouchPhase::Began, point);
}

void GameHarness::touchMove(engine::Vec2 point) {
    touch(engine::EventDispatcher::TouchPhase::Moved, point);
}

void GameHarness::touchUp(engine::Vec2 point) {
    touch(engine::EventDispatcher::TouchPhase::Ended, point);
}

// No frame runs between down and up, so game time stands still during a tap. For a held touch,
// call touchDown(), frames() and touchUp().
void GameHarness::tap(engine::Vec2 point) {
    touchDown(point);
    touchUp(point);
}

void GameHarness::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    // At least one step, which also keeps the division below from dividing by zero.
    steps = std::max(steps, 1);
    touchDown(from);
    for (int i = 1; i <= steps; ++i) {
        // The frame comes before the move, so the last move and the touch up fall between the same
        // two frames. With 4 steps the moves land at 0.25, 0.5, 0.75 and 1 of the way.
        frames(1);
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(from + (to - from) * t);
    }
    touchUp(to);
}

void GameHarness::pressKey(engine::KeyCode key) {
    engine::EventDispatcher* events = director().getEventDispatcher();
    events->dispatchKey(key, true);
    events->dispatchKey(key, false);
}

bool GameHarness::tapNode(std::string_view name) {
    const engine::Node* node = find(name);
    if (!node) {
        return false;
    }
    const engine::Size size = node->getContentSize();
    // The centre is given in the node's own coordinates and converted, because its position
    // depends on its parents. True means that the node was found, not that anything reacted to the
    // tap.
    tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    return true;
}

engine::Node* GameHarness::find(std::string_view name) const {
    engine::Scene* scene = runningScene();
    return scene ? engine::findChildByName(*scene, name) : nullptr;
}

std::vector<std::string> GameHarness::effectsPlayed() const {
    std::vector<std::string> paths;
    for (const engine::SoundStarted& sound : sounds_) {
        // Background music is left out here, whereas played() looks at sounds of both kinds.
        if (sound.kind == engine::SoundStarted::Kind::Effect) {
            paths.push_back(sound.path);
        }
    }
    return paths;
}

bool GameHarness::played(std::string_view path) const {
    return std::any_of(sounds_.begin(), sounds_.end(),
                       [path](const engine::SoundStarted& sound) { return sound.path == path; });
}

std::vector<std::string> GameHarness::keysWritten() const {
    std::vector<std::string> keys;
    keys.reserve(writes_.size());
    for (const SettingWrite& write : writes_) {
        keys.push_back(write.key);
    }
    return keys;
}

bool GameHarness::logged(std::string_view text) const {
    // The whole text must be equal; part of a line does not match. Use loggedEvents() to look for
    // a code instead.
    return std::any_of(logs_.begin(), logs_.end(),
                       [text](const engine::LogRecord& record) { return record.text == text; });
}

int GameHarness::loggedEvents(std::string_view code) const {
    return static_cast<int>(
        std::count_if(logs_.begin(), logs_.end(),
                      [code](const engine::LogRecord& record) { return record.code == code; }));
}

// Drops the records but leaves the clock, the settings and the running scene alone, so a test can
// look at one later stretch by itself.
void GameHarness::clearRecords() {
    sounds_.clear();
    writes_.clear();
    logs_.clear();
    scenes_.clear();
}

engine::SettingsStore& GameHarness::settings() const {
    return engine::SettingsStore::getInstance();
}

bool GameHarness::screenshot(const std::string& pngPath) const {
    rendertest::Canvas canvas(static_cast<int>(app::designResolutionSize.width),
                              static_cast<int>(app::designResolutionSize.height));
    // Draws without calling mainLoop(), so taking a picture does not move the clock.
    engine::drawDirectorFrame(canvas.renderer());
    return canvas.savePng(pngPath);
}

}  // namespace gametest
