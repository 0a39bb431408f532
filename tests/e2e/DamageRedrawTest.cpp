#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "RunnerProcess.h"
#include "WholeGameScript.h"

namespace e2e {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string pictureName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "shot-%04d.png", number);
    return name;
}

// The script with a picture in `folder` every `step` seconds until its quit, by number.
std::string withPictures(const std::string& script, const std::filesystem::path& folder,
                         double step, int& count) {
    double quitAt = 0;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" quit") != std::string::npos) {
            quitAt = std::stod(line);
        }
    }
    std::string result = script;
    count = 0;
    for (double at = step; at < quitAt - 1e-6; at += step) {
        result +=
            std::to_string(at) + " screenshot " + (folder / pictureName(count++)).string() + "\n";
    }
    return result;
}

// The menus, the selection and the first two activities with their taps, keys and panels.
const char* const kTour =
    "10 tap 834 145\n14 tap 880 55.3\n20 tap 97 171\n23.5 tap 108 404.7\n26 key back\n"
    "27 key back\n31.5 tap 170 516.2\n38.1 tap 60 505.6\n38.7 tap 61.5 403.3\n"
    "39.6 tap 60 294.1\n41.7 tap 61.5 195.9\n43.8 tap 61.5 88.0\n46.9 tap 60 294.1\n"
    "48.8 tap 614 168.7\n57 quit\n";

// Each run as the window draws: only what changed, every frame, against frames drawn
// whole; every picture must be the same to the byte (one PNG writer, so the same pixels).
void expectSamePictures(const std::string& script, double step,
                        const std::vector<std::string>& args) {
    RunnerProcess partial;
    RunnerProcess whole;
    int count = 0;
    const std::string partialScript = withPictures(script, partial.folder(), step, count);
    const std::string wholeScript = withPictures(script, whole.folder(), step, count);
    ASSERT_GT(count, 50);
    std::vector<std::string> partialArgs = args;
    partialArgs.push_back("--draw-every-frame");
    std::vector<std::string> wholeArgs = args;
    wholeArgs.push_back("--full-redraw");
    ASSERT_EQ(partial.run(partialScript, partialArgs), 0) << partial.standardError();
    ASSERT_EQ(whole.run(wholeScript, wholeArgs), 0) << whole.standardError();
    int differing = 0;
    for (int i = 0; i < count; ++i) {
        const std::string name = pictureName(i);
        const std::string drawnWhole = readFile(whole.folder() / name);
        ASSERT_FALSE(drawnWhole.empty()) << name;
        if (readFile(partial.folder() / name) != drawnWhole) {
            ADD_FAILURE() << name << " differs";
            ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "of " << count << " pictures";
}

TEST(DamageRedraw, TheTourPicturedEveryHalfSecondIsTheFullRedrawsPicture) {
    expectSamePictures(kTour, 0.5, {});
}

TEST(DamageRedraw, TheWholeChainPicturedEverySecondIsTheFullRedrawsPicture) {
    expectSamePictures(wholeGameScript({}), 1.0,
                       {"--banner-height", std::to_string(kBannerHeight)});
}

}  // namespace
}  // namespace e2e
