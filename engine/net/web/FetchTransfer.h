#pragma once

#include <emscripten/fetch.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/DownloadFile.h"
#include "engine/net/Transfer.h"

namespace engine::net_detail {

class TransferService;

// One GET run by the browser through emscripten_fetch, the web's counterpart of CurlTransfer:
// the same size limit, timeouts and classification of the outcome, its answer posted to the
// service from the browser's event loop. The browser follows redirects itself, within what
// the page's origin and the server's CORS headers allow.
class FetchTransfer {
  public:
    FetchTransfer(TransferId id, TransferSpec spec, TransferService& service);
    // Aborts a fetch still running; its callbacks never come.
    ~FetchTransfer();
    FetchTransfer(const FetchTransfer&) = delete;
    FetchTransfer& operator=(const FetchTransfer&) = delete;

    // Starts the fetch; on failure fills `result` and starts nothing.
    bool begin(TransferResult& result);

  private:
    static void onSuccess(emscripten_fetch_t* fetch);
    static void onError(emscripten_fetch_t* fetch);
    static void onProgress(emscripten_fetch_t* fetch);
    // Posts the result, closes the fetch and has the service drop this transfer.
    void end(TransferResult result);
    TransferResult answered(emscripten_fetch_t* fetch);
    TransferResult failed();
    TransferResult tooLarge() const;

    TransferId id_;
    TransferSpec spec_;
    TransferService& service_;
    emscripten_fetch_t* fetch_ = nullptr;
    std::unique_ptr<DownloadFile> file_;
    std::chrono::steady_clock::time_point started_{};
    std::chrono::steady_clock::time_point lastProgress_{};
};

}  // namespace engine::net_detail
