#pragma once

namespace bridge {

// The screen's height in device pixels: the design height times the view's vertical
// scale (under exact fit, the window's height).
int screenHeightPixels();

// True for a height a banner can have on a screen screenPixels high: 0 (no banner) up to
// kMaxBannerShare of the screen. The tallest standard banner is the 100 dp "large banner";
// the shortest landscape phone screens are 320 dp high, so a real banner takes at most
// 100 / 320 = 31 % of the screen. 40 % leaves room for rounding and insets and still
// shows the scene at 60 % or more; a taller answer is read as no banner at all.
inline constexpr float kMaxBannerShare = 0.4f;
bool isBannerHeight(long long bannerPixels, int screenPixels);

// The vertical scale that leaves a band bannerPixels high free at the top of a screen
// screenPixels high: 1 - B / H.
float sceneScaleForBanner(float bannerPixels, int screenPixels);

}  // namespace bridge
