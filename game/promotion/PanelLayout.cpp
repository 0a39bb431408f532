#include "game/promotion/PanelLayout.h"

#include <utility>

#include "engine/scene/LayoutReader.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Timeline.h"

namespace promotion {
namespace {

constexpr engine::Vec2 kDesignCentre{480, 320};
constexpr float kLayoutGlobalZ = 20;

}  // namespace

PanelLayout loadPanelLayout(engine::Node& panel, std::string_view file) {
    engine::Layout layout = engine::LayoutReader::load(file);
    layout.root->setPosition(kDesignCentre);
    layout.root->setAnchorPoint({0.5f, 0.5f});
    layout.root->setGlobalZOrder(kLayoutGlobalZ);
    engine::Node* root = panel.addChild(std::move(layout.root), 0);
    auto* timeline =
        static_cast<engine::ActionTimeline*>(root->runAction(std::move(layout.timeline)));
    timeline->gotoFrameAndPause(0);
    return {root};
}

void playOnce(const PanelLayout& layout, std::string_view animation) {
    if (layout.root == nullptr) {
        return;
    }
    if (engine::ActionTimeline* timeline = engine::ActionTimeline::find(*layout.root)) {
        timeline->play(animation, false);
    }
}

QuitNodes findQuitNodes(const PanelLayout& layout) {
    QuitNodes nodes;
    nodes.text = layout.root->getChildByName("text");
    if (nodes.text == nullptr) {
        return nodes;
    }
    nodes.yes = nodes.text->getChildByName("yes");
    nodes.no = nodes.text->getChildByName("no");
    nodes.rate = nodes.text->getChildByName("rateus");
    nodes.icon0 = dynamic_cast<engine::Sprite*>(nodes.text->getChildByName("exitAd_0"));
    nodes.icon1 = dynamic_cast<engine::Sprite*>(nodes.text->getChildByName("exitAd_1"));
    return nodes;
}

void showIconRow(engine::Sprite* icon0, engine::Sprite* icon1, int row) {
    const float top = static_cast<float>(row) * kIconEdge;
    if (icon0 != nullptr) {
        icon0->setTextureRect({0, top, kIconEdge, kIconEdge});
    }
    if (icon1 != nullptr) {
        icon1->setTextureRect({kIconEdge, top, kIconEdge, kIconEdge});
    }
}

bool contains(const engine::Node* node, engine::Vec2 point) {
    return node != nullptr && node->getBoundingBox().containsPoint(point);
}

}  // namespace promotion
