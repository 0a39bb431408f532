/*
 * Decides whether string literals taken from C++ source name assets that a given list contains.
 * stringLiterals scans the text one character at a time and returns the literals with their line
 * numbers, looksLikeAssetName drops text that can't be an asset path, and manifestKnows tries what
 * is left under each search prefix. The filter has to come before the lookup: manifestKnows reads
 * the last character of the name, so it needs a non-empty one, and the filter rejects empty text.
 */
#include "tests/engine/assets/AssetNames.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace assets_test {
namespace {

// Where a bare name may live: the asset root, the search folders, and the coin layer's prefix.
const char* const kPrefixes[] = {"",        "Armatures/", "misc/",        "scenes/",
                                 "sounds/", "coins/",     "coins/sounds/"};

const char* const kExtensions[] = {".png", ".mp3", ".plist", ".csb", ".ttf", ".json"};

bool endsWithExtension(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* ext : kExtensions) {
        std::string e = ext;
        if (lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0) {
            return true;
        }
    }
    return false;
}

bool hasPrintfNumber(const std::string& text) {
    return std::regex_search(text, std::regex("%[0-9]*[dius]"));
}

// Builds a regex in which %d, %i and %u, with or without a width, become a run of digits and %s
// becomes any non-empty text. Other characters are matched literally, so "cake/%i.png" gives
// cake/[0-9]+\.png.
std::regex printfPattern(const std::string& text) {
    std::string pattern;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            size_t j = i + 1;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                ++j;
            if (j < text.size() && (text[j] == 'd' || text[j] == 'i' || text[j] == 'u')) {
                pattern += "[0-9]+";
                i = j;
                continue;
            }
            if (j < text.size() && text[j] == 's') {
                pattern += ".+";
                i = j;
                continue;
            }
        }
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            pattern += '\\';
        pattern += c;
    }
    return std::regex(pattern);
}

}  // namespace

std::vector<Literal> stringLiterals(const std::string& source) {
    std::vector<Literal> out;
    int line = 1;
    for (size_t i = 0; i < source.size(); ++i) {
        char c = source[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            while (i < source.size() && source[i] != '\n')
                ++i;
            // The inner loop stops on the newline and the for loop then steps over it, so the
            // branch for newlines never sees it and it has to be counted here.
            ++line;
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            size_t end = source.find("*/", i + 2);
            if (end == std::string::npos)
                end = source.size();
            line += static_cast<int>(std::count(source.begin() + i, source.begin() + end, '\n'));
            // Lands on the closing slash, which the loop's own increment then passes.
            i = end + 1;
        } else if (c == '\'') {
            // Jumps to the closing quote, two characters on for 'a' and three for an escape such
            // as '\n', so that '"' doesn't open a string.
            i += source[i + 1] == '\\' ? 3 : 2;
        } else if (c == '"') {
            Literal lit{"", line};
            for (++i; i < source.size() && source[i] != '"'; ++i) {
                if (source[i] == '\\' && i + 1 < source.size()) {
                    char e = source[++i];
                    lit.text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    lit.text += source[i];
                }
            }
            out.push_back(lit);
        }
    }
    return out;
}

bool looksLikeAssetName(const std::string& text) {
    if (text.empty() || text[0] == '/' || text[0] == '.' || text.find("://") != std::string::npos ||
        text.find('=') != std::string::npos || text.find('\n') != std::string::npos) {
        return false;
    }
    if (endsWithExtension(text))
        return text.find('.') > 0;
    // A folder prefix: a path of plain words that ends with a slash.
    return text.back() == '/' && std::regex_match(text, std::regex("([A-Za-z0-9_ ()-]+/)+"));
}

bool manifestKnows(const std::string& name, const std::vector<std::string>& known) {
    bool folder = name.back() == '/';
    for (const char* prefix : kPrefixes) {
        std::string candidate = prefix + name;
        // A folder is known when some listed path starts with it: "mainMenu/text/" is found
        // through "mainMenu/text/1.png".
        if (folder) {
            for (const std::string& k : known) {
                if (k.rfind(candidate, 0) == 0)
                    return true;
            }
        } else if (hasPrintfNumber(candidate)) {
            // The whole listed name has to match, prefix included: "%d.mp3" tried under
            // "coins/sounds/" finds "coins/sounds/3.mp3".
            std::regex pattern = printfPattern(candidate);
            for (const std::string& k : known) {
                if (std::regex_match(k, pattern))
                    return true;
            }
        } else if (std::find(known.begin(), known.end(), candidate) != known.end()) {
            return true;
        }
    }
    return false;
}

}  // namespace assets_test
