/*
 * Sends GET requests through the shared TransferService and hands each answer to its callback as
 * an HttpResponse. get() records the id in pending_, finished() removes it, and shutdown() or the
 * destructor cancels what is left, because the listeners hold a raw pointer to the client.
 */
#include "engine/net/HttpClient.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/net/FailureLog.h"
#include "engine/net/TransferService.h"

namespace engine {

using net_detail::TransferResult;
using net_detail::TransferService;

HttpClient& HttpClient::instance() {
    // The service first, so that it is destroyed after the client.
    TransferService::instance();
    static HttpClient client;
    return client;
}

// No log line here: the process-wide client goes away during static destruction, possibly after
// the log itself.
HttpClient::~HttpClient() {
    abandonPending();
}

void HttpClient::get(const std::string& url, const std::string& tag, Callback callback,
                     CallbackOwner owner) {
    auto& service = TransferService::instance();
    if (service.observer().httpStarted) {
        service.observer().httpStarted(url, tag);
    }
    // No file path, so the body is collected in memory; progress is off and there is no content
    // check.
    net_detail::TransferSpec spec{url, connectTimeout_, timeout_, bodyLimit_, {}, false, {}};
    // The id is known only after start(); the listener reads it from a shared slot.
    auto id = std::make_shared<net_detail::TransferId>(0);
    net_detail::TransferListener listener;
    listener.done = [this, id, url, tag, callback = std::move(callback),
                     owner = std::move(owner)](TransferResult&& result) {
        finished(*id, url, tag, std::move(result), callback, owner);
    };
    *id = service.start(std::move(spec), std::move(listener));
    // Delivery happens on this thread, so finished() cannot look for the id before it is inserted.
    pending_.insert(*id);
}

void HttpClient::finished(net_detail::TransferId id, const std::string& url, const std::string& tag,
                          TransferResult&& result, const Callback& callback,
                          const CallbackOwner& owner) {
    pending_.erase(id);
    // Logged while result still holds its error text, which is moved out below.
    net_detail::logFailure("http", url, result);
    HttpResponse response;
    response.url = url;
    response.tag = tag;
    if (result.failure == net_detail::TransferFailure::None) {
        response.status = static_cast<int>(result.status);
        response.body = std::move(result.body);
    } else {
        // status stays 0 even if the server sent one: a 200 whose body then times out is reported
        // as no response.
        response.error = std::move(result.error);
    }
    auto& observer = TransferService::instance().observer();
    if (observer.httpFinished) {
        observer.httpFinished(url, response.status);
    }
    if (callback) {
        owner.runIfAlive([&] { callback(response); });
    }
}

void HttpClient::shutdown() {
    if (pending_.empty()) {
        return;
    }
    log("HttpClient shut down, " + std::to_string(pending_.size()) +
        " pending request(s) abandoned");
    abandonPending();
}

void HttpClient::abandonPending() {
    auto& service = TransferService::instance();
    for (auto id : pending_) {
        service.cancel(id);
    }
    // Emptied so that a later shutdown() returns early and the destructor does not cancel the same
    // ids again.
    pending_.clear();
}

}  // namespace engine
