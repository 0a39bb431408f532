#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;
struct SDL_KeyboardEvent;

namespace engine {

// How a window draws. Auto takes SDL's software renderer on the plain window surface when
// OpenGL itself draws on the CPU (Mesa's llvmpipe and the like), where it is far cheaper
// than going through OpenGL, and the accelerated renderer otherwise.
enum class RenderPath { Auto, Accelerated, Software };

struct WindowOptions {
    RenderPath renderPath = RenderPath::Auto;
    // Draws only what changed, where the output keeps its pixels (the software path).
    bool damageTracking = true;
};

// The desktop window and its SDL renderer. Headless windows use SDL's offscreen video
// driver and the software renderer, so everything draws and can be captured without
// a display. Input goes to the director's event dispatcher in design points, through
// the director's view: the mouse is one finger (id 0), a touch screen's fingers are
// taken directly and SDL's mouse copies of them are dropped, so a tap counts once.
class SdlWindow {
  public:
    struct Callbacks {
        std::function<void()> onBackground;  // window minimised or hidden
        std::function<void()> onForeground;  // shown again, neither minimised nor hidden
        std::function<void()> onQuit;        // window closed
    };

    // Whether a window made now would be seen: false when SDL finds no display and would
    // fall back to drawing off screen (no DISPLAY or WAYLAND_DISPLAY, say).
    static bool hasDisplay();
    // nullptr and a "window.createFailed" log line when SDL cannot make the window or
    // a renderer. The view's frame size is set to the window's size. `windowClass` is what
    // the desktop matches the window to its menu entry by (X11 WM_CLASS, Wayland app id);
    // the window cannot be made smaller than half its first size. Headless windows always
    // draw in software.
    static std::unique_ptr<SdlWindow> create(const std::string& title, int width, int height,
                                             bool headless, const std::string& windowClass = {},
                                             WindowOptions options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

    // Handles every queued SDL event.
    void pollEvents();
    // Draws the director's visible scene and its fade, then the overlay, then presents
    // (on the software path only the regions drawn).
    void drawFrame();
    // Drawn over the game after any screen capture has read the frame: what the platform
    // shows above the game (ads) is never in the game's own pictures.
    void setOverlayDrawer(std::function<void(Renderer&)> drawer) {
        overlayDrawer_ = std::move(drawer);
    }

    // Scripted input, queued as SDL events so it takes the same path as real input.
    void injectMouse(EventDispatcher::TouchPhase phase, Vec2 designPoint);
    void injectKey(KeyCode key, bool pressed);
    void injectMinimized(bool minimized);

    // Minimised or hidden: nobody sees what would be drawn.
    bool isInBackground() const { return minimized_ || hidden_; }
    // F11 and Alt+Enter do this: fullscreen at the desktop's resolution, or back.
    void toggleFullscreen();

    Renderer& getRenderer() { return *renderer_; }
    SDL_Window* getSdlWindow() const { return window_; }
    bool isHeadless() const { return headless_; }
    // Whether it draws with SDL's software renderer into the window's own surface.
    bool drawsInSoftware() const { return software_; }
    // Window size in SDL window coordinates (what mouse positions are in).
    Size getWindowSize() const;
    void setWindowSize(int width, int height);

  private:
    SdlWindow(SDL_Window* window, SDL_Renderer* sdlRenderer, bool headless, bool damageTracking);
    void present();
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void setBackgroundState(bool minimized, bool hidden);
    // True when the key press was the window's own (fullscreen), not the game's.
    bool handleWindowKey(const SDL_KeyboardEvent& key);
    void dispatchTouch(EventDispatcher::TouchPhase phase, int touchId, float windowX,
                       float windowY);
    int fingerTouchId(long long fingerId, bool allocate);

    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    std::unique_ptr<Renderer> renderer_;
    bool headless_;
    bool software_;
    Callbacks callbacks_;
    std::function<void(Renderer&)> overlayDrawer_;
    bool mouseDown_ = false;
    bool minimized_ = false;
    bool hidden_ = false;
    bool everShown_ = false;
    // Fingers of a touch screen, by SDL finger id; touch ids start at 1 (0 is the mouse).
    struct Finger {
        long long sdlId;
        int touchId;
    };
    std::vector<Finger> fingers_;
    int nextTouchId_ = 1;
};

}  // namespace engine
