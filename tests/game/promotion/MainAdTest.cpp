/*
 * Runs the main menu's promotion panel in a host scene and checks its four parts together: the
 * promotion overlay, the privacy modal, the cycling tile of new apps and the quit panel. A test
 * stores a feed run, with the config switches it wants, before addPanel; the next frame delivers
 * the config and exit answers, and advancing the clock plays the animations. The parts share the
 * back key, the host menu's enabled state and the stored "isAdShowing" flag, so many tests check
 * that closing one part leaves the others right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/Event.h"
#include "engine/net/Network.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "game/promotion/mainAd.h"
#include "tests/game/promotion/PanelTestKit.h"

namespace {

using engine::KeyCode;
using test_support::HttpAnswer;

// The four config switches (fields 0 and 1) with the fixture's other fields.
std::string configWithSwitches(bool first, bool second, const std::string& baseUrl) {
    std::string document =
        promotion_test::fixtureDocument("start_universal_landscape.txt", baseUrl);
    // Just the length of this text is used, 23 characters, and nothing compares it with the
    // fixture. If the fixture's first two fields change, this must change too, or the replacement
    // cuts in the wrong place.
    const std::string fixturePrefix = "privacy=on|consent=off|";
    document.replace(0, fixturePrefix.size(),
                     std::string("privacy=") + (first ? "on" : "off") +
                         "|consent=" + (second ? "on" : "off") + "|");
    return document;
}

// As the host layer owns the panel, the pointer is valid until the director is reset. Tests that
// run several cases reset at the end of each and call addPanel again for the next.
class MainAdTest : public PanelTest {
  protected:
    mainAd* addPanel() {
        // With this key set, closing the quit panel by the back key also concerns the banner. The
        // test that needs the key unset builds its panel by hand.
        game.settings().setBoolForKey("isOnMain", true);
        auto scene = makeHostScene();
        auto created = mainAd::createmainAd(hostMenu, hostLayer);
        panel = created.get();
        hostLayer->addChild(std::move(created), 30);
        game.run(std::move(scene));
        return panel;
    }
    // Everything stored by a feed run, with this config as the stored document.
    void storeFeedWithSwitches(bool first, bool second) {
        storeFeedResults();
        // The same config is both stored and served, so the answer fetched by the panel does not
        // change the switches under test. It is put in after storeFeedResults so that it replaces
        // the config from there.
        const std::string config = configWithSwitches(first, second, server.baseUrl());
        game.settings().setStringForKey("rulesMetaResponce", config);
        server.serve(kConfigDocumentPath, HttpAnswer::ok(config));
    }
    // Overlays come up 0.1 s after their answer and take 0.5 s.
    void overlaysSettle() { game.advance(0.7); }

    // The lookups go through the running scene by name, and the result is null if nothing fits, so
    // the helpers below that use them need a panel in place.
    engine::Sprite* adImage() const { return dynamic_cast<engine::Sprite*>(game.find("ad")); }
    engine::Node* modal() const { return game.find("modal"); }
    engine::Node* privacyButton() const { return game.find("privacyBtn"); }
    engine::Sprite* newApps() const { return dynamic_cast<engine::Sprite*>(game.find("newImg")); }
    // Up and down are not opposites: while the modal is moving, neither may hold. Tests therefore
    // ask for the one they mean instead of negating the other.
    bool modalIsUp() const { return std::abs(onScreen(modal()).y - 320.f) < 0.5f; }
    bool modalIsDown() const { return onScreen(modal()).y < 0; }
    bool overlayIsIn() const {
        // The overlay both fades and slides, so it counts as in only when it is fully opaque and
        // at mid-height.
        return adImage()->getOpacity() == 255 && std::abs(onScreen(adImage()).y - 320.f) < 0.5f;
    }
    bool adShowing() const { return game.settings().getBoolForKey("isAdShowing", false); }

    mainAd* panel = nullptr;
};

// With the server stopped, the panel falls back to the plain quit layout at once, and the modal
// comes up by itself. The flag "isAdShowing" is set before the modal is in view and cleared after
// it has closed.
TEST_F(MainAdTest, FirstLaunchWithoutNetwork) {
    server.stop();
    addPanel();
    EXPECT_TRUE(panel->isQuitReady());
    EXPECT_FALSE(privacyButton()->isVisible());
    EXPECT_FALSE(adImage()->isVisible());
    EXPECT_FALSE(newApps()->isVisible());
    EXPECT_TRUE(adShowing());
    // At 0.1 s the modal is still below the screen; a further 0.6 s covers its whole way up.
    game.advance(0.1);
    EXPECT_TRUE(modalIsDown());
    game.advance(0.6);
    EXPECT_TRUE(modalIsUp());

    game.pressKey(KeyCode::Back);  // closes the modal only
    EXPECT_FALSE(panel->isQuitPanelShown());
    game.advance(0.6);
    EXPECT_TRUE(modalIsDown());
    EXPECT_FALSE(adShowing());
    EXPECT_TRUE(hostMenu->isEnabled());

    game.pressKey(KeyCode::Back);  // the plain quit panel
    EXPECT_TRUE(panel->isQuitPanelShown());
    EXPECT_EQ(panel->quitNodes().rate, nullptr);
    EXPECT_FALSE(hostMenu->isEnabled());
    // A look in mid-animation, since a modal that came up and left again would go unnoticed at the
    // end.
    game.advance(0.25);
    EXPECT_TRUE(modalIsDown());  // the closed modal does not come through again
    game.advance(0.35);
    EXPECT_NEAR(onScreen(panel->quitNodes().text).y, 320.f, 0.5f);

    game.pressKey(KeyCode::Back);
    EXPECT_FALSE(panel->isQuitPanelShown());
    game.advance(0.6);
    EXPECT_TRUE(hostMenu->isEnabled());
    EXPECT_GT(onScreen(panel->quitNodes().text).y, 640.f);
}

TEST_F(MainAdTest, WithOnlyTheExitImageTwoBackKeysPassBeforeTheQuitPanel) {
    // Privacy button hidden (switches off, on) and nothing to promote: the first key and the
    // still pending plain layout each take one key; the modal never comes into view.
    storeFeedWithSwitches(false, true);
    // With neither image marked as downloaded there is nothing to promote, while the exit image
    // from the feed run remains.
    for (const char* key : {"downloadAdImageComplete", "downloadThumbImageComplete"}) {
        game.settings().setBoolForKey(key, false);
    }
    addPanel();
    game.frames(1);
    ASSERT_TRUE(panel->isQuitReady());
    ASSERT_FALSE(privacyButton()->isVisible());
    for (int key = 0; key < 2; ++key) {
        game.pressKey(KeyCode::Back);
        EXPECT_FALSE(panel->isQuitPanelShown());
        // The 0.6 s wait is split so that the modal's position is also checked halfway, where a
        // brief appearance would show.
        game.advance(0.25);
        EXPECT_TRUE(modalIsDown());
        game.advance(0.35);
    }
    game.pressKey(KeyCode::Back);
    EXPECT_TRUE(panel->isQuitPanelShown());
    EXPECT_NE(panel->quitNodes().rate, nullptr);
}

// An empty config is handled like a missing one: the modal comes up and the privacy button stays
// hidden. The new apps sprite is checked by its opacity here.
TEST_F(MainAdTest, AnEmptyStoredConfigBringsUpTheModal) {
    storeFeedResults();
    game.settings().setStringForKey("rulesMetaResponce", "");
    addPanel();
    overlaysSettle();
    EXPECT_TRUE(modalIsUp());
    EXPECT_FALSE(privacyButton()->isVisible());
    EXPECT_EQ(newApps()->getOpacity(), 0);
}

// The first two fields are the input switches and the others the expected outcome.
// adShowingWritten is the flag as it stands right after the answers, before the overlay or modal
// has moved in.
struct SwitchRow {
    bool first;
    bool second;
    bool privacyShown;
    bool adShowingWritten;
    bool overlayComesIn;
    bool modalComesUp;
};

// Each row of the table runs as its own test with a new fixture, so no panel or setting made by
// one row's object is carried to the next.
class MainAdSwitches : public MainAdTest, public ::testing::WithParamInterface<SwitchRow> {};

TEST_P(MainAdSwitches, DecideThePrivacyButtonAndWhatComesUp) {
    const SwitchRow row = GetParam();
    storeFeedWithSwitches(row.first, row.second);
    addPanel();
    game.frames(1);  // both answers
    // The button and the flag are decided as soon as the answers arrive, so they are checked
    // before any animation time passes.
    EXPECT_EQ(privacyButton()->isVisible(), row.privacyShown);
    EXPECT_EQ(adShowing(), row.adShowingWritten);
    overlaysSettle();
    EXPECT_EQ(overlayIsIn(), row.overlayComesIn);
    // The overlay and the modal exclude each other in the table: switches off and on bring the
    // modal, a second switch that is off brings the overlay, and both on bring neither.
    EXPECT_EQ(modalIsUp(), row.modalComesUp);
    EXPECT_EQ(panel->isPanelShowing(), row.modalComesUp);
    EXPECT_TRUE(newApps()->isVisible());
}

// With both switches on the privacy button keeps the layout's state (shown) and nothing
// comes up by itself.
INSTANTIATE_TEST_SUITE_P(Table, MainAdSwitches,
                         ::testing::Values(SwitchRow{false, false, false, true, true, false},
                                           SwitchRow{false, true, false, true, false, true},
                                           SwitchRow{true, false, true, true, true, false},
                                           SwitchRow{true, true, true, false, false, false}));

// The 300-pixel picture holds four tiles of 150, and a tile stays for 0.7 s. Tile 2 is cut at (0,
// 150) and opens the third id of the promo list.
TEST_F(MainAdTest, NewAppsCycleTheirTilesAndOpenTheTileShown) {
    storeFeedWithSwitches(true, true);
    addPanel();
    game.frames(1);
    ASSERT_NE(newApps()->getTexture(), nullptr);
    EXPECT_EQ(newApps()->getTexture()->getPixelsWide(), 300);
    const std::vector<engine::Vec2> tileCorners = {{0, 0}, {150, 0}, {0, 150}, {150, 150}};
    const auto& ids = panel->config().promoList;
    EXPECT_EQ(ids[3], "com.quillorb.TileFour");
    // Half a period of delay puts the samples in the middle of a tile's time, away from the moment
    // of change.
    game.advance(0.35);
    // Nine steps make two full rounds and one more, so the wrap from tile 3 to tile 0 is seen
    // twice.
    for (int step = 0; step < 9; ++step) {
        SCOPED_TRACE(step);
        const int tile = step % 4;
        EXPECT_EQ(panel->getNewAppsIndex(), tile);
        EXPECT_EQ(newApps()->getTextureRect().origin, tileCorners[tile]);
        EXPECT_EQ(newApps()->getTextureRect().size, engine::Size(150, 150));
        // One round of taps covers all four links; the later steps just watch the cycle.
        if (step < 4) {
            game.tap(onScreen(newApps()));
            ASSERT_EQ(openedUrls().size(), static_cast<size_t>(step + 1));
            EXPECT_EQ(openedUrls().back(), storeLink(ids[tile]));
        }
        game.advance(0.7);
    }
}

// Files that exist but hold HTML must not be shown, must not react to taps, and are logged once
// each.
TEST_F(MainAdTest, StoredImagesThatAreNoImagesAreNotShown) {
    storeFeedWithSwitches(false, false);
    for (const char* file : {"newImage.png", "adImage.png"}) {
        std::ofstream(game.dataFolder() + file, std::ios::trunc) << "<html>gone</html>";
    }
    addPanel();
    game.frames(1);
    overlaysSettle();
    EXPECT_FALSE(newApps()->isVisible());
    EXPECT_FALSE(overlayIsIn());
    game.tap(onScreen(newApps()));
    game.tap({480, 320});  // where the promotion image would be
    game.advance(0.6);
    EXPECT_TRUE(openedUrls().empty());
    EXPECT_EQ(game.loggedEvents("promotion.badImage"), 2);
}

// The link waits for the overlay to leave: 0.3 s after the tap it is fading and nothing has been
// opened, and after 0.6 s the link is there and the overlay is transparent.
TEST_F(MainAdTest, TappingThePromotionImageOpensItsAppAsItSlidesOut) {
    storeFeedWithSwitches(false, false);
    addPanel();
    game.frames(1);
    overlaysSettle();
    ASSERT_TRUE(overlayIsIn());
    const engine::Vec2 imageCentre = onScreen(adImage());
    // The tap lands well away from the centre, so it shows that the image reacts beyond its
    // middle.
    game.tap(imageCentre + engine::Vec2(-200, -100));
    game.advance(0.3);
    EXPECT_TRUE(openedUrls().empty());
    EXPECT_LT(adImage()->getOpacity(), 255);
    game.advance(0.3);
    EXPECT_EQ(openedUrls(), std::vector<std::string>{storeLink("com.quillorb.Promoted")});
    EXPECT_FALSE(adShowing());
    EXPECT_EQ(adImage()->getOpacity(), 0);
}

// Both ways of closing must do the same: fade the overlay out, open no link and leave the quit
// panel closed. The back key is therefore used up by the overlay and does not act twice.
TEST_F(MainAdTest, TheCrossAndTheBackKeyCloseTheOverlayWithoutOpeningAnything) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "cross");
        storeFeedWithSwitches(true, false);
        addPanel();
        game.frames(1);
        overlaysSettle();
        ASSERT_TRUE(overlayIsIn());
        if (byKey) {
            game.pressKey(KeyCode::Back);
        } else {
            game.tap(onScreen(game.find("ad")->getChildByName("cross")));
        }
        game.advance(0.6);
        EXPECT_EQ(adImage()->getOpacity(), 0);
        EXPECT_FALSE(panel->isQuitPanelShown());
        EXPECT_TRUE(openedUrls().empty());
        // The next back key opens the quit panel.
        game.pressKey(KeyCode::Back);
        EXPECT_TRUE(panel->isQuitPanelShown());
        // Destroys the scene and its panel, so the second pass starts with a new one.
        engine::Director::getInstance()->reset();
    }
}

TEST_F(MainAdTest, PrivacyButtonModalAndLink) {
    // With both switches on nothing comes up by itself, so the modal seen below can only come from
    // the button.
    storeFeedWithSwitches(true, true);
    addPanel();
    game.frames(1);
    // Touches are blocked for the first second after set-up, and a tap sent earlier would be lost.
    game.advance(1.0);
    ASSERT_TRUE(privacyButton()->isVisible());
    game.tap(onScreen(privacyButton()));
    // The button hides as soon as it is tapped and returns when the modal has closed, by whichever
    // way.
    EXPECT_FALSE(privacyButton()->isVisible());
    EXPECT_TRUE(adShowing());
    game.advance(0.6);
    ASSERT_TRUE(modalIsUp());
    engine::Node* link = modal()->getChildByName("link");
    EXPECT_TRUE(link->isVisible());
    // The link is placed by its bottom-left corner.
    EXPECT_EQ(link->getPosition(), engine::Vec2(13, 220));
    // The link's position is its corner, so the tap is moved 20 units inwards. The point is
    // converted through the modal because the link's coordinates are relative to it.
    const engine::Vec2 linkCentre =
        modal()->convertToWorldSpace(link->getPosition() + engine::Vec2(20, 20));
    game.tap(linkCentre);
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"https://www.quillorb.com/privacy/"});
    game.advance(0.6);
    EXPECT_TRUE(modalIsDown());
    EXPECT_TRUE(privacyButton()->isVisible());

    for (const char* closer : {"btnOk", "cross"}) {
        SCOPED_TRACE(closer);
        game.tap(onScreen(privacyButton()));
        game.advance(0.6);
        ASSERT_TRUE(modalIsUp());
        game.tap(onScreen(modal()->getChildByName(closer)));
        game.advance(0.6);
        EXPECT_TRUE(modalIsDown());
        EXPECT_FALSE(adShowing());
        EXPECT_TRUE(privacyButton()->isVisible());
    }
    // Still the one link from before: neither the OK button nor the cross opened another.
    EXPECT_EQ(openedUrls().size(), 1u);
}

TEST_F(MainAdTest, TheBackKeyClosingTheOpenedModalGivesTheMenuBack) {
    // The fixture's switches show the privacy button; with images stored the key reaches
    // the quit panel's row while the modal is up, and only closes the modal.
    storeFeedResults();
    addPanel();
    game.frames(1);
    overlaysSettle();
    // The fixture's switches bring the overlay up first. It has to be closed here, or the overlay
    // would take the back key meant for the modal.
    game.tap(onScreen(game.find("ad")->getChildByName("cross")));
    game.advance(0.6);
    game.tap(onScreen(privacyButton()));
    game.advance(0.6);
    ASSERT_TRUE(modalIsUp());

    game.pressKey(KeyCode::Back);
    EXPECT_FALSE(panel->isQuitPanelShown());
    game.advance(0.6);
    EXPECT_TRUE(modalIsDown());
    EXPECT_FALSE(adShowing());
    // The link belongs to the modal opened by the button and is hidden again once that modal has
    // closed.
    EXPECT_FALSE(modal()->getChildByName("link")->isVisible());
    game.tap(kHostButton);
    EXPECT_EQ(buttonPresses, 1);
    game.pressKey(KeyCode::Back);
    EXPECT_TRUE(panel->isQuitPanelShown());
}

// Closing an overlay enables the host menu at the end of its animation. If the quit panel opens in
// between, that late step must not enable the menu beneath it; only closing the quit panel may.
TEST_F(MainAdTest, AQuitPanelOpenedWhileAnOverlayIsStillClosingKeepsTheMenuDisabled) {
    struct Case {
        std::string name;
        std::function<void()> closeSomething;
    };
    // The cases start the three kinds of closing. The last one stops the server and nothing here
    // starts it again, so cases that need answers must stand before it.
    const std::vector<Case> cases = {
        {"quit panel closed by no",
         [this] {
             storeFeedWithSwitches(true, true);
             addPanel();
             game.frames(1);
             game.pressKey(KeyCode::Back);
             game.advance(0.6);
             game.tap(onScreen(panel->quitNodes().no));
         }},
        {"promotion overlay closed by its cross",
         [this] {
             storeFeedResults();
             addPanel();
             game.frames(1);
             overlaysSettle();
             ASSERT_TRUE(overlayIsIn());
             game.tap(onScreen(game.find("ad")->getChildByName("cross")));
         }},
        {"privacy modal closed by the back key",
         [this] {
             server.stop();
             addPanel();
             game.advance(0.7);
             game.pressKey(KeyCode::Back);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings written by the previous case would otherwise decide what this one shows.
        promotion_test::resetPromotionKeys();
        c.closeSomething();
        // 0.2 s is short enough that the closing animation is still running when the next key
        // arrives.
        game.advance(0.2);
        game.pressKey(KeyCode::Back);
        ASSERT_TRUE(panel->isQuitPanelShown());
        game.advance(0.6);  // the closing overlay's rest is over
        EXPECT_FALSE(hostMenu->isEnabled());
        game.pressKey(KeyCode::Back);
        EXPECT_FALSE(panel->isQuitPanelShown());
        game.advance(0.6);
        EXPECT_TRUE(hostMenu->isEnabled());
        engine::Director::getInstance()->reset();
    }
}

TEST_F(MainAdTest, TheQuitPanelsButtonsAlwaysHideTheBannerTheBackKeyOnlyOnTheMainMenu) {
    // The main menu writes "isOnMain" only after it has made the panel.
    storeFeedWithSwitches(true, true);
    // The panel is built by hand because addPanel would set "isOnMain" first, and this test is
    // about that key being absent.
    auto scene = makeHostScene();
    auto created = mainAd::createmainAd(hostMenu, hostLayer);
    panel = created.get();
    hostLayer->addChild(std::move(created), 30);
    game.run(std::move(scene));
    game.frames(1);
    for (const char* closer : {"back key", "no", "rateus", "exitAd_0"}) {
        SCOPED_TRACE(closer);
        game.pressKey(KeyCode::Back);
        game.advance(0.6);
        ASSERT_TRUE(panel->isQuitPanelShown());
        // The layer is squeezed so that the reset can be seen: closing by a button puts the scale
        // back to 1, while the back key leaves 0.9 alone.
        hostLayer->setScaleY(0.9f);
        const int hides = messagesSent("hideAd");
        const bool byKey = std::string(closer) == "back key";
        if (byKey) {
            game.pressKey(KeyCode::Back);
        } else {
            const engine::Node* button = panel->quitNodes().text->getChildByName(closer);
            ASSERT_NE(button, nullptr);
            game.tap(onScreen(button));
        }
        EXPECT_FALSE(panel->isQuitPanelShown());
        // The back key adds no "hideAd" message here, while each of the three buttons adds exactly
        // one.
        EXPECT_EQ(messagesSent("hideAd"), byKey ? hides : hides + 1);
        EXPECT_EQ(hostLayer->getScaleY(), byKey ? 0.9f : 1.f);
        game.advance(0.6);
    }
}

// Goes through the quit panel's buttons in one scene. Icon i of row r opens id r * 2 + i, so row 1
// with the left icon opens ids[2].
TEST_F(MainAdTest, QuitPanelIconsRateAndYes) {
    storeFeedWithSwitches(true, true);
    addPanel();
    game.frames(1);
    const auto& nodes = panel->quitNodes();
    ASSERT_NE(nodes.icon0, nullptr);
    const auto& ids = panel->exitRules().exitAppIds;
    // The fixed seed makes the rows the same on each run; the expected link is worked out from the
    // row reported, not from a fixed list.
    engine::Random::getInstance().seed(3);
    for (int opening = 0; opening < 6; ++opening) {
        SCOPED_TRACE(opening);
        game.pressKey(KeyCode::Back);
        ASSERT_TRUE(panel->isQuitPanelShown());
        game.advance(0.6);
        const int row = panel->getIconRow();
        EXPECT_EQ(nodes.icon0->getTextureRect().origin, engine::Vec2(0, 200.f * row));
        const int icon = opening % 2;
        const size_t opened = openedUrls().size();
        game.tap(onScreen(icon == 0 ? nodes.icon0 : nodes.icon1));
        game.frames(1);
        ASSERT_EQ(openedUrls().size(), opened + 1);
        EXPECT_EQ(openedUrls().back(), storeLink(ids[row * 2 + icon]));
        EXPECT_FALSE(panel->isQuitPanelShown());
        game.advance(0.6);
    }
    game.pressKey(KeyCode::Back);
    game.advance(0.6);
    game.tap(onScreen(nodes.rate));
    EXPECT_EQ(openedUrls().back(), storeLink("com.quillorb.Frostaville"));
    game.pressKey(KeyCode::Back);
    game.advance(0.6);
    const int touches = hostTouches;
    game.tap(onScreen(nodes.no));
    EXPECT_FALSE(panel->isQuitPanelShown());
    // The tap on no closes the panel and is also counted by the scene beneath, so the panel does
    // not swallow it.
    EXPECT_EQ(hostTouches, touches + 1);
    game.pressKey(KeyCode::Back);
    game.advance(0.6);
    // Yes has to be the last button tried, since it ends the director that the other steps rely
    // on.
    game.tap(onScreen(nodes.yes));
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST_F(MainAdTest, TouchesPassToTheMenuBeneathEvenBeforeTheQuitLayout) {
    storeFeedWithSwitches(true, true);
    addPanel();
    EXPECT_FALSE(panel->isQuitReady());
    game.advance(1.0);  // touches are allowed 1 s after set-up
    game.tap(kHostButton);
    EXPECT_EQ(buttonPresses, 1);
    EXPECT_TRUE(panel->isQuitReady());
    // The second tap comes with the quit layout in place, which shows that a closed quit panel
    // does not take touches from the menu either.
    game.tap(kHostButton);
    EXPECT_EQ(buttonPresses, 2);
}

// The panel is destroyed with both of its requests open, and delivering the answers afterwards
// must not touch it. Two requests for each document, the feed's and the panel's, show that there
// were answers to drop.
TEST_F(MainAdTest, AnswersArrivingAfterThePanelHasGoneAreDropped) {
    storeFeedWithSwitches(false, false);
    addPanel();
    const std::weak_ptr<engine::Node> alive = panel->weak_from_this();
    engine::Director::getInstance()->reset();  // the main menu and its panel are destroyed
    ASSERT_TRUE(alive.expired());
    engine::Network::deliverPending();
    EXPECT_EQ(server.requestCount(kConfigDocumentPath), 2u);
    EXPECT_EQ(server.requestCount(kExitDocumentPath), 2u);
}

TEST_F(MainAdTest, ConfigIntegersAreStored) {
    storeFeedResults();
    const std::string config = "p=on|c=on|useCase=3|load=x|show=4|a=b|t=|i=j|a=";
    game.settings().setStringForKey("rulesMetaResponce", config);
    // A value from before shows what a bad number does: "load=x" cannot be read, so 9 stays, while
    // useCase and show are written from the config.
    game.settings().setIntegerForKey("load", 9);
    addPanel();
    game.frames(1);
    EXPECT_EQ(game.settings().getIntegerForKey("useCase"), 3);
    EXPECT_EQ(game.settings().getIntegerForKey("load"), 9);
    EXPECT_EQ(game.settings().getIntegerForKey("show"), 4);
}

}  // namespace
