#pragma once

#include <string>
#include <vector>

namespace assets_test {

struct Literal {
    std::string text;
    int line = 0;
};

// String literals of C++ source, comments skipped, simple escapes decoded.
std::vector<Literal> stringLiterals(const std::string& source);

// True for texts the game would use as an asset path or an asset folder prefix:
// "shave2/cake/%i.png", "sounds/bg.mp3", "mainMenu/text/".
bool looksLikeAssetName(const std::string& text);

// Whether a name the code uses resolves to something the manifest lists: directly, through
// one of the asset search folders or the coin layer's prefix, with printf-style numbers
// matching any listed number, and folder prefixes matching any file inside.
bool manifestKnows(const std::string& name, const std::vector<std::string>& known);

}  // namespace assets_test
