#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "game/base/Music.h"

namespace engine {
class Label;
class ParticleSystem;
class Sprite;
class SpriteFrameCache;
}  // namespace engine

// The reward layer of the activity scenes: a coin basket with the coin total, the coin
// that flies into it, and the level-complete popup. The total and the level live in the
// settings store ("totalCoins", "currentLevel"). Its nodes carry names ("basket", "popup",
// "firstDigit7", "coin", ...) for tools and tests that look at the tree.
class Coins : public engine::Layer, public Music {
  public:
    static std::shared_ptr<Coins> createCoins();

    // Releases every cached sprite frame and every texture no live sprite still holds.
    ~Coins() override;
    bool init() override;

    void setLevel(int level);
    // In this layer's space.
    void setBucketPosition(engine::Vec2 position);
    // Negative counts are taken as 0.
    void setTotalCoins(int count);
    void setSceneCoins(int count);
    // Adds to both counts (the label shows the new total at once) and flies a coin from
    // the centre of the screen to where the basket is now.
    void updateCoins(int amount);
    // The level-complete popup: fully shown 0.4 s after the call, starts to go at 3.9 s,
    // gone at 4.2 s. Levels outside 0..99 show the words without a number and say none.
    void levelCompleted();
    void showLevel() { levelCompleted(); }

    int getTotalCoins() const { return totalCoins_; }
    int getSceneCoins() const { return sceneCoins_; }
    int getLevel() const { return level_; }

    engine::Sprite* basket = nullptr;

  private:
    void createBasket();
    void createPopup();
    void createDigits();
    void readStoredCounts();
    void flyCoin();
    // Fade-in of the words and digits, with the spoken number.
    void showPopupContent(int firstDigit, int secondDigit);
    void hidePopupContent(int firstDigit, int secondDigit);
    // A one-digit number sits further right, so it is centred under "level".
    void shiftShortNumber(int digit, float direction);

    engine::Size visibleSize_;
    int totalCoins_ = 0;
    int sceneCoins_ = 0;
    int level_ = 0;
    engine::Label* totalLabel_ = nullptr;
    std::array<engine::Sprite*, 10> firstDigits_{};
    std::array<engine::Sprite*, 10> secondDigits_{};
    engine::SpriteFrameCache* frameCache_ = nullptr;
    std::string assetPrefix_;
    std::string soundPrefix_;
    engine::ParticleSystem* sparkle_ = nullptr;
    engine::Sprite* popup_ = nullptr;
    engine::Sprite* bar_ = nullptr;
    engine::Sprite* completeText_ = nullptr;
    engine::Sprite* levelText_ = nullptr;
    float popupHoldTime_ = 0;
    float coinFlightTime_ = 0;
};
