/*
 * Checks the coin counter and its level popup by running a real Coins layer inside a scene and
 * reading back the nodes, settings, sounds and log lines it leaves behind. The fixture builds one
 * fresh layer per test, and tests then call it and move game time on by hand, so a state is
 * visible only after enough time has been advanced. Nodes are reached by name through the harness,
 * while totals and levels are read both from the layer and from the stored settings. Parameterised
 * fixtures reuse the same setup to run the popup over several levels and through both of its entry
 * points.
 */
#include "game/base/Coins.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/actions/EaseActions.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/support/GameHarness.h"

namespace {

using engine::Vec2;

class CoinsTest : public gametest::SceneTest {
  protected:
    void SetUp() override {
        auto scene = engine::Scene::create();
        // The scene takes the layer over and is then handed to the game, so this pointer is only
        // borrowed: it must not be used once another scene has replaced this one.
        coins = static_cast<Coins*>(scene->addChild(Coins::createCoins(), 3));
        game.run(std::move(scene));
    }

    // A missing name is recorded as a failure but does not stop the test, and null still comes
    // back. Callers that would rather stop than go on with null assert on the result themselves.
    engine::Node* node(std::string_view name) const {
        engine::Node* found = game.find(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    std::string total() const {
        return static_cast<engine::Label*>(node("coinTotal"))->getString();
    }
    // The popup's children that show at all, the sparkle aside.
    std::set<std::string> shownOnPopup() const {
        // Looks at each child's own opacity, not the popup's. A child left opaque would be
        // reported even while the popup itself is transparent.
        std::set<std::string> names;
        for (const auto& child : node("popup")->getChildren()) {
            if (child->getOpacity() > 0 && child->getName() != "completionSparkle") {
                names.insert(child->getName());
            }
        }
        return names;
    }
    engine::Size panel() const { return node("popup")->getContentSize(); }
    // The spoken numbers asked for, in order: the pack has files for 1 to 7 only, and the
    // audio engine logs the others as not found.
    std::vector<std::string> spokenNumbers() const {
        // Played files are collected first and the ones logged as not found after them, so a test
        // that mixed both kinds would get two groups. The coin sound is left out because it is no
        // number.
        std::vector<std::string> asked;
        for (const std::string& path : game.effectsPlayed()) {
            if (path != "coins/sounds/coins.mp3") {
                asked.push_back(path);
            }
        }
        for (const engine::LogRecord& line : game.logLines()) {
            const std::string prefix = "sound \"coins/sounds/";
            if (line.code == "audio.not_found" && line.text.starts_with(prefix)) {
                // Cuts the path out of the message: 7 characters go at the front, the word sound,
                // a space and the opening quote, and 11 at the end. For coins/sounds/11.mp3, 19
                // characters long, the whole text has 37. Rewording the log message breaks this.
                asked.push_back(line.text.substr(7, line.text.size() - 7 - 11));
            }
        }
        return asked;
    }

    Coins* coins = nullptr;
};

// One row of the expected node tree. The image is compared by the end of its path only, so the
// folder the assets are loaded from does not matter.
struct PlacedNode {
    std::string name;
    std::string parent;  // empty: the coin layer itself
    int z;
    std::string image;  // the end of the shown texture's path; empty: not a sprite
};

TEST_F(CoinsTest, SetUpPutsEachNodeUnderItsParentAtItsDrawingOrderWithItsImage) {
    const std::vector<PlacedNode> table{
        {"basket", "", 1, "coins/basket/basket.png"},
        {"bar", "basket", 1, "coins/basket/bar.png"},
        {"coinTotal", "bar", 0, ""},
        {"popup", "", 2, "coins/popup.png"},
        {"levelText", "popup", 2, "coins/text/level.png"},
        {"completeText", "popup", 2, "coins/text/complete.png"},
        {"firstDigit0", "popup", 2, "coins/text/countPlist.png"},
        {"secondDigit9", "popup", 2, "coins/text/countPlist.png"},
        {"completionSparkle", "popup", 1, ""},
    };
    for (const PlacedNode& placed : table) {
        const engine::Node* found = node(placed.name);
        ASSERT_NE(found, nullptr);
        // The layer is compared by pointer because it is the root of these nodes and is not looked
        // up by name.
        const engine::Node* parent = placed.parent.empty() ? coins : node(placed.parent);
        EXPECT_EQ(found->getParent(), parent) << placed.name;
        EXPECT_EQ(found->getLocalZOrder(), placed.z) << placed.name;
        if (!placed.image.empty()) {
            // The cast is valid only because a row with an image stands for a sprite; the label
            // and the particle system leave the image empty and never get here.
            const auto& texture = static_cast<const engine::Sprite*>(found)->getTexture();
            ASSERT_NE(texture, nullptr) << placed.name;
            EXPECT_TRUE(texture->getPath().ends_with(placed.image)) << texture->getPath();
        }
    }
    // Both digit places draw from the same ten frames, c0.png to c9.png, so a digit sprite given
    // the wrong frame shows up here even though all of them share one texture.
    for (int digit = 0; digit < 10; ++digit) {
        const auto frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
            "c" + std::to_string(digit) + ".png");
        ASSERT_NE(frame, nullptr) << digit;
        for (const std::string set : {"firstDigit", "secondDigit"}) {
            EXPECT_TRUE(static_cast<engine::Sprite*>(node(set + std::to_string(digit)))
                            ->isFrameDisplayed(*frame))
                << set << digit;
        }
    }
    const engine::Size bar = node("bar")->getContentSize();
    auto* label = static_cast<engine::Label*>(node("coinTotal"));
    EXPECT_EQ(label->getPosition(), Vec2(bar.width / 2 - 5, bar.height / 2 + 4));
    EXPECT_EQ(label->getTextColor(), (engine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(node("completeText")->getPosition(),
              Vec2(panel().width / 2, panel().height / 2 - 32));
    EXPECT_EQ(node("completionSparkle")->getPosition(),
              Vec2(panel().width / 2, panel().height / 2));
}

// The popup is hidden in two ways at once: it is transparent itself, and so is each word and digit
// on it. Its resting scale of 0.9 is what it grows from when shown and returns to afterwards.
TEST_F(CoinsTest, SetUpBuildsTheBasketAndAHiddenPopup) {
    const engine::Node* basket = node("basket");
    EXPECT_EQ(coins->basket, basket);
    EXPECT_EQ(basket->getPosition(), Vec2(480, 540));
    EXPECT_EQ(node("bar")->getParent(), basket);
    EXPECT_EQ(node("bar")->getPosition(), Vec2(basket->getContentSize().width / 2, 0));
    const engine::Node* popup = node("popup");
    EXPECT_EQ(popup->getPosition(), Vec2(480, 320));
    EXPECT_EQ(popup->getOpacity(), 0);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.9f);
    EXPECT_TRUE(shownOnPopup().empty());
    EXPECT_EQ(node("levelText")->getPosition(),
              Vec2(panel().width / 2 - 42, panel().height / 2 + 30));
    EXPECT_EQ(node("firstDigit3")->getPosition(), Vec2(248, 235));
    EXPECT_EQ(node("secondDigit3")->getPosition(), Vec2(293, 235));
    EXPECT_FALSE(static_cast<engine::ParticleSystem*>(node("completionSparkle"))->isActive());
}

// No time is advanced here: the label, the stored total and the scene's own count must change
// within the call, not when the coin lands. With 20 at the start, a reward of 5 gives 25, and a
// second counter reads 25 from the settings while its scene count begins at 0.
TEST_F(CoinsTest, TheTotalGoesUpAtOnceAndTheNextCounterStartsFromIt) {
    EXPECT_EQ(total(), "20");
    coins->updateCoins(5);
    EXPECT_EQ(total(), "25");
    EXPECT_EQ(game.settings().getIntegerForKey("totalCoins"), 25);
    EXPECT_EQ(coins->getSceneCoins(), 5);

    auto next = Coins::createCoins();
    EXPECT_EQ(next->getTotalCoins(), 25);
    EXPECT_EQ(next->getSceneCoins(), 0);
}

// Taking 30 from 20 would give -10, and the count stops at 0 instead. The setters hold the same
// limit.
TEST_F(CoinsTest, CountsNeverGoBelowZero) {
    coins->updateCoins(-30);
    EXPECT_EQ(coins->getTotalCoins(), 0);
    EXPECT_EQ(coins->getSceneCoins(), 0);
    EXPECT_EQ(total(), "0");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(game.settings().getIntegerForKey("totalCoins", -1), 0);
    coins->setTotalCoins(-4);
    coins->setSceneCoins(-1);
    EXPECT_EQ(coins->getTotalCoins(), 0);
    EXPECT_EQ(coins->getSceneCoins(), 0);

    // A negative total already in the settings is corrected on creation, and the corrected value
    // is written back.
    game.settings().setIntegerForKey("totalCoins", -7);
    EXPECT_EQ(Coins::createCoins()->getTotalCoins(), 0);
    EXPECT_EQ(game.settings().getIntegerForKey("totalCoins", -1), 0);
}

// Adding 5 to INT_MAX would be signed overflow, so the sum has to stop at the limit.
TEST_F(CoinsTest, AStoredTotalAtTheLimitDoesNotOverflow) {
    coins->setTotalCoins(INT_MAX);
    coins->updateCoins(5);
    EXPECT_EQ(coins->getTotalCoins(), INT_MAX);
}

// Creating a counter moves the stored level on by one and saves it. A stored 4 becomes 5, a
// negative level counts as 0 and so becomes 1, and INT_MAX stays put because one more would
// overflow.
TEST_F(CoinsTest, SetUpCountsTheLevelOnFromTheStoredOne) {
    for (auto [stored, expected] : {std::pair{4, 5}, {-3, 1}, {INT_MAX, INT_MAX}}) {
        // Written before each creation, since the counter made by the fixture and the one from the
        // previous round have already changed this key.
        game.settings().setIntegerForKey("currentLevel", stored);
        EXPECT_EQ(Coins::createCoins()->getLevel(), expected) << stored;
        EXPECT_EQ(game.settings().getIntegerForKey("currentLevel"), expected) << stored;
    }
    coins->setLevel(6);
    EXPECT_EQ(game.settings().getIntegerForKey("currentLevel"), 6);
}

TEST_F(CoinsTest, TheCoinFliesToWhereTheBasketWasAndStaysThereTransparent) {
    // Taken before the basket is moved below: the coin's target is fixed at the moment of the
    // call, so the later move to (100, 100) must not bend the flight.
    const Vec2 basketAtCall = coins->basket->getPosition();
    coins->updateCoins(5);
    engine::Node* coin = node("coin");
    EXPECT_EQ(coin->getPosition(), Vec2(480, 320));
    EXPECT_EQ(coin->getOpacity(), 0);
    EXPECT_FLOAT_EQ(coin->getRotation(), 90);
    EXPECT_FLOAT_EQ(coin->getScale(), 0.7f);
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"coins/sounds/coins.mp3"});
    coins->setBucketPosition({100, 100});

