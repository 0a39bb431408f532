// The native half of the JVM test's driver: a frame-stepped engine with one running
// scene, and a sender for the test to call.
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/View.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/bridge/NDKHelper.h"
#include "game/bridge/SendMessageWithParams.h"
#include "game/bridge/Utf16.h"

namespace {

// Sends back whatever parameters it is called with.
class EchoNode : public engine::Node {
  public:
    // The selector hands over an untyped pointer, so the cast relies on the bridge passing a
    // BridgeObject. It is used only during the call.
    void echo(engine::Node* /*self*/, void* data) {
        SendMessageWithParams("echoed", static_cast<const BridgeObject*>(data));
    }
};

// Keeps the scene between separate JNI calls; it is created empty on first use and filled by
// start.
std::shared_ptr<engine::Scene>& runningScene() {
    static std::shared_ptr<engine::Scene> scene;
    return scene;
}

// Copies the UTF-16 units and converts them here, because JNI's own UTF calls give modified UTF-8,
// which encodes U+0000 and characters beyond U+FFFF differently. The string must not be null.
std::string text(JNIEnv* env, jstring value) {
    jsize length = env->GetStringLength(value);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(value, 0, length, units.data());
    return bridge::utf8FromUtf16(std::u16string(units.begin(), units.end()));
}

}  // namespace

// Has to run before the other entry points are used. It resets the director first, so a repeated
// call begins again with a new scene and settings held in memory.
extern "C" JNIEXPORT void JNICALL Java_com_quillorb_Frostaville_BridgeTestDriver_start(JNIEnv*,
                                                                                       jclass) {
    auto* director = engine::Director::getInstance();
    director->reset();
    director->setClockMode(engine::Director::ClockMode::FrameStepped);
    director->setAnimationInterval(1.0 / 30);
    director->setView(std::make_shared<engine::View>("jvm"));
    engine::SettingsStore::getInstance().openInMemory();
    runningScene() = engine::Scene::create();
    auto echo = std::make_shared<EchoNode>();
    NDKHelper::AddSelector("jvmTest", "echo", &EchoNode::echo, echo.get());
    // As a layer that asked for a banner: the banner's answer is handled by the bridge.
    NDKHelper::AddSelector("bannerSel", "returnFromBanner", &EchoNode::echo, echo.get());
    // The move comes last: after it echo is null, and both registrations above need its pointer.
    runningScene()->addChild(std::move(echo));
    director->runWithScene(runningScene());
}

extern "C" JNIEXPORT void JNICALL Java_com_quillorb_Frostaville_BridgeTestDriver_send(
    JNIEnv* env, jclass, jstring name, jstring key, jstring value) {
    // A null key means a message without parameters; the value is then not looked at.
    if (key == nullptr) {
        SendMessageWithParams(text(env, name));
        return;
    }
    SendMessageWithParams(
        text(env, name),
        BridgeObject::dictionary({{text(env, key), BridgeObject::string(text(env, value))}}));
}

extern "C" JNIEXPORT void JNICALL
Java_com_quillorb_Frostaville_BridgeTestDriver_advanceFrame(JNIEnv*, jclass) {
    // The clock is frame-stepped, so one call is one frame of 1/30 s and no time passes between
    // calls.
    engine::Director::getInstance()->mainLoop();
}

extern "C" JNIEXPORT jint JNICALL Java_com_quillorb_Frostaville_BridgeTestDriver_adData(JNIEnv*,
                                                                                        jclass) {
    // The default of -1 lets the test tell a missing entry from a stored 0.
    return engine::SettingsStore::getInstance().getIntegerForKey("adData", -1);
}
