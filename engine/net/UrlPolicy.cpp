#include "engine/net/UrlPolicy.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine::net_detail {

bool isAllowedUrl(std::string_view url) {
    auto colon = url.find("://");
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (scheme == "http" || scheme == "https") && url.size() > colon + 3;
}

}  // namespace engine::net_detail
