/*
 * Drives an item picker the way a player would, by tapping a button, arrows and thumbnails in a
 * small scene made for the purpose. Opening builds a panel that slides in with three items per
 * page, and a choice stores the item number, changes the result sprite, closes the panel and, the
 * first time, starts a follow-up. The tests read the outcome from the node tree, the settings, the
 * log and the scene's public members. Thumbnails can be tapped only for the page on show, so tests
 * turn pages before choosing a later item.
 */
#include "game/base/ItemPickerList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/activities/SpriteSpec.h"
#include "game/base/SceneFactory.h"
#include "tests/game/support/GameHarness.h"

namespace {

using engine::Vec2;

// In order: the sound played on opening, the thumbnail and result image patterns, where %i is the
// item number counted from 1, the settings key for the choice, and the sound played on choosing.
constexpr ItemPickerDescription kCakes{"sounds/scene3/speaking/cake-layer-4.mp3",
                                       "shave2/cake/t%i.png", "shave2/cake/%i.png",
                                       "lipstick_number", "sounds/scene3/selection-1.mp3"};

constexpr Vec2 kOpeningButton{72, 419.5f};

// The least a scene needs to carry a picker: the opening button, a result sprite that
// starts hidden and a follow-up sprite with its flag.
class PickerScene : public SceneFactory<PickerScene, "PickerScene">, public ItemPickerList {
  public:
    // Bases are built in the order they are declared, so the scene part is complete by the time
    // the picker receives a reference to it. Swapping the two bases would hand over an unbuilt
    // scene.
    PickerScene() : ItemPickerList(*this, kCakes) {}

    bool init() override {
        if (!SceneFactory::init()) {
            return false;
        }
        result = addSprite(*this, {"result", "shave2/cake/1.png", {450, 300}, 0, 1, false});
        followUp = addSprite(*this, {"followUp", "shave2/2.png", {72, 296.5f}});
        setPickerResult(result);
        // The picker sets the flag through this pointer, so the flag is a member and lives as long
        // as the scene does.
        setPickerFollowUp(followUp, &followUpDue);
        engine::Menu* menu = addSceneMenu(
            {{"shave2/1.png", kOpeningButton, [this](engine::Node* s) { loadLeftScrollView(s); }}},
            10);
        menu->getChildren().front()->setTag(kOpeningTag);
        // The name is what the tests use to find and tap the button.
        menu->getChildren().front()->setName("openingButton");
        return true;
    }

    engine::Sprite* result = nullptr;
    engine::Sprite* followUp = nullptr;
    bool followUpDue = false;
};

class ItemPickerTest : public gametest::SceneTest {
  protected:
    void SetUp() override {
        game.run(PickerScene::createScene());
        scene = game.layer<PickerScene>();
        // A fatal failure here keeps the test body from running with a null scene.
        ASSERT_NE(scene, nullptr);
        game.frames(1);
    }

    // The assertion in these helpers leaves only the helper, not the test that called it. A tap
    // that misses is reported, and the test goes on to its next line.
    void open() { ASSERT_TRUE(game.tapNode("openingButton")); }
    // Opens the panel and lets it slide in.
    void openAndRest() {
        open();
        game.advance(0.5);
    }
    void nextPage() { ASSERT_TRUE(game.tapNode("nextPageButton")); }
    void previousPage() { ASSERT_TRUE(game.tapNode("previousPageButton")); }
    void choose(int item) { ASSERT_TRUE(game.tapNode("thumbnail" + std::to_string(item))); }

    // The item numbers on the page, top to bottom, each at its place below the arrow.
    std::vector<int> shownItems() const {
        std::vector<int> items;
        const engine::Node* page = game.find("pickerPage");
        const engine::Node* arrow = game.find("previousPageArrow");
        float y = arrow->getPositionY() - 85;
        for (const auto& menu : page->getChildren()) {
            EXPECT_EQ(menu->getPosition(), (Vec2{arrow->getPositionX() + 3, y}));
            y -= 170;
            items.push_back(menu->getChildren().front()->getTag() + 1);
        }
        return items;
    }
    bool previousShown() const { return game.find("previousPageArrow")->isVisible(); }
    bool nextShown() const { return game.find("nextPageArrow")->isVisible(); }
    std::string resultImage() const { return scene->result->getTexture()->getPath(); }

