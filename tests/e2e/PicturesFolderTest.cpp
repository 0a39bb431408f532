/*
 * Plays the whole game in a made-up home inside the runner's folder and checks where its files
 * land. The environment is pointed at that home before xdg-user-dir and the game are started, so
 * both answer for the same user.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "RunnerProcess.h"
#include "WholeGameScript.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// What the desktop's own tool answers in this environment.
std::string xdgUserDir(const char* which) {
    // Stays empty if the pipe cannot be opened or the tool prints nothing.
    std::string folder;
    FILE* out = popen((std::string("xdg-user-dir ") + which).c_str(), "r");
    if (!out) {
        return folder;
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out)) {
        folder += buffer;
    }
    pclose(out);
    if (!folder.empty() && folder.back() == '\n') {
        folder.pop_back();
    }
    return folder;
}

// Counts regular files at every depth. A folder that cannot be opened sets the error and gives 0
// instead of throwing.
std::size_t filesIn(const fs::path& folder) {
    std::error_code error;
    std::size_t count = 0;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); ++it) {
        count += it->is_regular_file();
    }
    return count;
}

// A user whose pictures folder is "Bilder": the photo lands where xdg-user-dir says, the
// settings in the state folder, and nothing in the data folder a user's own install fills.
TEST(PicturesFolder, ThePhotoLandsInTheUserDirsPicturesFolder) {
    RunnerProcess runner;
    const fs::path home = runner.folder() / "home";
    fs::create_directories(home / ".config");
    std::ofstream(home / ".config" / "user-dirs.dirs")
        << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    // Values left over from the session running the tests would take the place of the defaults
    // under the new home.
    for (const char* variable :
         {"XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_PICTURES_DIR"}) {
        unsetenv(variable);
    }
    const fs::path pictures = xdgUserDir("PICTURES");
    // Settles first that the tool itself reads the made-up home; otherwise a failure further down
    // could be the tool's and not the game's.
    ASSERT_EQ(pictures, home / "Bilder");

    runner.useDefaultFolders();
    WholeGameOptions options;
    ASSERT_EQ(runner.run(wholeGameScript(options),
                         {"--ads", "simulate", "--banner-height", std::to_string(kBannerHeight)}),
              0)
        << runner.standardError();
    EXPECT_EQ(filesIn(pictures), 1u);
    // A folder with the usual English name would mean that user-dirs.dirs was passed over.
    EXPECT_FALSE(fs::exists(home / "Pictures"));
    EXPECT_TRUE(fs::exists(home / ".local" / "state" / "frostaville" / "GalleryImageName.png"));
    EXPECT_FALSE(fs::exists(home / ".local" / "share" / "frostaville"));
}

}  // namespace
}  // namespace e2e
