/*
 * Turns the text of an automation script into a list of ScriptCommand values in time order.
 * parseScriptFile reads the whole file and hands it to parseScript, which cuts it into lines,
 * drops blanks and comments, and gives the rest to parseLine. There the command word is looked up
 * in one table that says which arguments it takes, and these are checked and stored. The first bad
 * line ends the parse with an error and an empty list, so a script is never half accepted.
 */
#include "game/desktop/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace desktop {
namespace {

using Kind = ScriptCommand::Kind;

// The whole word has to be a number, so "1.5s" is refused. strtod also accepts "inf" and "nan" and
// turns "1e999" into infinity; the isfinite test refuses those. `out` may be overwritten even when
// the result is false.
bool parseDouble(const std::string& word, double& out) {
    if (word.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

// The rest of the line after `count` words, for `bridge JSON` whose JSON has spaces.
std::string_view restAfterWords(std::string_view line, int count) {
    std::size_t pos = 0;
    // Each round skips blanks and then one word, so for `0.5 bridge {"a": 1}` with a count of 2,
    // pos ends at the blank before the brace. A line that stops at the last counted word gives an
    // empty view, which parseLine reports as a missing argument.
    for (int i = 0; i < count; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string_view::npos) {
            return {};
        }
    }
    pos = line.find_first_not_of(" \t", pos);
    return pos == std::string_view::npos ? std::string_view{} : line.substr(pos);
}

struct Shape {
    Kind kind;
    int numbers;  // how many numeric arguments
    bool text;    // a text argument (after the numbers)
};

// The static table is built on the first call and lives on, so references into it stay valid. A
// new command needs an entry here and a case in ScriptPlayer::run.
const std::map<std::string, Shape, std::less<>>& shapes() {
    static const std::map<std::string, Shape, std::less<>> table = {
        {"tap", {Kind::Tap, 2, false}},
        {"down", {Kind::Down, 2, false}},
        {"move", {Kind::Move, 2, false}},
        {"up", {Kind::Up, 2, false}},
        {"drag", {Kind::Drag, 5, false}},
        {"key", {Kind::Key, 0, true}},
        {"bridge", {Kind::Bridge, 0, true}},
        {"background", {Kind::Background, 0, false}},
        {"foreground", {Kind::Foreground, 0, false}},
        {"screenshot", {Kind::Screenshot, 0, true}},
        {"dump", {Kind::Dump, 0, true}},
        {"quit", {Kind::Quit, 0, false}},
    };
    return table;
}

// Returns an empty string on success, otherwise the reason without the line number, which
// parseScript puts in front. After an error `out` may be partly filled and must be dropped.
std::string parseLine(std::string_view line, int lineNumber, ScriptCommand& out) {
    std::vector<std::string> words = splitWords(line);
    if (words.size() < 2) {
        return "expected TIME COMMAND";
    }
    if (!parseDouble(words[0], out.time) || out.time < 0) {
        return "bad time '" + words[0] + "'";
    }
    auto it = shapes().find(words[1]);
    if (it == shapes().end()) {
        return "unknown command '" + words[1] + "'";
    }
    const Shape& shape = it->second;
    out.kind = shape.kind;
    out.line = lineNumber;

    std::vector<double> numbers;
    for (int i = 0; i < shape.numbers; ++i) {
        double value = 0;
        std::size_t index = static_cast<std::size_t>(2 + i);
        if (index >= words.size() || !parseDouble(words[index], value)) {
            return words[1] + " needs " + std::to_string(shape.numbers) + " numbers";
        }
        numbers.push_back(value);
    }
    // Index of the first word not yet consumed: `tap` takes two numbers, so it is 4, and a fifth
    // word on the line is refused below.
    std::size_t used = static_cast<std::size_t>(2 + shape.numbers);
    if (shape.text) {
        // The JSON is cut from the raw line because joining the split words would lose its
        // spacing. `used` stays at 2 here, which is why the check for leftover words has to exempt
        // bridge.
        if (shape.kind == Kind::Bridge) {
            out.text = std::string(restAfterWords(line, 2));
        } else if (used < words.size()) {
            out.text = words[used];
            ++used;
        }
        if (out.text.empty()) {
            return words[1] + " needs an argument";
        }
        if (shape.kind == Kind::Key && out.text != "back" && out.text != "backspace") {
            return "unknown key '" + out.text + "' (back or backspace)";
        }
    }
    if (shape.kind != Kind::Bridge && used < words.size()) {
        return "unexpected '" + words[used] + "'";
    }
    if (shape.numbers >= 2) {
        out.from = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
    }
    if (shape.kind == Kind::Drag) {
        out.to = {static_cast<float>(numbers[2]), static_cast<float>(numbers[3])};
        out.seconds = numbers[4];
        // ScriptPlayer divides by this duration to get a drag's progress, so zero must not get
        // through.
        if (out.seconds <= 0) {
            return "drag needs a positive duration";
        }
    }
    return {};
}

}  // namespace

ScriptParseResult parseScript(std::string_view text) {
    ScriptParseResult result;
    int lineNumber = 0;
    std::size_t start = 0;
    // With `<=`, a last line without a newline and an empty text both end cleanly: end becomes
    // text.size(), and start then moves one past it.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ++lineNumber;
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // `#` starts a comment, except inside the JSON of a bridge line.
        std::vector<std::string> words = splitWords(line);
        if (words.empty() || words[0].starts_with('#')) {
            continue;
        }
        if (!(words.size() >= 2 && words[1] == "bridge")) {
            // The cut applies anywhere in the line, so `1 dump a#b.json` writes to a file named
            // "a".
            if (std::size_t hash = line.find('#'); hash != std::string_view::npos) {
                line = line.substr(0, hash);
            }
        }
        ScriptCommand command;
        std::string error = parseLine(line, lineNumber, command);
        if (!error.empty()) {
            result.commands.clear();
            result.error = "line " + std::to_string(lineNumber) + ": " + error;
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    // Script lines may come in any order, but ScriptPlayer needs them sorted. Stability matters
    // for a `down` and an `up` at the same time, which would otherwise be free to swap.
    std::stable_sort(result.commands.begin(), result.commands.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return result;
}

ScriptParseResult parseScriptFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {{}, "cannot read script '" + path + "'"};
    }
    std::ostringstream content;
    content << in.rdbuf();
    return parseScript(content.str());
}

}  // namespace desktop
