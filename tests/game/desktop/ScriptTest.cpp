/*
 * Checks the two parsers that steer a run: parseScript, which turns timed lines into commands, and
 * parseCommandLine, which turns arguments into options. Both report failure in their result: a
 * script result carries an error text and no commands, and a command line result has empty
 * options. The script tests fix the exact error texts, line number included.
 */
#include <gtest/gtest.h>

#include "game/desktop/CommandLine.h"
#include "game/desktop/Script.h"

namespace desktop {
namespace {

using Kind = ScriptCommand::Kind;

TEST(Script, ParsesEveryCommandInTimeOrder) {
    auto result = parseScript(
        "# a comment line\n"
        "2.5 tap 100 200   # trailing comment\n"
        "0.1 down 1 2\n"
        "0.2 move 3 4\n"
        "0.3 up 5 6\n"
        "1 drag 10 20 110 20 0.5\n"
        "3 key back\n"
        "3 key backspace\n"
        "4 bridge {\"calling_method_name\": \"onCloseReturn\", \"x\": \"#1\"}\n"
        "5 background\n"
        "6 foreground\n"
        "7 screenshot shot.png\n"
        "7 dump tree.json\n"
        "\n"
        "8 quit\r\n");
    ASSERT_TRUE(result.ok()) << result.error;
    // Fifteen lines of text give 13 commands, as the comment line and the blank line yield none.
    ASSERT_EQ(result.commands.size(), 13u);
    EXPECT_EQ(result.commands[0].kind, Kind::Down);
    // Sorted by time, the drag at 1 s follows down, move and up at 0.1 to 0.3 s.
    EXPECT_EQ(result.commands[3].kind, Kind::Drag);
    EXPECT_EQ(result.commands[3].to, engine::Vec2(110, 20));
    EXPECT_DOUBLE_EQ(result.commands[3].seconds, 0.5);
    EXPECT_EQ(result.commands[4].kind, Kind::Tap);
    EXPECT_EQ(result.commands[4].from, engine::Vec2(100, 200));
    EXPECT_EQ(result.commands[4].line, 2);
    // Equal times keep the order of the lines.
    EXPECT_EQ(result.commands[5].text, "back");
    EXPECT_EQ(result.commands[6].text, "backspace");
    // The # inside the JSON belongs to the argument, unlike the one after the tap's numbers.
    EXPECT_EQ(result.commands[7].text,
              "{\"calling_method_name\": \"onCloseReturn\", \"x\": \"#1\"}");
    EXPECT_EQ(result.commands[10].text, "shot.png");
    // This line ends in \r\n, and the carriage return must not become part of the command's name.
    EXPECT_EQ(result.commands[12].kind, Kind::Quit);
}

TEST(Script, RefusesBadLinesNamingTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 tap 10\n", "line 1: tap needs 2 numbers"},
        {"x tap 1 2\n", "line 1: bad time 'x'"},
        {"-1 quit\n", "line 1: bad time '-1'"},
        {"1 quit\n2 jump 1 2\n", "line 2: unknown command 'jump'"},
        {"1 key home\n", "line 1: unknown key 'home' (back or backspace)"},
        {"1 tap 1 2 3\n", "line 1: unexpected '3'"},
        {"1 drag 0 0 1 1 0\n", "line 1: drag needs a positive duration"},
        {"1 bridge\n", "line 1: bridge needs an argument"},
        {"1\n", "line 1: expected TIME COMMAND"},
        {"1 tap nan 2\n", "line 1: tap needs 2 numbers"},
    };
    for (const auto& c : cases) {
        auto result = parseScript(c.text);
        EXPECT_FALSE(result.ok()) << c.text;
        EXPECT_EQ(result.error, c.error) << c.text;
        EXPECT_TRUE(result.commands.empty());
    }
}

TEST(Script, MissingFileIsAnError) {
    auto result = parseScriptFile("/nonexistent/dir/script.txt");
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("/nonexistent/dir/script.txt"), std::string::npos);
}

TEST(CommandLine, ParsesOptionsAndRefusesBadOnes) {
    auto ok = parseCommandLine(
        {"--headless", "--seed", "7", "--seconds", "2.5", "--ads", "off", "--trace", "t.jsonl"});
    ASSERT_TRUE(ok.options);
    EXPECT_TRUE(ok.options->headless);
    EXPECT_EQ(ok.options->seed, 7u);
    EXPECT_DOUBLE_EQ(ok.options->maxSeconds, 2.5);
    EXPECT_EQ(ok.options->ads, "off");
    EXPECT_EQ(ok.options->traceFile, "t.jsonl");

    // A family's defaults: no ads, the feed on, a quiet terminal.
    auto defaults = parseCommandLine({});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->ads, "off");
    EXPECT_FALSE(defaults.options->offline);
    EXPECT_FALSE(defaults.options->verbose);
    auto switches = parseCommandLine({"--offline", "--verbose", "--version", "--ads", "simulate"});
    ASSERT_TRUE(switches.options);
    EXPECT_TRUE(switches.options->offline);
    EXPECT_TRUE(switches.options->verbose);
    EXPECT_TRUE(switches.options->version);
    EXPECT_EQ(switches.options->ads, "simulate");

    // In turn: a missing value, a value that is no number, a negative count, a word outside the
    // allowed ones and an unknown option.
    for (auto args : std::vector<std::vector<std::string>>{
             {"--seed"}, {"--seed", "x"}, {"--frames", "-1"}, {"--ads", "maybe"}, {"--wat"}}) {
        EXPECT_FALSE(parseCommandLine(args).options) << args[0];
    }
}

}  // namespace
}  // namespace desktop
