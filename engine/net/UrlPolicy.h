#pragma once

#include <string_view>

namespace engine::net_detail {

// True for an absolute http:// or https:// URL (scheme in any case). libcurl would otherwise
// guess a scheme for "host/path" and accept schemes such as file: on its own.
bool isAllowedUrl(std::string_view url);

}  // namespace engine::net_detail
