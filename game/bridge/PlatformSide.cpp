/*
 * Holds the bridge's current platform side and message observer in function-local statics, which
 * are built on first use and so are ready even for callers that run during static initialisation.
 */
#include "game/bridge/PlatformSide.h"

namespace bridge {
namespace {

std::shared_ptr<PlatformSide>& platformSide() {
    static std::shared_ptr<PlatformSide> side;
    return side;
}

MessageObserver& messageObserver() {
    static MessageObserver observer;
    return observer;
}

}  // namespace

void setPlatformSide(std::shared_ptr<PlatformSide> side) {
    platformSide() = std::move(side);
}

// Returns a copy of the pointer, so a caller keeps the side alive even if it is replaced in the
// middle of a call.
std::shared_ptr<PlatformSide> getPlatformSide() {
    return platformSide();
}

void setMessageObserver(MessageObserver observer) {
    messageObserver() = std::move(observer);
}

const MessageObserver& getMessageObserver() {
    return messageObserver();
}

}  // namespace bridge
