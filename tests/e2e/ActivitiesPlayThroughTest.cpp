#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RunnerProcess.h"

namespace e2e {
namespace {

// The simulated platform's banner is 50 px high (set below), so from the main menu on every scene
// is squeezed into the lower 590 of the 640 points: a scene point (x, y) shows at (x, y * kSqueeze)
// on the screen, which is where a child taps.
constexpr double kSqueeze = 1.0 - 50.0 / 640.0;

std::string tap(double at, double x, double sceneY) {
    char line[64];
    std::snprintf(line, sizeof line, "%.2f tap %.1f %.1f\n", at, x, sceneY * kSqueeze);
    return line;
}

struct ScenePoint {
    double x;
    double y;
};

// A drag along a straight line between two scene points, as the finger moves it.
std::string drag(double at, ScenePoint from, ScenePoint to, double seconds) {
    char line[96];
    std::snprintf(line, sizeof line, "%.2f drag %.1f %.1f %.1f %.1f %.2f\n", at, from.x,
                  from.y * kSqueeze, to.x, to.y * kSqueeze, seconds);
    return line;
}

std::string screenshot(double at, const std::filesystem::path& file) {
    return std::to_string(at) + " screenshot " + file.string() + "\n";
}

// From the main menu's play button through the selection into the birthday card and the
// cake mixing, tapping each object once it is due and the loading screen has gone; the
// mixing's level popup is up at 53 s.
std::string toTheMixingReward(const std::filesystem::path& shots) {
    std::string script;
    script += "10 tap 834 145\n";  // play: the selection comes 1 s later
    script += tap(14, 880, 60);    // next without a choice starts the birthday card (14.5)
    script += screenshot(19.9, shots / "card-start.png");
    script += tap(20, 97, 185.5);  // the card in the box
    script += screenshot(21.2, shots / "card-open.png");
    script += tap(23.5, 108, 439);  // the ringing phone
    script += screenshot(25, shots / "card-call.png");
    script += screenshot(30.5, shots / "card-level.png");
    script += tap(31.5, 170, 560);  // next: the cake mixing starts at about 31.8
    script += screenshot(38, shots / "mixing-start.png");
    script += tap(38.1, 60, 548.5);    // bowl
    script += tap(38.7, 61.5, 437.5);  // egg
    script += tap(39.6, 60, 319);      // sugar
    script += tap(41.7, 61.5, 212.5);  // juice
    script += screenshot(42.2, shots / "mixing-juice.png");
    script += tap(43.8, 61.5, 95.5);  // milk
    script += screenshot(44.5, shots / "mixing-milk.png");
    script += tap(46.9, 60, 319);   // the oven, risen into the tray
    script += tap(48.8, 614, 183);  // the oven's start button
    script += screenshot(53.2, shots / "mixing-level.png");
    return script;
}

// The picker's thumbnails while its panel rests, top to bottom, and its next-page arrow.
constexpr double kThumbnailX = 903;
constexpr double kThumbnailY[] = {510, 340, 170};
constexpr double kNextPageY = 46;

// From the mixing's next button through the cake layering (cake 5) and the second tier
// (layer 10) to its level popup, following the pulsing tools and the hand's path.
std::string throughTheLayeringAndTheSecondTier(const std::filesystem::path& shots) {
    const ScenePoint handEnd{369, 338.5};
    std::string script;
    script += tap(54.5, 872, 80);  // the mixing's next: the layering starts at about 54.8
    const double layering = 54.75;
    script += tap(layering + 6.4, 73.5, 539.5);  // the plate, once the loading screen is gone
    script += tap(layering + 7.2, 72, 419.5);    // the cake picker, pulsing 0.5 s later
    script += tap(layering + 7.9, 900, kNextPageY);
    script += tap(layering + 8.2, kThumbnailX, kThumbnailY[1]);  // cake 5
    script += screenshot(layering + 8.5, shots / "layering-cake.png");
    script += tap(layering + 8.6, 72, 296.5);                 // the cream
    script += drag(layering + 9.3, {72, 175}, handEnd, 1);    // the tube, along the hand
    script += drag(layering + 19.6, {70.5, 64}, handEnd, 1);  // the strawberry, piped
    script += screenshot(layering + 24, shots / "layering-level.png");
    script += tap(layering + 25, 705, 560);  // next: the second tier starts at about 80
    const double tier = layering + 25.25;
    script += screenshot(tier + 6.3, shots / "tier-start.png");
    script += tap(tier + 6.4, 73.5, 539.5);  // the base
    script += tap(tier + 7.5, 72, 419.5);    // the layer picker, pulsing 1 s after the base
    for (double page : {8.1, 8.2, 8.3}) {
        script += tap(tier + page, 900, kNextPageY);
    }
    script += tap(tier + 8.5, kThumbnailX, kThumbnailY[0]);  // layer 10
    script += tap(tier + 8.8, 72, 296.5);                    // the cream
    script += drag(tier + 10, {72, 175}, handEnd, 1);        // the tube onto the cake
    script += screenshot(tier + 13, shots / "tier-piping.png");
    script += tap(tier + 20, 72, 59.5);    // the ring, 9 s after the drop
    script += tap(tier + 22.1, 70.5, 60);  // the chocolate, risen into the ring's place
    script += tap(tier + 24.2, 70.5, 60);  // the last slot with the topper
    script += screenshot(tier + 27.8, shots / "tier-level.png");
    script += std::to_string(tier + 29) + " quit\n";
    return script;
}

// The second tier chosen in the selection (once the strip has swept back), its next button
// once the loading screen has gone, then the cake decoration and the balloons, each object
// tapped a moment after it is due.
std::string decorationAndBalloons(const std::filesystem::path& shots) {
    std::string script;
    script += "10 tap 834 145\n";   // play: the selection comes 1 s later and sweeps for 5 s
    script += tap(17.5, 808, 406);  // the second tier's choice
    script += tap(18.5, 880, 60);   // next: the second tier starts at about 19
    script += tap(26, 215, 440);    // its next: the cake decoration starts at about 26.3
    script += tap(33, 69, 536.5);   // decoration button 1 fills the tray
    const double trayTaps[][2] = {{900, 484}, {897, 393}, {895.5, 329}, {915, 226.5},
                                  {897, 114}, {897, 373}, {900, 137}};
    double at = 34.8;
    for (const auto& decoration : trayTaps) {
        script += tap(at, decoration[0], decoration[1]);
        at += 0.6;
    }
    script += tap(39, 69, 416.5);   // decoration button 2
    script += tap(40, 897, 373);    // the top candles
    script += tap(40.6, 930, 237);  // the last decoration: coins at about 40.85
    script += tap(44.5, 200, 400);  // next: the balloons start at about 44.8
    for (double pump : {51.5, 54.5, 57.0, 59.5}) {
        script += tap(pump, 435, 167);
    }
    script += screenshot(53.9, shots / "balloons-burst.png");
    script += screenshot(62.3, shots / "balloons-kept.png");
    script += screenshot(65, shots / "balloons-finale.png");
    script += "69 quit\n";
    return script;
}

std::vector<std::string> effectsBetween(const RunnerProcess& runner, double from, double to) {
    std::vector<std::string> paths;
    for (json_t* effect : runner.events("effect")) {
        if (timeOf(effect) >= from && timeOf(effect) < to) {
            paths.push_back(stringMember(effect, "path"));
        }
    }
    return paths;
}

double sceneStart(const RunnerProcess& runner, const std::string& name) {
    for (json_t* scene : runner.events("scene")) {
        if (stringMember(scene, "name") == name) {
            return timeOf(scene);
        }
    }
    return -1;
}

std::vector<json_int_t> integersSet(const RunnerProcess& runner, const std::string& key) {
    std::vector<json_int_t> values;
    for (json_t* set : runner.events("set")) {
        if (stringMember(set, "key") == key) {
            values.push_back(json_integer_value(json_object_get(set, "value")));
        }
    }
    return values;
}

TEST(ActivitiesPlayThrough, BirthdayCardAndCakeMixingFromTheSelectionToTheSecondReward) {
    RunnerProcess runner;
    const char* keep = std::getenv("FROSTA_SCREENSHOT_DIR");
    const std::filesystem::path shots = keep ? std::filesystem::path(keep) : runner.folder();
    std::filesystem::create_directories(shots);
    ASSERT_EQ(runner.run(toTheMixingReward(shots) + "57 quit\n",
                         {"--promo-server", "http://127.0.0.1:9", "--ads", "simulate",
                          "--banner-height", "50"}),
              0)
        << runner.standardError();

    EXPECT_EQ(sceneNames(runner),
              (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection",
                                        "GamePlaySceneBabyT1", "GamePlaySceneEating"}));
    const double card = sceneStart(runner, "GamePlaySceneBabyT1");
    const double mixing = sceneStart(runner, "GamePlaySceneEating");
    ASSERT_GT(card, 0);
    ASSERT_GT(mixing, card);

