/*
 * Delivers outgoing messages to a static Java method through JNI. A send gets the calling thread's
 * environment, looks up the class and the method, makes a Java string of the text and calls.
 * Failed lookups leave a Java exception pending, and JNI permits few calls in that state, so
 * clearException follows them before anything else is done.
 */
#include "game/bridge/jni/JniPlatformSide.h"

#include "engine/base/Log.h"

namespace bridge {
namespace {

// Clears a pending exception; true when there was one.
bool clearException(JNIEnv* env) {
    if (env->ExceptionCheck() == JNI_FALSE) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

}  // namespace

void JniPlatformSide::receiveCppMessage(const std::string& text) {
    JNIEnv* env = nullptr;
    // A JNIEnv is valid on one thread only, so it is asked for at each send, while the JavaVM
    // pointer can be kept.
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        engine::logEvent("bridge.noJavaThread",
                         "a message was sent from a thread the Java VM does not know; dropped");
        return;
    }
    jclass helper = env->FindClass(kClassName);
    if (helper == nullptr) {
        clearException(env);
        return;
    }
    jmethodID method = env->GetStaticMethodID(helper, kMethodName, kMethodSignature);
    if (method == nullptr) {
        clearException(env);
        // Local references otherwise last until control returns to Java, so a native loop that
        // sends often would pile them up; the paths below release theirs too.
        env->DeleteLocalRef(helper);
        return;
    }
    // Outgoing text is plain ASCII, which Java's modified UTF-8 reads unchanged.
    jstring message = env->NewStringUTF(text.c_str());
    if (message != nullptr) {
        env->CallStaticVoidMethod(helper, method, message);
        // The Java method returns nothing, so a throw shows up only as a pending exception. It is
        // cleared before the game goes on to other JNI calls.
        if (clearException(env)) {
            engine::logEvent("bridge.platformException",
                             "the platform side threw while receiving " + text);
        }
        env->DeleteLocalRef(message);
    } else {
        clearException(env);
    }
    env->DeleteLocalRef(helper);
}

}  // namespace bridge
