#pragma once

#include <functional>
#include <string>

namespace desktop {

// An environment variable's value, "" when unset (the process's own, or a test's).
using EnvironmentLookup = std::function<std::string(const char* name)>;
std::string processEnvironment(const char* name);

// Where a desktop game keeps the user's things, by the XDG conventions, each ending in
// "frostaville" except the pictures folder. None of them is a folder `make install` fills:
// the asset pack lives in $PREFIX/share/frostaville, which is ~/.local/share/frostaville for
// a user's own install.
struct UserFolders {
    // Settings and the game's working picture: $XDG_STATE_HOME, else ~/.local/state.
    std::string state;
    // Downloaded promotion images, which the feed fetches again when they are gone:
    // $XDG_CACHE_HOME, else ~/.cache.
    std::string cache;
    // Saved photos: the folder `xdg-user-dir PICTURES` names (user-dirs.dirs), else
    // $XDG_PICTURES_DIR, else ~/Pictures.
    std::string pictures;
    // Settings the user writes: $XDG_CONFIG_HOME, else ~/.config.
    std::string config;
    // Where versions before the state folder kept the settings: $XDG_DATA_HOME, else
    // ~/.local/share.
    std::string earlierState;
};

// Empty members when HOME is unset and the XDG variables do not say.
UserFolders userFolders(const EnvironmentLookup& environment = processEnvironment);

// The pictures folder of a user-dirs.dirs text: the XDG_PICTURES_DIR line's value with
// "$HOME" read as `home`; "" when the text names none or names it in a form the file's
// rules do not allow (only "$HOME/..." and absolute paths).
std::string picturesFolderFromUserDirs(const std::string& text, const std::string& home);

}  // namespace desktop
