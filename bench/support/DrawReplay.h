#pragma once

#include <vector>

#include "engine/render/Renderer.h"

// A frame as the engine submitted it, replayed through plain SDL calls: the floor the
// engine's own frame is measured against. Also what the frame costs in pixels.
namespace benchkit {

struct RecordedFrame {
    std::vector<engine::SubmittedDraw> draws;
    int width = 0;
    int height = 0;
};

// Draws the director's current frame once with recording on.
RecordedFrame recordDirectorFrame(engine::Renderer& renderer);

// Clears and makes every recorded call again, one SDL_RenderGeometryRaw per draw, as
// a hand-written loop would; flushes, does not present.
void replay(SDL_Renderer* sdl, const RecordedFrame& frame);
// The same frame with one call per quad (six indices): the naive loop.
int replayQuadByQuad(SDL_Renderer* sdl, const RecordedFrame& frame);

struct PixelCost {
    double blended = 0;  // pixels drawn with alpha or additive blending, per screen
    double copied = 0;   // pixels drawn opaque, per screen
};
// Triangle areas clipped to the screen and to each draw's clip rectangle.
PixelCost pixelCost(const RecordedFrame& frame);

}  // namespace benchkit
