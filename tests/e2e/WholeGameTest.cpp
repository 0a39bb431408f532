/*
 * Runs the scripted game once through the runner, then judges it purely from what the run left
 * behind: the events it reported and the files in its data folder. The two helpers each filter one
 * kind of event, and the test compares scenes, coin totals, sounds, captures and messages with
 * fixed lists in order. A non-zero exit code ends the test before any of that is looked at.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RunnerProcess.h"
#include "WholeGameScript.h"

namespace e2e {
namespace {

// Keeps the order in which the effects were reported. The coins.mp3 effect shares the folder, so
// it is left out by name.
std::vector<std::string> levelSounds(const RunnerProcess& runner) {
    std::vector<std::string> sounds;
    for (json_t* effect : runner.events("effect")) {
        const std::string path = stringMember(effect, "path");
        if (path.starts_with("coins/sounds/") && path != "coins/sounds/coins.mp3") {
            sounds.push_back(path);
        }
    }
    return sounds;
}

// Matches only the beginning of a line, so a caller need not know the part that varies, such as
// what follows "photo saved to ".
bool logged(const RunnerProcess& runner, const std::string& start) {
    for (json_t* line : runner.events("log")) {
        if (stringMember(line, "text").starts_with(start)) {
            return true;
        }
    }
    return false;
}

TEST(WholeGame, FromLaunchThroughAllEightActivitiesToTheSavedPhoto) {
    RunnerProcess runner;
    // FROSTA_SCREENSHOT_DIR keeps the pictures the golden suite takes of every scene.
    const char* keep = std::getenv("FROSTA_SCREENSHOT_DIR");
    WholeGameOptions options;
    if (keep) {
        options.screenshots = keep;
        std::filesystem::create_directories(options.screenshots);
    }
    ASSERT_EQ(runner.run(wholeGameScript(options),
                         {"--ads", "simulate", "--banner-height", std::to_string(kBannerHeight)}),
              0)
        << runner.standardError();

    EXPECT_EQ(sceneNames(runner),
              (std::vector<std::string>{
                  "Policy", "Splash", "MainMenu", "GamePlaySceneSelection", "GamePlaySceneBabyT1",
                  "GamePlaySceneEating", "GamePlaySceneBabyT2", "GamePlaySceneT3",
                  "GamePlaySceneToTailor", "GamePlaySceneFeed", "GamePlaySceneMakeUp",
                  "GamePlaySceneDress", "GamePlaySceneSnapShot"}));
    // One total for each of the eight activities, 5 apart: 20 + 7 * 5 = 55. The sounds below
    // number one fewer.
    EXPECT_EQ(coinTotals(runner), (std::vector<json_int_t>{20, 25, 30, 35, 40, 45, 50, 55}));
    EXPECT_EQ(
        levelSounds(runner),
        (std::vector<std::string>{"coins/sounds/1.mp3", "coins/sounds/2.mp3", "coins/sounds/3.mp3",
                                  "coins/sounds/4.mp3", "coins/sounds/5.mp3", "coins/sounds/6.mp3",
                                  "coins/sounds/7.mp3"}));

    // The party's photo, then the snapshot scene's own capture for the gallery.
    std::vector<std::string> captures;
    for (json_t* capture : runner.events("capture")) {
        EXPECT_TRUE(json_is_true(json_object_get(capture, "ok")));
        captures.push_back(stringMember(capture, "file"));
    }
    EXPECT_EQ(captures, (std::vector<std::string>{"GalleryImageName.png", "GalleryImageName.png"}));
    std::vector<std::string> sent;
    for (json_t* message : runner.events("bridge")) {
        const std::string text = stringMember(message, "text");
        if (text.find("savePhoto") != std::string::npos) {
            sent.push_back(text);
        }
    }
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(logged(runner, "photo saved to "));
    std::size_t photos = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(runner.folder() / "data" / "Pictures")) {
        // The condition adds 0 or 1, so an empty .png does not count as a photo.
        photos += entry.path().extension() == ".png" && entry.file_size() > 0;
    }
    EXPECT_EQ(photos, 1u);
}

}  // namespace
}  // namespace e2e
