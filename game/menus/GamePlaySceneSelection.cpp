/*
 * Builds the activity picker and starts the activity picked. Setup makes the home and next
 * buttons, then a scrolling strip that carries the background, decorations, lines and choice
 * buttons, placed from one table. After the transition the strip jumps to its right end and sweeps
 * back. Every button reports to eventHandler, which stops the sweep and the sounds and then goes
 * home, records a choice, or starts the next scene. A tap on a choice only stores its index; the
 * scene is created from the table once next has finished its squash.
 */
#include "game/menus/GamePlaySceneSelection.h"

#include <memory>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/activities/GamePlaySceneBabyT1.h"
#include "game/activities/GamePlaySceneBabyT2.h"
#include "game/activities/GamePlaySceneDress.h"
#include "game/activities/GamePlaySceneMakeUp.h"
#include "game/activities/GamePlaySceneT3.h"
#include "game/activities/GamePlaySceneToTailor.h"
#include "game/app/SceneFlow.h"
#include "game/menus/MainMenu.h"
#include "game/promotion/exitMenu.h"

namespace {

using namespace engine;

using SceneMaker = std::shared_ptr<Scene> (*)();

// One entry of the strip. The index in the table is also the number in the button's image name and
// node name, and the value kept in selectedChoice, so reordering entries means renaming the images
// as well. start is a plain function pointer, so the lambdas in the table cannot capture anything.
struct Choice {
    Vec2 position;  // of the button and its decoration, on the strip
    Vec2 line;      // of the line it hangs from, on the strip
    SceneMaker start;
};

// Left to right along the strip. Cake mixing and the balloons are not offered: they are
// reached only through the chain.
const std::array<Choice, GamePlaySceneSelection::kChoiceCount> kChoices = {{
    {{200, 392}, {206, 554}, [] { return GamePlaySceneBabyT1::createScene(); }},
    {{488, 202}, {492, 574}, [] { return GamePlaySceneBabyT2::createScene(); }},
    {{808, 406}, {812, 558}, [] { return GamePlaySceneT3::createScene(); }},
    {{1112, 196}, {1106, 564}, [] { return GamePlaySceneToTailor::createScene(); }},
    {{1422, 394}, {1418, 550}, [] { return GamePlaySceneMakeUp::createScene(); }},
    {{1720, 212}, {1722, 556}, [] { return GamePlaySceneDress::createScene(); }},
}};

// The table's positions are in this space, not in screen coordinates: the last button, at x =
// 1720, comes into view only when the strip is scrolled.
constexpr Size kStripSize{1920, 640};
constexpr int kStripZ = 1;
constexpr int kSceneMenuZ = 4;
constexpr int kDecorationZ = 1;
constexpr float kDecorationFrameTime = 0.5f;

constexpr Vec2 kHomePosition{80, 60};
constexpr float kButtonInset = 80;

// The next button's squash and stretch before the chosen activity starts.
std::unique_ptr<Sequence> squashAndStretch() {
    return Sequence::create(ScaleTo::create(0.2f, 0.9f, 1.1f), ScaleTo::create(0.15f, 1.1f, 0.9f),
                            ScaleTo::create(0.1f, 1, 1));
}

// Tags the scale-up of the highlighted choice, so a newer choice can stop it.
constexpr int kHighlightTag = 1;

}  // namespace

bool GamePlaySceneSelection::init() {
    if (!SceneFactory::init()) {
        return false;
    }
    // Must stay ahead of the steps that load images, or the pictures this scene has just cached
    // would be dropped again.
    TextureCache::getInstance().removeAllTextures();
    setSceneScale(this);
    listenToTouches();
    addSceneButtons();
    addBlackBand();
    // Takes sceneMenu, so the scene buttons have to exist by now.
    addChild(exitMenu::createExitMenu(sceneMenu, this), kQuitPanelZ);
    addStrip();
    return true;
}

