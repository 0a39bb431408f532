#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>

#include "engine/net/CallbackOwner.h"
#include "engine/net/NetDefaults.h"
#include "engine/net/Transfer.h"

namespace engine {

struct HttpResponse {
    std::string url;
    std::string tag;
    // 0: no response. Refused URL, unreachable server, timeout, a body cut short or over the
    // limit all count as no response; `error` says which.
    int status = 0;
    std::string body;
    std::string error;

    bool received() const { return status != 0; }
};

// Asynchronous HTTP GET. Answers arrive on the main thread through Network::deliverPending().
// The settings apply to requests sent after they are set.
class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse& response)>;

    // The process-wide client the game uses.
    static HttpClient& instance();

    HttpClient() = default;
    // Abandons every pending request of this client.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // `callback` runs once, unless the client is shut down first or `owner` has expired.
    void get(const std::string& url, const std::string& tag, Callback callback,
             CallbackOwner owner = {});

    void setConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    void setBodyLimit(std::size_t bytes) { bodyLimit_ = bytes; }
    std::chrono::milliseconds connectTimeout() const { return connectTimeout_; }

    // Abandons every pending request: none of their callbacks runs afterwards, even if the answer
    // has already arrived. The client stays usable for new requests.
    void shutdown();

    std::size_t pendingCount() const { return pending_.size(); }

  private:
    void abandonPending();
    void finished(net_detail::TransferId id, const std::string& url, const std::string& tag,
                  net_detail::TransferResult&& result, const Callback& callback,
                  const CallbackOwner& owner);

    std::chrono::milliseconds connectTimeout_ = net_defaults::kConnectTimeout;
    std::chrono::milliseconds timeout_ = net_defaults::kRequestTimeout;
    std::size_t bodyLimit_ = net_defaults::kBodyLimitBytes;
    std::unordered_set<net_detail::TransferId> pending_;
};

}  // namespace engine
