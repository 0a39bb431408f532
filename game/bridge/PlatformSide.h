#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace bridge {

// The app's side of the bridge: ads, the photo gallery. It receives every outgoing
// message text inside SendMessageWithParams, on the main thread, and hands its own
// messages to nativeCallHandler (NativeEntry.h), on the main thread too. It may answer
// from inside receiveCppMessage: callbacks run at the next frame whatever the caller.
class PlatformSide {
  public:
    virtual ~PlatformSide() = default;
    virtual void receiveCppMessage(const std::string& text) = 0;
};

// The platform side messages go to; without one they are dropped, as when the app's
// class cannot be found.
void setPlatformSide(std::shared_ptr<PlatformSide> side);
std::shared_ptr<PlatformSide> getPlatformSide();

// Sees every message text that crosses the bridge: sent ones before the platform side
// gets them, received ones before they are read.
struct MessageObserver {
    std::function<void(std::string_view text)> sent;
    std::function<void(std::string_view text)> received;
};
void setMessageObserver(MessageObserver observer);
const MessageObserver& getMessageObserver();

}  // namespace bridge
