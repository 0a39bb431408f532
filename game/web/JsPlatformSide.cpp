/*
 * Passes bridge messages to the page synchronously, dropping them while no platform object is set.
 */
#include "game/web/JsPlatformSide.h"

#include <emscripten.h>

namespace web {

void JsPlatformSide::receiveCppMessage(const std::string& text) {
    // clang-format off
    EM_ASM({
        const platform = Module.frostaPlatform;
        if (platform) {
            // Both strings are copied, as the pointers may not outlive this call.
            platform.receive(UTF8ToString($0), UTF8ToString($1));
        }
    }, text.c_str(), picturePath_.c_str());
    // clang-format on
}

}  // namespace web
