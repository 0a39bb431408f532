/*
 * Steps the engine's time over a scene that a loading screen covers, then reads back the node
 * tree, the settings and the texts sent to the platform side. The settings are the input: a test
 * writes keys such as "useCase", "load" or "scaleY" before it opens the host, and openings and
 * closings write "isOnLoading" back. Times given to runUntil count from the opening, so they rise
 * within a test. Answers from the platform side go in through nativeCallHandler and take effect in
 * a later frame, which is why a runUntil follows each of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "game/bridge/NativeEntry.h"
#include "tests/game/bridge/AdSceneFixture.h"

namespace bridge::test {
namespace {

// The name has to equal the selector registered as "onCloseReturn", since the bridge finds the
// node to call by this text.
constexpr const char* kOnClose = R"({"calling_method_name":"onCloseReturn"})";

// Gives these tests a suite name of their own and a common base for the parameterised fixtures
// further down.
class LoadingScreen : public AdSceneTest {};

// The banner settings are written first, so a host that did not lift the squeeze would show a
// scale below 1 here. The host is made directly and no time is run, so everything checked is done
// by the opening itself.
TEST_F(LoadingScreen, OpeningBuildsTheScreenHidesTheBannerAndLiftsTheSqueeze) {
    settings().setBoolForKey("scaleY", true);
    settings().setIntegerForKey("adData", 64);
    auto host = engine::makeNode<HostScene>();
    EXPECT_FLOAT_EQ(host->getScaleY(), 1.0f);
    EXPECT_FALSE(host->sceneMenu->isEnabled());
    EXPECT_TRUE(settings().getBoolForKey("isOnLoading", false));
    // Comparing the whole list fixes the order, hiding before requesting, and shows that the
    // opening sends nothing else.
    EXPECT_EQ(
        platform->texts,
        (std::vector<std::string>{
            R"({"calling_method_name":"hideAd"})",
            R"({"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})"}));
    ASSERT_EQ(NDKHelper::getSelectorList().size(), 1u);
    EXPECT_EQ(NDKHelper::getSelectorList()[0].getName(), "returnFromAD");
    EXPECT_EQ(NDKHelper::getSelectorList()[0].getTarget().get(), host.get());

    engine::Node* root = host->loadingScreen();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), host.get());
    EXPECT_EQ(root->getLocalZOrder(), 91);
    EXPECT_EQ(root->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(root->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(root->getChildrenCount(), 5u);
    // Offsets are shares of the 640 high design, measured from its centre: the panel sits at 320 +
    // 83.2 = 403.2 and the strip at 320 - 217.6 = 102.4.
    EXPECT_EQ(host->panel()->getPosition(), engine::Vec2(480, 320 + 0.13f * 640));
    EXPECT_EQ(host->frame()->getLocalZOrder(), 3);
    EXPECT_EQ(host->frame()->getPosition(), engine::Vec2(480, 320 - 0.34f * 640));
    EXPECT_EQ(host->bar()->getPosition(), host->frame()->getPosition());
    // A midpoint on the left edge with a change rate of (1, 0) makes the bar grow from left to
    // right at its full height.
    EXPECT_EQ(host->bar()->getMidpoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(host->bar()->getBarChangeRate(), engine::Vec2(1, 0));
    EXPECT_FLOAT_EQ(host->bar()->getPercentage(), 0);
    EXPECT_EQ(host->sparkle()->getPosition(), host->panel()->getPosition());
    // The panel image is 600 x 260.
    EXPECT_EQ(host->publisher()->getParent(), host->panel());
    // Children are placed from the panel's lower left corner, so its centre is (300, 130): the
    // publisher's y is 130 + 66.82 = 196.82 and the title's 130 - 9.62 = 120.38.
    EXPECT_EQ(host->publisher()->getPosition(),
              engine::Vec2(300, static_cast<float>(130 + 260 * 0.257)));
    EXPECT_EQ(host->title()->getPosition(),
              engine::Vec2(300, static_cast<float>(130 - 260 * 0.037)));
}

// One expected node. The image is compared with the end of the texture's path, so the folder the
// assets are loaded from does not matter.
struct NodeRow {
    const char* what;
    const engine::Node* node;
    const char* image;
    const engine::Node* parent;
    int z;
};

// A progress timer is not a sprite itself but draws through one, so the search steps to that inner
// sprite first. A node that is no sprite, or a sprite without a texture, gives an empty string
// instead of a null access.
std::string imageOf(const engine::Node* node) {
    if (const auto* bar = dynamic_cast<const engine::ProgressTimer*>(node)) {
        node = bar->getSprite();
    }
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
}

// A visible size and the rotation, in degrees, expected of the second background at that size.
struct Visible {
    float width, height;
    float backgroundTurn;
};

class LoadingScreenOn : public LoadingScreen, public ::testing::WithParamInterface<Visible> {};

// Every node of the screen: its image, its parent and its z; the places follow the
// visible size, and a portrait screen turns the second background.
TEST_P(LoadingScreenOn, BuildsItsNodeTreeFromTheVisibleSize) {
    const Visible v = GetParam();
    // The design size equals the view's size, so the scale is 1 both ways and the visible size is
    // exactly the parameter. This has to come before openHost, because the screen takes its
    // positions from the view while it is built.
    auto view = std::make_shared<engine::View>("test", engine::Size(v.width, v.height));
    view->setDesignResolutionSize(v.width, v.height, engine::View::Policy::ExactFit);
    director().setView(view);
    HostScene* host = openHost();
    engine::Node* root = host->loadingScreen();
    ASSERT_NE(root, nullptr);
    const engine::Node* background = nullptr;
    // The host is not asked for this node by name; it is found by its z. The other four children
    // of the root have z 2 or 3, so 1 picks out just one node.
    for (const auto& child : root->getChildren()) {
        if (child->getLocalZOrder() == 1) {
            background = child.get();
        }
    }
    ASSERT_NE(background, nullptr);
    const NodeRow rows[] = {
        {"root", root, "Adloading/bg.png", host, 91},
        {"second background", background, "Adloading/bg.png", root, 1},
        {"text panel", host->panel(), "Adloading/textBg.png", root, 2},
        {"publisher", host->publisher(), "Adloading/pub.png", host->panel(), 2},
        {"title", host->title(), "Adloading/title.png", host->panel(), 2},
        {"strip", host->frame(), "Adloading/strip.png", root, 3},
        {"bar", host->bar(), "Adloading/bar.png", root, 2},
        {"sparkle", host->sparkle(), "", root, 2},
    };
    for (const NodeRow& row : rows) {
        EXPECT_TRUE(imageOf(row.node).ends_with(row.image))
            << row.what << ": " << imageOf(row.node);
        EXPECT_EQ(row.node->getParent(), row.parent) << row.what;
        EXPECT_EQ(row.node->getLocalZOrder(), row.z) << row.what;
    }
    EXPECT_EQ(background->getPosition(), engine::Vec2(v.width / 2, v.height / 2));
    EXPECT_FLOAT_EQ(background->getRotation(), v.backgroundTurn);
    // At 640 x 960 the panel comes to (320, 480 + 124.8) and the bar to (320, 480 - 326.4).
    EXPECT_EQ(host->panel()->getPosition(),
              engine::Vec2(v.width / 2, v.height / 2 + 0.13f * v.height));
    EXPECT_EQ(host->bar()->getPosition(),
              engine::Vec2(v.width / 2, v.height / 2 - 0.34f * v.height));
    EXPECT_TRUE(host->sparkle()->isActive());
}

INSTANTIATE_TEST_SUITE_P(Bridge, LoadingScreenOn,
                         ::testing::Values(Visible{960, 640, 0}, Visible{640, 960, 90}));

TEST_F(LoadingScreen, AnInterstitialAnswerOnlyWritesItsLogLine) {
    HostScene* host = openHost();
    nativeCallHandler(R"({"calling_method_name":"returnFromAD"})");
    // The handler only queues the message; the log line appears once a frame has run.
    EXPECT_EQ(countLogged("i am called returnFromAD"), 0);
    // Counted after the opening's own messages, so the equality at the end means that the answer
    // sent nothing further.
    std::size_t sent = platform->texts.size();
    runUntil(0.05);
    EXPECT_EQ(countLogged("i am called returnFromAD"), 1);
    EXPECT_NE(host->loadingScreen(), nullptr);
    EXPECT_FALSE(host->sceneMenu->isEnabled());
    EXPECT_TRUE(settings().getBoolForKey("isOnLoading", false));
    EXPECT_EQ(platform->texts.size(), sent);
}

// The two motions have their own periods, so each axis is read at its own times. The height rises
// 10 in the first second and is back at 2 s. The sideways move covers 5 in 2.1 s, which gives 5 /
// 2.1, about 2.38, at 1 s, and is back at 4.2 s.
TEST_F(LoadingScreen, TheTitleBobsAndSwaysAroundItsPlace) {
    HostScene* host = openHost();
    engine::Vec2 start = host->title()->getPosition();
    runUntil(1.0);
    EXPECT_NEAR(host->title()->getPositionY(), start.y + 10, 1e-3);
    EXPECT_NEAR(host->title()->getPositionX(), start.x + 5 / 2.1, 1e-3);
    runUntil(2.0);
    EXPECT_NEAR(host->title()->getPositionY(), start.y, 1e-3);
    runUntil(4.2);
    EXPECT_NEAR(host->title()->getPositionX(), start.x, 1e-3);
}

// The state expected at one moment. The two message counts are totals since the opening, not per
// step, and the percentage is compared only while the screen is open.
struct Checkpoint {
    double at;
    bool open;
    long interstitials;  // "loadAdMobInterstitial" sent so far
    long showAds;
    float percent;
};

class DefaultSchedule : public LoadingScreen, public ::testing::WithParamInterface<int> {};

// With the reset values the bar fills from 1 s to 6 s, the interstitial is asked for at
// 2 s, the banner comes back at 6 s and the screen is gone at 6.2 s. Checkpoints sit half
// a frame or more away from each step.
TEST_P(DefaultSchedule, FollowsTheResetValues) {
    settings().setIntegerForKey("useCase", GetParam());
    HostScene* host = openHost();
    // While the bar fills, the percentage is (at - 1) / 5 * 100: 1.98 s gives 19.6, 3.5 s gives 50
    // and 5.98 s gives 99.6. The times must stay in rising order, as one host runs through them
    // all.
    const Checkpoint checkpoints[] = {
        {0.98, true, 0, 0, 0},   {1.98, true, 0, 0, 19.6f}, {2.02, true, 1, 0, 20.4f},
        {3.5, true, 1, 0, 50},   {5.98, true, 1, 0, 99.6f}, {6.02, true, 1, 1, 100},
        {6.18, true, 1, 1, 100}, {6.22, false, 1, 1, 100},
    };
    for (const Checkpoint& c : checkpoints) {
        runUntil(c.at);
        EXPECT_EQ(host->loadingScreen() != nullptr, c.open) << c.at;
        EXPECT_EQ(host->sceneMenu->isEnabled(), !c.open) << c.at;
        EXPECT_EQ(countSent("loadAdMobInterstitial"), c.interstitials) << c.at;
        EXPECT_EQ(countSent("showAd"), c.showAds) << c.at;
        // The bar is part of the screen's tree, so it is read only while that tree is there.
        if (c.open) {
            EXPECT_NEAR(host->bar()->getPercentage(), c.percent, 1.0) << c.at;
        }
    }
    EXPECT_FALSE(settings().getBoolForKey("isOnLoading", true));
    EXPECT_EQ(countLogged("i am back form hell"), 1);
    // The list still has a single entry, so "onCloseReturn" has taken the place of the
    // "returnFromAD" registered at the opening.
    ASSERT_EQ(NDKHelper::getSelectorList().size(), 1u);
    EXPECT_EQ(NDKHelper::getSelectorList()[0].getName(), "onCloseReturn");
}

// 1 and 2 share their schedule; any other value but 3 closes the same way, so a child is
// never left under a screen that nothing closes.
INSTANTIATE_TEST_SUITE_P(Bridge, DefaultSchedule, ::testing::Values(1, 2, 0, 4, -1));

// The code is logged during the opening, so no runUntil is needed.
TEST_F(LoadingScreen, AnUnknownUseCaseIsLogged) {
    settings().setIntegerForKey("useCase", 9);
    openHost();
    EXPECT_EQ(countCode("ads.unknownUseCase"), 1);
}

// Each step is bracketed by checks 0.02 s before and after it: the interstitial is asked for at
// 0.2 s and the screen is gone at 0.4 s. The bar is read at 0.38 s, the last check before it goes.
TEST_F(LoadingScreen, UseCase3IsGoneAfter0point4SecondsAndItsBarNeverMoves) {
    settings().setIntegerForKey("useCase", 3);
    HostScene* host = openHost();
    runUntil(0.18);
    EXPECT_EQ(countSent("loadAdMobInterstitial"), 0);
    runUntil(0.22);
    EXPECT_EQ(countSent("loadAdMobInterstitial"), 1);
    runUntil(0.38);
    ASSERT_NE(host->loadingScreen(), nullptr);
    EXPECT_FLOAT_EQ(host->bar()->getPercentage(), 0);
    EXPECT_FALSE(host->sceneMenu->isEnabled());
    runUntil(0.42);
    EXPECT_EQ(host->loadingScreen(), nullptr);
    EXPECT_TRUE(host->sceneMenu->isEnabled());
    EXPECT_EQ(countSent("showAd"), 1);
    EXPECT_EQ(countLogged("i am back form another hell"), 1);
}

// The numbers fit a request at 1 + show and a closing at 1 + load + 0.2. With -4 read as 0 the
// request falls at 1 s, and with a load of 2 the screen goes at 3.2 s. The negative time is also
// logged, once.
TEST_F(LoadingScreen, TheFeedsTimesAreUsedAndANegativeOneIsReadAsZero) {
    settings().setIntegerForKey("load", 2);
    settings().setIntegerForKey("show", -4);
    HostScene* host = openHost();
    runUntil(0.98);
    EXPECT_EQ(countSent("loadAdMobInterstitial"), 0);
    runUntil(1.02);
    EXPECT_EQ(countSent("loadAdMobInterstitial"), 1);
    runUntil(3.18);
    EXPECT_NE(host->loadingScreen(), nullptr);
    runUntil(3.22);
    EXPECT_EQ(host->loadingScreen(), nullptr);
    EXPECT_EQ(countCode("ads.badTiming"), 1);
}

// The closing time has to be the one that belongs to the use case, since the checks are placed
// relative to it.
struct ScheduledClose {
    int useCase;
    double closesAt;  // seconds after the opening
};

class SqueezeAfterClosing : public LoadingScreen,
                            public ::testing::WithParamInterface<ScheduledClose> {};

// Under a known banner the screen shows the scene whole; the scheduled closing squeezes it
// again and shows the banner.
TEST_P(SqueezeAfterClosing, ComesBackWhenTheScreenCloses) {
    const ScheduledClose c = GetParam();
    settings().setIntegerForKey("useCase", c.useCase);
    settings().setBoolForKey("scaleY", true);
    settings().setIntegerForKey("adData", 64);
    HostScene* host = openHost();
    // This moment lies before the release step that sends the first "showAd": with use case 2 that
    // step comes at 6.0 s and the check at 5.95 s.
    runUntil(c.closesAt - 0.25);
    EXPECT_FLOAT_EQ(host->getScaleY(), 1.0f);
    EXPECT_EQ(countSent("showAd"), 0);
    runUntil(c.closesAt + 0.05);
    EXPECT_EQ(host->loadingScreen(), nullptr);
    EXPECT_FLOAT_EQ(host->getScaleY(), 0.9f);
    // Scaling about the origin keeps the bottom edge in place, so the freed strip is at the top.
    EXPECT_EQ(host->getAnchorPoint(), engine::Vec2(0, 0));
    // One from the release step, one from the squeeze.
    EXPECT_EQ(countSent("showAd"), 2);
}

INSTANTIATE_TEST_SUITE_P(Bridge, SqueezeAfterClosing,
                         ::testing::Values(ScheduledClose{2, 6.2}, ScheduledClose{3, 0.4}));

// At 2.5 s the interstitial has been asked for, but the release at 6 s and the closing at 6.2 s
// are still to come, so the test can tell the early close from the scheduled one.
TEST_F(LoadingScreen, AnEarlyCloseOpensTheButtonsAtOnceAndCancelsTheSchedule) {
    settings().setBoolForKey("scaleY", true);
    settings().setIntegerForKey("adData", 64);
    HostScene* host = openHost();
    runUntil(2.5);
    tapButton();
    EXPECT_EQ(host->presses, 0);
    nativeCallHandler(kOnClose);
    runUntil(2.55);
    EXPECT_EQ(host->loadingScreen(), nullptr);
    EXPECT_TRUE(host->sceneMenu->isEnabled());
    EXPECT_FALSE(settings().getBoolForKey("isOnLoading", true));
    EXPECT_FLOAT_EQ(host->getScaleY(), 0.9f);
    EXPECT_EQ(countLogged("i am called onCloseReturn"), 1);
    tapButton();
    EXPECT_EQ(host->presses, 1);
    // Counted after the early close, which may show the banner itself. Running on to 8 s passes
    // both scheduled steps; an equal count and the missing log line show that neither ran.
    long showAds = countSent("showAd");
    runUntil(8);
    EXPECT_EQ(countSent("showAd"), showAds);
    EXPECT_EQ(countLogged("i am back form hell"), 0);
}

// The screen is already gone at 6.2 s. The message still reaches its handler, as the log line
// shows, but the node count, the buttons and the scale stay as they were.
TEST_F(LoadingScreen, ALateCloseChangesNothingOnTheScreen) {
    HostScene* host = openHost();
    runUntil(6.5);
    std::size_t children = host->getChildrenCount();
    nativeCallHandler(kOnClose);
    runUntil(6.6);
    EXPECT_EQ(host->getChildrenCount(), children);
    EXPECT_TRUE(host->sceneMenu->isEnabled());
    EXPECT_FLOAT_EQ(host->getScaleY(), 1.0f);
    EXPECT_EQ(countLogged("i am called onCloseReturn"), 1);
}

TEST_F(LoadingScreen, TheButtonsDoNotReactUntilTheScreenCloses) {
    HostScene* host = openHost();
    // The last time falls between the release at 6 s and the closing at 6.2 s: a full bar does not
    // yet open the buttons.
    for (double at : {0.5, 3.0, 6.15}) {
        runUntil(at);
        tapButton();
    }
    EXPECT_EQ(host->presses, 0);
    runUntil(6.25);
    tapButton();
    EXPECT_EQ(host->presses, 1);
}

TEST_F(LoadingScreen, MissingImagesStillOpenAndCloseTheScreen) {
    // Textures cached earlier would still be found after the asset root changes, so the cache is
    // emptied first.
    engine::TextureCache::getInstance().removeAllTextures();
    engine::FileUtils::getInstance().setAssetRoot(::testing::TempDir() + "no-such-assets");
    HostScene* host = openHost();
    ASSERT_NE(host->loadingScreen(), nullptr);
    // Proves that the images really are missing, so the rest of the test runs on a screen without
    // them.
    EXPECT_EQ(host->panel()->getTexture(), nullptr);
    EXPECT_FALSE(host->sceneMenu->isEnabled());
    runUntil(6.25);
    EXPECT_EQ(host->loadingScreen(), nullptr);
    EXPECT_TRUE(host->sceneMenu->isEnabled());
}

TEST_F(LoadingScreen, AHostThatIsGoneBeforeItsScreenClosesIsLeftAlone) {
    HostScene* host = openHost();
    runUntil(2.5);
    // The scene may have been the host's last owner, so the pointer must not be used from here on;
    // the checks read only the log and the sent texts.
    scene->removeChild(host);
    nativeCallHandler(kOnClose);
    // Runs past the release at 6 s and the closing at 6.2 s, which would have sent "showAd" had
    // they outlived the host.
    runUntil(7);
    EXPECT_EQ(countLogged("i am called onCloseReturn"), 0);
    EXPECT_EQ(countSent("showAd"), 0);
}

}  // namespace
}  // namespace bridge::test
