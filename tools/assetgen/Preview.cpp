#include "tools/assetgen/Preview.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/assetgen/SurfaceDraw.h"

namespace assetgen {
namespace {

constexpr int kDesignW = 960;
constexpr int kDesignH = 640;

struct Placement {
    std::string path;
    double x = 0, y = 0, sx = 1, sy = 1, ax = 0.5, ay = 0.5;
};

Placement parsePlacement(const std::string& line, int number) {
    Placement p;
    size_t open = line.find('"');
    size_t close = line.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos) {
        throw std::runtime_error("preview line " + std::to_string(number) +
                                 ": expected a quoted path");
    }
    p.path = line.substr(open + 1, close - open - 1);
    std::istringstream rest(line.substr(close + 1));
    if (!(rest >> p.x >> p.y)) {
        throw std::runtime_error("preview line " + std::to_string(number) + ": expected x y");
    }
    std::string word;
    while (rest >> word) {
        if (word.rfind("scale=", 0) == 0) {
            if (std::sscanf(word.c_str() + 6, "%lf,%lf", &p.sx, &p.sy) == 1)
                p.sy = p.sx;
        } else if (word.rfind("anchor=", 0) == 0) {
            std::sscanf(word.c_str() + 7, "%lf,%lf", &p.ax, &p.ay);
        }
    }
    return p;
}

}  // namespace

void writePreview(const std::string& sceneFile, const std::string& packFolder,
                  const std::string& outFile) {
    std::ifstream in(sceneFile);
    if (!in)
        throw std::runtime_error("cannot read " + sceneFile);
    SDL_Surface* screen =
        SDL_CreateRGBSurfaceWithFormat(0, kDesignW, kDesignH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(screen, nullptr, SDL_MapRGBA(screen->format, 0, 0, 0, 255));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        Placement p = parsePlacement(line, number);
        SDL_Surface* picture = IMG_Load((packFolder + "/" + p.path).c_str());
        if (picture == nullptr)
            throw std::runtime_error("cannot load " + p.path);
        double w = picture->w * p.sx;
        double h = picture->h * p.sy;
        double centreX = p.x + (0.5 - p.ax) * w;
        double centreY = kDesignH - (p.y + (0.5 - p.ay) * h);
        blitScaled(picture, screen, centreX, centreY, p.sx, p.sy);
        SDL_FreeSurface(picture);
    }
    bool ok = IMG_SavePNG(screen, outFile.c_str()) == 0;
    SDL_FreeSurface(screen);
    if (!ok)
        throw std::runtime_error("cannot write " + outFile);
}

}  // namespace assetgen
