/*
 * Checks that a requested screen capture becomes an image file and that its result reaches the
 * callback and the observer. A request waits for the next drawn frame, the file is then written
 * apart from the drawing, and the result is handed over when a later frame starts. The fixture
 * runs these steps in that order, so the tests need no sleeps. Other cases cover a file that is
 * overwritten, several requests for one frame and a folder that cannot be created.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <optional>

#include "RenderFixtures.h"
#include "engine/render/FrameDraw.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace rendertest;
using engine::Director;
using engine::ScreenCapture;

struct Outcome {
    bool ok = false;
    std::string path;
};

class ScreenCaptureTest : public AssetFolderTest {
  protected:
    // The base goes first, since it empties the caches and points FileUtils at the scratch folder
    // from which the sprite is loaded. The writable path is a setting of its own, so it is saved
    // and restored here.
    void SetUp() override {
        AssetFolderTest::SetUp();
        savedWritable_ = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(folder_.file("data"));
        useView(1280, 720);
        writeQuadrants("quads.png", 32, 16);
        auto scene = engine::Scene::create();
        auto sprite = engine::Sprite::create("quads.png");
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(0, 0);
        sprite->setContentSize({960, 640});  // the quadrants fill the screen
        scene->addChild(sprite);
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        // The capture object is shared by all tests. Writes are finished and results handed over
        // before the writable path changes back, so nothing is left pending for the next test.
        ScreenCapture::getInstance().waitForWrites();
        ScreenCapture::getInstance().deliverResults();
        ScreenCapture::getInstance().setObserver(nullptr);
        engine::FileUtils::getInstance().setWritablePath(savedWritable_);
        AssetFolderTest::TearDown();
    }

    // Draws a frame, lets the writer finish, then starts the next frame, where results
    // are handed over.
    void frame() {
        engine::drawDirectorFrame(canvas_.renderer());
        ScreenCapture::getInstance().waitForWrites();
        Director::getInstance()->advance(1.0f / 30);
    }

    // Has the same size as the view set in SetUp, so a pixel of the canvas matches the same pixel
    // of the saved image.
    Canvas canvas_{1280, 720};
    std::string savedWritable_;
};

TEST_F(ScreenCaptureTest, WritesTheNextFrameAndReportsOnALaterFrameStart) {
    // An empty optional means that no report has come, which a plain bool could not tell apart
    // from a reported failure.
    std::optional<Outcome> outcome;
    std::vector<std::pair<std::string, bool>> observed;
    ScreenCapture::getInstance().setObserver(
        [&](const std::string& file, bool ok) { observed.emplace_back(file, ok); });
    engine::captureScreen(
        [&](bool ok, const std::string& path) {
            outcome = Outcome{ok, path};
        },
        "GalleryImageName.png");
    Director::getInstance()->advance(1.0f / 30);  // no frame drawn yet: nothing to report
    EXPECT_FALSE(outcome);

    frame();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->ok);
    const std::string expectedPath =
        engine::FileUtils::getInstance().getWritablePath() + "GalleryImageName.png";
    EXPECT_EQ(outcome->path, expectedPath);
    EXPECT_EQ(observed,
              (std::vector<std::pair<std::string, bool>>{{"GalleryImageName.png", true}}));
    // The .part file beside the target must be gone once success is reported.
    EXPECT_FALSE(std::filesystem::exists(expectedPath + ".part"));

    // The file holds the frame at the window's pixel size.
    SDL_Surface* image = IMG_Load(expectedPath.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 1280);
    EXPECT_EQ(image->h, 720);
    // The loaded image may have another pixel layout; RGBA32 puts the bytes in the order r, g, b,
    // a on any machine, as the lambda below reads them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(image);
    ASSERT_NE(rgba, nullptr);
    auto at = [&](int x, int y) {
        // Rows are stepped by pitch, because a surface may pad them beyond width * 4 bytes.
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return engine::Color4B{p[0], p[1], p[2], p[3]};
    };
    // One probe lies in each quadrant, whose borders are x 640 and y 360. The match is exact,
    // because PNG keeps pixels without loss.
    for (auto [x, y] :
         {std::pair{100, 100}, std::pair{1200, 100}, std::pair{100, 700}, std::pair{1200, 700}}) {
        EXPECT_EQ(at(x, y), canvas_.pixel(x, y)) << x << ", " << y;
    }
    EXPECT_TRUE(near(at(100, 100), kRed));
    EXPECT_TRUE(near(at(1200, 700), kWhite));
    SDL_FreeSurface(rgba);

    // One capture, one report.
    outcome.reset();
    frame();
    EXPECT_FALSE(outcome);
}

// Every capture rewrites the same photo file; a sprite made from it afterwards must show
// the new picture, not the texture cached from the last one.
TEST_F(ScreenCaptureTest, ASpriteOfTheFileMadeAfterACaptureShowsTheNewPicture) {
    const std::string photo = engine::FileUtils::getInstance().getWritablePath() + "photo.png";
    // Loading this small black picture first puts the path into the texture cache. The widths then
    // tell the two apart: 4 for the old picture, 1280 for the capture.
    writePng(photo, 4, 4, [](int, int) { return kBlack; });
    auto old = engine::Sprite::create(photo);
    ASSERT_TRUE(old->getTexture());
    engine::captureScreen([](bool, const std::string&) {}, "photo.png");
    frame();
    auto fresh = engine::Sprite::create(photo);
    ASSERT_TRUE(fresh->getTexture());
    EXPECT_EQ(fresh->getTexture()->getPixelsWide(), 1280);
    EXPECT_TRUE(near(fresh->getTexture()->getPixel(10, 10), kRed));
    EXPECT_EQ(old->getTexture()->getPixelsWide(), 4);  // the old sprite keeps its picture
}

TEST_F(ScreenCaptureTest, SeveralCapturesOfOneFrameAllArrive) {
    int reports = 0;
    for (const char* name : {"a.png", "b.png", "a.png"}) {
        // A failure adds 100, so it cannot be mistaken for a success: two successes and one
        // failure give 102, not 3. The repeated a.png must be reported twice although it ends as
        // one file.
        engine::captureScreen([&](bool ok, const std::string&) { reports += ok ? 1 : 100; }, name);
    }
    frame();
    EXPECT_EQ(reports, 3);
    EXPECT_TRUE(std::filesystem::exists(folder_.file("data/a.png")));
    EXPECT_TRUE(std::filesystem::exists(folder_.file("data/b.png")));
}

TEST_F(ScreenCaptureTest, UnwritableFolderReportsFailureWithItsPath) {
    // A regular file stands where the path needs a folder, so creating blocker/data fails whatever
    // rights the user has.
    folder_.write("blocker", "a file where a folder should be");
    engine::FileUtils::getInstance().setWritablePath(folder_.file("blocker/data"));
    LogRecorder log;
    std::optional<Outcome> outcome;
    // Starts as true, so only a failure passed to the observer can make the check below succeed.
    bool observedOk = true;
    ScreenCapture::getInstance().setObserver([&](const std::string&, bool ok) { observedOk = ok; });
    engine::captureScreen(
        [&](bool ok, const std::string& path) {
            outcome = Outcome{ok, path};
        },
        "GalleryImageName.png");
    frame();
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->ok);
    EXPECT_EQ(outcome->path, folder_.file("blocker/data/GalleryImageName.png"));
    EXPECT_FALSE(observedOk);
    EXPECT_EQ(log.count("capture.failed"), 1);
}

}  // namespace
