#pragma once

#include <string>

namespace assetgen {

struct BuildSummary {
    int images = 0;
    int sheets = 0;
    int particles = 0;
    int layouts = 0;
    int sounds = 0;
    int copies = 0;
};

// Writes every file of the manifest into outFolder. Sounds are made by `jobs` workers and
// pictures painted by as many more, while the data files are written. Throws
// std::runtime_error on the first bad entry.
BuildSummary buildPack(const std::string& manifestFile, const std::string& outFolder,
                       const std::string& fontFile, int jobs);

}  // namespace assetgen
