#pragma once

// Whether a scene's quit panel is up. The quit panel never claims touches, so anything
// that gives a scene its buttons back (the loading screen closing) must leave them off
// while the panel is shown; the panel gives them back itself when it closes.
void setQuitPanelOpen(bool open);
bool isQuitPanelOpen();
