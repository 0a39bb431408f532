#pragma once

#include <filesystem>
#include <string>

namespace e2e {

// The banner the runs ask the simulated platform for, in pixels of the 640-point-high
// window: from the main menu on every scene is squeezed below it.
inline constexpr int kBannerHeight = 50;

struct WholeGameOptions {
    // Times through the eight activities; every loop but the last ends with the party's
    // refresh button, which starts the chain again at the birthday card.
    int loops = 1;
    // Empty: no screenshots. Else pictures of each activity at its start, at a step mid-way
    // and at its end (with the level popup), of the party at its start, mid-way and at its
    // end, and of the snapshot scene with the photo.
    std::filesystem::path screenshots;
    // The --banner-height the run is given: where the taps land on the squeezed scenes.
    int bannerHeight = kBannerHeight;
};

// A runner script that plays the game as a child would: from launch through the main
// menu and the selection into the birthday card, each activity's objects tapped or
// dragged once they are due, every next button once its activity is done, and at the end
// the party's photo, saved to the gallery from the snapshot scene. It ends with `quit`.
// Meant for `--headless --ads simulate --banner-height` options.bannerHeight.
std::string wholeGameScript(const WholeGameOptions& options);

}  // namespace e2e
