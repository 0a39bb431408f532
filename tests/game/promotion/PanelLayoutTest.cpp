#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Timeline.h"
#include "game/promotion/PanelLayout.h"

namespace {

// A scene leaving stops its nodes' actions, which destroys a layout's timeline; a network
// answer arriving afterwards still asks the panel to play.
TEST(PanelLayout, PlayingAfterTheTimelineWasStoppedDoesNothing) {
    engine::setLogToStderr(false);
    auto panel = engine::Node::create();
    promotion::PanelLayout layout = promotion::loadPanelLayout(*panel, "missing-layout.csb");
    ASSERT_NE(layout.root, nullptr);
    EXPECT_NE(engine::ActionTimeline::find(*layout.root), nullptr);

    layout.root->stopAllActions();
    promotion::playOnce(layout, "exitIn");

    EXPECT_EQ(engine::ActionTimeline::find(*layout.root), nullptr);
    engine::setLogToStderr(true);
}

}  // namespace