    EXPECT_EQ(effectsBetween(runner, card, mixing),
              (std::vector<std::string>{
                  "sounds/scene1/speaking/start.mp3", "sounds/scene1/speaking/card.mp3",
                  "sounds/scene1/happy-bday.mp3", "sounds/scene1/speaking/phone-call.mp3",
                  "sounds/scene1/speaking/popup.mp3", "coins/sounds/coins.mp3",
                  "sounds/completion.mp3", "coins/sounds/1.mp3", "sounds/Selection.mp3"}));
    EXPECT_EQ(effectsBetween(runner, mixing, 1e9),
              (std::vector<std::string>{
                  "sounds/scene2/expressions-sound/1.mp3", "sounds/scene2/speaking/egg.mp3",
                  "sounds/scene2/egg-crack.mp3", "sounds/scene2/speaking/suger.mp3",
                  "sounds/scene2/expressions-sound/2.mp3", "sounds/scene2/oil-drop.mp3",
                  "sounds/scene2/speaking/milk.mp3", "sounds/scene2/pouring-liquid.mp3",
                  "sounds/scene2/speaking/start-oven.mp3", "sounds/scene2/oven-sound.mp3",
                  "sounds/scene2/speaking/its ready.mp3", "sounds/completion.mp3",
                  "coins/sounds/coins.mp3", "coins/sounds/2.mp3"}));

