/*
 * Puts a layout file's nodes under a panel and gives the panels plain pointers into that tree,
 * which the panel owns. The other functions work from the root that loadPanelLayout returns, so
 * loading comes first. loadQuitLayout and takePromotionButtons each copy a different half of what
 * findQuitNodes finds, so one QuitNodes can take its text and answers from one layout and its rate
 * button and icons from another.
 */
#include "game/promotion/PanelLayout.h"

#include <utility>

#include "engine/scene/LayoutReader.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Timeline.h"
#include "game/promotion/ImageFile.h"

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
    // Ownership of the root passes to the panel here; from now on only the returned raw pointer
    // may be used.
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
    // When the root no longer carries a timeline, the request is dropped silently.
    if (engine::ActionTimeline* timeline = engine::ActionTimeline::find(*layout.root)) {
        timeline->play(animation, false);
    }
}

// Needs a layout whose root is not null. Without a "text" child every field stays null.
QuitNodes findQuitNodes(const PanelLayout& layout) {
    QuitNodes nodes;
    nodes.text = layout.root->getChildByName("text");
    if (nodes.text == nullptr) {
        return nodes;
    }
    nodes.yes = nodes.text->getChildByName("yes");
    nodes.no = nodes.text->getChildByName("no");
    nodes.rate = nodes.text->getChildByName("rateus");
    // The cast gives null both for a missing child and for one that is not a sprite, so users of
    // the icons test each one.
    nodes.icon0 = dynamic_cast<engine::Sprite*>(nodes.text->getChildByName("exitAd_0"));
    nodes.icon1 = dynamic_cast<engine::Sprite*>(nodes.text->getChildByName("exitAd_1"));
    return nodes;
}

PanelLayout loadQuitLayout(engine::Node& panel, std::string_view file, QuitNodes& nodes) {
    PanelLayout layout = loadPanelLayout(panel, file);
    const QuitNodes found = findQuitNodes(layout);
    nodes.text = found.text;
    nodes.yes = found.yes;
    nodes.no = found.no;
    return layout;
}

void takePromotionButtons(QuitNodes& nodes, const PanelLayout& layout) {
    const QuitNodes found = findQuitNodes(layout);
    nodes.rate = found.rate;
    nodes.icon0 = found.icon0;
    nodes.icon1 = found.icon1;
}

void showExitImage(const QuitNodes& nodes, const std::string& path, int row) {
    auto image = loadDownloadedImage(path);
    if (!image) {
        return;
    }
    for (engine::Sprite* icon : {nodes.icon0, nodes.icon1}) {
        if (icon != nullptr) {
            icon->setTexture(image);
        }
    }
    // One row at a time: the whole exit image is twice an icon's size.
    showIconRow(nodes.icon0, nodes.icon1, row);
}

// For row 1, top is 200: icon0 shows the square at (0, 200) and icon1 the one at (200, 200).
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