    game.advance(1.0);
    EXPECT_EQ(coin->getOpacity(), 255);
    // Two seconds in all cover the 0.1 s fade-in and the 1.5 s flight, with room for the coin to
    // turn transparent again.
    game.advance(1.0);
    EXPECT_NEAR(coin->getPositionX(), basketAtCall.x, 1e-3);
    EXPECT_NEAR(coin->getPositionY(), basketAtCall.y, 1e-3);
    EXPECT_EQ(coin->getOpacity(), 0);
    // The coin is not removed at the end. It stays a child of the layer with nothing running on
    // it, so each reward adds one more idle node.
    EXPECT_EQ(coin->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(coin->getParent(), coins);
    // The end of the reward also empties the sprite frame cache, so frames needed later must be
    // held by whoever uses them or loaded again.
    EXPECT_EQ(engine::SpriteFrameCache::getInstance().getSpriteFrameCount(), 0u);
}

// The flight is checked against the curve itself: a wrong period or a plain move shows
// tens of points away from it in the middle of the flight.
TEST_F(CoinsTest, TheCoinSpinsWhileItFliesUnderAnElasticCurveWithTheFlightTimeAsPeriod) {
    const Vec2 from{480, 320};
    const Vec2 to = coins->basket->getPosition();
    coins->updateCoins(5);
    auto* coin = static_cast<engine::Sprite*>(node("coin"));
    // The frames are fetched up front and kept by shared pointers, because the cache is empty once
    // the reward is over.
    std::vector<std::shared_ptr<engine::SpriteFrame>> turn;
    for (int n = 0; n < 6; ++n) {
        turn.push_back(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
            std::to_string(n) + ".png"));
        ASSERT_NE(turn.back(), nullptr) << n;
    }

