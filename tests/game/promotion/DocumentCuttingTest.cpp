/*
 * Checks the functions that turn promotion documents into values: cutting text at a marker,
 * reading the exit rules, reading the config fields and converting decimal integers. Most tests
 * are tables in which a row holds an input with its expected outcome, and one loop runs the rows
 * and reports a failure under the row's text or name. Both document parsers take an earlier result
 * as their second argument, and several rows pin which values survive from it when the document
 * does not supply them.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/promotion/DocumentCutting.h"

using promotion::ConfigDocument;
using promotion::ExitRules;

namespace {

struct CutCase {
    std::string text;
    std::string marker;
    std::vector<std::string> parts;
};

// A text with n markers gives n + 1 parts, so the result is not empty even for empty text. A lone
// "," gives two empty parts, and a marker at the very end leaves an empty last part, as in the
// </img> row.
TEST(DocumentCutting, CutsAtEveryMarkerAndKeepsTheRemainder) {
    const std::vector<CutCase> cases = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"abc", ",", {"abc"}},
        {"", ",", {""}},
        {",", ",", {"", ""}},
        {"a</img>b</img>", "</img>", {"a", "b", ""}},
        {"x<ids><ids>y", "<ids>", {"x", "", "y"}},
    };
    for (const auto& c : cases) {
        const auto parts = promotion::cutAtMarker(c.text, c.marker);
        EXPECT_EQ(std::vector<std::string>(parts.begin(), parts.end()), c.parts)
            << "\"" << c.text << "\" at \"" << c.marker << "\"";
    }
}

struct ExitCase {
    std::string name;
    std::string document;
    std::array<std::string, 4> appIds;
    std::string imageUrl;
};

// The comma split comes before the tags are closed, which explains the odd rows. With no comma,
// everything after <ids> becomes id 0, tags included, and the URL stays the earlier one although
// an <img> pair is there. With a missing </ids>, the fourth id is empty but the URL is still
// found.
TEST(DocumentCutting, ExitRules) {
    const std::string earlierUrl = "http://earlier/exit.png";
    const std::vector<ExitCase> cases = {
        {"plain",
         "<ids>a.b,c.d,e.f,g.h</ids><img>http://s/x.png</img>",
         {"a.b", "c.d", "e.f", "g.h"},
         "http://s/x.png"},
        {"text around it",
         "<?xml?><r><ids>a,b,c,d</ids>\n<img>u</img></r>\n",
         {"a", "b", "c", "d"},
         "u"},
        {"without </img> keeps the earlier URL",
         "<ids>a,b,c,d</ids><img>u",
         {"a", "b", "c", "d"},
         earlierUrl},
        {"without </ids>: no fourth id", "<ids>a,b,c,d<img>u</img>", {"a", "b", "c", ""}, "u"},
        {"the piece before the last </img>",
         "<ids>a,b,c,d</ids><img>u</img>v</img>w",
         {"a", "b", "c", "d"},
         "v"},
        {"the last <ids> and <img> count",
         "<ids>x<ids>a,b,c,d</ids><img>1<img>2</img>",
         {"a", "b", "c", "d"},
         "2"},
        {"too few tokens",
         "<ids>a</ids><img>u</img>",
         {"a</ids><img>u</img>", "", "", ""},
         earlierUrl},
        {"more tokens than the table holds",
         "<ids>a,b,c,d</ids><img>u</img>,5,6,7,8,9,10,11",
         {"a", "b", "c", "d"},
         "u"},
    };
    for (const auto& c : cases) {
        ExitRules earlier;
        // A recognisable earlier URL tells "kept" apart from "read as empty".
        earlier.exitImageUrl = earlierUrl;
        const auto rules = promotion::parseExitRules(c.document, earlier);
        EXPECT_EQ(rules.exitAppIds, c.appIds) << c.name;
        EXPECT_EQ(rules.exitImageUrl, c.imageUrl) << c.name;
    }
}

// Eleven tokens go in and index 8 is the last one kept; "9" and "10" are dropped instead of being
// written past the table. There is no <ids>, so the tokens start at the beginning of the text.
TEST(DocumentCutting, ExitRulesKeepTheFirstNineTokens) {
    const auto rules = promotion::parseExitRules("0,1,2,3,4,5,6,7,8,9,10", {});
    EXPECT_EQ(rules.exitTokens[0], "0");
    EXPECT_EQ(rules.exitTokens[8], "8");
}

const std::string kFullConfig =
    "p=on|c=on|useCase=3|load=7|show=2|apps=t0,t1,t2,t3|thumb=http://s/t.png|adApp=a.b|"
    "ad=http://s/a.png";

// Fields are found by position, not by the name before "=": the first two are the switches, the
// sixth is the comma list and the ninth the promotion image.
TEST(DocumentCutting, ConfigFieldsInOrder) {
    const auto config = promotion::parseConfig(kFullConfig, {});
    EXPECT_TRUE(config.configSwitch1);
    EXPECT_TRUE(config.configSwitch2);
    EXPECT_EQ(config.useCase, 3);
    EXPECT_EQ(config.load, 7);
    EXPECT_EQ(config.show, 2);
    EXPECT_EQ(config.promoList, (std::array<std::string, 4>{"t0", "t1", "t2", "t3"}));
    EXPECT_EQ(config.thumbImageUrl, "http://s/t.png");
    EXPECT_EQ(config.configField7, "a.b");
    EXPECT_EQ(config.adImageUrl, "http://s/a.png");
}

// All rows are parsed against the same earlier document, in which just the promo list is filled.
// An integer that cannot be read must therefore come out without a value.
TEST(DocumentCutting, ConfigValues) {
    struct Case {
        std::string name;
        std::string document;
        std::function<void(const ConfigDocument&)> check;
    };
    ConfigDocument earlier;
    // The old names show which slots a short list leaves alone: "only" goes to slot 3 and slots 0
    // to 2 keep theirs. For "a,b,c,d,e" the last item "e" takes slot 3 and "d" is lost.
    earlier.promoList = {"old0", "old1", "old2", "old3"};
    const std::vector<Case> cases = {
        {"a switch is on only for exactly \"on\"", "p=On|c=on ",
         [](const ConfigDocument& c) {
             EXPECT_FALSE(c.configSwitch1);
             EXPECT_FALSE(c.configSwitch2);
         }},
        {"a field without \"=\" is its own value", "on|off|4|5|6",
         [](const ConfigDocument& c) {
             EXPECT_TRUE(c.configSwitch1);
             EXPECT_FALSE(c.configSwitch2);
             EXPECT_EQ(c.useCase, 4);
             EXPECT_EQ(c.show, 6);
         }},
        {"the value follows the last \"=\"", "p=x=on|c|u=v=8",
         [](const ConfigDocument& c) {
             EXPECT_TRUE(c.configSwitch1);
             EXPECT_EQ(c.useCase, 8);
         }},
        {"non-numeric integers are left out", "p|c|useCase=two|load=5s|show=",
         [](const ConfigDocument& c) {
             EXPECT_FALSE(c.useCase);
             EXPECT_FALSE(c.load);
             EXPECT_FALSE(c.show);
         }},
        {"field 5 without \",\" fills slot 3 only", "p|c|1|2|3|apps=only",
         [](const ConfigDocument& c) {
             EXPECT_EQ(c.promoList, (std::array<std::string, 4>{"old0", "old1", "old2", "only"}));
         }},
        {"field 5 with more items keeps the first three and the last", "p|c|1|2|3|apps=a,b,c,d,e",
         [](const ConfigDocument& c) {
             EXPECT_EQ(c.promoList, (std::array<std::string, 4>{"a", "b", "c", "e"}));
         }},
        {"empty image fields", "p|c|1|2|3|apps=a,b,c,d|thumb=|id|ad=",
         [](const ConfigDocument& c) {
             EXPECT_EQ(c.thumbImageUrl, "");
             EXPECT_EQ(c.adImageUrl, "");
         }},
        {"fields after the ninth are ignored", kFullConfig + "|extra=http://s/other.png|more",
         [](const ConfigDocument& c) { EXPECT_EQ(c.adImageUrl, "http://s/a.png"); }},
    };
    for (const auto& c : cases) {
        // The expectations sit inside the row's lambda and do not name the row, so the trace has
        // to.
        SCOPED_TRACE(c.name);
        c.check(promotion::parseConfig(c.document, earlier));
    }
}

TEST(DocumentCutting, DecimalIntegers) {
    EXPECT_EQ(promotion::parseDecimal("0"), 0);
    EXPECT_EQ(promotion::parseDecimal("-12"), -12);
    EXPECT_EQ(promotion::parseDecimal("2147483647"), 2147483647);
    // The whole text must be the number: spaces, a plus sign, a fraction or a hex prefix give no
    // value. 2147483648 is one above the largest 32-bit int and is rejected, not wrapped.
    for (const char* bad : {"", " 1", "1 ", "+1", "1.5", "0x10", "2147483648", "one"}) {
        EXPECT_FALSE(promotion::parseDecimal(bad)) << bad;
    }
}

}  // namespace
