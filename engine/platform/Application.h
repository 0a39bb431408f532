#pragma once

namespace engine {

// Bits the drawing surface is asked for.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The game's application object. The game subclasses it and creates exactly one; the
// platform layer (the desktop runner) finds it with getInstance() and calls the hooks at
// launch, background and foreground. There is no run loop here: the platform owns it.
class Application {
  public:
    // The object constructed first and still alive; null when there is none.
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Before the surface exists: the place to call setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    // The platform is ready; false means the game could not start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    void setGLContextAttrs(const GLContextAttrs& attrs) { glContextAttrs_ = attrs; }
    const GLContextAttrs& getGLContextAttrs() const { return glContextAttrs_; }

  private:
    GLContextAttrs glContextAttrs_;
};

}  // namespace engine
