#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

class loadAd;

namespace engine {
class Layer;
class Menu;
class Node;
class Sprite;
}  // namespace engine

// What a scene's picker shows and where its choice goes. The panel, its arrows and its
// slide are the same in every scene; the item files, sounds and key are the scene's own.
// In file names "%i" stands for the item number, 1 to 12.
struct ItemPickerDescription {
    std::string_view openingPrompt;
    std::string_view thumbnailImages;
    std::string_view fullImages;
    std::string_view settingsKey;
    std::string_view choiceSound;
    std::string_view panelImage = "shave2/grid.png";
    std::string_view previousPageImage = "shave2/up_btn.png";
    std::string_view nextPageImage = "shave2/down-btn.png";
    engine::Vec2 panelStart{1280, 320};
    engine::Vec2 panelEnd{900, 320};
};

// The sliding panel of item thumbnails, three to a page, that a scene opens from a button
// with tag 1. A tapped thumbnail closes the panel, shows its full image in the scene's
// result sprite and stores its number; the first choice of the scene's life also starts
// the scene's next step (the follow-up sprite pulses, the follow-up flag is raised).
//
// A scene carries a picker by deriving from this class next to its scene base, so it
// answers to the six operations itself; it names its result and follow-up once it has
// made them. Node names for tests and node dumps: "pickerPanel", "pickerPage",
// "previousPageArrow" and "nextPageArrow" (the arrows' menus), "thumbnail<n>".
class ItemPickerList {
  public:
    static constexpr int kItemCount = 12;
    static constexpr int kOpeningTag = 1;

    // Tap call-back of the opening button: a fresh panel on the first page slides in.
    void loadLeftScrollView(engine::Node* sender);
    void loadLeftMenusList();
    void updateLeftMenusList();
    void upperArrowButtonTapped(engine::Node* sender);
    void lowerArrowButtonTapped(engine::Node* sender);
    // A thumbnail's call-back; its tag is its place in the name list.
    void leftMenuListButtonTapped(engine::Node* sender);

    // Null while the picker is closed.
    engine::Sprite* pickerPanel() const { return panel_; }
    int firstVisibleIndex() const { return firstVisibleIndex_; }

  protected:
    ItemPickerList(loadAd& scene, const ItemPickerDescription& description);

    // The scene's sprite that takes the chosen image, and what the first choice starts;
    // both are named before the opening button can be tapped. A scene that makes its
    // follow-up sprite later names the flag alone first: a choice made before the sprite
    // exists only raises the flag, and the scene starts the pulse as it makes the sprite.
    void setPickerResult(engine::Sprite* result) { result_ = result; }
    void setPickerFollowUp(engine::Node* sprite, bool* flag);

  private:
    void addArrows();

    loadAd& scene_;
    ItemPickerDescription description_;
    engine::Sprite* panel_ = nullptr;
    engine::Layer* listLayer_ = nullptr;
    engine::Menu* previousPageMenu_ = nullptr;
    engine::Menu* nextPageMenu_ = nullptr;
    int itemsPerPage_ = 0;
    int firstVisibleIndex_ = 0;
    std::vector<std::string> names_;
    float itemSpacing_ = 170;
    int listKind_ = 0;
    bool firstChoicePending_ = true;
    bool* followUpFlag_ = nullptr;
    engine::Node* followUp_ = nullptr;
    engine::Sprite* result_ = nullptr;
};
