/*
 * Draws a plain green game frame, lets the simulated ad platform draw over it, and reads single
 * pixels to see where the green is covered. Ads are driven as the game drives them, by bridge
 * messages, with update moving the simulated time on between them. The view and the canvas share
 * one size, so pixel positions can be checked exactly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "game/bridge/BridgeMessages.h"
#include "game/bridge/PlatformSide.h"
#include "game/bridge/SendMessageWithParams.h"
#include "game/desktop/SimulatedAdPlatform.h"
#include "support/RenderTestKit.h"

namespace desktop::test {
namespace {

constexpr engine::Color4B kGame{0, 160, 0, 255};

// The game's frame on a 1920 x 1080 screen, with the simulated SDK drawn over it.
class AdOverlayDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        rendertest::useView(1920, 1080);
        SimulatedAdPlatform::Options options;
        options.bannerHeightPixels = 90;
        ads = std::make_shared<SimulatedAdPlatform>(options);
        bridge::setPlatformSide(ads);
    }
    // The bridge lets go of the platform first, so the reset after it drops the fixture's own
    // share before the director is cleared.
    void TearDown() override {
        bridge::setPlatformSide(nullptr);
        ads.reset();
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setView(nullptr);
    }

    // The ads are drawn after the game's frame has ended, so they lie on top of it.
    void drawFrame() {
        auto& renderer = canvas.renderer();
        renderer.beginFrame({960, 640});
        renderer.clear(kGame);
        renderer.endFrame();
        ads->draw(renderer);
    }

    bool isGame(int x, int y) const { return rendertest::near(canvas.pixel(x, y), kGame); }

    rendertest::Canvas canvas{1920, 1080};
    std::shared_ptr<SimulatedAdPlatform> ads;
};

// A banner is asked to show without having been loaded, so the frame must stay untouched.
TEST_F(AdOverlayDraw, NothingIsDrawnWhileNoAdShows) {
    SendMessageWithParams(bridge::kShowAd);
    drawFrame();
    for (int y : {0, 45, 89, 540, 1079}) {
        EXPECT_TRUE(isGame(10, y)) << y;
    }
}

TEST_F(AdOverlayDraw, TheBannerCoversExactlyItsHeightInPixelsAtTheTop) {
    SendMessageWithParams(bridge::kLoadBanner, bridge::adRequestParams());
    // Gives the simulated load time to finish before the banner is asked to show.
    ads->update(1);
    SendMessageWithParams(bridge::kShowAd);
    drawFrame();
    // A height of 90 pixels covers rows 0 to 89, so row 90 is the first to show the game. The
    // columns include both edges of the screen.
    for (int x : {0, 10, 1910, 1919}) {
        EXPECT_FALSE(isGame(x, 0)) << x;
        EXPECT_FALSE(isGame(x, 89)) << x;
        EXPECT_TRUE(isGame(x, 90)) << x;
    }
    EXPECT_TRUE(isGame(960, 540));
}

TEST_F(AdOverlayDraw, TheInterstitialCoversTheWholeScreenWithItsCloseButtonTopRight) {
    SendMessageWithParams(bridge::kRequestInterstitial, bridge::adRequestParams());
    ads->update(1);
    SendMessageWithParams(bridge::kLoadInterstitial, bridge::adRequestParams());
    drawFrame();
    for (auto [x, y] : {std::pair{0, 0}, {1919, 1079}, {10, 540}, {960, 540}}) {
        EXPECT_FALSE(isGame(x, y)) << x << ", " << y;
    }
    // The button's corner, in pixels: design point (960 - 88 + 2, 640 - 16 - 2), y flipped.
    engine::Color4B button = canvas.pixel(static_cast<int>((960 - 86) * 2),
                                          static_cast<int>(1080 - (640 - 18) * 1.6875));
    // The button's pixel works out as (1748, 30), from 874 * 2 and 1080 - 622 * 1.6875 = 30.375.
    // This one lies near the right edge at half height, away from the button, to compare with.
    engine::Color4B shade = canvas.pixel(1910, 540);
    EXPECT_FALSE(rendertest::near(button, shade, 8))
        << rendertest::describe(button) << " against " << rendertest::describe(shade);
}

}  // namespace
}  // namespace desktop::test
