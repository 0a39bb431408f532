/*
 * Works out the user's folders from environment variables and the desktop's user-dirs.dirs file.
 * For state, cache, config and earlier state, a base folder comes from an XDG variable or from a
 * default under HOME, and the game's own folder name is added. The pictures folder tries the file,
 * then the environment, then a default. An empty string means "not known" throughout and is passed
 * on, never joined to a path. The environment comes in as a function, so the result does not
 * depend on the real process.
 */
#include "game/desktop/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameFolder = "frostaville";

// The XDG rules ignore a relative base folder.
std::string baseFolder(const EnvironmentLookup& environment, const char* variable,
                       const std::string& home, const char* fallbackUnderHome) {
    const std::string value = environment(variable);
    if (!value.empty() && fs::path(value).is_absolute()) {
        return value;
    }
    return home.empty() ? std::string() : (fs::path(home) / fallbackUnderHome).string();
}

// An empty base has to stay empty: joined to the name it would become the relative path
// "frostaville", inside whatever folder the game was started from.
std::string underGame(const std::string& base) {
    return base.empty() ? base : (fs::path(base) / kGameFolder).string();
}

// A file that is missing or cannot be opened reads as empty text, the same as one without entries.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shell's double-quoted text, as xdg-user-dir reads it by sourcing the file.
bool unquote(std::string_view value, std::string& out) {
    // The size check rejects a lone quote, which would otherwise count as both the opening and the
    // closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
        return false;
    }
    value = value.substr(1, value.size() - 2);
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash is dropped and the character after it kept, so "My \"Best\" Pics" in the
        // file gives My "Best" Pics.
        if (value[i] == '\\' && i + 1 < value.size()) {
            out.push_back(value[++i]);
        } else if (value[i] == '"') {
            // An unescaped quote inside means the value is not one quoted string. What was read so
            // far stays in out, so callers must ignore it on false.
            return false;
        } else {
            out.push_back(value[i]);
        }
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset name, and a std::string must not be built from null.
    return value ? value : "";
}

std::string picturesFolderFromUserDirs(const std::string& text, const std::string& home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    std::string found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string_view entry = trimmed(line);
        if (!entry.starts_with(kKey)) {
            continue;
        }
        std::string value;
        if (!unquote(entry.substr(kKey.size()), value)) {
            // A malformed line also cancels a good one before it, since the last line decides.
            found.clear();
            continue;
        }
        // Sourced by a shell, the last line wins.
        if (value.starts_with("$HOME")) {
            // 5 is the length of "$HOME". With home /home/ana, "$HOME/Images" gives
            // /home/ana/Images and "$HOME" alone gives /home/ana, but "$HOMEWORK" is another
            // variable and gives "".
            const std::string_view rest = std::string_view(value).substr(5);
            found = rest.empty() || rest.front() == '/' ? home + std::string(rest) : "";
        } else {
            found = value.starts_with('/') ? value : "";
        }
    }
    return found;
}

UserFolders userFolders(const EnvironmentLookup& environment) {
    const std::string home = environment("HOME");
    UserFolders folders;
    folders.state = underGame(baseFolder(environment, "XDG_STATE_HOME", home, ".local/state"));
    folders.cache = underGame(baseFolder(environment, "XDG_CACHE_HOME", home, ".cache"));
    // Kept apart from folders.config because user-dirs.dirs lies directly in the base folder, not
    // in the game's own.
    const std::string configBase = baseFolder(environment, "XDG_CONFIG_HOME", home, ".config");
    folders.config = underGame(configBase);
    folders.earlierState =
        underGame(baseFolder(environment, "XDG_DATA_HOME", home, ".local/share"));

    if (!configBase.empty()) {
        folders.pictures =
            picturesFolderFromUserDirs(readFile(fs::path(configBase) / "user-dirs.dirs"), home);
    }
    if (folders.pictures.empty()) {
        folders.pictures = environment("XDG_PICTURES_DIR");
    }
    if (folders.pictures.empty() && !home.empty()) {
        folders.pictures = (fs::path(home) / "Pictures").string();
    }
    return folders;
}

}  // namespace desktop
