#pragma once

#include <jansson.h>

#include <optional>

namespace bridge {

// The banner's height from the "bundleid" of a "returnFromBanner" answer: the leading
// decimal digits of its text, 0 when there are none. Nothing for a value the screen
// cannot give room to: not text, negative, or as high as the screen or higher.
std::optional<int> readBannerHeight(const json_t* bundleId, int screenPixels);

// Stores the reported height as "adData" with "scaleY" = true, logs the scene scale it
// needs and sends "hideAd". A height that cannot be used is logged and stored as 0, so
// scenes stay whole rather than being squeezed to nothing.
void handleBannerAnswer(const json_t* bundleId);

}  // namespace bridge
