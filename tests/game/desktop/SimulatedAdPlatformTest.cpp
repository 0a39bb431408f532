/*
 * Drives SimulatedAdPlatform through the bridge messages the game sends, and checks the messages
 * that come back, what is showing and which files are saved. The fixture installs the platform as
 * the bridge's platform side, records replies in received and coded log records in codes, and
 * keeps pictures in a temporary folder. Time passes for the ads only when run() calls update, so
 * loading and closing can be tested to the frame. Touches go straight to the director's event
 * dispatcher, which the interstitial shares with the game.
 */
#include "game/desktop/SimulatedAdPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/storage/SettingsStore.h"
#include "game/bridge/BridgeMessages.h"
#include "game/bridge/PlatformSide.h"
#include "game/bridge/SendMessageWithParams.h"
#include "game/desktop/CommandLine.h"
#include "support/RenderTestKit.h"

namespace desktop::test {
namespace {

namespace fs = std::filesystem;

// A small whole PNG; `shade` tells one from another.
void writeSolidPng(const fs::path& path, int shade) {
    // Shade scales the red channel in steps of 40, so shades 1 and 2 give reds of 40 and 80 and
    // files with different bytes.
    rendertest::writePng(path.string(), 4, 4, [shade](int, int) {
        return engine::Color4B{static_cast<std::uint8_t>(shade * 40), 0, 0, 255};
    });
}

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
using Phase = engine::EventDispatcher::TouchPhase;

constexpr float kFrame = 1.0f / 30;

class SimulatedAds : public ::testing::Test {
  protected:
    void SetUp() override {
        // The director, the settings and the bridge are shared by the whole process, so a test
        // resets them before it starts and clears up again in TearDown.
        director().reset();
        engine::SettingsStore::getInstance().openInMemory();
        // Unique across processes: ctest runs these tests side by side.
        std::string pattern = (fs::temp_directory_path() / "frosta-ads-XXXXXX").string();
        // mkdtemp creates the folder and writes its final name over the X characters in the
        // buffer, so pattern holds the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The text is copied into received, since a string_view does not own the characters it
        // points to.
        bridge::setMessageObserver(
            {nullptr, [this](std::string_view text) { received.emplace_back(text); }});
        engine::setLogToStderr(false);
        sink_ = engine::addLogSink([this](const engine::LogRecord& r) {
            // Records without a code are left out. Tests compare the whole list, so an unexpected
            // coded record fails them as well.
            if (!r.code.empty()) {
                codes.push_back(r.code);
            }
        });
    }
    void TearDown() override {
        // The sink and the message observer both point into this fixture, so they must be gone
        // before it is destroyed.
        engine::removeLogSink(sink_);
        engine::setLogToStderr(true);
        // The bridge is told to let go of the platform before the fixture drops its own pointer to
        // it.
        bridge::setPlatformSide(nullptr);
        bridge::setMessageObserver({});
        platform.reset();
        director().reset();
        fs::remove_all(folder);
    }

    static engine::Director& director() { return *engine::Director::getInstance(); }

    // Puts both picture paths inside the test's folder, whatever the caller set, so no test writes
    // to the user's own pictures. A test must call this before it sends messages or calls run(),
    // which uses the platform pointer unchecked.
    SimulatedAdPlatform& start(SimulatedAdPlatform::Options options) {
        options.picturesFolder = (folder / "Pictures").string();
        options.picturePath = (folder / "GalleryImageName.png").string();
        platform = std::make_shared<SimulatedAdPlatform>(options);
        bridge::setPlatformSide(platform);
        return *platform;
    }

    // A closing time above zero makes the interstitial close by itself, as in a headless run;
    // start({}) leaves it waiting for its button.
    SimulatedAdPlatform& startHeadless(double closeAfter = 3) {
        SimulatedAdPlatform::Options options;
        options.interstitialAutoCloseSeconds = closeAfter;
        return start(options);
    }

    void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame instead of cutting off: 2 s gives 60
        // frames, and 2 s less one frame gives 59. Without it, a float error could lose a frame.
        int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            platform->update(kFrame);
        }
    }

    // Press and release come at the same point with no frame between them, so what a tap does is
    // visible as soon as this returns.
    static void tap(engine::Vec2 point) {
        director().getEventDispatcher()->dispatchTouch(Phase::Began, 0, point);
        director().getEventDispatcher()->dispatchTouch(Phase::Ended, 0, point);
    }

    static engine::Vec2 closeButton() {
        return {AdOverlay::kCloseButton.getMidX(), AdOverlay::kCloseButton.getMidY()};
    }

    // Goes through the full order the platform expects: request, wait for loading, then the load
    // message, which is the one that shows the ad. With ads off the same steps show nothing.
    void openInterstitial() {
        SendMessageWithParams(bridge::kRequestInterstitial, bridge::adRequestParams());
        run(SimulatedAdPlatform::kInterstitialLoadSeconds);
        SendMessageWithParams(bridge::kLoadInterstitial, bridge::adRequestParams());
    }