    constexpr int kFadeInFrames = 3;   // 0.1 s
    constexpr int kFlightFrames = 45;  // 1.5 s
    for (int frame = 1; frame <= kFadeInFrames + kFlightFrames; ++frame) {
        game.frames(1);
        const double seconds = frame * gametest::GameHarness::kFrame;
        // Frame boundaries of the 0.05 s turn fall on every third frame; the others are clear.
        if (frame % 3 != 0) {
            // Six frames of 0.05 s make a turn of 0.3 s. At game frame 4, 0.133 s divided by 0.05
            // gives 2, and at game frame 10 the sixth step wraps round to 0. The turn is counted
            // from the call, so the coin already spins while it fades in.
            const int shown = static_cast<int>(seconds / 0.05) % 6;
            EXPECT_TRUE(coin->isFrameDisplayed(*turn[shown])) << frame;
        }
        // The coin does not move during the fade-in, so the curve is compared only from frame 4
        // on.
        if (frame <= kFadeInFrames) {
            continue;
        }
        // Progress runs from 1/45 at frame 4 to exactly 1 at frame 48. The 1.5 passed to the
        // easing is the period, equal to the flight time in seconds.
        const float u = static_cast<float>(frame - kFadeInFrames) / kFlightFrames;
        const float eased = engine::applyEase(engine::EaseCurve::ElasticInOut, u, 1.5f);
        const Vec2 expected = from + (to - from) * eased;
        ASSERT_NEAR(coin->getPositionX(), expected.x, 0.5) << frame;
        ASSERT_NEAR(coin->getPositionY(), expected.y, 0.5) << frame;
    }
}

// A misspelt file shows as an empty node; the engine reports each one it cannot find.
TEST_F(CoinsTest, EveryFileOfTheSetUpTheRewardAndThePopupIsFound) {
    coins->setLevel(7);
    coins->updateCoins(5);
    coins->showLevel();
    // Long enough for the whole popup, so a file first asked for late in the sequence is caught
    // too. Level 7 is used because its spoken number exists; one that is missing would be logged
    // and fail the test.
    game.advance(5.0);
    for (const engine::LogRecord& line : game.logLines()) {
        ADD_FAILURE() << line.code << ": " << line.text;
    }
}

// The children expected on the popup for a level, whether its number is short enough to be
// shifted, and the sound asked for. An empty sound means none may be asked for at all.
struct LevelCase {
    int level;
    std::set<std::string> shown;
    bool shortNumber;
    std::string spoken;
};

// GoogleTest finds this by its name and argument and uses it in failure messages, instead of
// dumping the bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << "level " << c.level;
}

