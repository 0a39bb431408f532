#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/MenuItem.h"

namespace engine {

class Sprite;

// A button drawn with images: the normal one, the selected one while pressed and the
// disabled one while disabled (each falls back to the normal image when absent). Its
// content size is the normal image's size.
class MenuItemImage : public MenuItem {
  public:
    static std::shared_ptr<MenuItemImage> create(std::string_view normalImage,
                                                 std::string_view selectedImage,
                                                 Callback callback = {});
    static std::shared_ptr<MenuItemImage> create(std::string_view normalImage,
                                                 std::string_view selectedImage,
                                                 std::string_view disabledImage, Callback callback);

    void setNormalImage(std::shared_ptr<Sprite> image);
    void setSelectedImage(std::shared_ptr<Sprite> image);
    void setDisabledImage(std::shared_ptr<Sprite> image);
    Sprite* getNormalImage() const { return normalImage_; }
    Sprite* getSelectedImage() const { return selectedImage_; }
    Sprite* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    // Replaces one of the image slots, keeping the image under the item's other children.
    Sprite* replaceImage(Sprite* old, std::shared_ptr<Sprite> image);
    void showCurrentImage();

    Sprite* normalImage_ = nullptr;
    Sprite* selectedImage_ = nullptr;
    Sprite* disabledImage_ = nullptr;
};

}  // namespace engine
