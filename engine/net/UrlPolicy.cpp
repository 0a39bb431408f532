/*
 * Decides which URLs may be fetched and where a redirect may lead. isAllowedUrl() looks only at
 * the text, while the redirect helpers build on each other's answers: redirectLocation() cuts the
 * target out of a header line, resolveUrl() makes it absolute, and sameOrigin() compares two
 * absolute URLs. Text that libcurl's parser refuses becomes an empty string, which sameOrigin()
 * counts as no match.
 */
#include "engine/net/UrlPolicy.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

namespace engine::net_detail {
namespace {

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

Url parsed(const std::string& text) {
    Url url(curl_url());
    // With flags 0 libcurl guesses no scheme, so text without one is refused.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        return nullptr;
    }
    return url;
}

// Lowercases what it returns, which suits scheme, host and port but would damage a path or query.
std::string part(CURLU* url, CURLUPart which, unsigned int flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, flags) != CURLUE_OK || text == nullptr) {
        return {};
    }
    std::string result = lowered(text);
    curl_free(text);
    return result;
}

std::string origin(const std::string& text) {
    Url url = parsed(text);
    if (!url) {
        return {};
    }
    const std::string scheme = part(url.get(), CURLUPART_SCHEME);
    const std::string host = part(url.get(), CURLUPART_HOST);
    if (scheme.empty() || host.empty()) {
        return {};
    }
    // The default port is filled in, so scheme HTTP with host Example.com and no port equals http,
    // example.com and 80.
    return scheme + "://" + host + ":" + part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
}

// libcurl follows a Location header on any 3xx answer, not only the usual five.
bool isRedirect(long status) {
    return status >= 300 && status <= 399;
}

}  // namespace

bool isAllowedUrl(std::string_view url) {
    auto colon = url.find("://");
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string scheme = lowered(url.substr(0, colon));
    // The size test wants at least one character after the separator; the host itself is not
    // checked.
    return (scheme == "http" || scheme == "https") && url.size() > colon + 3;
}

// The view returned points into headerLine and is valid only as long as that buffer. A Location
// header without a value gives an empty view, not nullopt.
std::optional<std::string_view> redirectLocation(std::string_view headerLine, long status) {
    constexpr std::string_view kName = "location:";
    if (!isRedirect(status) || headerLine.size() < kName.size() ||
        lowered(headerLine.substr(0, kName.size())) != kName) {
        return std::nullopt;
    }
    std::string_view value = headerLine.substr(kName.size());
    const auto first = value.find_first_not_of(" \t");
    // The CRLF goes too: for " /next\r\n", first is 1 and last is 5, which leaves "/next".
    const auto last = value.find_last_not_of(" \t\r\n");
    if (first == std::string_view::npos || last == std::string_view::npos || last < first) {
        return std::string_view();
    }
    return value.substr(first, last - first + 1);
}

std::string resolveUrl(const std::string& base, std::string_view location) {
    Url url = parsed(base);
    const std::string target(location);
    // Setting a URL on a handle that already holds one resolves it as relative: base path /x/y
    // with location z gives /x/z.
    if (!url || target.empty() ||
        curl_url_set(url.get(), CURLUPART_URL, target.c_str(), 0) != CURLUE_OK) {
        return {};
    }
    char* text = nullptr;
    if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK || text == nullptr) {
        return {};
    }
    std::string result(text);
    curl_free(text);
    return result;
}

bool sameOrigin(const std::string& a, const std::string& b) {
    const std::string originA = origin(a);
    // Without the empty test, two unreadable URLs would count as the same origin.
    return !originA.empty() && originA == origin(b);
}

}  // namespace engine::net_detail