class LevelPopupTest : public CoinsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelPopupTest, ShowsTheLevelsDigitsAndPutsEverythingBack) {
    const LevelCase& c = GetParam();
    coins->setLevel(c.level);
    const Vec2 levelTextHome = node("levelText")->getPosition();
    // The sprite that shows the leading digit is the one a short number moves.
    const std::string digit = "firstDigit" + std::to_string(std::abs(c.level)).substr(0, 1);
    const Vec2 digitHome = node(digit)->getPosition();
    const float shift = c.shortNumber ? 1.0f : 0.0f;
    const std::size_t popupNodes = node("popup")->getChildrenCount();

    // The second round catches a shift that is not undone: the word would then stand 20 points
    // from home instead of 10. Two seconds falls while the popup is fully shown, and 4.5 seconds
    // is after everything has gone back.
    for (int call = 0; call < 2; ++call) {
        coins->levelCompleted();
        game.advance(2.0);
        EXPECT_EQ(shownOnPopup(), c.shown) << call;
        EXPECT_EQ(node("levelText")->getPosition(), levelTextHome + Vec2(10 * shift, 0)) << call;
        EXPECT_EQ(node(digit)->getPosition(), digitHome + Vec2(20 * shift, 0)) << call;
        game.advance(2.5);
        EXPECT_TRUE(shownOnPopup().empty()) << call;
        EXPECT_EQ(node("levelText")->getPosition(), levelTextHome) << call;
        EXPECT_EQ(node(digit)->getPosition(), digitHome) << call;
    }
    // Showing the popup must leave no extra nodes behind, however often it is called.
    EXPECT_EQ(node("popup")->getChildrenCount(), popupNodes);
    const std::vector<std::string> spoken = c.spoken.empty()
                                                ? std::vector<std::string>{}
                                                : std::vector<std::string>{c.spoken, c.spoken};
    EXPECT_EQ(spokenNumbers(), spoken);
}

const std::set<std::string> kWords{"levelText", "completeText"};

