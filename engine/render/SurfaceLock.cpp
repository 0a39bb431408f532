/*
 * Locks a surface for its own lifetime if SDL asks for it, and unlocks only what it locked.
 */
#include "engine/render/SurfaceLock.h"

#include <SDL.h>

namespace engine {

SurfaceLock::SurfaceLock(SDL_Surface& surface) : surface_(surface) {
    if (SDL_MUSTLOCK(&surface)) {
        locked_ = SDL_LockSurface(&surface) == 0;
        usable_ = locked_;
    }
}

SurfaceLock::~SurfaceLock() {
    if (locked_) {
        SDL_UnlockSurface(&surface_);
    }
}

}  // namespace engine
