/*
 * Sends promotion requests through the shared HttpClient and tells usable answers from failed
 * ones, logging the reason for a failure.
 */
#include "game/promotion/DocumentRequest.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "game/promotion/PromotionKeys.h"
#include "game/promotion/PromotionServer.h"

namespace promotion {

void requestDocument(const std::string& url,
                     std::function<void(const engine::HttpResponse&)> answered,
                     engine::CallbackOwner owner) {
    if (isOffline()) {
        engine::log("promotion: offline, " + url + " is not asked for");
        return;
    }
    // The client is shared, so the timeout set here also stays in force for later requests made
    // through it.
    auto& client = engine::HttpClient::instance();
    // The timeout applies to requests sent after it is set.
    client.setConnectTimeout(kConnectTimeout);
    client.get(url, std::string(keys::kRequestTag), std::move(answered), std::move(owner));
}

bool documentArrived(const engine::HttpResponse& response, std::string_view reader) {
    constexpr int kOk = 200;
    // Only 200 passes; other success codes such as 204 are logged as failures too.
    if (response.status == kOk) {
        return true;
    }
    // Without an answer there is no status worth naming, so the client's error text is logged
    // instead.
    const std::string why = response.received() ? "status " + std::to_string(response.status)
                                                : "no answer: " + response.error;
    engine::logEvent("promotion.documentFailed",
                     std::string(reader) + ": " + response.url + " gave " + why);
    return false;
}

}  // namespace promotion
