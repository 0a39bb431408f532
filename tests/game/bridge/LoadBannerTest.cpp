/*
 * Checks how a layer makes room for a banner and how the height needed for that is requested. With
 * a height in the settings, setSceneScale shrinks the layer vertically and sends showAd; without
 * one it asks the platform, provided banners are allowed. loadBannerAd asks without that
 * permission. The tests preset the settings or answer the request, then check the layer's scale,
 * the messages sent and the selector registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/bridge/NativeEntry.h"
#include "tests/game/bridge/AdSceneFixture.h"

namespace bridge::test {
namespace {

// A plain scene of the chain; its set-up opens nothing.
class PlainScene : public loadAd {};

class BannerScaling : public AdSceneTest {
  protected:
    PlainScene* addLayer() {
        auto layer = engine::makeNode<PlainScene>();
        PlainScene* raw = layer.get();
        scene->addChild(std::move(layer));
        return raw;
    }
};

TEST_F(BannerScaling, AKnownBannerSqueezesTheLayerFromTheTopOnA1080PixelScreen) {
    // The 640 design units cover 1080 pixels, 1.6875 pixels each, which tells a height taken in
    // device pixels from one taken in design units.
    useScreen(1620, 1080);
    settings().setBoolForKey("scaleY", true);
    settings().setIntegerForKey("adData", 100);
    PlainScene* layer = addLayer();
    // Drops lines logged while the layer was set up, since the whole list is compared below.
    logs.clear();
    layer->setSceneScale(layer);
    // 1 - 100 / 1080 = 0.907407, the value that the last log line shows.
    EXPECT_NEAR(layer->getScaleY(), 1.0 - 100.0 / 1080.0, 1e-6);
    EXPECT_FLOAT_EQ(layer->getScaleX(), 1.0f);
    // Anchored at the bottom left, the layer keeps its lower edge in place when it shrinks, so the
    // gap opens at the top.
    EXPECT_EQ(layer->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(platform->texts, std::vector<std::string>{R"({"calling_method_name":"showAd"})"});
    std::vector<std::string> texts;
    for (const auto& r : logs) {
        texts.push_back(r.text);
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"ad size form java 100.000000", "device scene height 1080",
                                        "scale of scene 0.907407"}));
    // The top edge of the squeezed layer stops exactly the banner's height below the top.
    float topPixels = 640 * layer->getScaleY() * (1080.0f / 640);
    EXPECT_NEAR(1080 - topPixels, 100, 1e-3);
}

TEST_F(BannerScaling, WithoutABannerAllowedOrKnownNothingHappens) {
    // Neither a height nor the permission is set in this test, so the call has nothing to apply
    // and may not ask.
    PlainScene* layer = addLayer();
    layer->setSceneScale(layer);
    EXPECT_TRUE(platform->texts.empty());
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1.0f);
    EXPECT_TRUE(NDKHelper::getSelectorList().empty());
}

TEST_F(BannerScaling, ANoBannerHeightStillShowsTheAdAndKeepsTheSceneWhole) {
    settings().setBoolForKey("scaleY", true);
    settings().setIntegerForKey("adData", 0);
    PlainScene* layer = addLayer();
    layer->setSceneScale(layer);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1.0f);
    EXPECT_EQ(platform->methodNames(), std::vector<std::string>{"showAd"});
}

TEST_F(BannerScaling, AStoredHeightTheScreenCannotHoldKeepsTheSceneWhole) {
    settings().setBoolForKey("scaleY", true);
    // On the fixture's 640 pixel screen 256 is the largest usable height. The stored value is
    // checked again when it is applied, so a bad setting cannot shrink the scene.
    for (int stored : {257, 639, 640, 5000, -20}) {
        settings().setIntegerForKey("adData", stored);
        // A new layer for each value, so a scale left by an earlier pass cannot hide a failure.
        PlainScene* layer = addLayer();
        layer->setSceneScale(layer);
        EXPECT_FLOAT_EQ(layer->getScaleY(), 1.0f) << stored;
    }
    EXPECT_EQ(countCode("bridge.badBannerHeight"), 5);
}

TEST_F(BannerScaling, AnAllowedBannerIsRequestedOnceForTheLastLayerThatAsked) {
    settings().setBoolForKey("bannerAllowed", true);
    PlainScene* first = addLayer();
    PlainScene* second = addLayer();
    // Each call sends its own request, hence two equal messages, but the second registration
    // replaces the first and leaves one entry aimed at the second layer.
    first->setSceneScale(first);
    second->setSceneScale(second);
    EXPECT_EQ(
        platform->texts,
        std::vector<std::string>(
            2,
            R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})"));
    ASSERT_EQ(NDKHelper::getSelectorList().size(), 1u);
    const NDKCallbackNode& entry = NDKHelper::getSelectorList().front();
    EXPECT_EQ(entry.getGroup(), "bannerSel");
    EXPECT_EQ(entry.getName(), "returnFromBanner");
    EXPECT_EQ(entry.getTarget().get(), second);
    EXPECT_FLOAT_EQ(second->getScaleY(), 1.0f);
}

TEST_F(BannerScaling, AnAnswerFromInsideTheRequestIsTaken) {
    struct AnsweringSide : PlatformSide {
        // Answers while the request is still being sent. An answer counts only for a registered
        // name, so the selector has to be registered before the message goes out.
        void receiveCppMessage(const std::string& text) override {
            if (text.find("loadAdMobBanner") != std::string::npos) {
                nativeCallHandler(
                    R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"64"}})");
            }
        }
    };
    setPlatformSide(std::make_shared<AnsweringSide>());
    PlainScene* menu = addLayer();
    menu->loadBannerAd(menu);
    EXPECT_TRUE(settings().getBoolForKey("scaleY", false));
    EXPECT_EQ(settings().getIntegerForKey("adData", 0), 64);
}

TEST_F(BannerScaling, TheMenusRequestIsAnsweredAndEveryLaterSceneIsSqueezed) {
    PlainScene* menu = addLayer();
    // The main menu's play button: asks even before banners are allowed.
    menu->loadBannerAd(menu);
    EXPECT_EQ(platform->methodNames(), std::vector<std::string>{"loadAdMobBanner"});
    // The menu is gone by the time the answer comes.
    scene->removeChild(menu);
    nativeCallHandler(
        R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"64"}})");
    PlainScene* next = addLayer();
    next->setSceneScale(next);
    // 1 - 64 / 640 = 0.9. This layer did not exist when the answer came; it gets the height from
    // the settings.
    EXPECT_FLOAT_EQ(next->getScaleY(), 0.9f);
    // hideAd comes from handling the answer, showAd from squeezing the new layer.
    EXPECT_EQ(platform->methodNames(),
              (std::vector<std::string>{"loadAdMobBanner", "hideAd", "showAd"}));
    // Once the height is known, the play button only squeezes.
    next->loadBannerAd(next);
    // A second loadAdMobBanner here would mean that the stored height was ignored.
    EXPECT_EQ(platform->methodNames().back(), "showAd");
}

}  // namespace
}  // namespace bridge::test
