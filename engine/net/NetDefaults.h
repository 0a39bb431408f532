#pragma once

#include <chrono>
#include <cstddef>

namespace engine::net_defaults {

using std::chrono::milliseconds;

// A document (text or small JSON) larger than this is refused, not truncated.
inline constexpr std::size_t kBodyLimitBytes = 1024 * 1024;
// A downloaded file larger than this is refused and never written into place.
inline constexpr std::size_t kFileLimitBytes = 8 * 1024 * 1024;

inline constexpr milliseconds kConnectTimeout{10'000};
inline constexpr milliseconds kRequestTimeout{10'000};
// Downloads carry images of a few MiB; give them longer than a document request.
inline constexpr milliseconds kDownloadTimeout{30'000};
// Timeouts are clamped into this range: libcurl reads 0 as "wait forever", which would stall a
// frame-stepped run for good.
inline constexpr milliseconds kMinTimeout{1};
inline constexpr milliseconds kMaxTimeout{600'000};

inline constexpr long kMaxRedirects = 5;

}  // namespace engine::net_defaults
