/*
 * Builds a button from up to three child sprites and shows at most one of them at a time. The
 * image setters swap a slot through replaceImage and then call showCurrentImage; the overrides for
 * pressing and enabling update the base class state first and then call it too, because it reads
 * that state back. The slots are plain pointers, while the child list owns the sprites.
 */
#include "engine/scene/MenuItemImage.h"

#include <limits>

#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Images are drawn before any child the game adds to the button (sparkles, labels).
constexpr int kImageZ = std::numeric_limits<int>::min();

}  // namespace

std::shared_ptr<MenuItemImage> MenuItemImage::create(std::string_view normalImage,
                                                     std::string_view selectedImage,
                                                     Callback callback) {
    return create(normalImage, selectedImage, {}, std::move(callback));
}

std::shared_ptr<MenuItemImage> MenuItemImage::create(std::string_view normalImage,
                                                     std::string_view selectedImage,
                                                     std::string_view disabledImage,
                                                     Callback callback) {
    auto item = makeNode<MenuItemImage>();
    item->setNormalImage(Sprite::create(normalImage));
    if (!selectedImage.empty()) {
        item->setSelectedImage(Sprite::create(selectedImage));
    }
    if (!disabledImage.empty()) {
        item->setDisabledImage(Sprite::create(disabledImage));
    }
    item->setCallback(std::move(callback));
    return item;
}

// Returns the pointer to store in the slot, or null when there is no new image. The caller must
// assign it, because the old sprite may be destroyed by the removal.
Sprite* MenuItemImage::replaceImage(Sprite* old, std::shared_ptr<Sprite> image) {
    if (old) {
        removeChild(old);
    }
    if (!image) {
        return nullptr;
    }
    // Puts the sprite's bottom-left corner on the item's, so a 120x40 normal image exactly covers
    // the 120x40 content rectangle.
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    return static_cast<Sprite*>(addChild(std::move(image), kImageZ));
}

void MenuItemImage::setNormalImage(std::shared_ptr<Sprite> image) {
    normalImage_ = replaceImage(normalImage_, std::move(image));
    // Only the normal image sets the size. Clearing it keeps the last size, so the item's press
    // area does not collapse.
    if (normalImage_) {
        setContentSize(normalImage_->getContentSize());
    }
    showCurrentImage();
}

void MenuItemImage::setSelectedImage(std::shared_ptr<Sprite> image) {
    selectedImage_ = replaceImage(selectedImage_, std::move(image));
    showCurrentImage();
}

void MenuItemImage::setDisabledImage(std::shared_ptr<Sprite> image) {
    disabledImage_ = replaceImage(disabledImage_, std::move(image));
    showCurrentImage();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    showCurrentImage();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showCurrentImage();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showCurrentImage();
}

void MenuItemImage::showCurrentImage() {
    Sprite* shown = normalImage_;
    // Disabled wins over selected: an item disabled while pressed shows the disabled image, or the
    // normal one if that slot is empty, but not the selected one.
    if (!isEnabled() && disabledImage_) {
        shown = disabledImage_;
    } else if (isEnabled() && isSelected() && selectedImage_) {
        shown = selectedImage_;
    }
    for (Sprite* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

}  // namespace engine
