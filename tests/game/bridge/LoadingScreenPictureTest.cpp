#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game/activities/GamePlaySceneEating.h"
#include "tests/game/support/GameHarness.h"

namespace {

struct Colour {
    int r, g, b;
    bool operator==(const Colour&) const = default;
};

// A picture as RGBA pixels, rows from the top.
class Picture {
  public:
    explicit Picture(const std::string& path) {
        if (SDL_Surface* file = IMG_Load(path.c_str())) {
            pixels_.reset(SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(file);
        }
    }
    bool loaded() const { return pixels_ != nullptr; }
    Colour at(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(pixels_->pixels) + y * pixels_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

  private:
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> pixels_{nullptr, &SDL_FreeSurface};
};

std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << '(' << c.r << ", " << c.g << ", " << c.b << ')';
}

// What a child sees 3.5 s into an activity, and after the screen has closed. Set
// FROSTA_SCREENSHOT_DIR to keep the pictures.
TEST(LoadingScreenPictureTest, CoversTheSceneAndFillsTheBarFromTheLeft) {
    gametest::GameHarness game;
    game.run(GamePlaySceneEating::createScene());
    const char* keep = std::getenv("FROSTA_SCREENSHOT_DIR");
    const std::string folder = keep ? std::string(keep) + "/" : game.dataFolder();
    const Picture bar(game.assetFolder() + "/Adloading/bar.png");
    const Picture background(game.assetFolder() + "/Adloading/bg.png");
    ASSERT_TRUE(bar.loaded() && background.loaded());

    game.advance(3.5);
    ASSERT_TRUE(game.screenshot(folder + "loading-open.png"));
    const Picture open(folder + "loading-open.png");
    ASSERT_TRUE(open.loaded());
    EXPECT_EQ(open.at(10, 20), background.at(10, 20));
    // The bar's image spans x 230 to 730, its row 14 from the top drawn at row 538; half of
    // the 5 s fill has gone by.
    auto barAt = [&bar](int x) { return bar.at(x - 230, 14); };
    for (int x : {240, 470}) {
        EXPECT_EQ(open.at(x, 538), barAt(x)) << x;
    }
    for (int x : {490, 720}) {
        EXPECT_NE(open.at(x, 538), barAt(x)) << x;
    }

    game.advance(3.0);
    ASSERT_TRUE(game.screenshot(folder + "loading-closed.png"));
    const Picture closed(folder + "loading-closed.png");
    ASSERT_TRUE(closed.loaded());
    EXPECT_NE(closed.at(240, 538), barAt(240));
}

}  // namespace
