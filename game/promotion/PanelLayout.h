#pragma once

#include <string>
#include <string_view>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Pieces both promotion panels build their overlays from.
namespace promotion {

// A layout file loaded onto a panel; `root` points into the panel's tree. Its timeline
// runs on the root and is looked up there each time: stopping the root's actions (a
// scene leaving) destroys it, and a late network answer must not reach a dead one.
struct PanelLayout {
    engine::Node* root = nullptr;
};

// Adds the layout at z 0 of `panel`, its root at the design centre with anchor (0.5, 0.5)
// and global z order 20, its timeline running and resting on frame 0.
PanelLayout loadPanelLayout(engine::Node& panel, std::string_view file);
void playOnce(const PanelLayout& layout, std::string_view animation);

// The named nodes of a quit layout: "text" holds the buttons; the rate button and the two
// icons exist only in "exitMenuLand.csb".
struct QuitNodes {
    engine::Node* text = nullptr;
    engine::Node* yes = nullptr;
    engine::Node* no = nullptr;
    engine::Node* rate = nullptr;
    engine::Sprite* icon0 = nullptr;
    engine::Sprite* icon1 = nullptr;
};
QuitNodes findQuitNodes(const PanelLayout& layout);
// Loads a quit layout onto `panel`; its "text", "yes" and "no" become those of `nodes`, whose
// rate button and icons stay as they were.
PanelLayout loadQuitLayout(engine::Node& panel, std::string_view file, QuitNodes& nodes);
// The rate button and the icons of `layout` become those of `nodes`.
void takePromotionButtons(QuitNodes& nodes, const PanelLayout& layout);

// The exit image holds four 200 × 200 icons in two rows; row 0 is the upper one. The icons
// of row r belong to the app ids 2r and 2r + 1.
inline constexpr float kIconEdge = 200;
void showIconRow(engine::Sprite* icon0, engine::Sprite* icon1, int row);
inline int appIdOfIcon(int row, int icon) {
    return row * 2 + icon;
}
// Gives both icons the downloaded exit image at `path`, showing `row`; a file that is no
// usable image leaves them as the layout made them.
void showExitImage(const QuitNodes& nodes, const std::string& path, int row);

// True when `node` exists and its bounding box holds `point` (in the node's parent space).
bool contains(const engine::Node* node, engine::Vec2 point);

inline constexpr float kRestDelay = 0.5f;

}  // namespace promotion