// Copies the two words that are shown for every level and adds the digits to the copy, leaving the
// shared set as it is.
std::set<std::string> words(std::initializer_list<std::string> digits) {
    std::set<std::string> names = kWords;
    names.insert(digits);
    return names;
}

// 7 and 0 are single digits and get shifted. 11 needs the same digit in both places, which works
// only with a separate sprite set for each, and 12 tells the places apart. 100 and -4 do not fit
// in two digits, so only the words appear and no number is spoken.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelPopupTest,
    ::testing::Values(
        LevelCase{7, words({"firstDigit7"}), true, "coins/sounds/7.mp3"},
        LevelCase{11, words({"firstDigit1", "secondDigit1"}), false, "coins/sounds/11.mp3"},
        LevelCase{12, words({"firstDigit1", "secondDigit2"}), false, "coins/sounds/12.mp3"},
        LevelCase{0, words({"firstDigit0"}), true, "coins/sounds/0.mp3"},
        LevelCase{100, kWords, false, ""}, LevelCase{-4, kWords, false, ""}));

TEST_F(CoinsTest, ALevelWithoutDigitsIsLogged) {
    coins->setLevel(123);
    coins->showLevel();
    EXPECT_EQ(game.loggedEvents("coins.levelUnshown"), 1);
}

// true: through showLevel, false: through levelCompleted.
class PopupTimingTest : public CoinsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PopupTimingTest, FullyShownAtPointFourGoingAtThreePointNineGoneAtFourPointTwo) {
    coins->setLevel(7);
    if (GetParam()) {
        coins->showLevel();
    } else {
        coins->levelCompleted();
    }
    engine::Node* popup = node("popup");
    engine::Node* levelText = node("levelText");
    // Read after the call, when the word already stands 10 points to the right for a one-digit
    // level; the resting place is therefore 10 less.
    const float home = levelText->getPositionX() - 10;
    auto* sparkle = static_cast<engine::ParticleSystem*>(node("completionSparkle"));

    game.advance(0.2);
    EXPECT_GT(popup->getOpacity(), 0);
    EXPECT_LT(popup->getOpacity(), 255);
    game.advance(0.23);  // 0.43 s
    EXPECT_EQ(popup->getOpacity(), 255);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
    EXPECT_EQ(levelText->getOpacity(), 255);
    EXPECT_TRUE(sparkle->isActive());
    game.advance(3.44);  // 3.87 s
    EXPECT_EQ(popup->getOpacity(), 255);
    game.advance(0.16);  // 4.03 s
    EXPECT_GT(popup->getOpacity(), 0);
    EXPECT_LT(popup->getOpacity(), 255);
    EXPECT_FALSE(sparkle->isActive());
    game.advance(0.2);  // 4.23 s
    EXPECT_EQ(popup->getOpacity(), 0);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.9f);
    // The popup is already transparent here but the word is still shifted. It goes home only by
    // the next sample, so the jump back is never seen.
    EXPECT_FLOAT_EQ(levelText->getPositionX(), home + 10);
    game.advance(0.1);  // 4.33 s
    EXPECT_FLOAT_EQ(levelText->getPositionX(), home);
    EXPECT_EQ(spokenNumbers(), std::vector<std::string>{"coins/sounds/7.mp3"});
}

INSTANTIATE_TEST_SUITE_P(BothNames, PopupTimingTest, ::testing::Bool());

TEST_F(CoinsTest, GoingAwayEmptiesTheImageCachesButLiveSpritesKeepTheirImages) {
    auto keeper = engine::Sprite::create("black.png");
    ASSERT_NE(keeper->getTexture(), nullptr);
    // Makes sure that the cache holds something beforehand; otherwise the zero below would prove
    // nothing.
    ASSERT_GT(engine::SpriteFrameCache::getInstance().getSpriteFrameCount(), 0u);

    // The swap takes effect in the next frame, which is why one is run. From then on the fixture's
    // coins pointer must not be touched.
    engine::Director::getInstance()->replaceScene(engine::Scene::create(), 0);
    game.frames(1);

    EXPECT_EQ(engine::SpriteFrameCache::getInstance().getSpriteFrameCount(), 0u);
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), 0u);
    // Emptying the cache drops only the cache's own hold on a texture. A sprite that is still
    // alive keeps its image, and the width shows that it is usable.
    EXPECT_NE(keeper->getTexture(), nullptr);
    EXPECT_EQ(keeper->getTexture()->getPixelsWide(), 100);
}

}  // namespace
