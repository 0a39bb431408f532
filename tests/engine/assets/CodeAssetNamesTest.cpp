/*
 * Checks the literal scanner, the asset-name filter and the manifest lookup on small fixed inputs,
 * then runs the three in a row over the game's sources. In that last test each .cpp and .h file is
 * read whole, its literals are filtered, and those the manifest doesn't know are gathered with
 * file and line. The fixed cases pin down the rules that the scan of real code relies on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/engine/assets/AssetNames.h"
#include "tests/engine/assets/PackFixture.h"

namespace {

using assets_test::looksLikeAssetName;
using assets_test::manifestKnows;
using assets_test::stringLiterals;

TEST(CodeAssetNames, FindsLiteralsOutsideComments) {
    const std::string source =
        "// \"commented.png\"\n"
        "/* \"block.png\"\n   */ auto a = \"shave2/cake/%i.png\";\n"
        "char q = '\"'; auto b = \"say \\\"hi\\\"\";\n";
    auto literals = stringLiterals(source);
    ASSERT_EQ(literals.size(), 2u);
    EXPECT_EQ(literals[0].text, "shave2/cake/%i.png");
    EXPECT_EQ(literals[0].line, 3);
    EXPECT_EQ(literals[1].text, "say \"hi\"");
    EXPECT_EQ(literals[1].line, 4);
}

TEST(CodeAssetNames, TellsAssetNamesFromOtherText) {
    struct Case {
        const char* text;
        bool asset;
    };
    const Case cases[] = {
        {"sounds/bg.mp3", true},
        {"fonts/ARLRDBD_0.TTF", true},
        {"mainMenu/text/", true},
        {"exitMenu.csb", true},
        {".png", false},
        {"/quillorb_extra/universal/back_exit.xml", false},
        {"market://details?id=", false},
        {"subcat image name = %s", false},
        {"touchState", false},
        {"http://host/a.png", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(looksLikeAssetName(c.text), c.asset) << c.text;
}

TEST(CodeAssetNames, MatchesTheManifestThroughSearchFoldersPrefixesAndNumbers) {
    const std::vector<std::string> known = {
        "shave2/cake/1.png",  "shave2/cake/12.png",        "sounds/bg.mp3", "coins/popup.png",
        "coins/sounds/3.mp3", "bath/juice/juice  (1).png", "c7.png",        "mainMenu/text/1.png"};
    struct Case {
        const char* name;
        bool known;
    };
    // The bare names succeed only through a prefix: "bg.mp3" under "sounds/", "popup.png" under
    // "coins/". Spaces count, so one space doesn't match two, and so does case: "sounds/bg.MP3" is
    // unknown here although looksLikeAssetName ignores the case of extensions.
    const Case cases[] = {
        {"shave2/cake/%i.png", true},
        {"shave2/cake/%d.png", true},
        {"shave3/cake/%i.png", false},
        {"bg.mp3", true},
        {"popup.png", true},
        {"%d.mp3", true},
        {"bath/juice/juice  (1).png", true},
        {"bath/juice/juice (1).png", false},
        {"c7.png", true},
        {"mainMenu/text/", true},
        {"mainMenu/texts/", false},
        {"sounds/bg.MP3", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manifestKnows(c.name, known), c.known) << c.name;
}

// The game's code must name only files the pack has: a typo in a path fails here.
TEST(CodeAssetNames, EveryAssetNameInTheGameCodeIsInTheManifest) {
    std::filesystem::path game = assets_test::sourceFolder() + "/game";
    if (!std::filesystem::exists(game))
        GTEST_SKIP() << "no game code yet";
    std::vector<std::string> known = assets_test::manifest().knownNames();
    std::vector<std::string> unknown;
    for (const auto& item : std::filesystem::recursive_directory_iterator(game)) {
        std::string ext = item.path().extension().string();
        if (!item.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        std::ifstream in(item.path());
        std::stringstream text;
        text << in.rdbuf();
        for (const auto& lit : stringLiterals(text.str())) {
            if (looksLikeAssetName(lit.text) && !manifestKnows(lit.text, known)) {
                unknown.push_back(item.path().string() + ":" + std::to_string(lit.line) + ": \"" +
                                  lit.text + "\"");
            }
        }
    }
    // Joins the findings into one message, so a single run shows all the unknown names instead of
    // stopping at the first.
    std::string report;
    for (const std::string& u : unknown)
        report += "\n  " + u;
    EXPECT_TRUE(unknown.empty()) << "asset names missing from assets/manifest:" << report;
}

}  // namespace