    fs::path folder;
    std::shared_ptr<SimulatedAdPlatform> platform;
    std::vector<std::string> received;
    std::vector<std::string> codes;

  private:
    int sink_ = 0;
};

TEST_F(SimulatedAds, TheBannerAnswersWithItsHeightAfterLoadingAndShowsOnlyWhenAsked) {
    SimulatedAdPlatform::Options options;
    options.bannerHeightPixels = 72;
    auto& ads = start(options);
    SendMessageWithParams(bridge::kShowAd);
    SendMessageWithParams(bridge::kLoadBanner, bridge::adRequestParams());
    // Stops 0.1 s, or three frames, before loading ends, to prove that neither the answer nor the
    // banner comes early.
    run(SimulatedAdPlatform::kBannerLoadSeconds - 0.1);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(ads.isBannerShowing());
    run(0.1);
    EXPECT_EQ(
        received,
        std::vector<std::string>{
            R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"72"}})"});
    // Asked to show before it had loaded: it shows once loaded, as a banner view does.
    EXPECT_TRUE(ads.isBannerShowing());
    SendMessageWithParams(bridge::kHideAd);
    EXPECT_FALSE(ads.isBannerShowing());
    SendMessageWithParams(bridge::kShowAd);
    EXPECT_TRUE(ads.isBannerShowing());
}

TEST_F(SimulatedAds, AnInterstitialIsAnsweredWhenLoadedAndClosedByItsButton) {
    auto& ads = start({});
    SendMessageWithParams(bridge::kRequestInterstitial, bridge::adRequestParams());
    run(SimulatedAdPlatform::kInterstitialLoadSeconds);
    EXPECT_EQ(received, std::vector<std::string>{R"({"calling_method_name":"returnFromAD"})"});
    SendMessageWithParams(bridge::kLoadInterstitial, bridge::adRequestParams());
    ASSERT_TRUE(ads.isInterstitialShowing());
    // Without a headless time it stays until the button is pressed.
    run(60);
    // A tap in the middle of the ad, away from the button, must leave it open.
    tap({480, 320});
    EXPECT_TRUE(ads.isInterstitialShowing());
    tap(closeButton());
    EXPECT_FALSE(ads.isInterstitialShowing());
    EXPECT_EQ(received.back(), R"({"calling_method_name":"onCloseReturn"})");
}

TEST_F(SimulatedAds, WhileTheInterstitialShowsTheGameGetsNoTouch) {
    startHeadless();
    int gameTouches = 0;
    auto game = engine::EventListenerTouchOneByOne::create();
    game->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++gameTouches;
        return true;
    };
    // The game's listener counts the touches that get through. Even with its priority of -1 it
    // must come after the ad's own handling.
    director().getEventDispatcher()->addEventListenerWithFixedPriority(game, -1);
    openInterstitial();
    tap({100, 100});
    // This tap closes the ad, and it too is kept from the game. The next tap at the same point
    // finds no ad and is the first one counted.
    tap(closeButton());
    EXPECT_EQ(gameTouches, 0);
    tap(closeButton());
    EXPECT_EQ(gameTouches, 1);
}

TEST_F(SimulatedAds, APressThatSlidesOffTheCloseButtonDoesNotClose) {
    auto& ads = startHeadless();
    openInterstitial();
    auto* events = director().getEventDispatcher();
    // The release decides: a press that begins on the button but ends elsewhere is taken back.
    events->dispatchTouch(Phase::Began, 0, closeButton());
    events->dispatchTouch(Phase::Moved, 0, {480, 320});
    events->dispatchTouch(Phase::Ended, 0, {480, 320});
    EXPECT_TRUE(ads.isInterstitialShowing());
}

TEST_F(SimulatedAds, HeadlessTheInterstitialClosesItselfAfterTheSetTime) {
    auto& ads = startHeadless(2);
    openInterstitial();
    // With a closing time of 2 s, 59 frames leave the ad open and the 60th closes it.
    run(2 - kFrame);
    EXPECT_TRUE(ads.isInterstitialShowing());
    run(kFrame);
    EXPECT_FALSE(ads.isInterstitialShowing());
    EXPECT_EQ(received.back(), R"({"calling_method_name":"onCloseReturn"})");
    // Closed once, reported once.
    run(5);
    EXPECT_EQ(
        std::count(received.begin(), received.end(), R"({"calling_method_name":"onCloseReturn"})"),
        1);
}

TEST_F(SimulatedAds, AnInterstitialThatWasNeverRequestedDoesNotShow) {
    auto& ads = startHeadless();
    SendMessageWithParams(bridge::kLoadInterstitial, bridge::adRequestParams());
    EXPECT_FALSE(ads.isInterstitialShowing());
    // The refusal is logged under a code, so a show without a request leaves a trace.
    EXPECT_EQ(codes, std::vector<std::string>{"ads.notLoaded"});
    // Each request loads one interstitial for one show.
    openInterstitial();
    // Three seconds is startHeadless's default closing time, so the first ad is gone and a second
    // show without a new request must fail.
    run(3);
    SendMessageWithParams(bridge::kLoadInterstitial, bridge::adRequestParams());
    EXPECT_FALSE(ads.isInterstitialShowing());
}

