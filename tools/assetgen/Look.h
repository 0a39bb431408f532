#pragma once

#include <map>
#include <string>

#include "tools/assetgen/Colour.h"
#include "tools/assetgen/Dice.h"

namespace assetgen {

struct ManifestEntry;

// What a shape is asked to draw: colours, a label and a few shape-specific words.
struct Look {
    Colour colour = Colour::rgb(0xd0d0d0);
    Colour colour2 = Colour::rgb(0x808080);
    Colour ink = Colour::rgb(0x333333);
    std::string label;
    int frame = 0;
    std::map<std::string, std::string> words;

    static Look from(const ManifestEntry& entry);

    const std::string& word(const std::string& key, const std::string& fallback = "") const;
    bool yes(const std::string& key) const { return word(key) == "yes"; }
};

}  // namespace assetgen
