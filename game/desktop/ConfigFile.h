#pragma once

#include <string>

namespace desktop {

struct RunnerOptions;

// What a parent can set once for every start, in frostaville.conf of the user's config
// folder: lines "key = value", '#' starting a comment. The one key is "offline" (true or
// false). A line the game cannot read is logged ("config.badLine") and skipped.
struct ConfigSettings {
    bool offline = false;
};

inline constexpr const char* kConfigFileName = "frostaville.conf";

// A missing file is no error: every setting keeps its default.
ConfigSettings readConfigFile(const std::string& path);
ConfigSettings parseConfig(const std::string& text, const std::string& source);

// The user's config file (UserFolders::config) added to the command line's options: a
// setting the command line asks for stays on.
void applyConfigFile(RunnerOptions& options);

}  // namespace desktop
