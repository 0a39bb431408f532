/*
 * Parses a line-based text format into placements, keeping the file's order. Each line is split at
 * its quoted path, then the two coordinates are read, then the optional words in whatever order
 * they come. A missing path or coordinate, a bad anchor or an unknown word ends the whole load
 * with an exception.
 */
#include "tools/assetgen/PreviewScene.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {
namespace {

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
    throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
}

}  // namespace

std::vector<Placement> loadPreviewScene(const std::string& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file);
    std::vector<Placement> scene;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error matches a text editor's.
        ++number;
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        size_t open = line.find('"');
        // With no quote at all, open + 1 wraps round to 0 and this search fails as well; the check
        // below covers both cases.
        size_t close = line.find('"', open + 1);
        if (open == std::string::npos || close == std::string::npos) {
            fail(file, number, "expected a quoted path");
        }
        Placement p;
        p.path = line.substr(open + 1, close - open - 1);
        std::istringstream rest(line.substr(close + 1));
        if (!(rest >> p.x >> p.y))
            fail(file, number, "expected x y after the path");
        std::string word;
        while (rest >> word) {
            if (word.rfind("scale=", 0) == 0) {
                // One number matched means a uniform scale: scale=2 gives 2 by 2, while scale=2,3
                // fills both fields itself.
                if (std::sscanf(word.c_str() + 6, "%lf,%lf", &p.scaleX, &p.scaleY) == 1) {
                    p.scaleY = p.scaleX;
                }
            } else if (word.rfind("anchor=", 0) == 0) {
                if (std::sscanf(word.c_str() + 7, "%lf,%lf", &p.anchorX, &p.anchorY) != 2) {
                    fail(file, number, "anchor needs ax,ay");
                }
            } else {
                fail(file, number, "unknown word " + word);
            }
        }
        scene.push_back(p);
    }
    return scene;
}

}  // namespace assetgen
