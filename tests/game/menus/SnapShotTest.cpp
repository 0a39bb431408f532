/*
 * Checks the snapshot scene: its sounds, saving a picture of the screen without buttons, a failed
 * save, leaving for the main menu, and fitting photos of different sizes. SetUp writes a photo in
 * one flat colour before it creates the scene. A save hides the menu, captures the next drawn
 * frame into the same file and then reports by a bridge message, so tests call finishCapture
 * between the tap and their checks. The button and menu pointers belong to the scene SetUp
 * started.
 */
#include "game/menus/GamePlaySceneSnapShot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "tests/game/menus/MenuSceneTest.h"
#include "tests/support/RenderTestKit.h"

namespace {

using engine::Color4B;

// One flat colour, so a pixel that differs from it must come from something drawn over the photo.
const Color4B kPhotoColour{20, 140, 200, 255};

class SnapShotTest : public MenuSceneTest {
  protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        writePhoto(480, 320);
        game.run(GamePlaySceneSnapShot::createScene());
        save = static_cast<engine::MenuItem*>(node("saveButton"));
        home = static_cast<engine::MenuItem*>(node("homeButton"));
        menu = node("sceneMenu");
        ASSERT_NE(save, nullptr);
        ASSERT_NE(home, nullptr);
        ASSERT_NE(menu, nullptr);
    }

    // Both the photo the scene shows and the picture it saves live at this path; a save replaces
    // the photo.
    std::string photoPath() const { return game.dataFolder() + "GalleryImageName.png"; }

    void writePhoto(int width, int height) const {
        rendertest::writePng(photoPath(), width, height, [](int, int) { return kPhotoColour; });
    }

    // Draws a frame, which the capture waits for, and hands the result over.
    void finishCapture() {
        game.screenshot(game.dataFolder() + "frame.png");
        // Waits before stepping, so the outcome is ready for the frames below to deliver;
        // otherwise they could pass while the file is still being written.
        engine::ScreenCapture::getInstance().waitForWrites();
        game.frames(2);
    }

    // The colour of the written picture at a design point (origin bottom-left).
    Color4B pictureAt(engine::Vec2 point) const {
        auto picture = engine::Texture::createFromFile(photoPath());
        // An ASSERT cannot be used in a function that returns a value, so a missing picture is
        // reported here and a default colour returned.
        EXPECT_NE(picture, nullptr);
        // Pixel rows count from the top: in a picture 640 high, design y = 110 is row 529.
        return picture ? picture->getPixel(static_cast<int>(point.x),
                                           picture->getPixelsHigh() - 1 - static_cast<int>(point.y))
                       : Color4B{};
    }

    engine::MenuItem* save = nullptr;
    engine::MenuItem* home = nullptr;
    engine::Node* menu = nullptr;
};

TEST_F(SnapShotTest, SetUpPlaysTheThreeSoundsAndPulsesBothButtons) {
    EXPECT_EQ(game.effectsPlayed(),
              (std::vector<std::string>{"sounds/completion.mp3", "sounds/save-image.mp3",
                                        "sounds/dressUp/speaking/camera 2.mp3"}));
    game.advance(0.45);
    EXPECT_GT(save->getScale(), 1.0f);
    EXPECT_GT(home->getScale(), 1.0f);
}

TEST_F(SnapShotTest, SaveWritesThePictureWithoutTheButtonsAndCanBeUsedAgain) {
    // With the buttons shown, the frame has them where they sit.
    game.advance(1);
    game.screenshot(game.dataFolder() + "shown.png");
    auto before = engine::Texture::createFromFile(game.dataFolder() + "shown.png");
    ASSERT_NE(before, nullptr);
    // Proves that a button really covers this spot while shown; otherwise finding the photo's
    // colour there after the save would mean nothing. The row counts from the top, so 530 is close
    // to the design height 110 used below.
    ASSERT_FALSE(rendertest::near(before->getPixel(344, 530), kPhotoColour, 8));

    // The second round shows that the menu and the button have come back into working order.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        tapNode(save);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_FALSE(save->isEnabled());
        EXPECT_TRUE(game.played("sounds/save-button.mp3"));
        EXPECT_TRUE(game.played("sounds/save-image.mp3"));
        // Tapped again while the capture is pending; a second save would push the message count
        // past the round number.
        tapNode(save);
        finishCapture();
        EXPECT_EQ(messageCount("savePhoto"), round);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(save->isEnabled());
        for (engine::Vec2 button : {engine::Vec2{344, 110}, engine::Vec2{644, 110}}) {
            EXPECT_TRUE(rendertest::near(pictureAt(button), kPhotoColour, 8))
                << rendertest::describe(pictureAt(button));
        }
        game.advance(0.5);
    }
}