    EXPECT_EQ(coinTotals(runner), (std::vector<json_int_t>{20, 25, 30}));

    for (const char* shot :
         {"card-start.png", "card-open.png", "card-call.png", "card-level.png", "mixing-start.png",
          "mixing-juice.png", "mixing-milk.png", "mixing-level.png"}) {
        EXPECT_GT(std::filesystem::file_size(shots / shot), 0u) << shot;
    }
}

TEST(ActivitiesPlayThrough, FromTheSecondTiersNextThroughTheDecorationToTheBalloonReward) {
    RunnerProcess runner;
    const char* keep = std::getenv("FROSTA_SCREENSHOT_DIR");
    const std::filesystem::path shots = keep ? std::filesystem::path(keep) : runner.folder();
    std::filesystem::create_directories(shots);
    ASSERT_EQ(
        runner.run(decorationAndBalloons(shots), {"--promo-server", "http://127.0.0.1:9", "--ads",
                                                  "simulate", "--banner-height", "50"}),
        0)
        << runner.standardError();

    EXPECT_EQ(sceneNames(runner),
              (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection",
                                        "GamePlaySceneT3", "GamePlaySceneToTailor",
                                        "GamePlaySceneFeed"}));
    const double decoration = sceneStart(runner, "GamePlaySceneToTailor");
    const double balloons = sceneStart(runner, "GamePlaySceneFeed");
    ASSERT_GT(decoration, 0);
    ASSERT_GT(balloons, decoration);

    EXPECT_EQ(
        effectsBetween(runner, decoration, balloons),
        (std::vector<std::string>{
            "sounds/scene5/speaking/start.mp3", "sounds/Selection.mp3",
            "sounds/scene5/speaking/decoration (2).mp3",
            "sounds/scene5/speaking/decoration (3).mp3", "sounds/scene2/expressions-sound/5.mp3",
            "sounds/scene2/expressions-sound/4.mp3", "sounds/scene2/expressions-sound/3.mp3",
            "sounds/scene2/expressions-sound/2.mp3", "sounds/scene2/expressions-sound/1.mp3",
            "sounds/Selection.mp3", "sounds/scene2/expressions-sound/4.mp3",
            "sounds/scene2/expressions-sound/3.mp3", "coins/sounds/coins.mp3",
            "sounds/completion.mp3", "coins/sounds/5.mp3", "sounds/Selection.mp3"}));
    const char* const fill = "sounds/scene6/speaking/fill-baloons.mp3";
    const char* const air = "sounds/scene6/baloon-filling.mp3";
    EXPECT_EQ(effectsBetween(runner, balloons, 1e9),
              (std::vector<std::string>{
                  "sounds/Selection.mp3", fill, air, "sounds/scene6/baloon-blast.mp3",
                  "sounds/scene6/speaking/blast.mp3", fill, air, fill, air, fill, air,
                  "coins/sounds/coins.mp3", "sounds/completion.mp3", "coins/sounds/6.mp3"}));
    EXPECT_EQ(coinTotals(runner), (std::vector<json_int_t>{20, 25, 30}));

