#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RunnerProcess.h"
#include "WholeGameScript.h"
#include "tests/support/GoldenPictures.h"

namespace e2e {
namespace {

// The command line the goldens are taken with, explicit about everything whose default may
// change: the simulated ads and the 50 px banner, the seed of the particles.
const std::vector<std::string> kPictureRun = {
    "--ads", "simulate", "--banner-height", std::to_string(kBannerHeight), "--seed", "1"};

struct Shot {
    std::string golden;
    std::filesystem::path file;
};

// The tour with its pictures taken in `folder`.
std::string tourScript(const std::filesystem::path& folder) {
    std::ifstream file(FROSTA_SCENE_TOUR);
    std::ostringstream script;
    for (std::string line; std::getline(file, line);) {
        const std::string command = " screenshot ";
        const std::size_t at = line.find(command);
        if (line.starts_with("#") || at == std::string::npos) {
            script << line << "\n";
        } else {
            script << line.substr(0, at + command.size())
                   << (folder / line.substr(at + command.size())).string() << "\n";
        }
    }
    return script.str();
}

// Every picture a script takes, named for its golden: `prefix` and the file's stem.
std::vector<Shot> shotsOf(const std::string& script, const std::string& prefix) {
    std::vector<Shot> shots;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string time;
        std::string command;
        std::string file;
        if (words >> time >> command >> file && command == "screenshot" && !time.starts_with("#")) {
            shots.push_back({prefix + std::filesystem::path(file).stem().string(), file});
        }
    }
    return shots;
}

// The tour of the first scenes and the whole game, each scene pictured at its start, a step
// mid-way, its end, its level popup and the photo, against tests/goldens. FROSTA_REFRESH_GOLDENS=1
// (make goldens) writes the goldens that changed instead and a contact sheet of them.
TEST(GoldenPictures, EveryScenePicturedAlongTheTourAndTheWholeGameLooksAsItsGolden) {
    const bool refresh = std::getenv("FROSTA_REFRESH_GOLDENS") != nullptr;
    test_support::GoldenFolder goldens(FROSTA_GOLDEN_DIR, FROSTA_GOLDEN_OUTPUT_DIR, refresh);

    RunnerProcess tourRun;
    RunnerProcess gameRun;
    const std::string tour = tourScript(tourRun.folder() / "shots");
    WholeGameOptions options;
    options.screenshots = gameRun.folder() / "shots";
    const std::string game = wholeGameScript(options);
    std::filesystem::create_directories(tourRun.folder() / "shots");
    std::filesystem::create_directories(options.screenshots);

    int tourStatus = -1;
    std::thread tourThread([&] { tourStatus = tourRun.run(tour, kPictureRun); });
    const int gameStatus = gameRun.run(game, kPictureRun);
    tourThread.join();
    ASSERT_EQ(tourStatus, 0) << tourRun.standardError();
    ASSERT_EQ(gameStatus, 0) << gameRun.standardError();

    std::vector<Shot> shots = shotsOf(tour, "tour-");
    const std::vector<Shot> gameShots = shotsOf(game, "game-");
    shots.insert(shots.end(), gameShots.begin(), gameShots.end());
    ASSERT_GT(shots.size(), 40u);
    for (const Shot& shot : shots) {
        const std::string failure = goldens.check(shot.golden, shot.file);
        EXPECT_TRUE(failure.empty()) << failure;
    }
    for (const std::string& name : goldens.unvisited()) {
        EXPECT_TRUE(refresh) << name << ": a golden no picture is taken for any more";
    }
    if (refresh) {
        std::cout << goldens.changed().size() << " goldens changed";
        for (const std::string& name : goldens.changed()) {
            std::cout << "\n  " << name;
        }
        const std::filesystem::path sheet = goldens.writeContactSheet();
        std::cout << "\n"
                  << (sheet.empty() ? "" : "contact sheet of the changes: " + sheet.string());
        std::cout << "\nevery golden: " << goldens.writeOverview().string() << "\n";
    }
}

}  // namespace
}  // namespace e2e
