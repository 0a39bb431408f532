/*
 * Checks how menus handle touches: which button takes a press, when its callback runs, which of
 * its two images shows, and when a touch passes on to listeners beneath. The fixture puts one
 * button in a menu under the scene, and the button's callback appends the sender to pressedBy, so
 * the tests read presses and their order from that list. A press needs a began and an ended on the
 * same button with nothing cancelling it in between.
 */
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace engine::test {
namespace {

// One 100 x 60 button centred at (200, 200) in a menu at the origin.
class MenuTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        image("normal.png", 100, 60);
        image("selected.png", 100, 60);
        auto item = MenuItemImage::create("normal.png", "selected.png",
                                          [this](Node* sender) { pressedBy.push_back(sender); });
        item->setPosition(200, 200);
        // Raw pointers are kept because ownership passes into the tree. They hold good for as long
        // as the menu stays in the scene.
        button = item.get();
        auto created = Menu::create(item);
        menu = created.get();
        scene().addChild(std::move(created));
    }

    std::vector<Node*> pressedBy;
    MenuItemImage* button = nullptr;
    Menu* menu = nullptr;
};

struct PressCase {
    const char* name;
    std::vector<Vec2> path;  // began, moves..., ended
    bool pressed;
};

// Inside spans x 150..250, y 170..230.
TEST_F(MenuTest, APressBeginsAndEndsInsideTheSameButton) {
    const std::vector<PressCase> cases = {
        {"tap inside", {{200, 200}, {200, 200}}, true},
        {"tap on the border", {{150, 170}, {150, 170}}, true},
        {"tap outside", {{260, 200}, {260, 200}}, false},
        {"drag off", {{200, 200}, {300, 200}, {300, 200}}, false},
        {"drag off and back on", {{200, 200}, {300, 200}, {210, 190}, {210, 190}}, true},
        {"begins outside, ends inside", {{300, 200}, {200, 200}, {200, 200}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pressedBy.clear();
        touch(Phase::Began, c.path.front());
        // Points between the first and the last go out as moves. A two-point path has none, while
        // the four-point path moves to (300, 200) and then (210, 190) before it ends.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
            touch(Phase::Moved, c.path[i]);
        }
        touch(Phase::Ended, c.path.back());
        EXPECT_EQ(pressedBy, c.pressed ? std::vector<Node*>{button} : std::vector<Node*>{});
        // The highlight must be gone once the finger lifts, also after a release away from the
        // button.
        EXPECT_FALSE(button->isSelected());
    }
}

TEST_F(MenuTest, TheSelectedImageShowsOnlyWhileTheFingerIsOnTheButton) {
    touch(Phase::Began, {200, 200});
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    touch(Phase::Moved, {400, 200});
    EXPECT_FALSE(button->getSelectedImage()->isVisible());
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    touch(Phase::Moved, {200, 210});
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    // A cancelled touch brings back the normal image without a callback, although (200, 210) is on
    // the button.
    touch(Phase::Cancelled, {200, 210});
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    EXPECT_TRUE(pressedBy.empty());
}

TEST_F(MenuTest, DisabledOrHiddenMenusAndButtonsLetTouchesThrough) {
    int below = 0;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](Touch*, Event*) {
        ++below;
        // Returning false counts the touch without claiming it.
        return false;
    };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, &scene());

    struct Case {
        const char* name;
        std::function<void(bool)> set;  // true = the state that blocks presses
    };
    const std::vector<Case> cases = {
        {"menu disabled", [&](bool on) { menu->setEnabled(!on); }},
        {"button disabled", [&](bool on) { button->setEnabled(!on); }},
        {"button hidden", [&](bool on) { button->setVisible(!on); }},
        {"menu hidden", [&](bool on) { menu->setVisible(!on); }},
        {"menu's parent hidden", [&](bool on) { scene().setVisible(!on); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pressedBy.clear();
        // The counter is reset before the blocked tap but not before the second one. It rises to 1
        // while the button is blocked and must stay at 1 when the button claims the touch.
        below = 0;
        c.set(true);
        tap({200, 200});
        EXPECT_TRUE(pressedBy.empty());
        EXPECT_EQ(below, 1) << "an ignored touch goes on to the listeners beneath";
        c.set(false);
        tap({200, 200});
        EXPECT_EQ(pressedBy.size(), 1u);
        EXPECT_EQ(below, 1) << "a claimed touch is swallowed";
    }
}

TEST_F(MenuTest, DisablingWhileHeldCancelsThePress) {
    touch(Phase::Began, {200, 200});
    menu->setEnabled(false);
    // Enabling the menu again before the release does not revive the press that disabling dropped.
    menu->setEnabled(true);
    touch(Phase::Ended, {200, 200});
    touch(Phase::Began, {200, 200});
    // This second press is lost through the button's own flag, with the menu still enabled.
    button->setEnabled(false);
    touch(Phase::Ended, {200, 200});
    EXPECT_TRUE(pressedBy.empty());
}

TEST_F(MenuTest, TheTopmostOfOverlappingButtonsTakesThePress) {
    auto upper = MenuItemImage::create("normal.png", "selected.png",
                                       [this](Node* sender) { pressedBy.push_back(sender); });
    // The new button spans x 190..290 and overlaps the first from 190 to 250. A tap at 220 hits
    // both and goes to the one added later; a tap at 170 hits the first alone.
    upper->setPosition(240, 200);
    Node* upperRaw = menu->addChild(std::move(upper));
    tap({220, 200});
    tap({170, 200});
    EXPECT_EQ(pressedBy, (std::vector<Node*>{upperRaw, button}));
}

TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenu) {
    button->setCallback([this](Node* sender) {
        pressedBy.push_back(sender);
        // The menu leaves the tree while it is still handling the touch. Afterwards menu and
        // button may be gone, so the rest of the test looks at the scene and pressedBy instead.
        menu->removeFromParent();
    });
    tap({200, 200});
    EXPECT_EQ(pressedBy.size(), 1u);
    EXPECT_EQ(scene().getChildrenCount(), 0u);
    tap({200, 200});
    EXPECT_EQ(pressedBy.size(), 1u);
}

TEST_F(MenuTest, ItemsArePlacedInTheMenusSpace) {
    // The button now spans x 250..350 and y 220..280 in the scene, so a tap at its old centre
    // misses.
    menu->setPosition(100, 50);
    tap({200, 200});
    EXPECT_TRUE(pressedBy.empty());
    tap({300, 250});
    EXPECT_EQ(pressedBy.size(), 1u);
    EXPECT_EQ(button->getContentSize(), Size(100, 60));
}

}  // namespace
}  // namespace engine::test