    for (const char* shot : {"balloons-burst.png", "balloons-kept.png", "balloons-finale.png"}) {
        EXPECT_GT(std::filesystem::file_size(shots / shot), 0u) << shot;
    }
}

TEST(ActivitiesPlayThrough, CakeLayeringAndSecondTierFromTheMixingsNextToTheFourthReward) {
    RunnerProcess runner;
    const char* keep = std::getenv("FROSTA_SCREENSHOT_DIR");
    const std::filesystem::path shots = keep ? std::filesystem::path(keep) : runner.folder();
    std::filesystem::create_directories(shots);
    ASSERT_EQ(runner.run(toTheMixingReward(shots) + throughTheLayeringAndTheSecondTier(shots),
                         {"--promo-server", "http://127.0.0.1:9", "--ads", "simulate",
                          "--banner-height", "50"}),
              0)
        << runner.standardError();

    std::vector<std::string> scenes;
    for (json_t* scene : runner.events("scene")) {
        scenes.push_back(stringMember(scene, "name"));
    }
    EXPECT_EQ(scenes,
              (std::vector<std::string>{"Policy", "Splash", "MainMenu", "GamePlaySceneSelection",
                                        "GamePlaySceneBabyT1", "GamePlaySceneEating",
                                        "GamePlaySceneBabyT2", "GamePlaySceneT3"}));
    const double layering = sceneStart(runner, "GamePlaySceneBabyT2");
    const double tier = sceneStart(runner, "GamePlaySceneT3");
    ASSERT_GT(layering, sceneStart(runner, "GamePlaySceneEating"));
    ASSERT_GT(tier, layering);

    EXPECT_EQ(effectsBetween(runner, layering, tier),
              (std::vector<std::string>{
                  "sounds/scene3/speaking/start.mp3", "sounds/scene3/speaking/cake-layer-2.mp3",
                  "sounds/scene3/speaking/cake-layer-4.mp3", "sounds/scene3/selection-1.mp3",
                  "sounds/scene3/speaking/yummy-cream.mp3", "sounds/scene3/speaking/layer.mp3",
                  "sounds/creamSound.mp3", "sounds/creamSound.mp3",
                  "sounds/scene3/speaking/strawbery.mp3", "coins/sounds/coins.mp3",
                  "sounds/completion.mp3", "coins/sounds/3.mp3", "sounds/Selection.mp3"}));
    EXPECT_EQ(effectsBetween(runner, tier, 1e9),
              (std::vector<std::string>{
                  "sounds/scene4/speaking/start.mp3", "sounds/scene4/speaking/cake-layer.mp3",
                  "sounds/scene3/speaking/cake-layer.mp3", "sounds/scene3/selection-2.mp3",
                  "sounds/scene4/speaking/cream-layer.mp3",
                  "sounds/scene4/speaking/white-decoration.mp3", "sounds/creamSound.mp3",
                  "sounds/creamSound.mp3", "sounds/scene4/speaking/white-layer.mp3",
                  "sounds/scene3/speaking/layer.mp3", "sounds/scene4/speaking/cake-layer.mp3",
                  "coins/sounds/coins.mp3", "sounds/completion.mp3", "coins/sounds/4.mp3"}));

    // Each scene starts from item 1 and stores the child's choice.
    EXPECT_EQ(integersSet(runner, "lipstick_number"), (std::vector<json_int_t>{1, 5}));
    EXPECT_EQ(integersSet(runner, "dress_number"), (std::vector<json_int_t>{1, 10}));
    EXPECT_EQ(coinTotals(runner), (std::vector<json_int_t>{20, 25, 30, 35, 40}));

    for (const char* shot : {"layering-cake.png", "layering-level.png", "tier-start.png",
                             "tier-piping.png", "tier-level.png"}) {
        EXPECT_GT(std::filesystem::file_size(shots / shot), 0u) << shot;
    }
}

}  // namespace
}  // namespace e2e
