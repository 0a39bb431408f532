#pragma once

struct SDL_Surface;

namespace engine {

// Holds a surface locked for reading and writing its pixels, where it needs locking, until
// it goes out of scope.
class SurfaceLock {
  public:
    explicit SurfaceLock(SDL_Surface& surface);
    ~SurfaceLock();
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

    // False when the surface needed locking and could not be locked.
    bool isLocked() const { return usable_; }

  private:
    SDL_Surface& surface_;
    bool locked_ = false;
    bool usable_ = true;
};

}  // namespace engine
