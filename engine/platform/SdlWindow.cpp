/*
 * Turns SDL's window, event queue and renderers into one game window. Creation settles on software
 * or accelerated drawing before the window exists, because the hints involved must be set by then.
 * Each turn, pollEvents() passes queued events through handle(), which feeds touches and keys to
 * the director's dispatcher and tracks whether the window is in the background; drawFrame() then
 * draws and presents. Injected input is pushed onto the same SDL queue, so it takes effect at the
 * next poll. The object holds one reference on SDL's video and event subsystems from create()
 * until its destructor.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/GlDriverPin.h"
#include "engine/platform/GlRasteriser.h"
#include "engine/platform/View.h"
#include "engine/render/FrameDraw.h"

namespace engine {

namespace {

// Several SDL keys fold into one game key, such as Return and keypad Enter. None marks a key the
// game doesn't use, and handle() dispatches nothing for it.
KeyCode keyFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        default:
            return KeyCode::None;
    }
}

// Picks one SDL key for each game key, such that keyFromSdl() maps it back to the same one: Back
// becomes Escape, which becomes Back again. None becomes SDLK_UNKNOWN, which handle() later drops.
SDL_Keycode sdlFromKey(KeyCode key) {
    switch (key) {
        case KeyCode::Back:
            return SDLK_ESCAPE;
        case KeyCode::Backspace:
            return SDLK_BACKSPACE;
        case KeyCode::Enter:
            return SDLK_RETURN;
        case KeyCode::Space:
            return SDLK_SPACE;
        case KeyCode::None:
            break;
    }
    return SDLK_UNKNOWN;
}

// Where OpenGL draws on the CPU, SDL's own software renderer on the window's plain
// surface costs a fraction: no shading, and a copy of only what changed to the screen.
bool wantsSoftware(RenderPath path) {
    // An explicit choice is taken as it is, without probing the machine.
    if (path != RenderPath::Auto) {
        return path == RenderPath::Software;
    }
    if (!hasGpuDevice()) {
        logEvent("window.softwareRenderer", "no GPU device: drawing with SDL's software renderer");
        return true;
    }
    const std::string name = openGlRendererName();
    // An empty name means OpenGL could not be asked. The accelerated renderer is still tried then,
    // and create() falls back to software if it cannot be made.
    const bool software = !name.empty() && isSoftwareRasteriser(name);
    if (software) {
        logEvent("window.softwareRenderer",
                 "OpenGL draws on the CPU (" + name + "): drawing with SDL's software renderer");
    }
    return software;
}

// SDL returns a negative value for an error and 0 when an event filter dropped the event, so only
// real failures are logged.
void pushEvent(SDL_Event& event) {
    if (SDL_PushEvent(&event) < 0) {
        logEvent("window.injectFailed", std::string("cannot queue input: ") + SDL_GetError());
    }
}

}  // namespace

bool SdlWindow::hasDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // Copied into a string because the name is still needed after the subsystem is shut down.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Balances the init above. SDL counts these calls, so a window that is already open keeps its
    // video subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return driver != "offscreen" && driver != "dummy";
}

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, int width, int height,
                                             bool headless, const std::string& windowClass,
                                             WindowOptions options) {
    // SDL 2 reads the class from the environment only; a class the user set stays.
    if (!windowClass.empty()) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass.c_str(), 0);
    }
    if (headless) {
        // Must come before SDL starts video, since that is when it picks the driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else {
        // Pulsing and stretched sprites look smooth on screen; headless pictures keep
        // nearest sampling so every run gives the same pixels.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    }
    // One source per finger: touches come as finger events, their mouse copies are
    // dropped by id, and the mouse never turns into touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // From here on, each failure path has to quit these subsystems itself; once the object exists,
    // its destructor does it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logEvent("window.createFailed", std::string("SDL video did not start: ") + SDL_GetError());
        return nullptr;
    }
    // Headless short-circuits the probe, so the requested render path plays no part there.
    const bool software = headless || wantsSoftware(options.renderPath);
    if (software) {
        // Otherwise SDL backs the window surface with an OpenGL texture: the software
        // renderer would draw on the CPU and then go through OpenGL all the same (and
        // headless, probe a GPU through EGL, slow to start and leaking at shutdown).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    Uint32 flags = headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        logEvent("window.createFailed", std::string("no window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Integer halves: a window asked for at 801 by 600 cannot shrink below 400 by 300.
    SDL_SetWindowMinimumSize(window, width / 2, height / 2);
    SDL_Renderer* renderer = nullptr;
    if (!software) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    // Reached on the software path and also when the accelerated renderer could not be made. The
    // constructor asks the renderer what it is, so software_ follows this fallback and not the
    // earlier wish.
    if (!renderer) {
        // Headless runs draw in software, so every machine draws the same pixels.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        logEvent("window.createFailed", std::string("no renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Placed after the renderer is made, because making it is what loads the drivers.
    pinLoadedGlDrivers();
    // Making an accelerated renderer may hide and show the window again to recreate it;
    // those events are no background, the flags say what the window is now.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    auto result = std::unique_ptr<SdlWindow>(
        new SdlWindow(window, renderer, headless, options.damageTracking));
    // The flush above also threw away the event that would have set this for a visible window, so
    // it is read from the flags. Without it, a later hide would not count as going to the
    // background.
    result->everShown_ = (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
    Director* director = Director::getInstance();
    // A view that is already set keeps its own design size; only a missing one is made, with the
    // requested window size as its design size.
    if (!director->getView()) {
        director->setView(std::make_shared<View>(
            title, Size(static_cast<float>(width), static_cast<float>(height))));
    }
    // Uses the size SDL reports, which can differ from the one requested.
    director->getView()->setFrameSize(result->getWindowSize());
    return result;
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* sdlRenderer, bool headless,
                     bool damageTracking)
    : window_(window),
      sdlRenderer_(sdlRenderer),
      renderer_(std::make_unique<Renderer>(sdlRenderer)),
      headless_(headless),
      software_(false) {
    SDL_RendererInfo info{};
    // All three must hold before present() may copy regions of the window surface by itself: the
    // query worked, the renderer is a software one, and the window has a surface. Otherwise
    // presenting is left to SDL.
    software_ = SDL_GetRendererInfo(sdlRenderer, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                SDL_GetWindowSurface(window) != nullptr;
    // Only the software renderer draws straight into a surface that keeps its pixels; an
    // accelerated one's back buffer is undefined after each present.
    renderer_->setDamageTracking(software_ && damageTracking);
}

SdlWindow::~SdlWindow() {
    // The wrapper was built on the SDL renderer, so it has to go while that still lives. Left to
    // normal member destruction, it would go only after this body had destroyed the renderer and
    // shut down video.
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Size SdlWindow::getWindowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::setWindowSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    if (View* view = Director::getInstance()->getView()) {
        // Reads the size back, as the window system may not grant exactly what was asked.
        view->setFrameSize(getWindowSize());
    }
}

void SdlWindow::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event);
    }
}

// The order counts: the overlay goes over the finished scene, and present() comes last so that it
// covers the regions of both.
void SdlWindow::drawFrame() {
    drawDirectorFrame(*renderer_);
    if (overlayDrawer_) {
        overlayDrawer_(*renderer_);
    }
    present();
}

void SdlWindow::present() {
    const std::vector<PixelRect> regions = renderer_->takePresentRegions();
    if (!software_) {
        SDL_RenderPresent(sdlRenderer_);
        return;
    }
    // SDL may batch drawing commands; they must reach the surface before its pixels are copied to
    // the screen.
    SDL_RenderFlush(sdlRenderer_);
    std::vector<SDL_Rect> rects;
    rects.reserve(regions.size());
    for (const PixelRect& r : regions) {
        rects.push_back({r.x, r.y, r.w, r.h});
    }
    // With no regions the screen already shows the right picture and nothing is copied. If the
    // copy fails, the screen may be out of date, so the whole next frame is redrawn.
    if (!rects.empty() &&
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0) {
        renderer_->invalidate();
    }
}

// Takes window coordinates and converts them to design points through the view. Without a view
// there is no such mapping, and the touch is dropped.
void SdlWindow::dispatchTouch(EventDispatcher::TouchPhase phase, int touchId, float windowX,
                              float windowY) {
    Director* director = Director::getInstance();
    View* view = director->getView();
    if (!view) {
        return;
    }
    director->getEventDispatcher()->dispatchTouch(phase, touchId,
                                                  view->windowToDesign(windowX, windowY));
}

// Looks up the touch id of an SDL finger. Only a finger going down may allocate one; for an
// unknown finger otherwise the result is -1.
int SdlWindow::fingerTouchId(long long fingerId, bool allocate) {
    for (const Finger& finger : fingers_) {
        if (finger.sdlId == fingerId) {
            return finger.touchId;
        }
    }
    if (!allocate) {
        return -1;
    }
    // Ids count up and are not reused: if fingers 1 and 2 lift, the next one down is 3. That keeps
    // them apart from the mouse's 0.
    fingers_.push_back({fingerId, nextTouchId_++});
    return fingers_.back().touchId;
}

void SdlWindow::handle(const SDL_Event& event) {
    using Phase = EventDispatcher::TouchPhase;
    switch (event.type) {
        case SDL_QUIT:
            if (callbacks_.onQuit) {
                callbacks_.onQuit();
            }
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // mouseDown_ pairs each Began with one Ended: a second press before the release is
            // ignored, as are moves and releases without a press. The id test drops the mouse
            // copies SDL makes of touches.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                !mouseDown_) {
                mouseDown_ = true;
                dispatchTouch(Phase::Began, 0, static_cast<float>(event.button.x),
                              static_cast<float>(event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                dispatchTouch(Phase::Moved, 0, static_cast<float>(event.motion.x),
                              static_cast<float>(event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                mouseDown_) {
                mouseDown_ = false;
                dispatchTouch(Phase::Ended, 0, static_cast<float>(event.button.x),
                              static_cast<float>(event.button.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = event.type == SDL_FINGERDOWN;
            int id = fingerTouchId(event.tfinger.fingerId, down);
            if (id < 0) {
                break;  // moves and ends of a finger that went down before we looked
            }
            Size size = getWindowSize();
            Phase phase =
                down ? Phase::Began : (event.type == SDL_FINGERUP ? Phase::Ended : Phase::Moved);
            // SDL gives finger positions as fractions of the window, so 0.5 in a window 800 wide
            // becomes 400, the same units as mouse positions.
            dispatchTouch(phase, id, event.tfinger.x * size.width, event.tfinger.y * size.height);
            if (event.type == SDL_FINGERUP) {
                // Forgotten once it lifts, so that a later touch with the same SDL id starts with
                // a new touch id.
                std::erase_if(fingers_,
                              [&](const Finger& f) { return f.sdlId == event.tfinger.fingerId; });
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key reaches the game as one press. The window's
            // own shortcuts come before the game's keys.
            if (event.key.repeat || handleWindowKey(event.key)) {
                break;
            }
            KeyCode key = keyFromSdl(event.key.keysym.sym);
            if (key != KeyCode::None) {
                Director::getInstance()->getEventDispatcher()->dispatchKey(
                    key, event.type == SDL_KEYDOWN);
            }
            break;
        }
        default:
            break;
    }
}

void SdlWindow::handleWindowEvent(const SDL_Event& event) {
    // Events can belong to another window of the process; injectMinimized() fills in this window's
    // id to pass this test.
    if (event.window.windowID != SDL_GetWindowID(window_)) {
        return;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            // What the screen shows may be gone: draw and show the next frame whole.
            renderer_->invalidate();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            renderer_->invalidate();
            if (View* view = Director::getInstance()->getView()) {
                view->setFrameSize({static_cast<float>(event.window.data1),
                                    static_cast<float>(event.window.data2)});
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // Minimised and hidden are tracked apart, so each event changes its own flag and hands
            // the other back as it was.
            setBackgroundState(true, hidden_);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            setBackgroundState(false, hidden_);
            break;
        // A window not yet shown (a headless one is never) is no background when hidden.
        case SDL_WINDOWEVENT_HIDDEN:
            // Passes everShown_ as the new hidden flag: true only if the window has been visible
            // before.
            setBackgroundState(minimized_, everShown_);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            everShown_ = true;
            setBackgroundState(minimized_, false);
            break;
        default:
            break;
    }
}

// Calls back only when the combined state changes. Minimising and then hiding gives one
// onBackground; restoring while still hidden gives nothing; showing it then gives one
// onForeground.
void SdlWindow::setBackgroundState(bool minimized, bool hidden) {
    const bool wasInBackground = isInBackground();
    // Both flags are stored before the callback runs, so a callback that asks isInBackground()
    // gets the new answer.
    minimized_ = minimized;
    hidden_ = hidden;
    if (isInBackground() == wasInBackground) {
        return;
    }
    const auto& callback = wasInBackground ? callbacks_.onForeground : callbacks_.onBackground;
    if (callback) {
        callback();
    }
}

bool SdlWindow::handleWindowKey(const SDL_KeyboardEvent& key) {
    const bool altEnter = key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT) != 0;
    if (key.keysym.sym != SDLK_F11 && !altEnter) {
        return false;
    }
    // Only the press toggles, or one keystroke would switch twice. A matching release still
    // returns true, which keeps it from the game.
    if (key.type == SDL_KEYDOWN) {
        toggleFullscreen();
    }
    return true;
}

void SdlWindow::toggleFullscreen() {
    // The desktop flag includes the plain fullscreen bit, so either kind of fullscreen counts and
    // is left.
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        logEvent("window.fullscreenFailed", std::string("cannot change: ") + SDL_GetError());
    }
}

// Runs a design point backwards through the view, since handle() will convert it forwards again. A
// move has an effect only after a press, because handle() ignores motion while mouseDown_ is
// false.
void SdlWindow::injectMouse(EventDispatcher::TouchPhase phase, Vec2 designPoint) {
    View* view = Director::getInstance()->getView();
    if (!view) {
        return;
    }
    Vec2 p = view->designToWindow(designPoint);
    // SDL mouse positions are whole numbers. Rounding puts 99.6 at 100, where a plain cast would
    // give 99 and shift the point.
    const int x = static_cast<int>(std::lround(p.x));
    const int y = static_cast<int>(std::lround(p.y));
    SDL_Event event{};
    using Phase = EventDispatcher::TouchPhase;
    if (phase == Phase::Moved) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(window_);
        event.motion.which = 0;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        // A cancelled touch has no mouse form; releasing the button ends it.
        const bool down = phase == Phase::Began;
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(window_);
        // Any id but SDL_TOUCH_MOUSEID will do; handle() drops that one.
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    pushEvent(event);
}

// Goes through handle() like a real key, so the window's own shortcuts are checked first. The
// repeat field stays 0 from the initialiser; a nonzero one would be dropped.
void SdlWindow::injectKey(KeyCode key, bool pressed) {
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(window_);
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sdlFromKey(key);
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    pushEvent(event);
}

// Only queues the event: the real window stays as it is, while the background state and its
// callbacks react as if it had been minimised or restored.
void SdlWindow::injectMinimized(bool minimized) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window_);
    event.window.event = minimized ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    pushEvent(event);
}

}  // namespace engine
