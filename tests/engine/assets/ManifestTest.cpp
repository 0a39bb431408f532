/*
 * Feeds short manifest texts to parseManifest and checks the entries, names and errors that come
 * out. The cases cover numbered ranges, quoting and joined lines, the files and names a sheet
 * adds, and the messages for malformed input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "tools/assetgen/Manifest.h"

namespace {

using assetgen::parseManifest;

// The range 3-5 yields three entries, t3 to t5. The number replaces %i in the path and %d in the
// label, so the middle entry has index 4 and the label "Cake 4", and the range attribute itself is
// gone.
TEST(Manifest, ExpandsNumberedNamesAndTheirAttributes) {
    auto m = parseManifest(
        "# comment\n"
        "\n"
        "\"shave2/cake/t%i.png\" image range=3-5 size=10x10 label=\"Cake %d\"\n");
    ASSERT_EQ(m.entries.size(), 3u);
    EXPECT_EQ(m.entries[0].path, "shave2/cake/t3.png");
    EXPECT_EQ(m.entries[2].path, "shave2/cake/t5.png");
    EXPECT_EQ(m.entries[1].attr("label"), "Cake 4");
    EXPECT_EQ(m.entries[1].index, 4);
    EXPECT_FALSE(m.entries[1].has("range"));
}

TEST(Manifest, KeepsSpacesInQuotedPathsAndJoinsContinuedLines) {
    auto m = parseManifest(
        "\"bath/juice/juice  (1).png\" image size=4x4 \\\n"
        "    label=\"two words\"\n"
        "\"b.mp3\" speech text=hi\n");
    ASSERT_EQ(m.entries.size(), 2u);
    EXPECT_EQ(m.entries[0].path, "bath/juice/juice  (1).png");
    EXPECT_EQ(m.entries[0].attr("label"), "two words");
    EXPECT_EQ(m.entries[0].line, 1);
    EXPECT_EQ(m.entries[1].line, 3);
}

TEST(Manifest, SheetsContributeTheirTextureAndFrameNames) {
    auto m = parseManifest(
        "\"coins/text/countPlist.plist\" sheet textureFileName=countPlist.png frames=c%d.png "
        "range=0-2 cell=4x4\n"
        "\"GalleryImageName.png\" runtime\n");
    // The texture takes the sheet's folder, and the runtime entry isn't among the generated files
    // although its name is known.
    EXPECT_EQ(m.generatedFiles(), (std::vector<std::string>{"coins/text/countPlist.plist",
                                                            "coins/text/countPlist.png"}));
    auto names = m.knownNames();
    for (const char* name : {"c0.png", "c2.png", "GalleryImageName.png"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

TEST(Manifest, RejectsMalformedEntriesNamingTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"\"a.png\"\n", "line 1: expected a path and a kind"},
        {"\n\"a%d.png\" image size=1x1\n", "line 2: a numbered path needs range"},
        {"\"a%d.png\" image range=5-2\n", "line 1: bad range"},
        {"\"a.png\" image size\n", "line 1: expected key=value"},
        {"\"a.png image\n", "line 1: unterminated quote"},
        {"\"a.png\" image\n\"a.png\" image\n", "line 2: \"a.png\" already listed on line 1"},
        {"\"a.png\" image \\\n", "line continues past the end"},
    };
    for (const Case& c : cases) {
        try {
            parseManifest(c.text);
            // Reached only when the bad text parses without an exception.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << "got: " << e.what();
        }
    }
}

}  // namespace
