#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen {

// One file of the pack as the manifest describes it, after "%d" names have been expanded.
struct ManifestEntry {
    std::string path;
    std::string kind;
    std::map<std::string, std::string> attrs;
    int line = 0;
    // Position within its "range=" expansion, so a shape can pick a palette colour or frame.
    int index = 0;

    const std::string& attr(const std::string& key, const std::string& fallback = "") const;
    bool has(const std::string& key) const { return attrs.count(key) != 0; }
};

struct Manifest {
    std::vector<ManifestEntry> entries;

    // Every file the generator writes: entry paths plus sheet textures; runtime names excluded.
    std::vector<std::string> generatedFiles() const;
    // Every name the game may ask for: generated files, runtime files and sheet frame names.
    std::vector<std::string> knownNames() const;
    const ManifestEntry* find(const std::string& path) const;
};

// Throws std::runtime_error naming the line of the first malformed entry.
Manifest parseManifest(const std::string& text);
Manifest loadManifest(const std::string& file);

// Sheet helpers shared by the generator and the tests.
std::vector<std::string> sheetFrameNames(const ManifestEntry& sheet);
std::string sheetTexturePath(const ManifestEntry& sheet);

// Replaces every "%d" and "%i" in text by the number.
std::string expandNumber(const std::string& text, int number);

}  // namespace assetgen
