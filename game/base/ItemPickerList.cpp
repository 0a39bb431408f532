/*
 * Runs a panel of thumbnails that slides in, is paged through with two arrows, and puts the
 * picture of the tapped item on a result sprite. Opening it fills names_ and builds the panel; the
 * arrows move firstVisibleIndex_ by a page and have updateLeftMenusList build that page anew; a
 * tap on a thumbnail removes the panel and stores the choice. Page and arrows are children of the
 * panel and go with it, and panel_ is set back to null each time the panel is removed.
 */
#include "game/base/ItemPickerList.h"

#include <memory>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "game/base/ItemImage.h"
#include "game/bridge/loadAd.h"

namespace {

constexpr int kItemsPerPage = 3;
constexpr int kPanelZ = 10;
constexpr int kListLayerZ = 100;
constexpr float kSlideSeconds = 0.5f;
// Arrow places on the panel, from its top and bottom edges.
constexpr float kPreviousArrowBelowTop = 25;
// A share of the panel's height, to which the 17 below is added: on a panel 600 high the arrow
// sits at 9 + 17 = 26 from the bottom.
constexpr float kNextArrowBottomShare = 0.015f;
constexpr float kNextArrowAboveBottom = 17;
// The first thumbnail sits this far right of and below the previous-page arrow.
constexpr float kThumbnailRightOfArrow = 3;
constexpr float kThumbnailBelowArrow = 30 + 55;
constexpr double kThumbnailGap = 55 + 30;

// One image button alone in its menu, its pressed look the same picture.
std::shared_ptr<engine::Menu> buttonMenu(const std::string& image, engine::MenuItem::Callback onTap,
                                         std::string name) {
    auto button = engine::MenuItemImage::create(image, image, std::move(onTap));
    button->setName(std::move(name));
    return engine::Menu::create(std::move(button));
}

// Meant for menus made by buttonMenu: it takes the first child without a check, so the menu must
// not be empty.
engine::MenuItem* onlyButton(const engine::Menu& menu) {
    return static_cast<engine::MenuItem*>(menu.getChildren().front().get());
}

}  // namespace

ItemPickerList::ItemPickerList(loadAd& scene, const ItemPickerDescription& description)
    : scene_(scene), description_(description) {}

// Both pointers are kept until the first choice is made. The sprite may be null, which just leaves
// out its pulse; the flag must point to a bool that still exists by then.
void ItemPickerList::setPickerFollowUp(engine::Node* sprite, bool* flag) {
    followUp_ = sprite;
    followUpFlag_ = flag;
}

void ItemPickerList::loadLeftScrollView(engine::Node* sender) {
    itemsPerPage_ = kItemsPerPage;
    firstVisibleIndex_ = 0;
    // Opening again while a panel is up removes the old one first, so two never lie on top of each
    // other.
    if (panel_) {
        panel_->removeFromParent(true);
        panel_ = nullptr;
    }
    names_.clear();
    // The button that opens the list may still be pulsing as a prompt; this ends the pulse and
    // puts it back to scale 1.
    scene_.stopPulse(sender);
    // Only a sender with this tag fills the list; any other opens a panel without thumbnails.
    const bool itemList = sender->getTag() == kOpeningTag;
    if (itemList) {
        scene_.playEffect(std::string(description_.openingPrompt));
        listKind_ = kOpeningTag;
        // Item numbers start at 1 and names_ at 0, so item n is found at index n - 1.
        for (int number = 1; number <= kItemCount; ++number) {
            names_.push_back(itemImage(description_.thumbnailImages, number));
        }
    }
    loadLeftMenusList();
    panel_->runAction(engine::MoveTo::create(kSlideSeconds, description_.panelEnd));
}

void ItemPickerList::loadLeftMenusList() {
    auto panel = engine::Sprite::create(description_.panelImage);
    panel->setName("pickerPanel");
    panel->setPosition(description_.panelStart);
    panel_ = static_cast<engine::Sprite*>(scene_.addChild(std::move(panel), kPanelZ));
    // An empty page, there so that updateLeftMenusList, which begins by removing the current page,
    // has one to remove.
    auto listLayer = engine::Layer::create();
    listLayer->setName("pickerPage");
    listLayer_ = static_cast<engine::Layer*>(panel_->addChild(std::move(listLayer)));
    // The arrows must exist before the page is filled, because the thumbnails are placed from the
    // previous-page arrow.
    addArrows();
    // There is nothing before the first page. The hidden arrow keeps its position, which the
    // thumbnails still rely on.
    previousPageMenu_->setVisible(false);
    updateLeftMenusList();
}

