/*
 * Maps the engine's blend modes onto SDL's; a value outside the three listed also ends as ordinary
 * alpha blending, through the final return.
 */
#pragma once

#include <SDL_blendmode.h>

#include "engine/render/BlendMode.h"

namespace engine {

// SDL's name for the same blending.
inline SDL_BlendMode toSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace engine