void GamePlaySceneSelection::addSceneButtons() {
    auto press = [this](Node* sender) { eventHandler(sender); };
    const float width = Director::getInstance()->getVisibleSize().width;
    // The order in this list matters: the lookups below take child 0 as home and child 1 as next.
    // With a visible width of 960, next stands at x = 960 - 80 = 880.
    addSceneMenu({{.image = "back_btn.png", .position = kHomePosition, .onPress = press},
                  {.image = "next_btn.png",
                   .position = {width - kButtonInset, kHomePosition.y},
                   .onPress = press}},
                 kSceneMenuZ);
    homeButton = static_cast<MenuItem*>(sceneMenu->getChildren()[0].get());
    nextButton = static_cast<MenuItem*>(sceneMenu->getChildren()[1].get());
    homeButton->setName("homeButton");
    nextButton->setName("nextButton");
}

void GamePlaySceneSelection::addStrip() {
    auto view = ScrollView::create(Director::getInstance()->getVisibleSize(), kStripSize);
    view->setPosition(0, 0);
    // strip must be set before the three add calls below, which all attach their nodes to it.
    strip = static_cast<ScrollView*>(addChild(std::move(view), kStripZ, "strip"));

    auto back = Sprite::create("selection/bg.png");
    back->setAnchorPoint({0, 0});
    back->setPosition(0, 0);
    background = strip->addChild(std::move(back), 0);
    addDecorations();
    addLines();
    addChoiceButtons();
}

void GamePlaySceneSelection::addDecorations() {
    for (int i = 0; i < kChoiceCount; ++i) {
        auto decoration = Sprite::create("selection/decor/0.png");
        decoration->setPosition(kChoices[i].position);
        decoration->setName("decoration" + std::to_string(i));
        // Decorations share the buttons' positions but have a higher z (1 against 0), so they are
        // drawn over them.
        decorations[i] = strip->addChild(std::move(decoration), kDecorationZ);
        floatLoop(decorations[i]);
        playAnimation(decorations[i], 7, "selection/decor/", kDecorationFrameTime, -1, false);
    }
}

void GamePlaySceneSelection::addLines() {
    for (int i = 0; i < kChoiceCount; ++i) {
        auto line = Sprite::create("selection/line.png");
        line->setPosition(kChoices[i].line);
        line->setName("line" + std::to_string(i));
        lines[i] = strip->addChild(std::move(line), 0);
        floatLoop(lines[i]);
    }
}

void GamePlaySceneSelection::addChoiceButtons() {
    std::vector<std::shared_ptr<MenuItem>> items;
    for (int i = 0; i < kChoiceCount; ++i) {
        const std::string image = "selection/btn_" + std::to_string(i) + ".png";
        auto button =
            MenuItemImage::create(image, image, [this](Node* sender) { eventHandler(sender); });
        button->setPosition(kChoices[i].position);
        button->setName("choice" + std::to_string(i));
        // Taken before the move below, which empties button. The menu keeps the item alive from
        // then on, and the raw pointer serves to recognise the sender.
        choiceButtons[i] = button.get();
        items.push_back(std::move(button));
    }
    auto menu = Menu::createWithArray(std::move(items));
    menu->setPosition(0, 0);
    choiceMenu = static_cast<Menu*>(strip->addChild(std::move(menu), 0));
    for (MenuItem* button : choiceButtons) {
        floatLoop(button);
    }
}

// Each node waits 1 s or 2 s, drawn once, before every sway, so the nodes float out of step.
void GamePlaySceneSelection::floatLoop(Node* node) {
    const float wait = static_cast<float>(1 + Random::getInstance().nextInt(0, 1));
    // The three moves add up to zero (-5 + 10 - 5 across, 5 - 10 + 5 up), so a node is back where
    // it started after each round and does not drift however long the scene is open. A round lasts
    // 5 s or 6 s, depending on the wait.
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(wait), MoveBy::create(1, {-5, 5}),
                         MoveBy::create(2, {10, -10}), MoveBy::create(1, {-5, 5}))));
}

