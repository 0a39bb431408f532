#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/net/CallbackOwner.h"

namespace engine {
struct HttpResponse;
}

// How the feed and the panels ask for a promotion document and read the answer.
namespace promotion {

// GET `url` with the documents' tag and the 4 s connect timeout; `answered` runs on the main
// thread unless `owner` is gone by then. Offline, nothing is sent and `answered` never runs.
void requestDocument(const std::string& url,
                     std::function<void(const engine::HttpResponse&)> answered,
                     engine::CallbackOwner owner = {});

// True for a 200 answer; anything else is logged ("promotion.documentFailed") for `reader`.
bool documentArrived(const engine::HttpResponse& response, std::string_view reader);

}  // namespace promotion
