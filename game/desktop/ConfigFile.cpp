/*
 * Reads the config file into a ConfigSettings line by line and merges the result into the command
 * line's options. Reading and parsing are separate, so parseConfig works on any text; its `source`
 * serves just to name the place in log lines.
 */
#include "game/desktop/ConfigFile.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/base/Log.h"
#include "game/desktop/CommandLine.h"
#include "game/desktop/UserFolders.h"

namespace desktop {
namespace {

// The result is a view into the caller's text and lives no longer than that text. Dropping '\r'
// lets files with Windows line ends read the same.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

void badLine(const std::string& source, int number, std::string_view why) {
    engine::logEvent("config.badLine", source + ":" + std::to_string(number) + ": " +
                                           std::string(why) + "; the line is skipped");
}

}  // namespace

ConfigSettings parseConfig(const std::string& text, const std::string& source) {
    ConfigSettings settings;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank and comment lines are skipped, so the logged number matches the one
        // an editor shows.
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        const std::string_view entry = trimmed(std::string_view(line).substr(0, line.find('#')));
        if (entry.empty()) {
            continue;
        }
        // The first '=' divides the line, so a second one belongs to the value.
        const auto equals = entry.find('=');
        if (equals == std::string_view::npos) {
            badLine(source, number, "no '=' in it");
            continue;
        }
        const std::string_view key = trimmed(entry.substr(0, equals));
        const std::string_view value = trimmed(entry.substr(equals + 1));
        if (key != "offline") {
            badLine(source, number, "unknown setting '" + std::string(key) + "'");
        } else if (value == "true" || value == "false") {
            // A later valid line overrides an earlier one; a bad value leaves the setting as it
            // was.
            settings.offline = value == "true";
        } else {
            badLine(source, number, "offline is true or false, not '" + std::string(value) + "'");
        }
    }
    return settings;
}

ConfigSettings readConfigFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseConfig(text.str(), path);
}

void applyConfigFile(RunnerOptions& options) {
    const std::string folder = userFolders().config;
    if (folder.empty()) {
        return;
    }
    const ConfigSettings settings = readConfigFile(folder + "/" + kConfigFileName);
    // Either side can switch offline on, and neither can switch it off: "offline = false" in the
    // file does not undo --offline.
    options.offline = options.offline || settings.offline;
}

}  // namespace desktop
