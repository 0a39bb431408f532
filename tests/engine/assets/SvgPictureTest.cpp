// A picture an artist drew as SVG (svg= in the manifest) is rendered into the pack at its
// size; a drawing that cannot be read stops the pack with its file named.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Picture.h"

namespace {

namespace fs = std::filesystem;

struct Generated {
    int status = -1;
    std::string errors;
};

class SvgPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test and process: ctest runs the cases side by side, and other
        // builds on the machine may run them at the same time.
        folder_ = fs::path(::testing::TempDir()) /
                  ("frosta-svg-picture-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "art");
    }
    void TearDown() override { fs::remove_all(folder_); }

    void write(const fs::path& file, const std::string& text) {
        std::ofstream(folder_ / file) << text;
    }

    // Builds a pack from a one-picture manifest naming svg=art/drawing.svg.
    Generated generate(const std::string& manifestLine) {
        write("manifest", manifestLine + "\n");
        const std::string manifest = (folder_ / "manifest").string();
        const std::string out = (folder_ / "pack").string();
        const std::string errors = (folder_ / "errors.txt").string();
        std::vector<std::string> args = {FROSTA_ASSETGEN, "--manifest", manifest, "--out", out,
                                         "--jobs",        "1"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        Generated result;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        std::ostringstream text;
        text << std::ifstream(errors).rdbuf();
        result.errors = text.str();
        return result;
    }

    fs::path folder_;
};

TEST_F(SvgPicture, IsDrawnAtTheManifestSizeWithinItsArea) {
    // A blue left half on a 100 x 50 view, drawn into the right half of a 64 x 32 picture.
    write("art/drawing.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50" width="100" height="50">)"
          R"(<rect x="0" y="0" width="50" height="50" fill="#0000ff"/></svg>)");
    Generated run =
        generate(R"("drawing.png" image size=64x32 area=0.5,0,0.5,1 svg=art/drawing.svg)");
    ASSERT_EQ(run.status, 0) << run.errors;
    auto picture = test_support::readPng(folder_ / "pack" / "drawing.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 64);
    EXPECT_EQ(picture->height, 32);
    const std::uint8_t* blue = picture->at(40, 16);
    EXPECT_EQ(std::vector<int>(blue, blue + 4), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(picture->at(20, 16)[3], 0) << "left of the area";
    EXPECT_EQ(picture->at(56, 16)[3], 0) << "the drawing's own empty half";
}

TEST_F(SvgPicture, ThatCannotBeReadStopsThePackNamingItsFile) {
    struct Case {
        const char* name;
        const char* contents;  // nullptr: no file at all
    };
    for (const Case& c :
         {Case{"missing", nullptr}, Case{"not SVG", "<svg><rect"}, Case{"not XML", "a picture"}}) {
        fs::remove(folder_ / "art/drawing.svg");
        if (c.contents != nullptr)
            write("art/drawing.svg", c.contents);
        Generated run = generate(R"("drawing.png" image size=64x32 svg=art/drawing.svg)");
        EXPECT_NE(run.status, 0) << c.name;
        EXPECT_NE(run.errors.find("drawing.svg"), std::string::npos)
            << c.name << ": " << run.errors;
        EXPECT_NE(run.errors.find("line 1"), std::string::npos) << c.name << ": " << run.errors;
    }
}

}  // namespace
