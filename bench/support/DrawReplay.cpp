/*
 * Captures the draw list of one director frame, then either plays it back through bare SDL calls
 * or adds up the area it covers. Recording comes first and fills a `RecordedFrame`, which the two
 * replays and the pixel count only read. Both replays clear the target, set clip and blend state
 * before each draw, and end by lifting the clip and flushing. The pixel count needs no renderer,
 * as it clips the triangles itself. The draws refer to live SDL textures, so these must still
 * exist when a replay runs.
 */
#include "bench/support/DrawReplay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FrameDraw.h"

namespace benchkit {
namespace {

using engine::Vec2;

// Alpha leaves the switch for the shared return, so a value outside the three cases blends as
// well.
SDL_BlendMode toSdl(engine::BlendMode blend) {
    switch (blend) {
        case engine::BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case engine::BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case engine::BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// SDL keeps this state from call to call, so an unclipped draw has to lift the clip its
// predecessor may have set. Textured geometry blends by the texture's own mode and untextured
// geometry by the renderer's draw mode, hence the two branches.
void setState(SDL_Renderer* sdl, const engine::SubmittedDraw& draw) {
    if (draw.clipped) {
        SDL_Rect clip{draw.clipX, draw.clipY, draw.clipWidth, draw.clipHeight};
        SDL_RenderSetClipRect(sdl, &clip);
    } else {
        SDL_RenderSetClipRect(sdl, nullptr);
    }
    if (draw.texture) {
        SDL_SetTextureBlendMode(draw.texture, toSdl(draw.blend));
    } else {
        SDL_SetRenderDrawBlendMode(sdl, toSdl(draw.blend));
    }
}

// Position, colour and uv are interleaved in `Vertex`, so each pointer starts at the first
// vertex's field and steps by a whole vertex. The cast requires the colour to be laid out as
// `SDL_Color`. The full vertex array goes along even for a slice of the indices, which therefore
// need no rebasing.
void geometry(SDL_Renderer* sdl, const engine::SubmittedDraw& draw, const int* indices,
              int indexCount) {
    constexpr int stride = static_cast<int>(sizeof(engine::Vertex));
    const engine::Vertex* v = draw.vertices.data();
    SDL_RenderGeometryRaw(sdl, draw.texture, &v->position.x, stride,
                          reinterpret_cast<const SDL_Color*>(&v->color), stride, &v->uv.x, stride,
                          static_cast<int>(draw.vertices.size()), indices, indexCount,
                          static_cast<int>(sizeof(int)));
}

void clear(SDL_Renderer* sdl) {
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
}

// Area of a triangle inside a rectangle: the triangle clipped edge by edge.
double clippedArea(Vec2 a, Vec2 b, Vec2 c, float left, float top, float right, float bottom) {
    std::vector<Vec2> polygon = {a, b, c};
    // One pass per rectangle edge keeps the corners inside and adds a point wherever a side
    // crosses the edge. Cutting the triangle 0,0 4,0 0,4 at right = 2 leaves 0,0 2,0 2,2 0,4. A
    // triangle wholly outside leaves an empty polygon, and the later loops then do nothing.
    auto clipBy = [&polygon](auto inside, auto cross) {
        std::vector<Vec2> out;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Vec2 p = polygon[i];
            const Vec2 q = polygon[(i + 1) % polygon.size()];
            if (inside(p)) {
                out.push_back(p);
            }
            if (inside(p) != inside(q)) {
                out.push_back(cross(p, q));
            }
        }
        polygon = std::move(out);
    };
    // The division is sound because a crossing is asked for only when p and q lie on different
    // sides of the edge, so their x differs; the same holds for y below.
    auto atX = [](float x) {
        return [x](Vec2 p, Vec2 q) { return Vec2(x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)); };
    };
    auto atY = [](float y) {
        return [y](Vec2 p, Vec2 q) { return Vec2(p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y); };
    };
    clipBy([left](Vec2 p) { return p.x >= left; }, atX(left));
    clipBy([right](Vec2 p) { return p.x <= right; }, atX(right));
    clipBy([top](Vec2 p) { return p.y >= top; }, atY(top));
    clipBy([bottom](Vec2 p) { return p.y <= bottom; }, atY(bottom));
    // The shoelace sum gives twice the area, signed by the winding, hence the absolute value. The
    // four corners left in the example above give 0 + 4 + 8 + 0 = 12, so an area of 6.
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 p = polygon[i];
        const Vec2 q = polygon[(i + 1) % polygon.size()];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::abs(twice) / 2;
}

}  // namespace

RecordedFrame recordDirectorFrame(engine::Renderer& renderer) {
    RecordedFrame frame;
    SDL_GetRendererOutputSize(renderer.getSdlRenderer(), &frame.width, &frame.height);
    renderer.recordSubmissions(&frame.draws);
    engine::drawDirectorFrame(renderer);
    // Recording must stop before the return, as the renderer holds a pointer into this local
    // frame.
    renderer.recordSubmissions(nullptr);
    return frame;
}

void replay(SDL_Renderer* sdl, const RecordedFrame& frame) {
    clear(sdl);
    for (const engine::SubmittedDraw& draw : frame.draws) {
        setState(sdl, draw);
        geometry(sdl, draw, draw.indices.data(), static_cast<int>(draw.indices.size()));
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_RenderFlush(sdl);
}

int replayQuadByQuad(SDL_Renderer* sdl, const RecordedFrame& frame) {
    clear(sdl);
    int calls = 0;
    for (const engine::SubmittedDraw& draw : frame.draws) {
        setState(sdl, draw);
        // Steps through the indices in whole groups of six: 18 indices make 3 calls.
        for (std::size_t i = 0; i + 6 <= draw.indices.size(); i += 6, ++calls) {
            geometry(sdl, draw, draw.indices.data() + i, 6);
        }
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_RenderFlush(sdl);
    return calls;
}

// Overlapping draws count each time, so the figures can pass 1: two blended quads that each fill
// the screen give 2.
PixelCost pixelCost(const RecordedFrame& frame) {
    PixelCost cost;
    const double screen = static_cast<double>(frame.width) * frame.height;
    if (screen <= 0) {
        return cost;
    }
    for (const engine::SubmittedDraw& draw : frame.draws) {
        float left = 0;
        float top = 0;
        auto right = static_cast<float>(frame.width);
        auto bottom = static_cast<float>(frame.height);
        // The clip is narrowed to the screen. If the two don't meet, left ends up beyond right or
        // top beyond bottom, and the clipped area comes out as 0.
        if (draw.clipped) {
            left = std::max(left, static_cast<float>(draw.clipX));
            top = std::max(top, static_cast<float>(draw.clipY));
            right = std::min(right, static_cast<float>(draw.clipX + draw.clipWidth));
            bottom = std::min(bottom, static_cast<float>(draw.clipY + draw.clipHeight));
        }
        double area = 0;
        for (std::size_t i = 0; i + 3 <= draw.indices.size(); i += 3) {
            auto corner = [&](std::size_t k) {
                return draw.vertices[static_cast<std::size_t>(draw.indices[i + k])].position;
            };
            area += clippedArea(corner(0), corner(1), corner(2), left, top, right, bottom);
        }
        (draw.blend == engine::BlendMode::Opaque ? cost.copied : cost.blended) += area / screen;
    }
    return cost;
}

}  // namespace benchkit
