#include "game/base/QuitPanelState.h"

namespace {
// Main thread only, like all scene code; at most one quit panel is up at a time.
bool quitPanelOpen = false;
}  // namespace

void setQuitPanelOpen(bool open) {
    quitPanelOpen = open;
}

bool isQuitPanelOpen() {
    return quitPanelOpen;
}
