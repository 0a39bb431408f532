/*
 * Checks where userFolders puts the program's folders for a given environment, and how the
 * pictures folder is read from the text of user-dirs.dirs. The environment comes in through a
 * lookup function, so the tests pass a map and leave the real variables alone. For pictures, the
 * user-dirs.dirs file in the config folder comes first, then XDG_PICTURES_DIR, then Pictures under
 * HOME.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "game/desktop/UserFolders.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// The returned function owns its map, so it stays valid after this call. An unset variable reads
// as an empty string.
EnvironmentLookup lookupIn(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const char* name) {
        auto it = variables.find(name);
        return it == variables.end() ? std::string() : it->second;
    };
}

TEST(UserFolders, TheXdgBaseFoldersOrTheirHomeDefaults) {
    const UserFolders defaults = userFolders(lookupIn({{"HOME", "/home/ann"}}));
    EXPECT_EQ(defaults.state, "/home/ann/.local/state/frostaville");
    EXPECT_EQ(defaults.cache, "/home/ann/.cache/frostaville");
    EXPECT_EQ(defaults.config, "/home/ann/.config/frostaville");
    EXPECT_EQ(defaults.pictures, "/home/ann/Pictures");
    EXPECT_EQ(defaults.earlierState, "/home/ann/.local/share/frostaville");

    // XDG_CONFIG_HOME names a folder without a user-dirs.dirs file, so XDG_PICTURES_DIR gets its
    // turn. Pictures is used as given, without the program's name added.
    const UserFolders set = userFolders(lookupIn({{"HOME", "/home/ann"},
                                                  {"XDG_STATE_HOME", "/s"},
                                                  {"XDG_CACHE_HOME", "/c"},
                                                  {"XDG_CONFIG_HOME", "/nonexistent/conf"},
                                                  {"XDG_DATA_HOME", "/d"},
                                                  {"XDG_PICTURES_DIR", "/p"}}));
    EXPECT_EQ(set.state, "/s/frostaville");
    EXPECT_EQ(set.cache, "/c/frostaville");
    EXPECT_EQ(set.config, "/nonexistent/conf/frostaville");
    EXPECT_EQ(set.pictures, "/p");
    EXPECT_EQ(set.earlierState, "/d/frostaville");

    // The XDG rules: a relative base folder is ignored.
    EXPECT_EQ(userFolders(lookupIn({{"HOME", "/h"}, {"XDG_CACHE_HOME", "rel"}})).cache,
              "/h/.cache/frostaville");
    // With neither HOME nor an XDG folder there is nothing to build on, and the path stays empty.
    EXPECT_TRUE(userFolders(lookupIn({})).state.empty());
}

TEST(UserFolders, PicturesLineOfUserDirsAsTheShellReadsIt) {
    struct Case {
        const char* text;
        const char* folder;
    };
    // Of two pictures lines the last wins, and \" inside the quotes becomes a plain quote. $HOME
    // counts only as a whole name, so $HOMEWARD is refused.
    const Case cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/ann/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Pics\"\n", "/home/ann/My \"Best\" Pics"},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/ann/B"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ann/"},
        // Forms the file's rules do not allow name nothing.
        {"XDG_PICTURES_DIR=\"relative/photos\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/Unquoted\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEWARD/x\"\n", ""},
        {"XDG_VIDEOS_DIR=\"$HOME/Videos\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(picturesFolderFromUserDirs(c.text, "/home/ann"), c.folder) << c.text;
    }
}

TEST(UserFolders, UserDirsFileNamesThePicturesBeforeTheVariable) {
    std::random_device random;
    const fs::path config = fs::temp_directory_path() / ("frosta-xdg-" + std::to_string(random()));
    fs::create_directories(config);
    // The temporary stream closes here, so the file is complete when userFolders reads it.
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    const UserFolders folders = userFolders(lookupIn(
        {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", config.string()}, {"XDG_PICTURES_DIR", "/p"}}));
    EXPECT_EQ(folders.pictures, "/home/ann/Bilder");
    fs::remove_all(config);
}

}  // namespace
}  // namespace desktop
