#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "game/base/Coins.h"
#include "tests/game/support/GameHarness.h"

namespace {

// What a player sees halfway through the level-7 popup after a 5-coin reward. Set
// FROSTA_SCREENSHOT_DIR to keep the picture.
TEST(CoinsScreenshotTest, BasketWithTwentyFiveCoinsAndTheLevelSevenPopup) {
    gametest::GameHarness game;
    auto scene = engine::Scene::create();
    auto* coins = static_cast<Coins*>(scene->addChild(Coins::createCoins(), 3));
    game.run(std::move(scene));
    coins->setLevel(7);
    coins->setBucketPosition({110, 560});  // where an activity scene puts it
    coins->updateCoins(5);
    game.advance(0.5);
    coins->showLevel();
    game.advance(2.15);  // the popup is fully shown from 0.4 s to 3.9 s

    const char* keep = std::getenv("FROSTA_SCREENSHOT_DIR");
    const std::string path =
        (keep ? std::string(keep) + "/" : game.dataFolder()) + "coins-level7.png";
    ASSERT_TRUE(game.screenshot(path));

    SDL_Surface* picture = IMG_Load(path.c_str());
    ASSERT_NE(picture, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    ASSERT_NE(rgba, nullptr);
    auto brightness = [rgba](int x, int y) {
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return p[0] + p[1] + p[2];
    };
    EXPECT_EQ(rgba->w, 960);
    EXPECT_EQ(rgba->h, 640);
    EXPECT_EQ(static_cast<engine::Label*>(game.find("coinTotal"))->getString(), "25");
    // The popup covers the centre; the basket is in the top-left corner (y down here).
    EXPECT_GT(brightness(480, 320), 300);
    EXPECT_GT(brightness(110, 80), 100);
    // Far corners stay black.
    EXPECT_EQ(brightness(5, 5), 0);
    EXPECT_EQ(brightness(955, 635), 0);
    SDL_FreeSurface(rgba);
}

}  // namespace