    PickerScene* scene = nullptr;
};

TEST_F(ItemPickerTest, OpensOnItemsOneToThreeWithOnlyTheNextArrow) {
    open();

    EXPECT_EQ(shownItems(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(previousShown());
    EXPECT_TRUE(nextShown());
    EXPECT_TRUE(game.played("sounds/scene3/speaking/cake-layer-4.mp3"));
    for (int item = 1; item <= 3; ++item) {
        EXPECT_TRUE(
            game.logged("subcat image name = shave2/cake/t" + std::to_string(item) + ".png"));
    }
    // Images are loaded a page at a time, so the fourth thumbnail must not be asked for before the
    // second page is opened.
    EXPECT_FALSE(game.logged("subcat image name = shave2/cake/t4.png"));
    // The arrows sit on the panel's middle line, 25 points from its top and 26 from its
    // bottom (the panel is 600 high).
    const engine::Node* panel = game.find("pickerPanel");
    ASSERT_EQ(panel->getContentSize(), (engine::Size{200, 600}));
    EXPECT_EQ(game.find("previousPageArrow")->getPosition(), (Vec2{100, 575}));
    EXPECT_EQ(game.find("nextPageArrow")->getPosition(), (Vec2{100, 600 * 0.015f + 17}));
    EXPECT_EQ(panel->getParent(), scene);
    EXPECT_EQ(panel->getLocalZOrder(), 10);
    EXPECT_EQ(game.find("pickerPage")->getLocalZOrder(), 100);
}

// Half a second is 15 frames of 1/30 s. After 14 the panel is still short of its place, and the
// fifteenth puts it exactly at 900.
TEST_F(ItemPickerTest, SlidesInFromTheRightInHalfASecond) {
    open();
    const engine::Node* panel = game.find("pickerPanel");
    EXPECT_EQ(panel->getPosition(), (Vec2{1280, 320}));
    game.frames(14);
    EXPECT_GT(panel->getPositionX(), 900);
    game.frames(1);
    EXPECT_EQ(panel->getPosition(), (Vec2{900, 320}));
}

// A series of arrow taps from the first page, and the items and arrows expected after it.
struct Paging {
    const char* name;
    std::vector<char> taps;  // 'n' next page, 'p' previous page
    std::vector<int> items;
    bool previous;
    bool next;
};

class ItemPickerPagingTest : public ItemPickerTest, public ::testing::WithParamInterface<Paging> {};

TEST_P(ItemPickerPagingTest, ShowsThePageAndItsArrows) {
    const Paging& paging = GetParam();
    openAndRest();
    for (char tap : paging.taps) {
        tap == 'n' ? nextPage() : previousPage();
    }
    EXPECT_EQ(shownItems(), paging.items);
    EXPECT_EQ(previousShown(), paging.previous);
    EXPECT_EQ(nextShown(), paging.next);
}

// Twelve items make four pages, so three taps on the next arrow reach the last one, where that
// arrow disappears. Going back one page from there has to bring it back.
INSTANTIATE_TEST_SUITE_P(
    Pages, ItemPickerPagingTest,
    ::testing::Values(Paging{"Second", {'n'}, {4, 5, 6}, true, true},
                      Paging{"Last", {'n', 'n', 'n'}, {10, 11, 12}, true, false},
                      Paging{"BackFromTheSecond", {'n', 'p'}, {1, 2, 3}, false, true},
                      Paging{"BackFromTheLast", {'n', 'n', 'n', 'p'}, {7, 8, 9}, true, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ItemPickerTest, TheArrowsPlayNoSound) {
    openAndRest();
    // Drops the sounds of opening the panel, so that only what the arrows play is counted.
    game.clearRecords();
    nextPage();
    previousPage();
    EXPECT_TRUE(game.effectsPlayed().empty());
}

TEST_F(ItemPickerTest, TheFifthItemIsStoredAndShownAndThePanelCloses) {
    openAndRest();
    // Item 5 is on the second page, with 4 and 6.
    nextPage();
    choose(5);

    EXPECT_EQ(game.settings().getIntegerForKey("lipstick_number", 0), 5);
    EXPECT_TRUE(resultImage().ends_with("shave2/cake/5.png")) << resultImage();
    EXPECT_TRUE(scene->result->isVisible());
    EXPECT_EQ(scene->result->getTag(), 1);
    EXPECT_TRUE(game.played("sounds/scene3/selection-1.mp3"));
    EXPECT_EQ(game.find("pickerPanel"), nullptr);
    // The picker has to forget the panel as well as remove it from the scene, or its pointer would
    // lead to a node that is gone.
    EXPECT_EQ(scene->pickerPanel(), nullptr);
}

TEST_F(ItemPickerTest, OnlyTheFirstChoiceStartsTheFollowUp) {
    EXPECT_FALSE(scene->followUpDue);
    openAndRest();
    choose(2);
    EXPECT_TRUE(scene->followUpDue);
    EXPECT_GT(scene->followUp->getNumberOfRunningActions(), 0u);

    // The scene takes its step; a later choice swaps the item and starts nothing.
    scene->followUpDue = false;
    // Clears the actions started by the first choice, so that any found later could only come from
    // the second one.
    scene->followUp->stopAllActions();
    openAndRest();
    choose(3);
    EXPECT_FALSE(scene->followUpDue);
    EXPECT_EQ(scene->followUp->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(resultImage().ends_with("shave2/cake/3.png")) << resultImage();
    EXPECT_EQ(game.settings().getIntegerForKey("lipstick_number", 0), 3);
}

TEST_F(ItemPickerTest, ReopeningStartsAgainOnTheFirstPage) {
    openAndRest();
    nextPage();
    nextPage();
    // Opens again while the first panel is still up on its third page. The old panel must be
    // replaced, not covered, and the new one starts outside the screen on page one.
    open();
    EXPECT_EQ(shownItems(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(previousShown());
    EXPECT_EQ(game.find("pickerPanel")->getPosition(), (Vec2{1280, 320}));
    int panels = 0;
    // Counted by hand because a search by name returns a single node and would hide a second
    // panel.
    for (const auto& child : scene->getChildren()) {
        panels += child->getName() == "pickerPanel" ? 1 : 0;
    }
    EXPECT_EQ(panels, 1) << "the old panel is gone";

    game.advance(0.5);
    nextPage();
    nextPage();
    nextPage();
    // Item 11 is on the fourth page, whose first index is 9. Closing by a choice must not carry
    // that index into the next opening, which starts from 0.
    choose(11);
    open();
    EXPECT_EQ(shownItems(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(scene->firstVisibleIndex(), 0);
}

TEST_F(ItemPickerTest, OpeningStopsTheButtonsPulse) {
    auto* button = game.find("openingButton");
    scene->scaleUpDown(button, 0.15f, 1.1f, 1.0f);
    open();
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
}

TEST_F(ItemPickerTest, AThumbnailTappedWhileThePanelSlidesIsAccepted) {
    open();
    game.advance(0.2);
    // Confirms that the panel is still moving; otherwise the tap would only repeat the case of a
    // panel at rest.
    ASSERT_GT(game.find("pickerPanel")->getPositionX(), 900);
    choose(3);
    EXPECT_EQ(game.settings().getIntegerForKey("lipstick_number", 0), 3);
    EXPECT_TRUE(scene->followUpDue);
    EXPECT_EQ(game.find("pickerPanel"), nullptr);
}

}  // namespace
