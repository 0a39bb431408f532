/*
 * Collects the path of each image entry and the texture path of each sheet entry in manifest
 * order, then paints them into one grid, twelve to a row. The pictures are loaded back from the
 * pack folder, so the pack must be built first, and SDL_ttf must be initialised by the caller. A
 * picture that will not load ends the run before the PNG is saved.
 */
#include "tools/assetgen/ContactSheet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/SurfaceDraw.h"

namespace assetgen {
namespace {

constexpr int kColumns = 12;
constexpr int kCellW = 180;
constexpr int kCellH = 180;
constexpr int kPictureH = 136;

void caption(SDL_Surface* sheet, TTF_Font* font, const std::string& path, int x, int y) {
    size_t slash = path.rfind('/');
    std::string lines[2] = {slash == std::string::npos ? "" : path.substr(0, slash + 1),
                            slash == std::string::npos ? path : path.substr(slash + 1)};
    for (int i = 0; i < 2; ++i) {
        // A path without a slash has no folder line; its name still goes on the second line, level
        // with the others.
        if (lines[i].empty())
            continue;
        // The picture area ends 141 pixels down the cell, so the lines at 148 and 163 stay clear
        // of it.
        drawText(sheet, font, lines[i], x + kCellW / 2, y + kPictureH + 12 + i * 15, kCellW - 6);
    }
}

}  // namespace

int writeContactSheet(const std::string& manifestFile, const std::string& packFolder,
                      const std::string& fontFile, const std::string& outFile) {
    Manifest manifest = loadManifest(manifestFile);
    std::vector<std::string> pictures;
    for (const ManifestEntry& entry : manifest.entries) {
        if (entry.kind == "image")
            pictures.push_back(entry.path);
        if (entry.kind == "sheet")
            pictures.push_back(sheetTexturePath(entry));
    }
    // Rounds up: 12 pictures give 23 / 12 = 1 row, 13 give 24 / 12 = 2.
    int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kColumns * kCellW, rows * kCellH, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), 11);
    if (sheet == nullptr || font == nullptr)
        throw std::runtime_error("cannot set up the contact sheet");
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 250, 250, 250, 255));
    for (size_t i = 0; i < pictures.size(); ++i) {
        int x = static_cast<int>(i % kColumns) * kCellW;
        int y = static_cast<int>(i / kColumns) * kCellH;
        SDL_Rect area{x + 5, y + 5, kCellW - 10, kPictureH};
        checkerboard(sheet, area);
        SDL_Surface* picture = IMG_Load((packFolder + "/" + pictures[i]).c_str());
        if (picture == nullptr)
            throw std::runtime_error("cannot load " + pictures[i]);
        // Shrinks to fit the 170 by 136 area but never enlarges: a 340 by 136 picture gets 0.5, a
        // 50 by 50 one stays at 1.
        double scale = std::min({1.0, static_cast<double>(area.w) / picture->w,
                                 static_cast<double>(area.h) / picture->h});
        blitScaled(picture, sheet, area.x + area.w / 2.0, area.y + area.h / 2.0, scale, scale);
        SDL_FreeSurface(picture);
        caption(sheet, font, pictures[i], x, y);
    }
    // The result is kept so that font and sheet are released before a failure is thrown.
    bool ok = IMG_SavePNG(sheet, outFile.c_str()) == 0;
    TTF_CloseFont(font);
    SDL_FreeSurface(sheet);
    if (!ok)
        throw std::runtime_error("cannot write " + outFile);
    return static_cast<int>(pictures.size());
}

}  // namespace assetgen
