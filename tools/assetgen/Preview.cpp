/*
 * Composes a still picture from a scene list: each placement's image is loaded, scaled and blitted
 * over the earlier ones, then the whole is saved as PNG. Surfaces are freed by hand on each path
 * shown, including before a throw.
 */
#include "tools/assetgen/Preview.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <stdexcept>

#include "tools/assetgen/PreviewScene.h"
#include "tools/assetgen/SurfaceDraw.h"

namespace assetgen {
namespace {

constexpr int kDesignW = 960;
constexpr int kDesignH = 640;

}  // namespace

void writePreview(const std::string& sceneFile, const std::string& packFolder,
                  const std::string& outFile) {
    std::vector<Placement> scene = loadPreviewScene(sceneFile);
    SDL_Surface* screen =
        SDL_CreateRGBSurfaceWithFormat(0, kDesignW, kDesignH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(screen, nullptr, SDL_MapRGBA(screen->format, 0, 0, 0, 255));
    for (const Placement& p : scene) {
        SDL_Surface* picture = IMG_Load((packFolder + "/" + p.path).c_str());
        if (picture == nullptr) {
            SDL_FreeSurface(screen);
            throw std::runtime_error("cannot load " + p.path);
        }
        double w = picture->w * p.scaleX;
        double h = picture->h * p.scaleY;
        // The anchor is the point of the picture that sits at x, y. With x 100, width 40 and
        // anchorX 0, the centre is 120.
        double centreX = p.x + (0.5 - p.anchorX) * w;
        // Scene y grows upwards but surface y grows downwards, hence the subtraction: y 0, anchorY
        // 0 and height 100 give 590.
        double centreY = kDesignH - (p.y + (0.5 - p.anchorY) * h);
        blitScaled(picture, screen, centreX, centreY, p.scaleX, p.scaleY);
        SDL_FreeSurface(picture);
    }
    bool ok = IMG_SavePNG(screen, outFile.c_str()) == 0;
    SDL_FreeSurface(screen);
    if (!ok)
        throw std::runtime_error("cannot write " + outFile);
}

}  // namespace assetgen
