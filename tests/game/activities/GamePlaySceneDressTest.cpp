/*
 * Plays the birthday party scene in a simulated game, tapping and dragging at design points and
 * then checking nodes, sounds, the running scene and frame counts. DressTest starts the scene in
 * SetUp and offers steps that build on each other: cutTheCake, then feedChild1, then
 * feedBothChildren. The buttons wait for the loading screen, so tests that press something first
 * advance past kLoadingScreen. Slice 2 can be dragged only once slice 1 is eaten. The fixtures
 * derived from DressTest repeat one scenario over a row of values: stored cakes, slices let go,
 * and buttons that leave the scene.
 */
#include "game/activities/GamePlaySceneDress.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "tests/game/activities/ActivityTestKit.h"
#include "tests/game/support/GameHarness.h"

namespace {

using activitytest::advanceTo;
using activitytest::kLoadingScreen;
using activitytest::timesPlayed;
using engine::Vec2;

// Where a child taps or drags, in design points.
constexpr Vec2 kCamera{700, 420};
// Where slice 1 rests once the cut is over, and where it returns when let go: 100 to the right of
// the place it holds before the cut.
constexpr Vec2 kSlice1{468, 204};
constexpr Vec2 kSlice1BeforeTheCut{368, 204};
constexpr Vec2 kSlice2{608, 202};
constexpr Vec2 kChild1Mouth{140, 470};
constexpr Vec2 kChild2Mouth{210, 460};
// Over the table, clear of every child.
constexpr Vec2 kAwayFromTheChildren{460, 420};

const char* const kButtonSound = "sounds/Selection.mp3";
const char* const kEatSound = "sounds/scene6/eat-sound.mp3";
const char* const kKnifeSound = "sounds/scene8/knife-cut.mp3";

// Frames stepped until `done` holds, at most `limit`; -1 when it never did.
int framesUntil(gametest::GameHarness& game, const std::function<bool()>& done, int limit) {
    // The condition is tested before a frame is stepped, so 0 means it held already and 8 means it
    // first held after the eighth frame. Each call counts from the moment it is made, so calls in
    // a row measure the gaps between events.
    for (int frames = 0; frames <= limit; ++frames) {
        if (done()) {
            return frames;
        }
        game.frames(1);
    }
    return -1;
}

class DressTest : public gametest::SceneTest {
  protected:
    void SetUp() override { start(); }

    // The scene has to be running before its layer can be looked up. This is separate from SetUp
    // so that a fixture can prepare the settings first and start the scene afterwards.
    void start() {
        game.run(GamePlaySceneDress::createScene());
        scene = game.layer<GamePlaySceneDress>();
        ASSERT_NE(scene, nullptr);
    }

