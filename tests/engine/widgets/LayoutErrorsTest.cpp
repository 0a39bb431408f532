/*
 * Feeds broken and borderline layout files to LayoutReader and checks two grades of failure. When
 * the document as a whole is unusable, loading gives an empty node and an empty timeline and logs
 * layout.bad_file; when a single member is wrong, that member takes its default, the rest loads,
 * and layout.bad_member is logged. The helpers build text that sits exactly at a limit or one past
 * it. Each log recorder is created before the load whose lines it counts.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/scene/LayoutReader.h"

namespace engine::test {
namespace {

using LayoutErrorsTest = WidgetTest;

// Builds from the inside out: "deepest" is level 1 and each turn wraps one more parent around it.
// For depth 3 the root is n2, holding n1, holding "deepest".
std::string nested(int depth) {
    std::string json = R"({"name":"deepest"})";
    for (int i = 1; i < depth; ++i) {
        json = R"({"name":"n)" + std::to_string(i) + R"(","children":[)" + json + "]}";
    }
    return R"({"root":)" + json + "}";
}

// A root with `children` leaves under it.
std::string wide(int children) {
    // The root counts as a node too, so wide(255) has 256 nodes and wide(256) has 257.
    std::string list;
    for (int i = 0; i < children; ++i) {
        list += (i > 0 ? "," : "") + std::string(R"({"name":"leaf)") + std::to_string(i) + "\"}";
    }
    return R"({"root":{"name":"root","children":[)" + list + "]}}";
}

// A layout of exactly `bytes` bytes: one node whose name fills the rest.
std::string ofSize(std::size_t bytes) {
    // The frame around the name takes 17 + 3 = 20 bytes, so a 262144-byte file gets a name of
    // 262124 letters. A size below 20 would wrap the unsigned subtraction.
    const std::string head = R"({"root":{"name":")";
    const std::string tail = R"("}})";
    return head + std::string(bytes - head.size() - tail.size(), 'n') + tail;
}

TEST_F(LayoutErrorsTest, FilesThatLoseTheWholeDocumentLoadAsAnEmptyNode) {
    // The three limit cases are one past what LayoutsAtEveryBoundStillLoad accepts: 64 levels, 256
    // nodes and 262144 bytes.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "<xml/>"},
        {"truncated", R"({"root": {"name": "a", "children": [)"},
        {"an array", "[1, 2]"},
        {"no root", R"({"format": "frostaville-layout"})"},
        {"a root that is a string", R"({"root": "node"})"},
        {"another format", R"({"format": "cocos", "root": {}})"},
        {"nested 65 deep", nested(65)},
        {"257 nodes", wide(256)},
        {"a byte over 256 KiB", ofSize(256 * 1024 + 1)},
        {"empty", ""},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        assets.write("bad.csb", text);
        // A new recorder for each case, so the count of 1 below belongs to this file alone.
        rendertest::LogRecorder log;
        Layout layout = LayoutReader::load("bad.csb");
        EXPECT_FALSE(layout.loaded);
        // Root and timeline are non-null even on failure, so a caller can add the node and ask for
        // an animation without checking first; play then just answers false.
        ASSERT_NE(layout.root, nullptr);
        EXPECT_EQ(layout.root->getChildrenCount(), 0u);
        ASSERT_NE(layout.timeline, nullptr);
        EXPECT_FALSE(layout.timeline->play("exitIn", false));
        EXPECT_EQ(log.count("layout.bad_file"), 1);
    }
    rendertest::LogRecorder log;
    EXPECT_NE(LayoutReader::createNode("missing.csb"), nullptr);
    EXPECT_NE(LayoutReader::createTimeline("missing.csb"), nullptr);
    // Each of the two calls loads the file for itself, so the missing file is reported twice.
    EXPECT_EQ(log.count("layout.bad_file"), 2);
}

// A gigabyte layout would take a gigabyte and seconds to read: its size refuses it first.
TEST_F(LayoutErrorsTest, AFileFarPastTheLimitIsRefusedWithoutReadingIt) {
    assets.write("huge.csb", "");
    // Stretches the empty file to a gigabyte without the test having to write the bytes.
    std::filesystem::resize_file(assets.file("huge.csb"), std::uintmax_t{1} << 30);
    rendertest::LogRecorder log;
    EXPECT_FALSE(LayoutReader::load("huge.csb").loaded);
    // Two lines are expected: one for the size refusal while reading the file, one for the layout
    // that could not be loaded because of it.
    EXPECT_EQ(log.count("file.tooLarge"), 1);
    EXPECT_EQ(log.count("layout.bad_file"), 1);
}

TEST_F(LayoutErrorsTest, LayoutsAtEveryBoundStillLoad) {
    assets.write("deep.csb", nested(64));
    Layout deep = LayoutReader::load("deep.csb");
    EXPECT_TRUE(deep.loaded);
    // Finding the innermost node shows that the tree was built to its full depth and not cut off
    // at the limit.
    EXPECT_NE(findChildByName(*deep.root, "deepest"), nullptr);

    assets.write("wide.csb", wide(255));
    Layout many = LayoutReader::load("wide.csb");
    EXPECT_TRUE(many.loaded);
    EXPECT_EQ(many.root->getChildrenCount(), 255u);

    assets.write("big.csb", ofSize(256 * 1024));
    EXPECT_TRUE(LayoutReader::load("big.csb").loaded);
}

TEST_F(LayoutErrorsTest, MembersOfTheWrongTypeTakeTheirDefaults) {
    // The text is valid JSON with a proper root, so it must load; the faults are all inside
    // members. Node "a" has a bad value in nearly every setting, "c" an unknown kind, the third
    // child is no object, and "d" carries a member the reader does not know.
    assets.write("odd.csb", R"({
      "version": "one",
      "root": { "name": "root", "children": [
        { "name": "a", "kind": "sprite", "image": 12, "position": "middle", "anchor": [1],
          "scale": [2, "x"], "rotation": true, "opacity": 300, "visible": "yes", "z": "top",
          "tag": [1], "size": [-5, 3], "children": { "name": "b" } },
        { "name": "c", "kind": "window", "opacity": -1 },
        "not a node",
        { "name": "d", "unknown": { "anything": 1 } }
      ] },
      "timeline": { "fps": -3,
        "animations": [ { "name": "in", "start": 10, "end": 5 }, { "start": 0, "end": 2 },
                        { "name": "ok", "start": 0, "end": 2 } ],
        "tracks": [
          { "node": "a", "property": "colour", "keys": [ { "frame": 0, "value": 1 } ] },
          { "node": "a", "property": "position", "keys": [ { "frame": 0, "value": 3 },
                                                          { "frame": 2, "value": [9, 9], "ease": "wobbly" } ] },
          { "node": "zz", "property": "opacity", "keys": [ { "frame": 0, "value": 1 } ] },
          { "node": "a", "property": "visible", "keys": "none" }
        ] }
    })");
    rendertest::LogRecorder log;
    Layout layout = LayoutReader::load("odd.csb");
    ASSERT_TRUE(layout.loaded);
    Node* a = layout.root->getChildByName("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPosition(), Vec2(0, 0));
    // The centre is the default for a sprite, which "a" is; a single number does not make an
    // anchor.
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0.5F, 0.5F));
    // The pair [2, "x"] is dropped whole; the valid 2 is not kept for x alone.
    EXPECT_EQ(a->getScaleX(), 1);
    EXPECT_EQ(a->getRotation(), 0);
    // Numbers out of range are pulled to the nearest end instead of taking the default: 300
    // becomes 255 here, and -1 becomes 0 for "c" below.
    EXPECT_EQ(a->getOpacity(), 255) << "clamped";
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->getLocalZOrder(), 0);
    EXPECT_EQ(a->getTag(), -1);
    // The children member is an object and not an array, so "b" is not created.
    EXPECT_EQ(a->getChildrenCount(), 0u);
    Node* c = layout.root->getChildByName("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getOpacity(), 0);
    EXPECT_NE(layout.root->getChildByName("d"), nullptr);
    // Of the four entries the plain string is dropped, while "c" stays a node despite its unknown
    // kind.
    EXPECT_EQ(layout.root->getChildrenCount(), 3u);

    EXPECT_EQ(layout.timeline->getFps(), 60);
    EXPECT_TRUE(layout.timeline->isAnimationInfoExists("ok"));
    // This animation ends at 5, before its start at 10, so it is left out; the one without a name
    // is left out too.
    EXPECT_FALSE(layout.timeline->isAnimationInfoExists("in"));
    // Of four tracks, the unknown property and the one whose keys are text are dropped. The track
    // for "zz" stays, because names are matched to nodes only when the timeline runs on a tree.
    ASSERT_EQ(layout.timeline->getData().tracks.size(), 2u) << "position and the unknown node";
    // Counted before the run, so that the one line added by binding "zz" can be told from those of
    // the load.
    const int memberLines = log.count("layout.bad_member");
    layout.root->runAction(std::move(layout.timeline));
    EXPECT_EQ(log.count("layout.bad_member"), memberLines + 1) << "node \"zz\" is not in the tree";
    // The key at frame 0 has a number where a pair is needed and is dropped. The key at frame 2
    // keeps its value despite the unknown ease, and as the sole key it applies from the start.
    EXPECT_EQ(a->getPosition(), Vec2(9, 9)) << "the one usable key";
    // Settings are reported under the node's name, and entries that may have no name under their
    // index, counted from 0: children[2] is the plain string.
    const std::vector<std::string> reported = {
        "version",        "\"a\".image",    "\"a\".position", "\"a\".anchor",  "\"a\".scale",
        "\"a\".rotation", "\"a\".opacity",  "\"a\".visible",  "\"a\".z",       "\"a\".tag",
        "\"a\".size",     "\"a\".children", "\"c\".kind",     "\"c\".opacity", "children[2]",
        "timeline.fps",   "animations[0]",  "animations[1]",  "tracks[0]",     "keys[0].value",
        "keys[1].ease",   "tracks[3]"};
    for (const auto& member : reported) {
        const auto& records = log.records();
        // Looks for the member's name in lines of the right code, so the wording and order of the
        // messages are free to change.
        EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                                [&](const LogRecord& r) {
                                    return r.code == "layout.bad_member" &&
                                           r.text.find(member) != std::string::npos;
                                }))
            << member << " is not reported";
    }
    EXPECT_EQ(log.count("layout.bad_file"), 0);
}

}  // namespace
}  // namespace engine::test
