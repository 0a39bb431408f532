#include "engine/platform/GlDriverPin.h"

namespace engine {

// The browser's WebGL is no library of the program: nothing to keep mapped.
int pinLoadedGlDrivers() {
    return 0;
}

}  // namespace engine
