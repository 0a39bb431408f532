#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::net_detail {

// True for an absolute http:// or https:// URL (scheme in any case). libcurl would otherwise
// guess a scheme for "host/path" and accept schemes such as file: on its own.
bool isAllowedUrl(std::string_view url);

// The target of a redirect answer's "Location:" header line; nothing for any other line or
// for an answer that is no redirect. Every 3xx status counts as a redirect.
std::optional<std::string_view> redirectLocation(std::string_view headerLine, long status);
// `location` read against the URL it was given for; empty when it cannot be read.
std::string resolveUrl(const std::string& base, std::string_view location);
// Same scheme, host and port (a default port counts as written out). A redirect may go
// only where the request itself could have gone.
bool sameOrigin(const std::string& a, const std::string& b);

}  // namespace engine::net_detail
