#pragma once

#include <jansson.h>

namespace bridge {

// The answer to a banner request: the height is the leading decimal digits of the
// "bundleid" text, 0 when there are none. Stores it as "adData" with "scaleY" = true, logs
// the scene scale it needs and sends "hideAd". A height that is not text, is negative or
// is as high as the screen or higher is logged and stored as 0, so scenes stay whole
// rather than being squeezed to nothing.
void handleBannerAnswer(const json_t* bundleId);

}  // namespace bridge
