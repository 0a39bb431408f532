/*
 * Checks that the game's layout files hold the nodes and animations listed in one table, and that
 * their overlays move on and off the screen. Each test loads a layout through PlacedLayout, which
 * centres it on a 960 by 640 screen, then jumps its timeline to the last frame of a named
 * animation and measures node boxes there. A layout has to be checked with loaded() before its
 * nodes or timeline are used.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/LayoutReader.h"
#include "tests/engine/assets/EnginePackFixture.h"

namespace {

using assets_test::EnginePackTest;

// A panel with the animations that bring it in and take it out. The buttons are listed by path
// because each one's box is checked as well as the panel's.
struct Overlay {
    std::string node;
    std::string in;
    std::string out;
    std::vector<std::string> buttons;
};

struct LayoutCase {
    std::string file;
    std::vector<std::string> names;  // "a/b" is child b of top-level child a
    // Compared as a whole set, so an animation in the file that isn't listed here fails the test
    // too.
    std::set<std::string> animations;
    std::vector<Overlay> overlays;
};

const std::vector<LayoutCase>& cases() {
    static const std::vector<LayoutCase> kCases = {
        {"splashLandQuillorb.csb", {}, {"timeLineSN"}, {}},
        {"mainAd.csb",
         {"ad", "ad/cross", "newImg", "newImg/newAppImages", "privacyBtn", "modal", "modal/cross",
          "modal/link", "modal/btnOk"},
         {"adIncoming", "adOutGoing", "policyInComing", "policyOutGoing"},
         {{"ad", "adIncoming", "adOutGoing", {"ad/cross"}},
          {"modal",
           "policyInComing",
           "policyOutGoing",
           {"modal/cross", "modal/link", "modal/btnOk"}}}},
        {"exitMenu.csb",
         {"text", "text/yes", "text/no"},
         {"exitIn", "exitOut"},
         {{"text", "exitIn", "exitOut", {"text/yes", "text/no"}}}},
        {"exitMenuLand.csb",
         {"text", "text/yes", "text/no", "text/rateus", "text/exitAd_0", "text/exitAd_1"},
         {"exitIn", "exitOut"},
         {{"text",
           "exitIn",
           "exitOut",
           {"text/yes", "text/no", "text/rateus", "text/exitAd_0", "text/exitAd_1"}}}},
    };
    return kCases;
}

// A layout placed as the game places it: root at the screen centre, anchored in its middle,
// its timeline resting on a chosen frame.
class PlacedLayout {
  public:
    // When loading fails the constructor returns early, leaving the root unplaced and the timeline
    // without a target.
    explicit PlacedLayout(const std::string& file) : layout_(engine::LayoutReader::load(file)) {
        if (!layout_.loaded)
            return;
        layout_.root->setPosition(480, 320);
        layout_.root->setAnchorPoint({0.5F, 0.5F});
        layout_.timeline->startWithTarget(layout_.root.get());
    }
    bool loaded() const { return layout_.loaded; }
    engine::ActionTimeline& timeline() { return *layout_.timeline; }

    // Walks the path one name at a time and returns null as soon as a child is missing. For
    // "ad/cross" it looks up "ad", moves start to 3, then looks up "cross" in that child.
    engine::Node* node(const std::string& path) const {
        engine::Node* n = layout_.root.get();
        size_t start = 0;
        while (n != nullptr) {
            size_t slash = path.find('/', start);
            // On the last name slash is npos, so the length is huge and substr cuts it at the end
            // of the string.
            n = n->getChildByName(path.substr(start, slash - start));
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        return n;
    }

    // An unknown name records a failure and gives frame 0, so the calling test goes on but can't
    // pass.
    int lastFrameOf(const std::string& animation) const {
        for (const auto& a : layout_.timeline->getData().animations) {
            if (a.name == animation)
                return a.end;
        }
        ADD_FAILURE() << "no animation " << animation;
        return 0;
    }

    // The node's box on the screen, in design points, at the frame shown.
    engine::Rect screenBox(const std::string& path) const {
        engine::Node* n = node(path);
        if (n == nullptr) {
            ADD_FAILURE() << "no node " << path;
            return {};
        }
        return n->getNodeToWorldTransform().apply(engine::Rect({0, 0}, n->getContentSize()));
    }

  private:
    engine::Layout layout_;
};

// The comparisons are strict, so a box that only meets an edge is off the screen: x = -100 with
// width 100 ends at 0 and doesn't touch.
bool touchesScreen(const engine::Rect& r) {
    return r.origin.x + r.size.width > 0 && r.origin.x < 960 && r.origin.y + r.size.height > 0 &&
           r.origin.y < 640;
}

// Requires the whole box on the screen, edges included. A box that is partly outside is neither
// inside nor out of reach, so it fails the overlay checks in both states.
bool insideScreen(const engine::Rect& r) {
    return r.origin.x >= 0 && r.origin.x + r.size.width <= 960 && r.origin.y >= 0 &&
           r.origin.y + r.size.height <= 640;
}

class LayoutFiles : public EnginePackTest {};

TEST_F(LayoutFiles, HaveTheNodesAndAnimationsTheGameLooksUp) {
    for (const LayoutCase& c : cases()) {
        SCOPED_TRACE(c.file);
        PlacedLayout layout(c.file);
        ASSERT_TRUE(layout.loaded());
        for (const std::string& name : c.names)
            EXPECT_NE(layout.node(name), nullptr) << name;
        std::set<std::string> animations;
        for (const auto& a : layout.timeline().getData().animations)
            animations.insert(a.name);
        EXPECT_EQ(animations, c.animations);
    }
}

TEST_F(LayoutFiles, OverlaysRestOutOfReachComeOnScreenAndLeaveAgain) {
    for (const LayoutCase& c : cases()) {
        PlacedLayout layout(c.file);
        ASSERT_TRUE(layout.loaded());
        for (const Overlay& o : c.overlays) {
            SCOPED_TRACE(c.file + " " + o.node);
            std::vector<std::string> nodes = o.buttons;
            nodes.push_back(o.node);
            // Frame 0 is the resting state, before any animation has been shown.
            layout.timeline().gotoFrameAndPause(0);
            for (const std::string& n : nodes) {
                EXPECT_FALSE(touchesScreen(layout.screenBox(n))) << n << " reachable at rest";
            }
            layout.timeline().gotoFrameAndPause(layout.lastFrameOf(o.in));
            for (const std::string& n : nodes) {
                EXPECT_TRUE(insideScreen(layout.screenBox(n)))
                    << n << " not on screen after " << o.in;
            }
            layout.timeline().gotoFrameAndPause(layout.lastFrameOf(o.out));
            for (const std::string& n : nodes) {
                EXPECT_FALSE(touchesScreen(layout.screenBox(n)))
                    << n << " reachable after " << o.out;
            }
        }
    }
}

// Takes an opacity of 251 or more as fully opaque. The image must be below that at rest, reach it
// at the end of "adIncoming" and drop below it again at the end of "adOutGoing".
TEST_F(LayoutFiles, PromotionImageIsFullyOpaqueOnlyWhileIn) {
    PlacedLayout layout("mainAd.csb");
    ASSERT_TRUE(layout.loaded());
    layout.timeline().gotoFrameAndPause(0);
    EXPECT_LT(layout.node("ad")->getOpacity(), 251);
    layout.timeline().gotoFrameAndPause(layout.lastFrameOf("adIncoming"));
    EXPECT_GE(layout.node("ad")->getOpacity(), 251);
    layout.timeline().gotoFrameAndPause(layout.lastFrameOf("adOutGoing"));
    EXPECT_LT(layout.node("ad")->getOpacity(), 251);
}

}  // namespace