    // Uses EXPECT because gtest allows ASSERT only in functions that return void, so a missing
    // node is reported by name and null is still returned. To ask whether a node exists at all,
    // call game.find directly.
    engine::Node* node(std::string_view name) const {
        engine::Node* found = game.find(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    engine::MenuItem* button(int tag) const {
        return static_cast<engine::MenuItem*>(node("decorationButton" + std::to_string(tag)));
    }

    // Tags run from 1 to 5 while the position array counts from 0, so tag 5, the knife, is at
    // index 4.
    void pressDecoration(int tag) { game.tap(btnPositions_bD[tag - 1]); }

    // Once the loading screen has let the buttons go, the knife, and the cut to its end.
    void cutTheCake() {
        advanceTo(game, kLoadingScreen + 0.1);
        pressDecoration(5);
        // The cut takes 98 frames from the press: 8 until the slices show, 60 more until the clap
        // and 30 more until the knife leaves. At 30 frames a second that is about 3.27 s, so 3.3 s
        // (99 frames) only just covers it. If the timetable grows, this wait must grow too.
        game.advance(3.3);
    }
    void feedChild1() {
        cutTheCake();
        game.drag(kSlice1, kChild1Mouth);
        game.frames(1);
    }
    void feedBothChildren() {
        // Slice 2 does not respond until slice 1 is eaten, so the order of the two drags cannot be
        // swapped.
        feedChild1();
        game.drag(kSlice2, kChild2Mouth);
        game.frames(1);
    }

    // Draws a frame, which the capture waits for, and hands its result over.
    void finishCapture() {
        game.screenshot(game.dataFolder() + "frame.png");
        // The file must be written before the two frames are stepped; otherwise the result could
        // arrive after the checks that depend on it.
        engine::ScreenCapture::getInstance().waitForWrites();
        game.frames(2);
    }

    GamePlaySceneDress* scene = nullptr;
};

TEST_F(DressTest, StartsAsItsNodeTableSays) {
    // A row gives name, image, position and z-order, then scale and visibility where they differ
    // from 1 and visible. Positions are relative to the parent: hostLips at {100, 49.5} is placed
    // within hostHead, not on the screen. Note that slice1 starts visible but at scale 0, while
    // slice2 and slice3 start hidden.
    activitytest::expectNodes(
        game, {
                  {"touchHearts", nullptr, {0, 0}, 500},
                  {"completionSparkle", nullptr, {480, 320}, 50},
                  {"background", "Dress2/bg.png", {480, 320}, 0},
                  {"hostBody", "mainMenu/man.png", {1912, 164.5f}, 3},
                  {"hostHead", "mainMenu/head.png", {1912, 431.5f}, 3},
                  {"hostLips", "mainMenu/lips.png", {100, 49.5f}, 3},
                  {"hostEye", "mainMenu/eye.png", {870.5f, 418}, 3, 1, false},
                  {"decorationC", "Dress2/decor/2.png", {356, 356}, 0, 1, false},
                  {"child1", "Dress2/boy1.png", {135, 280}, 0},
                  {"child2", "Dress2/boy2.png", {210, 272.5f}, 0},
                  {"child3", "Dress2/boy3.png", {291, 281.5f}, 0},
                  {"childEye1", "Dress2/eyes1.png", {138.7f, 503.3f}, 0},
                  {"childEye2", "Dress2/eyes2.png", {211.3f, 493}, 0},
                  {"childEye3", "Dress2/eyes1.png", {292.7f, 501.3f}, 0},
                  {"table", "Dress2/decor/table.png", {268, 122}, 0},
                  {"penguin", "Dress2/penguin/penguin.png", {489, 143.5f}, 0},
                  {"penguinAnimation", "Dress2/penguin/Anim/0.png", {403.5f, 134.7f}, 0},
                  {"photoFrame", "Dress/frame.png", {480, 320}, 102, 1, false},
                  {"plate", "shave2/plate.png", {238, 218}, 0, 0.368f},
                  {"lowerTier", "shave2/cake/1.png", {238, 258}, 1, 0.3568f},
                  {"lowerCream", "shave2/cake/cream.png", {266, 203}, 2},
                  {"topCream", "shave2/cream.png", {266, 314}, 2},
                  {"topping", "shave2/chari.png", {268, 325}, 2},
                  {"chocolate", "shave3/chocolate.png", {266, 10}, 2},
                  {"upperBase", "shave3/bace.png", {238, 308}, 2, 0.3568f},
                  {"upperTier", "shave3/cake/1.png", {238, 338}, 2, 0.3568f},
                  {"upperCream", "shave3/cream.png", {156, 132}, 2},
                  {"yellowLayer", "shave3/yellow.png", {158, 182}, 2},
                  {"ring", "shave3/ring.png", {158, 126}, 2},
                  {"innerRing", "shave3/ringInner.png", {158, 126}, 2},
                  {"top", "shave3/top.png", {147, 238}, 2},
                  {"slice3", "Dress2/decor/buttons/11 (3).png", {528, 190}, 0, 1, false},
                  {"mouth1", "Dress2/decor/buttons/lip 1 (2).png", {138, 471}, 0, 1, false},
                  {"mouth2", "Dress2/decor/buttons/3 (1).png", {207, 462}, 0, 1, false},
                  {"slice1", "Dress2/decor/buttons/11 (1).png", {368, 204}, 0, 0},
                  {"slice2", "Dress2/decor/buttons/11 (2).png", {608, 202}, 0, 1, false},
                  {"homeButton", nullptr, {640, 540}, 0},
                  {"refreshButton", nullptr, {740, 540}, 0},
                  {"cameraButton", nullptr, {700, 420}, 0},
                  {"backButton", nullptr, {540, 540}, 0},
                  {"buttonBackdrop0", "Dress2/decor/buttons/back.png", {58, 70}, 2},
                  {"buttonBackdrop4", "Dress2/decor/buttons/back.png", {519, 70}, 2},
                  {"decorationButton1", nullptr, {58, 70}, 0},
                  {"decorationButton3", nullptr, {292, 70}, 0},
                  {"decorationButton5", nullptr, {519, 70}, 0},
              });
    EXPECT_EQ(node("hostLips")->getParent(), node("hostHead"));
    EXPECT_EQ(node("chocolate")->getParent(), node("lowerTier"));
    EXPECT_EQ(node("top")->getParent(), node("upperTier"));
    // The tiers and the plate are scaled slightly differently in height than in width (0.3562
    // against 0.3568 for the tier), and a table row holds a single scale, so the height is checked
    // here.
    EXPECT_EQ(node("lowerTier")->getScaleY(), 0.3562f);
    EXPECT_EQ(node("plate")->getScaleY(), 0.367f);
    EXPECT_EQ(node("homeButton")->getParent()->getLocalZOrder(), 89) << "the menu";
    // The number in a button's name must equal its tag, because button() and pressDecoration()
    // both find a button by that number.
    for (int tag = 1; tag <= 5; ++tag) {
        EXPECT_EQ(button(tag)->getTag(), tag);
    }
}

// One row: the cake numbers stored before the scene starts, and the tier images the scene must
// then show. The number picks the image, so an upper value of 9 gives shave3/cake/9.png.
struct StoredCakes {
    const char* name;
    int lower;  // 0: never written
    int upper;
    const char* lowerImage;
    const char* upperImage;
};

class DressCakeTest : public DressTest, public ::testing::WithParamInterface<StoredCakes> {
  protected:
    // Left empty so that the scene does not start before the test body has written the settings;
    // the test calls start() itself.
    void SetUp() override {}
};

TEST_P(DressCakeTest, ShowsTheStoredCakesAndStoresCakeOneForAKeyNeverWritten) {
    const StoredCakes& cakes = GetParam();
    engine::SettingsStore& settings = game.settings();
    // Storing 0 would not be the same as leaving the key unwritten, so a 0 in the row skips the
    // write.
    if (cakes.lower != 0) {
        settings.setIntegerForKey("lipstick_number", cakes.lower);
    }
    if (cakes.upper != 0) {
        settings.setIntegerForKey("dress_number", cakes.upper);
    }
    start();
    activitytest::expectNodes(game, {
                                        {"lowerTier", cakes.lowerImage, {238, 258}, 1, 0.3568f},
                                        {"upperTier", cakes.upperImage, {238, 338}, 2, 0.3568f},
                                    });
    // A key that had a value keeps it, and one never written must hold 1 after the start. In the
    // row with 0 and 9 the lower key reads 1 and the upper key still reads 9.
    EXPECT_EQ(settings.getIntegerForKey("lipstick_number"), cakes.lower ? cakes.lower : 1);
    EXPECT_EQ(settings.getIntegerForKey("dress_number"), cakes.upper ? cakes.upper : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DressCakeTest,
    ::testing::Values(StoredCakes{"NeitherWritten", 0, 0, "shave2/cake/1.png", "shave3/cake/1.png"},
                      StoredCakes{"OnlyTheUpperWritten", 0, 9, "shave2/cake/1.png",
                                  "shave3/cake/9.png"},
                      StoredCakes{"BothWritten", 4, 12, "shave2/cake/4.png", "shave3/cake/12.png"}),
    activitytest::RowName());

TEST_F(DressTest, APartyFromTheDecorationsToThePhoto) {
    advanceTo(game, kLoadingScreen + 0.1);
    // The decorations are pressed out of order to show that they do not depend on each other; the
    // expected sounds below follow the same order 2, 4, 1, 3, 5. The knife comes last because it
    // starts the cut.
    for (int tag : {2, 4, 1, 3, 5}) {
        pressDecoration(tag);
        game.advance(0.1);
    }
    game.advance(3.3);
    game.drag(kSlice1, kChild1Mouth);
    game.advance(0.5);
    game.drag(kSlice2, kChild2Mouth);
    game.advance(1.5);

    // The whole list is compared, so an extra, missing or reordered sound fails the test. The two
    // slices sound different files when picked up: slice 1 plays kButtonSound, slice 2 plays
    // sounds/scene8/Selection.mp3.
    EXPECT_EQ(game.effectsPlayed(),
              (std::vector<std::string>{"sounds/dressUp/speaking/star.mp3",
                                        "sounds/scene8/speaking/start.mp3",
                                        kButtonSound,
                                        "sounds/scene2/expressions-sound/2.mp3",
                                        kButtonSound,
                                        "sounds/scene2/expressions-sound/4.mp3",
                                        kButtonSound,
                                        "sounds/scene2/expressions-sound/1.mp3",
                                        kButtonSound,
                                        "sounds/scene2/expressions-sound/3.mp3",
                                        kButtonSound,
                                        "sounds/scene2/expressions-sound/5.mp3",
                                        "sounds/scene1/happy-bday.mp3",
                                        kKnifeSound,
                                        "sounds/scene8/clap-sound.mp3",
                                        kButtonSound,
                                        kEatSound,
                                        "sounds/scene8/Selection.mp3",
                                        kEatSound,
                                        "sounds/completion.mp3"}));
    for (const char* made : {"decoration0", "decoration1", "decoration3", "knife"}) {
        EXPECT_NE(game.find(made), nullptr) << made;
    }
    // This node is in the scene from the start, hidden, so finding it would prove nothing; being
    // visible is what shows that its button worked.
    EXPECT_TRUE(node("decorationC")->isVisible());
    EXPECT_LT(node("knife")->getPosition().x, -180) << "off the screen, still sawing";
    EXPECT_EQ(node("slice1")->getScale(), 0);
    EXPECT_EQ(node("slice2")->getScale(), 0);
    // Slice 3 started at x 528 and has moved out past the right edge, keeping its height.
    EXPECT_EQ(node("slice3")->getPosition(), (Vec2{1550, 190}));
    EXPECT_NE(node("cameraButton")->getPosition(), kCamera) << "the camera shakes";
    EXPECT_EQ(activitytest::totalCoins(game), -1) << "the party pays no coins";

    // The camera is moving by now, so the tap goes to where it is at this moment and not to
    // kCamera.
    game.tap(node("cameraButton")->getPosition());
    EXPECT_TRUE(node("photoFrame")->isVisible());
    finishCapture();
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneSnapShot");
    EXPECT_TRUE(
        engine::FileUtils::getInstance().isFileExist(game.dataFolder() + "GalleryImageName.png"));
}

TEST_F(DressTest, EachPartyButtonWorksOnceAndStopsPulsing) {
    advanceTo(game, kLoadingScreen + 0.1);
    for (int tag = 1; tag <= 5; ++tag) {
        SCOPED_TRACE(tag);
        const std::string sound = "sounds/scene2/expressions-sound/" + std::to_string(tag) + ".mp3";
        pressDecoration(tag);
        // The scale is read right after the first press and compared 0.6 s later; a pulse still
        // running would have changed it.
        const float scale = button(tag)->getScale();
        game.advance(0.3);
        pressDecoration(tag);
        game.advance(0.3);
        EXPECT_EQ(timesPlayed(game, sound), 1);
        EXPECT_FALSE(button(tag)->isEnabled());
        EXPECT_EQ(button(tag)->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(button(tag)->getScale(), scale);
    }
    // The second presses are silent: five buttons pressed twice give five button sounds, and the
    // knife cuts once.
    EXPECT_EQ(timesPlayed(game, kKnifeSound), 1);
    EXPECT_EQ(timesPlayed(game, kButtonSound), 5);
}

TEST_F(DressTest, TheCutComesOnItsTimetableAfterTheKnife) {
    advanceTo(game, kLoadingScreen + 0.1);
    pressDecoration(5);
    // 0.25 s is seven and a half frames: the eighth frame is the first at or past it.
    EXPECT_EQ(framesUntil(
                  game, [&] { return node("slice3")->isVisible(); }, 20),
              8);
    EXPECT_TRUE(node("slice2")->isVisible());
    EXPECT_TRUE(game.played(kKnifeSound));
    // Counted from the frame where the slices appeared, so 60 frames are 2 s after the knife
    // sound, or 68 frames after the press.
    EXPECT_EQ(framesUntil(
                  game, [&] { return game.played("sounds/scene8/clap-sound.mp3"); }, 90),
              60);
    // The knife's sawing is one running action and its way out is the second, so a count of 2
    // marks the frame where it starts to leave.
    EXPECT_EQ(framesUntil(
                  game, [&] { return node("knife")->getNumberOfRunningActions() == 2; }, 60),
              30)
        << "the knife leaves while it saws";
    EXPECT_EQ(node("slice1")->getPosition(), kSlice1);
    EXPECT_EQ(node("slice1")->getScale(), 1);
}

TEST_F(DressTest, TheSlicesCannotBeTouchedBeforeTheKnife) {
    advanceTo(game, kLoadingScreen + 0.1);
    // Presses every decoration except 5, the knife, so no cut may start.
    for (int tag = 1; tag <= 4; ++tag) {
        pressDecoration(tag);
    }
    // Longer than the 3.3 s a whole cut needs, so a cut started by a wrong button would be over
    // and visible in the checks. The records are cleared afterwards so that only sounds caused by
    // the drags can appear.
    game.advance(4);
    game.clearRecords();
    game.drag(kSlice1BeforeTheCut, kChild1Mouth);
    game.drag(kSlice2, kChild2Mouth);
    game.advance(1);

    EXPECT_TRUE(game.effectsPlayed().empty());
    EXPECT_EQ(node("slice1")->getPosition(), kSlice1BeforeTheCut);
    EXPECT_EQ(node("slice1")->getScale(), 0);
    EXPECT_EQ(node("slice2")->getPosition(), kSlice2);
    EXPECT_FALSE(node("slice2")->isVisible());
    EXPECT_FALSE(node("mouth1")->isVisible());
    EXPECT_FALSE(node("mouth2")->isVisible());
}

// One row: the slice to lift, the mouth that opens for it and the place it returns to.
// firstSliceEaten is set for slice 2, which cannot be lifted before slice 1 is gone.
struct Release {
    const char* name;
    bool firstSliceEaten;
    const char* slice;
    const char* mouth;
    Vec2 home;
};

class DressReleaseTest : public DressTest, public ::testing::WithParamInterface<Release> {};

// Let go away from its child, the slice goes back to its place and pulses again; the
// next touch must pick it up again before it follows the finger.
TEST_P(DressReleaseTest, ASliceLetGoAwayFromItsChildGoesBackAndPulses) {
    const Release& release = GetParam();
    if (release.firstSliceEaten) {
        feedChild1();
    } else {
        cutTheCake();
    }
    engine::Node* slice = node(release.slice);
    game.touchDown(release.home);
    EXPECT_TRUE(node(release.mouth)->isVisible()) << "the child opens its mouth";
    // Picking the slice up stops its pulse; a pulse left running would go on changing its scale
    // under the finger.
    EXPECT_EQ(slice->getNumberOfRunningActions(), 0u);
    game.touchMove(kAwayFromTheChildren);
    EXPECT_EQ(slice->getPosition(), kAwayFromTheChildren);
    // While held, the slice is drawn above its neighbours, and 105 is also above the photo frame's
    // 102.
    EXPECT_EQ(slice->getLocalZOrder(), 105);
    game.touchUp(kAwayFromTheChildren);

    // No frame is stepped between the release and these checks, so the return home, the closed
    // mouth and the new pulse must all happen in the touch-up itself.
    EXPECT_EQ(slice->getPosition(), release.home);
    EXPECT_FALSE(node(release.mouth)->isVisible());
    EXPECT_EQ(slice->getNumberOfRunningActions(), 1u);
    game.advance(0.25);
    EXPECT_GT(slice->getScale(), 1.0f) << "pulsing";

    // This drag starts where the slice was let go, not where it is now. If the scene still took
    // the slice as held, it would follow the finger to {700, 500}.
    game.drag(kAwayFromTheChildren, {700, 500});
    EXPECT_EQ(slice->getPosition(), release.home);
    EXPECT_EQ(slice->getNumberOfRunningActions(), 1u) << "one pulse, not one per lift";
    EXPECT_EQ(timesPlayed(game, kEatSound), release.firstSliceEaten ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Slices, DressReleaseTest,
                         ::testing::Values(Release{"First", false, "slice1", "mouth1", kSlice1},
                                           Release{"Second", true, "slice2", "mouth2", kSlice2}),
                         activitytest::RowName());

TEST_F(DressTest, ASliceIsEatenAsSoonAsItTouchesItsChildWhileStillHeld) {
    cutTheCake();
    game.touchDown(kSlice1);
    // The slice's box (90 wide) reaches the right edge of child 1's (x 210) at x 255.
    game.touchMove({256, 300});
    EXPECT_FALSE(game.played(kEatSound));
    game.touchMove({254, 300});
    EXPECT_TRUE(game.played(kEatSound));
    // The slice jumps from the finger to a fixed place at the mouth, where it shrinks to nothing
    // within 0.25 s.
    EXPECT_EQ(node("slice1")->getPosition(), (Vec2{151, 477}));
    EXPECT_FALSE(node("mouth1")->isVisible());
    game.touchMove({400, 400});
    EXPECT_EQ(node("slice1")->getPosition(), (Vec2{151, 477})) << "no longer held";
    game.advance(0.25);
    EXPECT_EQ(node("slice1")->getScale(), 0);
    // Lifting the finger must not run the return home that a slice let go uneaten gets.
    game.touchUp({400, 400});
    EXPECT_EQ(node("slice1")->getPosition(), (Vec2{151, 477}));
    EXPECT_EQ(node("slice2")->getNumberOfRunningActions(), 1u) << "slice 2 pulses";
}

TEST_F(DressTest, TheSecondSliceWaitsForTheFirstToBeEaten) {
    cutTheCake();
    // Visible is not the same as ready: slice 2 shows from the start of the cut, yet the drag
    // below must leave it alone until slice 1 is eaten.
    ASSERT_TRUE(node("slice2")->isVisible());
    game.drag(kSlice2, kChild2Mouth);
    game.advance(0.5);
    EXPECT_EQ(node("slice2")->getPosition(), kSlice2);
    EXPECT_FALSE(node("mouth2")->isVisible());
    EXPECT_FALSE(game.played(kEatSound));
    EXPECT_FALSE(game.played("sounds/scene8/Selection.mp3"));

    game.drag(kSlice1, kChild1Mouth);
    game.frames(1);
    game.drag(kSlice2, kChild2Mouth);
    EXPECT_EQ(timesPlayed(game, kEatSound), 2);
    EXPECT_EQ(node("slice2")->getPosition(), (Vec2{202, 474}));
}

TEST_F(DressTest, TheCameraShakesOneSecondAfterTheSecondSliceIsEaten) {
    feedChild1();
    // Drags here instead of calling feedBothChildren, whose extra frame after the drag would shift
    // the count. Completion comes at 15 frames (0.5 s) and the shake 15 frames later, which makes
    // the full second.
    game.drag(kSlice2, kChild2Mouth, 1);
    EXPECT_EQ(framesUntil(
                  game, [&] { return game.played("sounds/completion.mp3"); }, 30),
              15);
    EXPECT_TRUE(dynamic_cast<engine::ParticleSystem*>(node("completionSparkle"))->isActive());
    EXPECT_EQ(node("slice3")->getNumberOfRunningActions(), 1u) << "slice 3 leaves";
    EXPECT_EQ(framesUntil(
                  game, [&] { return node("cameraButton")->getNumberOfRunningActions() > 0; }, 30),
              15);
}

TEST_F(DressTest, TheCameraHidesEverythingButThePartyForThePhoto) {
    feedBothChildren();
    game.advance(1);
    game.tap(kCamera);
    for (const char* hidden :
         {"completionSparkle", "childEye1", "childEye2", "childEye3", "hostEye", "slice3",
          "buttonBackdrop0", "buttonBackdrop4", "cameraButton", "refreshButton", "homeButton",
          "backButton", "decorationButton1", "decorationButton5"}) {
        EXPECT_FALSE(node(hidden)->isVisible()) << hidden;
    }
    EXPECT_TRUE(node("photoFrame")->isVisible());
    EXPECT_FALSE(static_cast<engine::MenuItem*>(node("cameraButton"))->isEnabled());
    EXPECT_FALSE(static_cast<engine::MenuItem*>(node("backButton"))->isEnabled());
    // Slice 2 is missing from this count because its pick-up plays a different file.
    EXPECT_EQ(timesPlayed(game, kButtonSound), 3) << "knife, slice 1, camera";

    finishCapture();
    engine::Director& director = *engine::Director::getInstance();
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneSnapShot");
    // At 30 frames a second, 0.8 s is 24 frames. The fade must still run after 21 of them and be
    // over 2 frames later; the frames stepped by finishCapture have already used up part of it.
    game.advance(0.8 - 3 * gametest::GameHarness::kFrame);
    EXPECT_TRUE(director.isInTransition());
    game.advance(2 * gametest::GameHarness::kFrame);
    EXPECT_FALSE(director.isInTransition());
}

TEST_F(DressTest, AFailedCaptureKeepsThePhotoLayout) {
    // A folder inside a plain file cannot be made, even by root.
    const std::string blocker = game.dataFolder() + "blocker";
    // The temporary stream closes at the end of the statement, so the plain file exists before the
    // writable path is set to a folder beneath it.
    std::ofstream(blocker) << "x";
    engine::FileUtils::getInstance().setWritablePath(blocker + "/photos/");

    advanceTo(game, kLoadingScreen + 0.1);
    // The camera works as soon as the loading screen is gone; the children need not have been fed.
    game.tap(kCamera);
    finishCapture();
    game.advance(2);

    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneDress");
    // Only the dress scene was ever entered, so the failure did not lead to the photo scene even
    // briefly.
    EXPECT_EQ(game.scenesEntered().size(), 1u);
    EXPECT_EQ(game.loggedEvents("dress.captureFailed"), 1);
    EXPECT_TRUE(node("photoFrame")->isVisible());
    for (const char* hidden : {"cameraButton", "homeButton", "decorationButton3", "slice3"}) {
        EXPECT_FALSE(node(hidden)->isVisible()) << hidden;
    }
    // The camera and home buttons are hidden but their places are still tapped. One second is well
    // beyond the 0.25 s that leaving takes, so a button that still reacted would have changed the
    // scene.
    game.tap(kCamera);
    game.tap({640, 540});
    game.advance(1);
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneDress");
}

// One row: where the button is, the scene it leads to and how often the button sound is heard. No
// target may be GamePlaySceneDress itself, because the test notices the departure by the change of
// scene name.
struct Leave {
    const char* name;
    Vec2 button;
    const char* target;
    int buttonSounds;  // home sounds its button again as the fade starts
};

class DressLeaveTest : public DressTest, public ::testing::WithParamInterface<Leave> {};

// Pressed during the cut: the cut stops, nothing else can be pressed, and the new scene
// comes 0.25 s later through the long fade.
TEST_P(DressLeaveTest, LeavesThroughTheLongFadeAndCancelsTheCut) {
    const Leave& leave = GetParam();
    advanceTo(game, kLoadingScreen + 0.1);
    pressDecoration(5);
    game.advance(0.5);
    // Drops the sounds of the knife press and the cut so far, leaving only what follows the leave
    // button.
    game.clearRecords();
    game.tap(leave.button);
    game.tap(btnPositions_bD[0]);
    game.tap(kCamera);
    // 0.25 s is seven and a half frames: the eighth frame is the first at or past it.
    EXPECT_EQ(framesUntil(
                  game, [&] { return game.runningSceneName() != "GamePlaySceneDress"; }, 20),
              8);
    EXPECT_EQ(game.runningSceneName(), leave.target);
    // The list must hold the button sound alone, repeated buttonSounds times. A reaction to the
    // decoration or camera tap above would add a sound and fail here.
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>(leave.buttonSounds, kButtonSound));

    engine::Director& director = *engine::Director::getInstance();
    // The fade is bracketed as in the photo test: still running after 22 of its 24 frames,
    // finished by frame 25.
    game.advance(0.8 - 2 * gametest::GameHarness::kFrame);
    EXPECT_TRUE(director.isInTransition());
    game.advance(3 * gametest::GameHarness::kFrame);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_FALSE(game.played("sounds/scene8/clap-sound.mp3"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, DressLeaveTest,
                         ::testing::Values(Leave{"Home", {640, 540}, "MainMenu", 2},
                                           Leave{"Refresh", {740, 540}, "GamePlaySceneBabyT1", 1},
                                           Leave{"Back", {540, 540}, "GamePlaySceneMakeUp", 1}),
                         activitytest::RowName());

TEST_F(DressTest, TheChildrenBlinkEachForItsOwnTime) {
    // The lids close in 0.05 s, stay closed for the child's time, open in 0.05 s and
    // stay open for 5 s: 0.3 s, 0.4 s and 0.5 s closed from left to right.
    const struct {
        double at;
        int opacities[3];
    } looks[] = {{0.3, {255, 255, 255}}, {0.42, {0, 255, 255}}, {0.52, {0, 0, 255}},
                 {0.62, {0, 0, 0}},      {5.3, {0, 0, 0}},      {5.47, {255, 0, 0}}};
    for (const auto& look : looks) {
        // The times count from the start of the scene, not from the previous look, so the rows
        // must stay in rising order.
        advanceTo(game, look.at);
        for (int child = 0; child < 3; ++child) {
            EXPECT_EQ(node("childEye" + std::to_string(child + 1))->getOpacity(),
                      look.opacities[child])
                << "child " << child + 1 << " at " << look.at << " s";
        }
    }
}

}  // namespace
