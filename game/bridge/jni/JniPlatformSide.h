#pragma once

#include <jni.h>

#include <string>

#include "game/bridge/PlatformSide.h"

namespace bridge {

// The app's Java side: each message goes to the static method
// "RecieveCppMessage" "(Ljava/lang/String;)V" of "com/quillorb/Frostaville/AndroidNDKHelper",
// looked up at every send. A class or method that cannot be found drops the message, as
// the app then has no one to take it; an exception thrown by the method is logged and
// cleared, so the game goes on.
class JniPlatformSide : public PlatformSide {
  public:
    static constexpr const char* kClassName = "com/quillorb/Frostaville/AndroidNDKHelper";
    static constexpr const char* kMethodName = "RecieveCppMessage";
    static constexpr const char* kMethodSignature = "(Ljava/lang/String;)V";

    explicit JniPlatformSide(JavaVM* vm) : vm_(vm) {}

    void receiveCppMessage(const std::string& text) override;

  private:
    JavaVM* vm_;
};

}  // namespace bridge
