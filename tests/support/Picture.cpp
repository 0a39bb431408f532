/*
 * Loads and saves PNG files through SDL and builds new pictures out of existing ones by halving
 * them or laying them out in a row or column. Pixels are held as tightly packed RGBA bytes, so the
 * work is mostly copying rows between buffers of different widths. The layout functions first add
 * up the size, then fill a grey canvas, copy the pictures in and make the result opaque.
 */
#include "Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace test_support {
namespace {

constexpr std::uint8_t kGapGrey = 96;

}  // namespace

std::optional<Picture> readPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return std::nullopt;
    }
    // Brings any source format to one layout; on a little-endian machine ABGR8888 lies in memory
    // as the bytes R, G, B, A.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        return std::nullopt;
    }
    Picture picture(converted->w, converted->h);
    SDL_LockSurface(converted);
    const auto* pixels = static_cast<const std::uint8_t*>(converted->pixels);
    for (int y = 0; y < picture.height; ++y) {
        // Copied row by row because a surface's pitch may be larger than width * 4, while a
        // Picture has no padding.
        std::memcpy(picture.at(0, y), pixels + static_cast<std::size_t>(y) * converted->pitch,
                    static_cast<std::size_t>(picture.width) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return picture;
}

bool writePng(const Picture& picture, const std::filesystem::path& path) {
    std::error_code error;
    // A failure here is not reported by itself; the save below then fails and gives false.
    std::filesystem::create_directories(path.parent_path(), error);
    // The surface borrows the picture's pixels instead of copying them, so the picture must
    // outlive it. Saving just reads them, which is why the const_cast does no harm, and freeing
    // the surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        return false;
    }
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

Picture halved(const Picture& picture) {
    // Integer division drops an odd last column or row: 5 x 3 becomes 2 x 1, and the corners below
    // stay inside the picture.
    Picture half(picture.width / 2, picture.height / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            const std::uint8_t* corners[] = {picture.at(2 * x, 2 * y), picture.at(2 * x + 1, 2 * y),
                                             picture.at(2 * x, 2 * y + 1),
                                             picture.at(2 * x + 1, 2 * y + 1)};
            for (int channel = 0; channel < 4; ++channel) {
                // Starting at 2 rounds to nearest: 10, 11, 11, 11 add up to 45 and give 11, where
                // plain division of 43 would give 10. Four times 255 still gives 255.
                int sum = 2;
                for (const std::uint8_t* corner : corners) {
                    sum += corner[channel];
                }
                half.at(x, y)[channel] = static_cast<std::uint8_t>(sum / 4);
            }
        }
    }
    return half;
}

Picture sideBySide(const std::vector<const Picture*>& pictures, int gap) {
    // One gap fewer than pictures: three of width 100 with a gap of 8 make 316, placed at 0, 108
    // and 216. An empty list makes this negative, hence the clamp below.
    int width = gap * (static_cast<int>(pictures.size()) - 1);
    int height = 0;
    for (const Picture* picture : pictures) {
        width += picture->width;
        height = std::max(height, picture->height);
    }
    Picture row(std::max(width, 0), height, kGapGrey);
    int left = 0;
    for (const Picture* picture : pictures) {
        for (int y = 0; y < picture->height; ++y) {
            std::memcpy(row.at(left, y), picture->at(0, y),
                        static_cast<std::size_t>(picture->width) * 4);
        }
        left += picture->width + gap;
    }
    // The fill put the grey value into alpha as well, and copied pixels bring their own; both
    // become opaque here.
    for (std::size_t i = 3; i < row.rgba.size(); i += 4) {
        row.rgba[i] = 255;
    }
    return row;
}

Picture stacked(const std::vector<Picture>& pictures, int gap) {
    int width = 0;
    int height = gap * (static_cast<int>(pictures.size()) - 1);
    for (const Picture& picture : pictures) {
        width = std::max(width, picture.width);
        height += picture.height;
    }
    // As wide as the widest picture; narrower ones start at the left and leave grey to their
    // right.
    Picture column(width, std::max(height, 0), kGapGrey);
    int top = 0;
    for (const Picture& picture : pictures) {
        for (int y = 0; y < picture.height; ++y) {
            std::memcpy(column.at(0, top + y), picture.at(0, y),
                        static_cast<std::size_t>(picture.width) * 4);
        }
        top += picture.height + gap;
    }
    for (std::size_t i = 3; i < column.rgba.size(); i += 4) {
        column.rgba[i] = 255;
    }
    return column;
}

}  // namespace test_support
