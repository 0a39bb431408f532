#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "RunnerProcess.h"
#include "WholeGameScript.h"

namespace e2e {
namespace {

// A saved photo's pixels, RGBA, row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool rowIsBlack(int y) const {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
            if (p[0] != 0 || p[1] != 0 || p[2] != 0) {
                return false;
            }
        }
        return true;
    }
};

Picture load(const std::filesystem::path& file) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        return picture;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    picture.width = rgba->w;
    picture.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        picture.rgba.insert(picture.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

// The one photo the gallery got from a whole game played under a banner of `bannerHeight`.
Picture savedPhoto(int bannerHeight, const char* keepAs) {
    RunnerProcess runner;
    WholeGameOptions options;
    options.bannerHeight = bannerHeight;
    const int status = runner.run(wholeGameScript(options), {"--ads", "simulate", "--banner-height",
                                                             std::to_string(bannerHeight)});
    EXPECT_EQ(status, 0) << runner.standardError();
    std::vector<std::filesystem::path> photos;
    for (const auto& entry :
         std::filesystem::directory_iterator(runner.folder() / "data" / "Pictures")) {
        photos.push_back(entry.path());
    }
    EXPECT_EQ(photos.size(), 1u);
    if (photos.empty()) {
        return {};
    }
    // FROSTA_SCREENSHOT_DIR keeps the photos for a look.
    if (const char* keep = std::getenv("FROSTA_SCREENSHOT_DIR")) {
        std::filesystem::copy_file(photos[0], std::filesystem::path(keep) / keepAs,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return load(photos[0]);
}

// The photo is the party alone at the window's full size: under a banner as without one,
// no black band at the top and nothing squeezed, so both are the same picture.
TEST(SavedPhoto, IsThePartyAtFullSizeWithAndWithoutABanner) {
    const Picture plain = savedPhoto(0, "photo-no-banner.png");
    const Picture underBanner = savedPhoto(kBannerHeight, "photo-banner.png");
    for (const Picture* photo : {&plain, &underBanner}) {
        ASSERT_EQ(photo->width, 960);
        ASSERT_EQ(photo->height, 640);
        for (int y = 0; y < photo->height; ++y) {
            ASSERT_FALSE(photo->rowIsBlack(y)) << "row " << y;
        }
    }
    EXPECT_TRUE(plain.rgba == underBanner.rgba);
}

}  // namespace
}  // namespace e2e