// On failure no message goes out, one event is logged, and the menu stays hidden with the save
// button disabled, so a further tap has no effect.
TEST_F(SnapShotTest, AFailedCaptureLeavesTheSceneSaving) {
    // A folder inside a plain file cannot be made, even by root.
    const std::string blocker = game.dataFolder() + "blocker";
    std::ofstream(blocker) << "x";
    engine::FileUtils::getInstance().setWritablePath(blocker + "/photos/");

    tapNode(save);
    finishCapture();
    game.advance(1);
    EXPECT_EQ(messageCount("savePhoto"), 0);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(game.loggedEvents("snapshot.captureFailed"), 1);
    tapNode(save);
    EXPECT_EQ(game.runningSceneName(), "GamePlaySceneSnapShot");
}

// Both ends of the range are included.
bool anyEffectPlaying(unsigned first, unsigned last) {
    for (unsigned effect = first; effect <= last; ++effect) {
        if (engine::AudioEngine::getInstance().isEffectPlaying(effect)) {
            return true;
        }
    }
    return false;
}

TEST_F(SnapShotTest, HomeFadesToTheMainMenuAtOnceAndCutsTheButtonSound) {
    // Effect numbers count up and are not handed out again: a probe tells which numbers
    // the set-up's three sounds have and which the button sound will get.
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // If the set-up's sounds were 1, 2 and 3, the probe is 4 and the button sound will be 5. The
    // probe is stopped at once so that it does not count as playing itself.
    const unsigned probe = audio.playEffect("sounds/save-button.mp3");
    audio.stopEffect(probe);
    ASSERT_TRUE(anyEffectPlaying(probe - 3, probe - 1));

    tapNode(home);
    EXPECT_TRUE(game.played("sounds/save-button.mp3"));
    // Runs from the set-up's first sound to a few numbers past the button sound: the tap started
    // the sound, and leaving the scene has already silenced it with the others.
    EXPECT_FALSE(anyEffectPlaying(probe - 3, probe + 8));
    EXPECT_FALSE(home->isEnabled());
    tapNode(save);
    EXPECT_EQ(messageCount("savePhoto"), 0);
    // The main menu takes over before the next step; the fade counts from the tap.
    const double tapped = game.now();
    EXPECT_EQ(game.framesIn(secondsUntilScene("MainMenu", 1)), 1);
    secondsUntilFadeEnds();
    EXPECT_EQ(game.framesIn(game.now() - tapped), game.framesOf(0.5));
}

struct PhotoSize {
    int width;
    int height;
};

// The photo is stretched on each axis by itself, without keeping its shape: 90 x 90 grows about
// 10.7 times in width and 7.1 times in height to fill 960 x 640.
TEST_F(SnapShotTest, TheNewPhotoCoversTheScreenWhateverItsSize) {
    for (PhotoSize size :
         {PhotoSize{960, 640}, PhotoSize{480, 320}, PhotoSize{1920, 1080}, PhotoSize{90, 90}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        writePhoto(size.width, size.height);
        runFresh(GamePlaySceneSnapShot::createScene());
        auto* photo = static_cast<engine::Sprite*>(node("photo"));
        ASSERT_NE(photo, nullptr);
        // The picture of this visit, not one cached from an earlier one.
        ASSERT_NE(photo->getTexture(), nullptr);
        // Each size differs from the one before, including the 480 x 320 photo from SetUp, so a
        // texture kept from an earlier visit would show here.
        EXPECT_EQ(photo->getTexture()->getPixelsWide(), size.width);
        EXPECT_EQ(photo->getTexture()->getPixelsHigh(), size.height);
        const engine::Rect box = photo->getBoundingBox();
        EXPECT_NEAR(box.origin.x, 0, 1e-3);
        EXPECT_NEAR(box.origin.y, 0, 1e-3);
        EXPECT_NEAR(box.size.width, 960, 1e-3);
        EXPECT_NEAR(box.size.height, 640, 1e-3);
    }
}

}  // namespace
