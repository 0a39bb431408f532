/*
 * Checks how the platform side reaches the application object: constructing an Application
 * registers it, getInstance() returns it, and destroying it clears the registration. The hooks are
 * called through the base pointer, and a recording subclass shows that they arrive in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"

namespace engine::test {
namespace {

// Notes each hook by name. Its attributes differ from the default depth of 24, so a test can tell
// whether they were applied.
class RecordingApp : public Application {
  public:
    std::vector<std::string> calls;

    void initGLContextAttrs() override {
        calls.push_back("attrs");
        setGLContextAttrs({.redBits = 5,
                           .greenBits = 6,
                           .blueBits = 5,
                           .alphaBits = 0,
                           .depthBits = 16,
                           .stencilBits = 0});
    }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launched");
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

TEST(Application, PlatformFindsTheOneAppAndCallsItsHooks) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        RecordingApp app;
        Application* platformSide = Application::getInstance();
        ASSERT_EQ(platformSide, &app);
        // Still the default, because the app sets its own values only once initGLContextAttrs() is
        // called below.
        EXPECT_EQ(platformSide->getGLContextAttrs().depthBits, 24);

        platformSide->initGLContextAttrs();
        EXPECT_TRUE(platformSide->applicationDidFinishLaunching());
        platformSide->applicationDidEnterBackground();
        platformSide->applicationWillEnterForeground();

        EXPECT_EQ(app.calls,
                  (std::vector<std::string>{"attrs", "launched", "background", "foreground"}));
        EXPECT_EQ(platformSide->getGLContextAttrs().greenBits, 6);
        EXPECT_EQ(platformSide->getGLContextAttrs().stencilBits, 0);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(Application, SecondAppIsRefusedAndLogged) {
    std::vector<std::string> codes;
    setLogToStderr(false);
    // The sink refers to the local list, so it has to be removed before the test returns.
    int sink = addLogSink([&](const LogRecord& r) { codes.push_back(r.code); });
    RecordingApp first;
    {
        // Construction succeeds even though the registration is refused: the object exists, but
        // getInstance() keeps returning the first.
        RecordingApp second;
        EXPECT_EQ(Application::getInstance(), &first);
    }
    // The second one going away does not unregister the first.
    EXPECT_EQ(Application::getInstance(), &first);
    removeLogSink(sink);
    setLogToStderr(true);
    // One entry only: neither the first app nor the destruction of the second logs anything.
    EXPECT_EQ(codes, std::vector<std::string>{"application.duplicate"});
}

}  // namespace
}  // namespace engine::test