// Shows the far end at once, then sweeps back over every choice.
void GamePlaySceneSelection::onEnterTransitionDidFinish() {
    SceneFactory::onEnterTransitionDidFinish();
    strip->scrollToRight(0.1f, true);
    // The delay of 0.3 s leaves the 0.1 s jump time to finish. The sequence runs on the scene, not
    // on the strip, so the stopAllActions in eventHandler cancels a sweep that has not begun.
    runAction(Sequence::create(DelayTime::create(kSweepDelay),
                               CallFunc::create([this] { strip->scrollToLeft(kSweepTime, true); }),
                               DelayTime::create(kSweepTime)));
}

// Sounds are stopped before the branch, so the one each handler plays is heard. A sender that is
// none of the known buttons only stops the sweep and the sounds.
void GamePlaySceneSelection::eventHandler(Node* sender) {
    stopAllActions();
    stopAllEffect();
    if (sender == homeButton) {
        goHome();
        return;
    }
    if (sender == nextButton) {
        startNext();
        return;
    }
    for (int i = 0; i < kChoiceCount; ++i) {
        if (sender == choiceButtons[i]) {
            choose(i);
        }
    }
}

void GamePlaySceneSelection::goHome() {
    homeButton->setEnabled(false);
    playEffect("sounds/Selection.mp3", false);
    Director* director = Director::getInstance();
    // Comes before MainMenu::createScene on purpose: done afterwards, it would also remove
    // listeners the new scene adds while it is being built.
    director->getEventDispatcher()->removeAllEventListeners();
    director->replaceScene(MainMenu::createScene(), app::kShortFade);
}

void GamePlaySceneSelection::choose(int choice) {
    // Stops a scroll already under way, which belongs to the strip and is not touched by the
    // scene's own stopAllActions.
    strip->stopAllActions();
    playEffect("sounds/Selection.mp3", false);
    for (MenuItem* button : choiceButtons) {
        // A highlight still growing from an earlier tap would end at full size too.
        button->stopActionByTag(kHighlightTag);
        // The chosen button is shrunk with the rest, so its highlight grows from 0.75 to 1 each
        // time, even when the same choice is tapped again.
        button->setScale(kNotChosenScale);
    }
    Action* highlight = choiceButtons[choice]->runAction(ScaleTo::create(kHighlightTime, 1.0f));
    highlight->setTag(kHighlightTag);
    selectedChoice = choice;
    // selectedChoice starts at 0, which is also a real choice, so a separate flag tells whether
    // one was tapped. It limits the shake of the next button to the first tap.
    if (!choiceMade) {
        choiceMade = true;
        shakeNode(nextButton, 10, 0, 0.5f);
    }
}

void GamePlaySceneSelection::startNext() {
    nextButton->setEnabled(false);
    // Home or a choice pressed during the squash would start a second scene change. Home
    // is turned off itself: the quit panel enables the scene menu again when it closes.
    homeButton->setEnabled(false);
    choiceMenu->setEnabled(false);
    playEffect("sounds/Selection.mp3", false);
    // The squash takes 0.2 + 0.15 + 0.1 = 0.45 s, and the scene change starts only after it.
    nextButton->runAction(
        Sequence::create(squashAndStretch(), CallFunc::create([this] { startChosenActivity(); })));
}

void GamePlaySceneSelection::startChosenActivity() {
    Director* director = Director::getInstance();
    director->getEventDispatcher()->removeAllEventListeners();
    nextButton->setEnabled(false);
    // The index is always within the table: it starts at 0 and only choose changes it, with a loop
    // index from 0 to 5. A value of 2, for example, creates GamePlaySceneT3.
    director->replaceScene(kChoices[selectedChoice].start(), app::kShortFade);
}
