#pragma once

namespace bridge {

// The screen's height in device pixels: the design height times the view's vertical
// scale (under exact fit, the window's height).
int screenHeightPixels();

// The vertical scale that leaves a band bannerPixels high free at the top of a screen
// screenPixels high: 1 - B / H.
float sceneScaleForBanner(float bannerPixels, int screenPixels);

}  // namespace bridge
