/*
 * Drives the exit panel in a running scene with simulated keys, taps and time, and checks its
 * effect on the host menu, the ad messages, the stored touch setting and the opened links. Stored
 * settings and server answers must be in place before addPanel; after that, one frame delivers the
 * pending answer and the panel becomes ready. A typical test then opens the panel with the back
 * key, lets the animation settle, and taps a button at its current screen position.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
#include "game/promotion/exitMenu.h"
#include "tests/game/promotion/PanelTestKit.h"

namespace {

using engine::KeyCode;
using test_support::HttpAnswer;

// The panel pointer does not own anything: the host layer does, so the pointer dangles once the
// scene is destroyed.
class ExitMenuTest : public PanelTest {
  protected:
    exitMenu* addPanel() {
        auto scene = makeHostScene();
        auto created = exitMenu::createExitMenu(hostMenu, hostLayer);
        // The raw pointer is taken before the move below, which leaves the local owner empty.
        panel = created.get();
        hostLayer->addChild(std::move(created), 100);
        game.run(std::move(scene));
        return panel;
    }
    // The exit animation takes 0.4 s; touches come back 0.5 s after closing.
    void settleAnimation() { game.advance(0.6); }
    // The default is true, so a key that was not written yet also counts as touches allowed.
    bool touchAllowed() { return game.settings().getBoolForKey("touchState", true); }

    exitMenu* panel = nullptr;
};

// No feed results are stored here, so no answer has to be awaited and the panel is ready without a
// single frame. The plain layout has yes and no but neither the rate button nor the icons.
TEST_F(ExitMenuTest, WithoutTheExitImageThePlainPanelIsReadyAtOnce) {
    addPanel();
    EXPECT_TRUE(panel->isReady());
    const auto& nodes = panel->quitNodes();
    ASSERT_NE(nodes.yes, nullptr);
    ASSERT_NE(nodes.no, nullptr);
    EXPECT_EQ(nodes.rate, nullptr);
    EXPECT_EQ(nodes.icon0, nullptr);
    // At rest the buttons lie where no touch reaches them.
    EXPECT_GT(onScreen(nodes.text).y, 640.f);
}

// The second key starts from the state the first one left behind, so the loop also shows that the
// panel can be opened again. Messages are compared as differences because the counts run on
// between passes.
TEST_F(ExitMenuTest, BackKeysOpenAndClose) {
    addPanel();
    for (KeyCode key : {KeyCode::Back, KeyCode::Backspace}) {
        SCOPED_TRACE(static_cast<int>(key));
        const int hides = messagesSent("hideAd");
        game.pressKey(key);
        EXPECT_TRUE(panel->isShown());
        EXPECT_FALSE(hostMenu->isEnabled());
        EXPECT_FALSE(touchAllowed());
        EXPECT_EQ(messagesSent("hideAd"), hides + 1);
        settleAnimation();
        EXPECT_NEAR(onScreen(panel->quitNodes().text).y, 320.f, 0.5f);

        const int shows = messagesSent("showAd");
        game.pressKey(key);
        EXPECT_FALSE(panel->isShown());
        EXPECT_TRUE(hostMenu->isEnabled());
        EXPECT_EQ(messagesSent("showAd"), shows + 1);
        // Closing gives the menu back at once, but touches stay blocked until the delay has run
        // out.
        EXPECT_FALSE(touchAllowed());
        settleAnimation();
        EXPECT_TRUE(touchAllowed());
        EXPECT_GT(onScreen(panel->quitNodes().text).y, 640.f);
    }
    game.pressKey(KeyCode::Enter);
    EXPECT_FALSE(panel->isShown());
}

// The loading screen has switched the host menu off itself, so closing the panel must not switch
// it on again. The touch setting is still restored.
TEST_F(ExitMenuTest, ClosingUnderTheLoadingScreenLeavesTheScenesButtonsOff) {
    game.settings().setBoolForKey("isOnLoading", true);
    addPanel();
    hostMenu->setEnabled(false);
    game.pressKey(KeyCode::Back);
    settleAnimation();
    game.pressKey(KeyCode::Back);
    settleAnimation();
    EXPECT_FALSE(panel->isShown());
    EXPECT_FALSE(hostMenu->isEnabled());
    EXPECT_TRUE(touchAllowed());
}

// The tap is not swallowed by the panel: one touch both closes it and is counted by the scene.
TEST_F(ExitMenuTest, NoClosesAndTheTouchAlsoReachesTheSceneBeneath) {
    addPanel();
    game.pressKey(KeyCode::Back);
    settleAnimation();
    const int touchesBefore = hostTouches;
    game.tap(onScreen(panel->quitNodes().no));
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(hostTouches, touchesBefore + 1);
    EXPECT_TRUE(openedUrls().empty());
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

TEST_F(ExitMenuTest, TouchesPassToTheButtonsBeneathWhileClosed) {
    addPanel();
    game.tap(kHostButton);
    EXPECT_EQ(buttonPresses, 1);
}

TEST_F(ExitMenuTest, YesEndsTheApp) {
    addPanel();
    game.pressKey(KeyCode::Back);
    settleAnimation();
    game.tap(onScreen(panel->quitNodes().yes));
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST_F(ExitMenuTest, WhileTheRequestIsPendingTheBackKeyDoesNothing) {
    storeFeedResults();
    addPanel();
    EXPECT_FALSE(panel->isReady());
    // This key is dropped, not remembered. If it were remembered, the panel would open with the
    // answer and the next back key would close it, failing the last check.
    game.pressKey(KeyCode::Back);
    EXPECT_FALSE(panel->isShown());
    game.frames(1);  // the exit rules answer arrives
    ASSERT_TRUE(panel->isReady());
    game.pressKey(KeyCode::Back);
    EXPECT_TRUE(panel->isShown());
}

// Resetting the director destroys the scene while the panel's request is still open. The expired
// weak pointer proves that the panel is gone before the answer is delivered, and the request count
// proves that it had asked at all. The raw pointer must not be used after the reset.
TEST_F(ExitMenuTest, AnAnswerArrivingAfterThePanelHasGoneIsDropped) {
    storeFeedResults();
    addPanel();
    const std::weak_ptr<engine::Node> alive = panel->weak_from_this();
    engine::Director::getInstance()->reset();  // the scene and its panel are destroyed
    ASSERT_TRUE(alive.expired());
    engine::Network::deliverPending();
    EXPECT_EQ(server.requestCount(kExitDocumentPath), 2u);  // the feed's and the panel's
}

// Status 500 leads to the plain layout even though feed results are stored: ready, but without
// icons or a rate button.
TEST_F(ExitMenuTest, AFailedRequestGivesThePlainPanel) {
    storeFeedResults();
    server.serve(kExitDocumentPath, HttpAnswer::withStatus(500));
    addPanel();
    game.frames(1);
    ASSERT_TRUE(panel->isReady());
    EXPECT_EQ(panel->quitNodes().icon0, nullptr);
    EXPECT_EQ(panel->quitNodes().rate, nullptr);
}

// The picture is 400 pixels wide and holds two rows of two 200-pixel icons. Icon i of row r opens
// id r * 2 + i, so the right icon of row 1 is cut at (200, 200) and opens ids[3].
TEST_F(ExitMenuTest, IconsShowTheRowTheyOpen) {
    storeFeedResults();
    addPanel();
    game.frames(1);
    const auto& nodes = panel->quitNodes();
    ASSERT_NE(nodes.icon0, nullptr);
    ASSERT_NE(nodes.icon1, nullptr);
    ASSERT_NE(nodes.icon0->getTexture(), nullptr);
    EXPECT_EQ(nodes.icon0->getTexture()->getPixelsWide(), 400);
    const auto& ids = panel->exitRules().exitAppIds;
    EXPECT_EQ(ids[0], "com.quillorb.AppOne");

    // A fixed seed makes the sequence of rows repeatable; the final counts need both rows to occur
    // within these eight openings.
    engine::Random::getInstance().seed(7);
    std::vector<int> rows;
    for (int opening = 0; opening < 8; ++opening) {
        SCOPED_TRACE(opening);
        game.pressKey(KeyCode::Back);
        settleAnimation();
        const int row = panel->getIconRow();
        rows.push_back(row);
        EXPECT_EQ(nodes.icon0->getTextureRect().origin, engine::Vec2(0, 200.f * row));
        EXPECT_EQ(nodes.icon1->getTextureRect().origin, engine::Vec2(200, 200.f * row));
        const int icon = opening % 2;
        const size_t opened = openedUrls().size();
        const int touches = hostTouches;
        game.tap(onScreen(icon == 0 ? nodes.icon0 : nodes.icon1));
        EXPECT_FALSE(panel->isShown());
        EXPECT_EQ(hostTouches, touches + 1);
        // The icon's link is opened after the tap has been handled, so a frame has to pass before
        // it is counted.
        game.frames(1);
        ASSERT_EQ(openedUrls().size(), opened + 1);
        EXPECT_EQ(openedUrls().back(), storeLink(ids[row * 2 + icon]));
        settleAnimation();
    }
    // Both rows come up.
    EXPECT_NE(std::count(rows.begin(), rows.end(), 0), 0);
    EXPECT_NE(std::count(rows.begin(), rows.end(), 1), 0);
}

TEST_F(ExitMenuTest, RateOpensThisAppsStorePageAtOnce) {
    storeFeedResults();
    addPanel();
    game.frames(1);
    game.pressKey(KeyCode::Back);
    settleAnimation();
    game.tap(onScreen(panel->quitNodes().rate));
    // No frame runs between the tap and this check, unlike for the icons. Comparing the whole list
    // also rules out a second link.
    EXPECT_EQ(openedUrls(), std::vector<std::string>{storeLink("com.quillorb.Frostaville")});
    EXPECT_FALSE(panel->isShown());
}

// The bad ids are both stored and served, so the outcome does not depend on which copy the panel
// uses. All four are malformed, so either icon row will do, and each of the two taps logs one
// event.
TEST_F(ExitMenuTest, AMalformedStoreIdOpensNothing) {
    storeFeedResults();
    server.serve(kExitDocumentPath,
                 HttpAnswer::ok("<ids>x;rm -rf,b&c=d,evil id,d/e</ids><img>u</img>"));
    game.settings().setStringForKey("rulesExitMetaResponce",
                                    "<ids>x;rm -rf,b&c=d,evil id,d/e</ids><img>u</img>");
    addPanel();
    game.frames(1);
    for (int icon = 0; icon < 2; ++icon) {
        game.pressKey(KeyCode::Back);
        settleAnimation();
        const auto& nodes = panel->quitNodes();
        game.tap(onScreen(icon == 0 ? nodes.icon0 : nodes.icon1));
        settleAnimation();
    }
    EXPECT_TRUE(openedUrls().empty());
    EXPECT_EQ(game.loggedEvents("promotion.badStoreId"), 2);
}

// Here both layouts get built. The plain one takes over text, yes and no, while rate still belongs
// to the first, so opening brings only the plain layout to the middle and the rate button stays
// above the screen.
TEST_F(ExitMenuTest, WithoutAStoredImagePathThePlainLayoutGoesOnTop) {
    storeFeedResults();
    game.settings().setStringForKey("exitImagePath", "NULL");
    addPanel();
    game.frames(1);
    const auto& nodes = panel->quitNodes();
    ASSERT_NE(nodes.rate, nullptr);
    // yes and no belong to the plain layout, the rate button to the first one.
    EXPECT_NE(nodes.rate->getParent(), nodes.text);
    EXPECT_EQ(nodes.yes->getParent(), nodes.text);
    game.pressKey(KeyCode::Back);
    settleAnimation();
    EXPECT_NEAR(onScreen(nodes.text).y, 320.f, 0.5f);
    EXPECT_GT(onScreen(nodes.rate).y, 640.f);
}

}  // namespace
