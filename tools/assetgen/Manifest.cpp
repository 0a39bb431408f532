/*
 * Turns manifest text into a flat list of entries, one per path, and answers questions about the
 * names in it. parseManifest joins continued lines, parseEntry splits the result into path, kind
 * and key=value attributes, and appendExpanded copies a numbered entry once for each number of its
 * range. Duplicate paths are looked for after expansion, so a clash between a range and a plain
 * entry is found too. A malformed entry stops parsing with the number of the line where it starts.
 */
#include "tools/assetgen/Manifest.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {
namespace {

[[noreturn]] void fail(int line, const std::string& what) {
    throw std::runtime_error("manifest line " + std::to_string(line) + ": " + what);
}

// Splits one logical line into words; a word in double quotes may hold spaces.
std::vector<std::string> splitWords(const std::string& text, int line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i >= text.size())
            break;
        std::string word;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
            // A quoted part joins the text around it, so label="Play now" is one word with the
            // value Play now, and label="" gives an empty value.
            if (text[i] == '"') {
                size_t end = text.find('"', i + 1);
                if (end == std::string::npos)
                    fail(line, "unterminated quote");
                word += text.substr(i + 1, end - i - 1);
                i = end + 1;
            } else {
                word += text[i++];
            }
        }
        words.push_back(word);
    }
    return words;
}

bool hasNumberPattern(const std::string& text) {
    return text.find("%d") != std::string::npos || text.find("%i") != std::string::npos;
}

std::pair<int, int> parseRange(const std::string& text, int line) {
    // 1-3 splits at the first dash into 1 and 3. A leading minus leaves nothing before the dash,
    // so negative starts are refused.
    size_t dash = text.find('-');
    try {
        if (dash == std::string::npos)
            throw std::invalid_argument(text);
        int first = std::stoi(text.substr(0, dash));
        int last = std::stoi(text.substr(dash + 1));
        if (last < first)
            throw std::invalid_argument(text);
        return {first, last};
    } catch (const std::logic_error&) {
        // std::stoi throws invalid_argument or out_of_range, both logic_errors, so missing and
        // oversized numbers end here together with reversed ranges.
        fail(line, "bad range \"" + text + "\"");
    }
}

ManifestEntry parseEntry(const std::string& text, int line) {
    std::vector<std::string> words = splitWords(text, line);
    if (words.size() < 2)
        fail(line, "expected a path and a kind");
    ManifestEntry entry;
    entry.path = words[0];
    entry.kind = words[1];
    entry.line = line;
    for (size_t i = 2; i < words.size(); ++i) {
        size_t eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0)
            fail(line, "expected key=value, got " + words[i]);
        entry.attrs[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return entry;
}

void appendExpanded(const ManifestEntry& entry, std::vector<ManifestEntry>& out) {
    // The range stays on a plain path because sheetFrameNames reads it later.
    if (!hasNumberPattern(entry.path)) {
        out.push_back(entry);
        return;
    }
    if (!entry.has("range"))
        fail(entry.line, "a numbered path needs range=FIRST-LAST");
    auto [first, last] = parseRange(entry.attr("range"), entry.line);
    for (int n = first; n <= last; ++n) {
        ManifestEntry one = entry;
        one.path = expandNumber(entry.path, n);
        // The index is the number itself, so range=3-5 gives 3, 4 and 5.
        one.index = n;
        one.attrs.erase("range");
        for (auto& [key, value] : one.attrs)
            value = expandNumber(value, n);
        out.push_back(one);
    }
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

const std::string& ManifestEntry::attr(const std::string& key, const std::string& fallback) const {
    auto it = attrs.find(key);
    return it == attrs.end() ? fallback : it->second;
}

std::string expandNumber(const std::string& text, int number) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a bare %d or %i is replaced; %02d is copied unchanged.
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 'd' || text[i + 1] == 'i')) {
            out += std::to_string(number);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

Manifest parseManifest(const std::string& text) {
    Manifest manifest;
    std::istringstream in(text);
    std::string raw;
    std::string logical;
    int lineNo = 0;
    int startLine = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Later parts of a continued entry keep the first line's number for messages.
        if (logical.empty())
            startLine = lineNo;
        size_t first = raw.find_first_not_of(" \t");
        // Blank and # lines are skipped only between entries; after a backslash they become part
        // of the entry.
        if (logical.empty() && (first == std::string::npos || raw[first] == '#'))
            continue;
        size_t last = raw.find_last_not_of(" \t\r");
        bool continues = last != std::string::npos && raw[last] == '\\';
        // The space put in for the backslash keeps the words of both lines apart, and keeps
        // logical non-empty even when the line held nothing else.
        logical += continues ? raw.substr(0, last) + " " : raw;
        if (continues)
            continue;
        appendExpanded(parseEntry(logical, startLine), manifest.entries);
        logical.clear();
    }
    if (!logical.empty())
        fail(startLine, "line continues past the end of the file");
    std::map<std::string, int> seen;
    for (const ManifestEntry& entry : manifest.entries) {
        // emplace leaves an existing path alone, so it->second is still the line that listed it
        // first.
        auto [it, fresh] = seen.emplace(entry.path, entry.line);
        if (!fresh) {
            fail(entry.line,
                 "\"" + entry.path + "\" already listed on line " + std::to_string(it->second));
        }
    }
    return manifest;
}

Manifest loadManifest(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file);
    std::ostringstream text;
    // An empty file sets failbit on text, yet str() is still empty, which parses to no entries.
    text << in.rdbuf();
    return parseManifest(text.str());
}

std::vector<std::string> sheetFrameNames(const ManifestEntry& sheet) {
    auto [first, last] = parseRange(sheet.attr("range"), sheet.line);
    std::vector<std::string> names;
    // range=1-3 with frames=coin%d.png gives coin1.png, coin2.png and coin3.png.
    for (int n = first; n <= last; ++n)
        names.push_back(expandNumber(sheet.attr("frames"), n));
    return names;
}

std::string sheetTexturePath(const ManifestEntry& sheet) {
    // The texture name is relative to the sheet's folder: ui/a.plist with a.png gives ui/a.png.
    return folderOf(sheet.path) + sheet.attr("textureFileName");
}

std::vector<std::string> Manifest::generatedFiles() const {
    std::vector<std::string> files;
    for (const ManifestEntry& entry : entries) {
        if (entry.kind == "runtime")
            continue;
        files.push_back(entry.path);
        if (entry.kind == "sheet")
            files.push_back(sheetTexturePath(entry));
    }
    return files;
}

std::vector<std::string> Manifest::knownNames() const {
    std::vector<std::string> names = generatedFiles();
    for (const ManifestEntry& entry : entries) {
        if (entry.kind == "runtime")
            names.push_back(entry.path);
        if (entry.kind != "sheet")
            continue;
        for (const std::string& frame : sheetFrameNames(entry))
            names.push_back(frame);
    }
    return names;
}

const ManifestEntry* Manifest::find(const std::string& path) const {
    // The pointer leads into entries, so it lasts only until that vector changes.
    for (const ManifestEntry& entry : entries) {
        if (entry.path == path)
            return &entry;
    }
    return nullptr;
}

}  // namespace assetgen
