#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/bridge/NativeEntry.h"
#include "game/bridge/PlatformSide.h"
#include "game/bridge/Utf16.h"
#include "game/bridge/jni/JniPlatformSide.h"

// Loaded by the app: from now on the game's messages go to its Java side.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    bridge::setPlatformSide(std::make_shared<bridge::JniPlatformSide>(vm));
    return JNI_VERSION_1_6;
}

// Messages from the app, on the game's main thread. The text is read as UTF-16 rather
// than as the VM's modified UTF-8, which writes characters beyond U+FFFF in a form that
// JSON does not accept.
extern "C" JNIEXPORT void JNICALL
Java_com_quillorb_Frostaville_AndroidNDKHelper_CPPNativeCallHandler(JNIEnv* env, jclass /*helper*/,
                                                                    jstring json) {
    if (json == nullptr) {
        engine::logEvent("bridge.badMessage", "incoming message is null");
        return;
    }
    jsize length = env->GetStringLength(json);
    // Each UTF-16 unit is at least one byte of UTF-8: longer texts are over the limit.
    if (static_cast<std::size_t>(length) > bridge::kMaxMessageBytes) {
        engine::logEvent("bridge.badMessage", "incoming message of " + std::to_string(length) +
                                                  " characters is over the limit");
        return;
    }
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(json, 0, length, units.data());
    bridge::nativeCallHandler(bridge::utf8FromUtf16(std::u16string(units.begin(), units.end())));
}