void ItemPickerList::addArrows() {
    const engine::Size size = panel_->getContentSize();
    const std::string previousImage(description_.previousPageImage);
    const std::string nextImage(description_.nextPageImage);
    auto previous = buttonMenu(
        previousImage, [this](engine::Node* sender) { upperArrowButtonTapped(sender); },
        "previousPageButton");
    previous->setName("previousPageArrow");
    previous->setPosition(size.width * 0.5f, size.height - kPreviousArrowBelowTop);
    // Added to the panel and not to the page, so the arrows stay when a page is built anew.
    previousPageMenu_ = static_cast<engine::Menu*>(panel_->addChild(std::move(previous)));
    auto next = buttonMenu(
        nextImage, [this](engine::Node* sender) { lowerArrowButtonTapped(sender); },
        "nextPageButton");
    next->setName("nextPageArrow");
    next->setPosition(size.width * 0.5f,
                      size.height * kNextArrowBottomShare + kNextArrowAboveBottom);
    nextPageMenu_ = static_cast<engine::Menu*>(panel_->addChild(std::move(next)));
}

void ItemPickerList::updateLeftMenusList() {
    panel_->removeChild(listLayer_, true);
    auto listLayer = engine::Layer::create();
    listLayer->setName("pickerPage");
    listLayer_ = static_cast<engine::Layer*>(panel_->addChild(std::move(listLayer), kListLayerZ));
    const engine::Vec2 arrow = previousPageMenu_->getPosition();
    const float x = arrow.x + kThumbnailRightOfArrow;
    // On a panel 600 high the arrow is at 600 - 25 = 575 and the first thumbnail at 575 - 85 =
    // 490.
    float y = arrow.y - kThumbnailBelowArrow;
    const int count = static_cast<int>(names_.size());
    // Stops at the end of the page or of the list, whichever comes first: with 8 names and a page
    // starting at 6, items 6 and 7 appear and the third place stays empty.
    for (int i = 0; firstVisibleIndex_ + i < count && i < itemsPerPage_; ++i) {
        const int index = firstVisibleIndex_ + i;
        const std::string& name = names_[index];
        auto menu = buttonMenu(
            name, [this](engine::Node* sender) { leftMenuListButtonTapped(sender); },
            "thumbnail" + std::to_string(index + 1));
        // The tag carries the index to the tap handler, which adds 1 to get the item number: tag 4
        // is item 5.
        onlyButton(*menu)->setTag(index);
        menu->setPosition(x, y);
        listLayer_->addChild(std::move(menu));
        // The distance is 85 plus half of itemSpacing_: with a spacing of 10, each thumbnail sits
        // 90 below the one before.
        y = static_cast<float>(y - itemSpacing_ * 0.5 - kThumbnailGap);
        engine::log("subcat image name = " + name);
    }
}

void ItemPickerList::upperArrowButtonTapped(engine::Node*) {
    // Has no lower bound of its own; it relies on this arrow being hidden on the first page.
    firstVisibleIndex_ -= itemsPerPage_;
    nextPageMenu_->setVisible(true);
    updateLeftMenusList();
    // The index moves in whole pages from 0, so going back lands exactly on 0 and the test for
    // equality is enough.
    if (firstVisibleIndex_ == 0) {
        previousPageMenu_->setVisible(false);
    }
}

void ItemPickerList::lowerArrowButtonTapped(engine::Node*) {
    firstVisibleIndex_ += itemsPerPage_;
    previousPageMenu_->setVisible(true);
    updateLeftMenusList();
    // Hides the arrow once no item follows this page: with 9 names that is at index 6, since 6 + 3
    // >= 9.
    if (firstVisibleIndex_ + itemsPerPage_ >= static_cast<int>(names_.size())) {
        nextPageMenu_->setVisible(false);
    }
}

void ItemPickerList::leftMenuListButtonTapped(engine::Node* sender) {
    // Only the first choice starts the follow-up's pulse and raises the flag; later ones skip
    // both.
    if (firstChoicePending_) {
        firstChoicePending_ = false;
        if (followUp_) {
            scene_.scaleUpDown(followUp_, 0.15f, 1.1f, 1.0f);
        }
        *followUpFlag_ = true;
    }
    panel_->removeFromParent(true);
    panel_ = nullptr;
    if (listKind_ != kOpeningTag) {
        return;
    }
    const int number = sender->getTag() + 1;
    scene_.playEffect(std::string(description_.choiceSound));
    result_->setVisible(true);
    // Stores the same number that itemImage puts into the path, so a scene can find the chosen
    // picture again from the setting.
    engine::SettingsStore::getInstance().setIntegerForKey(description_.settingsKey, number);
    result_->setTag(listKind_);
    scene_.changeTexture(result_, itemImage(description_.fullImages, number));
}
