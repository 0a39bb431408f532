#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/DownloadFile.h"
#include "engine/net/Transfer.h"

namespace engine::net_detail {

class TransferService;

// One GET on the worker thread: the easy handle with every option libcurl leaves open by
// default, the size limit enforced while receiving, and the classification of the outcome.
class CurlTransfer {
  public:
    CurlTransfer(TransferId id, TransferSpec spec, TransferService& service);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Adds the transfer to `multi`; on failure fills `result` and adds nothing.
    bool begin(CURLM* multi, TransferResult& result);
    // Takes the handle out of `multi`; the temporary file (if any) is removed on destruction.
    void end(CURLM* multi);
    // Result of a transfer libcurl reported done; a completed file is flushed to disk.
    TransferResult finish(CURLcode code);
    // Moves a completed file onto its target (quick: a rename). Runs only for transfers that
    // were not cancelled.
    void commit(TransferResult& result);

    TransferId id() const { return id_; }

  private:
    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);
    static int onProgress(void* self, curl_off_t total, curl_off_t received, curl_off_t,
                          curl_off_t);
    bool configure(TransferResult& result);
    TransferResult classify(CURLcode code, long status);
    // Why the finished file is refused; empty when accepted or when nothing checks it.
    std::string checkContent() const;

    TransferId id_;
    TransferSpec spec_;
    TransferService& service_;
    CURL* easy_ = nullptr;
    bool added_ = false;
    std::unique_ptr<DownloadFile> file_;
    std::string body_;
    std::size_t received_ = 0;
    bool overLimit_ = false;
    bool writeFailed_ = false;
    std::string refusedRedirect_;  // where a redirect off the origin pointed
    // The blank line that ends the last answer's headers has arrived: an answer whose
    // connection closed before it is no answer, whatever status it began with.
    bool headersComplete_ = false;
    std::chrono::steady_clock::time_point lastProgress_{};
    std::int64_t lastProgressBytes_ = -1;
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine::net_detail
