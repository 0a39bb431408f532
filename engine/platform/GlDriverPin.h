#pragma once

namespace engine {

// Keeps the GL driver libraries the window's renderer loaded (Mesa's *_dri.so, its GLX
// and gallium parts) mapped until the process ends, even after SDL unloads them at exit.
// LeakSanitizer reports at the very end; a driver unloaded by then shows as an unknown
// module, and the suppressions that name the driver (tests/lsan-windowed.supp) cannot
// match its allocations. Returns how many libraries it pinned.
int pinLoadedGlDrivers();

}  // namespace engine