TEST_F(SimulatedAds, WithAdsOffNothingIsAnsweredOrShownButPhotosAreSaved) {
    SimulatedAdPlatform::Options options;
    options.adsEnabled = false;
    auto& ads = start(options);
    // The picture has to exist before the save message, since the platform reads it from
    // picturePath.
    writeSolidPng(folder / "GalleryImageName.png", 1);
    SendMessageWithParams(bridge::kLoadBanner, bridge::adRequestParams());
    SendMessageWithParams(bridge::kShowAd);
    openInterstitial();
    run(2);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(ads.isBannerShowing());
    EXPECT_FALSE(ads.isInterstitialShowing());
    SendMessageWithParams(bridge::kSavePhoto);
    // Subtracting a default-constructed iterator, which marks the end, counts the folder's
    // entries: exactly one photo.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "Pictures"), fs::directory_iterator()),
              1);
}

TEST_F(SimulatedAds, EachSavedPhotoGetsANewDatedNameAndKeepsTheBytes) {
    start({});
    writeSolidPng(folder / "GalleryImageName.png", 1);
    const std::string first = contentOf(folder / "GalleryImageName.png");
    SendMessageWithParams(bridge::kSavePhoto);
    // The source file is overwritten between the saves, so the first photo must already be a copy
    // of its own. Had both saves used one name, a single file would be left and the comparison
    // below would fail.
    writeSolidPng(folder / "GalleryImageName.png", 2);
    const std::string second = contentOf(folder / "GalleryImageName.png");
    SendMessageWithParams(bridge::kSavePhoto);
    std::vector<std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder / "Pictures")) {
        std::string name = entry.path().filename().string();
        EXPECT_EQ(name.rfind("Frostaville-", 0), 0u) << name;
        EXPECT_EQ(entry.path().extension(), ".png");
        contents.push_back(contentOf(entry.path()));
    }
    // Directory iteration has no fixed order, so both lists are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected{first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

// The gallery keeps what it is given: a picture cut short, or no picture at all, stays out.
TEST_F(SimulatedAds, APictureThatDoesNotDecodeWholeIsNotSaved) {
    start({});
    writeSolidPng(folder / "GalleryImageName.png", 3);
    const std::string whole = contentOf(folder / "GalleryImageName.png");
    // The first case loses its last 12 bytes and the second is an empty file.
    for (const std::string& bytes : {whole.substr(0, whole.size() - 12), std::string()}) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the save is asked for.
        std::ofstream(folder / "GalleryImageName.png", std::ios::binary) << bytes;
        SendMessageWithParams(bridge::kSavePhoto);
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"photo.saveFailed", "photo.saveFailed"}));
    // The Pictures folder may have been created by the attempt, but nothing may be left in it, not
    // even a partial file.
    EXPECT_FALSE(fs::exists(folder / "Pictures") && !fs::is_empty(folder / "Pictures"));
}

TEST_F(SimulatedAds, AMissingPictureIsLoggedAndSavesNothing) {
    start({});
    SendMessageWithParams(bridge::kSavePhoto);
    EXPECT_EQ(codes, std::vector<std::string>{"photo.missing"});
    // With no source picture the save stops earlier, before the folder is even created.
    EXPECT_FALSE(fs::exists(folder / "Pictures"));
}

TEST(SimulatedAdOptions, FollowTheRunnersCommandLine) {
    RunnerOptions runner;
    runner.ads = "off";
    runner.bannerHeight = 90;
    runner.interstitialSeconds = 1.5;
    runner.dataDir = "/tmp/run";
    auto windowed = SimulatedAdPlatform::optionsFor(runner, "/tmp/run/data/");
    EXPECT_FALSE(windowed.adsEnabled);
    EXPECT_EQ(windowed.bannerHeightPixels, 90);
    // In a window the ad waits for its button, so the 1.5 s set above is ignored and 0 means no
    // closing by itself.
    EXPECT_EQ(windowed.interstitialAutoCloseSeconds, 0);
    // The saved photos go beneath dataDir, while the picture to save is looked for in the folder
    // passed as the second argument.
    EXPECT_EQ(windowed.picturesFolder, "/tmp/run/Pictures");
    EXPECT_EQ(windowed.picturePath, "/tmp/run/data/GalleryImageName.png");
    runner.headless = true;
    runner.ads = "simulate";
    auto headless = SimulatedAdPlatform::optionsFor(runner, "/tmp/run/data/");
    EXPECT_TRUE(headless.adsEnabled);
    EXPECT_EQ(headless.interstitialAutoCloseSeconds, 1.5);
}

}  // namespace
}  // namespace desktop::test
