/*
 * Drives a real SDL window and checks what comes out on the engine's side: view size, touches,
 * keys, background and foreground calls, fullscreen, and drawn pixels. Input is either injected
 * through the window or pushed as raw SDL events; both wait in SDL's queue until pollEvents()
 * turns them into engine events. The fixture's listeners then append them to lists that the tests
 * compare. The design size is 960 x 640 and the window 1280 x 720, so the two axes scale
 * differently, by 4/3 and 9/8.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/View.h"
#include "engine/render/RenderFixtures.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Director;
using engine::EventDispatcher;
using engine::KeyCode;
using engine::SdlWindow;
using engine::Vec2;
using Phase = EventDispatcher::TouchPhase;

// Copies of what a touch held when the listener ran, so the tests need not keep the engine's touch
// object. The location is in design points.
struct TouchRecord {
    Phase phase;
    int id;
    Vec2 location;
};

class SdlWindowTest : public rendertest::AssetFolderTest {
  protected:
    void SetUp() override {
        AssetFolderTest::SetUp();
        // The view has to be set up before the window is created, since the window works on the
        // director's view and gives it a new frame size.
        rendertest::useView(960, 640);
        window_ = SdlWindow::create("test", 1280, 720, true);
        // A fatal failure here makes GoogleTest skip the test body, which would otherwise use a
        // null window.
        ASSERT_TRUE(window_);
        scene_ = engine::Scene::create();
        Director::getInstance()->runWithScene(scene_);

        auto touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            touches_.push_back({Phase::Began, t->getId(), t->getLocation()});
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            touches_.push_back({Phase::Moved, t->getId(), t->getLocation()});
        };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            touches_.push_back({Phase::Ended, t->getId(), t->getLocation()});
        };
        auto keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, engine::Event*) { keys_.emplace_back(k, true); };
        keys->onKeyReleased = [this](KeyCode k, engine::Event*) { keys_.emplace_back(k, false); };
        auto* dispatcher = Director::getInstance()->getEventDispatcher();
        // The listeners capture this fixture, so they must not be called after it is gone;
        // TearDown resets the director for that.
        dispatcher->addEventListenerWithFixedPriority(touches, -1);
        dispatcher->addEventListenerWithFixedPriority(keys, -1);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: first the director with its scene, then the window, then the
        // asset folder.
        Director::getInstance()->reset();
        window_.reset();
        AssetFolderTest::TearDown();
    }

    // SDL copies the event into its queue, so callers may change and reuse theirs straight away.
    // SDL_PushEvent() returns 1 only if the event was queued; 0 means a filter dropped it.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    std::unique_ptr<SdlWindow> window_;
    std::shared_ptr<engine::Scene> scene_;
    std::vector<TouchRecord> touches_;
    std::vector<std::pair<KeyCode, bool>> keys_;
};

TEST_F(SdlWindowTest, TheViewFollowsTheWindowSize) {
    auto* view = Director::getInstance()->getView();
    EXPECT_EQ(view->getFrameSize(), engine::Size(1280, 720));
    window_->setWindowSize(800, 600);
    // The view is compared only after a poll, since the new size may reach it by way of a window
    // event.
    window_->pollEvents();
    EXPECT_EQ(view->getFrameSize(), engine::Size(800, 600));
}

// Scripted clicks go through SDL's queue and come out as one finger in design points.
TEST_F(SdlWindowTest, InjectedMouseBecomesOneFingerInDesignPoints) {
    window_->injectMouse(Phase::Began, {480, 320});
    window_->injectMouse(Phase::Moved, {600, 100});
    window_->injectMouse(Phase::Ended, {90, 600});
    window_->pollEvents();
    ASSERT_EQ(touches_.size(), 3u);
    // Traced for the second point: (600, 100) lies at pixel (800, 112.5). Rounded to 112 or 113,
    // the y value comes back as about 99.6 or 100.4, which the tolerance of 0.75 allows.
    const Vec2 expected[] = {{480, 320}, {600, 100}, {90, 600}};
    const Phase phases[] = {Phase::Began, Phase::Moved, Phase::Ended};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(touches_[i].phase, phases[i]);
        // The mouse has the fixed id 0.
        EXPECT_EQ(touches_[i].id, 0);
        // Window pixels are whole numbers: 1280 / 960 leaves under a point of error.
        EXPECT_NEAR(touches_[i].location.x, expected[i].x, 0.75f);
        EXPECT_NEAR(touches_[i].location.y, expected[i].y, 0.75f);
    }
}

// A touch screen tap arrives as finger events plus SDL's mouse copies: it counts once.
TEST_F(SdlWindowTest, TouchesCountOnceAndStrayMovesAreIgnored) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;  // a move without a pressed button is no touch
    event.motion.x = 10;
    event.motion.y = 10;
    push(event);

    event = {};
    event.type = SDL_FINGERDOWN;
    event.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window from 0 to 1, so 0.5 is the middle:
    // (480, 320) in design points.
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.5f;
    push(event);
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events that it made from a touch with this id. It is the only thing that
    // tells the copy from a real click.
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    copy.button.x = 640;
    copy.button.y = 360;
    push(copy);
    // The same event is used again, so the finger id of 77 still matches and the release ends the
    // touch begun above.
    event.type = SDL_FINGERUP;
    push(event);
    copy.type = SDL_MOUSEBUTTONUP;
    push(copy);
    window_->pollEvents();

    // Five events went in. The stray move and the two mouse copies add nothing, which leaves one
    // begin and one end.
    ASSERT_EQ(touches_.size(), 2u);
    EXPECT_EQ(touches_[0].phase, Phase::Began);
    EXPECT_EQ(touches_[1].phase, Phase::Ended);
    EXPECT_GE(touches_[0].id, 1);  // fingers are told apart from the mouse
    // A finger position is never rounded to whole pixels, so the tolerance can be far tighter than
    // for the mouse.
    EXPECT_NEAR(touches_[0].location.x, 480, 0.01f);
    EXPECT_NEAR(touches_[0].location.y, 320, 0.01f);
}

TEST_F(SdlWindowTest, KeysArriveAsPlatformKeyCodes) {
    window_->injectKey(KeyCode::Back, true);
    window_->injectKey(KeyCode::Back, false);
    // A release without a press before it is passed on as it is.
    window_->injectKey(KeyCode::Backspace, false);
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    // Marks the event as a repeat from a key held down. It must not show up as another press, so
    // the expected list ends with the three injected keys.
    repeat.key.repeat = 1;
    repeat.key.keysym.sym = SDLK_ESCAPE;
    push(repeat);
    window_->pollEvents();
    std::vector<std::pair<KeyCode, bool>> expected = {
        {KeyCode::Back, true}, {KeyCode::Back, false}, {KeyCode::Backspace, false}};
    EXPECT_EQ(keys_, expected);
    // Pins the numbers as well as the names, so inserting or reordering enum values fails here.
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);
    EXPECT_EQ(static_cast<int>(KeyCode::Backspace), 7);
}

TEST_F(SdlWindowTest, MinimiseRestoreAndQuitReachTheCallbacks) {
    std::vector<std::string> calls;
    window_->setCallbacks({[&] { calls.push_back("background"); },
                           [&] { calls.push_back("foreground"); },
                           [&] { calls.push_back("quit"); }});
    // Only a change of state makes a call: the four injected events lead to one background and one
    // foreground call.
    window_->injectMinimized(true);
    window_->injectMinimized(true);  // already in the background
    window_->injectMinimized(false);
    window_->injectMinimized(false);  // a restore from maximised is no foreground
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    window_->pollEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground", "quit"}));
}

// Hidden (another workspace, a panel's hide) is the background as much as minimised; the
// game comes back only once the window is neither.
TEST_F(SdlWindowTest, HiddenIsBackgroundTooAndOnlyBothEndingIsForeground) {
    std::vector<std::string> calls;
    window_->setCallbacks(
        {[&] { calls.push_back("background"); }, [&] { calls.push_back("foreground"); }, {}});
    // Sends one window event, lets the window handle it and returns the state that results. The
    // event carries the window's own id, as SDL's real window events do.
    auto windowEvent = [&](SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window_->getSdlWindow());
        event.window.event = id;
        push(event);
        window_->pollEvents();
        return window_->isInBackground();
    };
    // Hidden until first shown, as every window starts: no background.
    EXPECT_FALSE(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_FALSE(windowEvent(SDL_WINDOWEVENT_SHOWN));
    // From here both reasons overlap. Minimised starts the background, hidden adds a second reason
    // without a second call, restored removes only the first, and shown removes the last and
    // brings the foreground. Hiding a window that has been shown is then background on its own.
    EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(windowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground", "background"}));
}

// F11 and Alt+Enter are the window's: they switch fullscreen and never reach the game,
// while a plain Enter still does.
TEST_F(SdlWindowTest, F11AndAltEnterToggleFullscreenAndStayOutOfTheGame) {
    // Sends a press and its release, polls, and returns whether the window is fullscreen
    // afterwards. Sending both shows that a keystroke switches once: if the release switched too,
    // the state would end where it began.
    auto press = [&](SDL_Keycode key, Uint16 mod) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = SDL_GetWindowID(window_->getSdlWindow());
            event.key.keysym.sym = key;
            event.key.keysym.mod = mod;
            push(event);
        }
        window_->pollEvents();
        // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so this test is
        // true for either kind of fullscreen.
        return (SDL_GetWindowFlags(window_->getSdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    };
    EXPECT_TRUE(press(SDLK_F11, KMOD_NONE));
    EXPECT_FALSE(press(SDLK_F11, KMOD_NONE));
    EXPECT_TRUE(press(SDLK_RETURN, KMOD_LALT));
    EXPECT_FALSE(press(SDLK_RETURN, KMOD_RALT));
    // Has to be checked before the plain Enter below, which does add to the list.
    EXPECT_TRUE(keys_.empty());
    EXPECT_FALSE(press(SDLK_RETURN, KMOD_NONE));
    EXPECT_EQ(keys_, (std::vector<std::pair<KeyCode, bool>>{{KeyCode::Enter, true},
                                                            {KeyCode::Enter, false}}));
}

TEST_F(SdlWindowTest, TheWindowCannotShrinkBelowHalfItsFirstSize) {
    window_->setWindowSize(100, 50);
    // Half of 1280 x 720 is 640 x 360, so the 100 x 50 asked for is raised on both axes.
    EXPECT_EQ(window_->getWindowSize(), engine::Size(640, 360));
}

// The window draws the director's scene with exact fit: design (480, 320) is the
// centre of a 1280 x 720 window. The platform overlay is kept out of captures.
TEST_F(SdlWindowTest, DrawsTheSceneStretchedOverTheWindow) {
    writeQuadrants("quads.png", 32, 16);
    auto* sprite = scene_->addChild(engine::Sprite::create("quads.png"));
    // With its anchor in the corner and the full design size, the sprite covers the whole scene,
    // so each quadrant of the image fills a quarter of the window.
    sprite->setAnchorPoint({0, 0});
    sprite->setContentSize({960, 640});
    // Captures are written below the writable path, which is why the picture is later loaded from
    // the shots folder.
    engine::FileUtils::getInstance().setWritablePath(folder_.file("shots"));
    int overlays = 0;
    // Covers everything in black, so a capture taken after the overlay would fail all four colour
    // checks below.
    window_->setOverlayDrawer([&](engine::Renderer& renderer) {
        ++overlays;
        renderer.beginFrame({960, 640});
        renderer.drawSolidRect({0, 0, 960, 640}, rendertest::kBlack);
        renderer.endFrame();
    });
    bool ok = false;
    // The order matters: this only asks for a capture, drawFrame() draws the frame it is taken
    // from, waitForWrites() waits until the file is written, and advance() runs a director step
    // before the result is read.
    engine::captureScreen([&](bool success, const std::string&) { ok = success; }, "w.png");
    window_->drawFrame();
    engine::ScreenCapture::getInstance().waitForWrites();
    Director::getInstance()->advance(1.0f / 30);
    ASSERT_TRUE(ok);
    EXPECT_EQ(overlays, 1);  // drawn, but after the capture: the picture has no black cover
    SDL_Surface* loaded = IMG_Load(folder_.file("shots/w.png").c_str());
    ASSERT_NE(loaded, nullptr);
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which the
    // pixel reader below relies on.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(shot->w, 1280);
    ASSERT_EQ(shot->h, 720);
    auto at = [&](int x, int y) {
        // Rows may be padded, so the row offset uses the pitch and not the width times four.
        const auto* p = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        return engine::Color4B{p[0], p[1], p[2], p[3]};
    };
    // The four pixels that meet at the centre. Columns 639 and 640 and rows 359 and 360 lie on
    // either side of the middle, so a picture shifted by a single pixel would fail.
    EXPECT_TRUE(rendertest::near(at(639, 359), rendertest::kRed));
    EXPECT_TRUE(rendertest::near(at(640, 359), rendertest::kGreen));
    EXPECT_TRUE(rendertest::near(at(639, 360), rendertest::kBlue));
    EXPECT_TRUE(rendertest::near(at(640, 360), rendertest::kWhite));
    SDL_FreeSurface(shot);
}

// Opaque images are made in the window's own layout, so SDL copies them as memory.
TEST_F(SdlWindowTest, OpaqueTexturesTakeTheWindowsOwnLayout) {
    const Uint32 window = SDL_GetWindowPixelFormat(window_->getSdlWindow());
    ASSERT_EQ(SDL_BYTESPERPIXEL(window), 4);
    // Compares names instead of the raw numbers, so a failure prints formats that can be read.
    EXPECT_STREQ(SDL_GetPixelFormatName(window_->getRenderer().getTextureFormat()),
                 SDL_GetPixelFormatName(window));
}

}  // namespace
