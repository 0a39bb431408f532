#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "RunnerProcess.h"

namespace e2e {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The trace with the run's own folder and curl's wall-clock milliseconds ("after 1 ms" in
// a refused connection's text) taken out, so two runs can be compared.
std::string traceOf(const RunnerProcess& runner) {
    std::string text = readFile(runner.folder() / "trace.jsonl");
    const std::string folder = runner.folder().string();
    for (auto at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
        text.replace(at, folder.size(), "RUN");
    }
    static const std::regex kMilliseconds("after [0-9]+ ms");
    return std::regex_replace(text, kMilliseconds, "after N ms");
}

const char* const kShots[] = {"policy.png", "splash.png",    "menu.png",      "selection.png",
                              "card.png",   "card-open.png", "quit-panel.png"};

// Menus, the selection and an activity with taps, timed steps, particles and the quit
// panel: every kind of frame the game draws, with pictures taken along the way.
std::string tourScript(const std::filesystem::path& shots) {
    auto shot = [&](const char* at, const char* name) {
        return std::string(at) + " screenshot " + (shots / name).string() + "\n";
    };
    return shot("0.2", kShots[0]) + shot("3", kShots[1]) + shot("8", kShots[2]) +
           "10 tap 834 145\n" + shot("11.5", kShots[3]) + "14 tap 880 55.3\n" +
           shot("19.9", kShots[4]) + "20 tap 97 171\n" + shot("21.2", kShots[5]) + "22 key back\n" +
           shot("23", kShots[6]) + "24 key back\n" + "26 quit\n";
}

// Headless runs skip the frames nobody reads; the game must not notice.
TEST(DrawOnDemand, DrawingOnlyTheCapturedFramesChangesNeitherTraceNorPictures) {
    RunnerProcess everyFrame;
    RunnerProcess onDemand;
    ASSERT_EQ(everyFrame.run(tourScript(everyFrame.folder()), {"--draw-every-frame"}), 0)
        << everyFrame.standardError();
    ASSERT_EQ(onDemand.run(tourScript(onDemand.folder())), 0) << onDemand.standardError();

    ASSERT_GT(everyFrame.events("scene").size(), 4u) << "the tour reached the activity";
    EXPECT_EQ(traceOf(onDemand), traceOf(everyFrame));
    for (const char* shot : kShots) {
        SCOPED_TRACE(shot);
        const std::string drawnAlways = readFile(everyFrame.folder() / shot);
        ASSERT_FALSE(drawnAlways.empty());
        EXPECT_TRUE(readFile(onDemand.folder() / shot) == drawnAlways);
    }
}

}  // namespace
}  // namespace e2e
