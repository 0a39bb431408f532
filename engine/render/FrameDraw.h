#pragma once

namespace engine {

class Renderer;

// One frame as the director shows it: the visible scene, the black fade overlay on top
// of everything, then any screen capture waiting for a frame. Does not present.
void drawDirectorFrame(Renderer& renderer);

}  // namespace engine
