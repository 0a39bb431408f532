#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/net/CallbackOwner.h"
#include "engine/net/NetDefaults.h"
#include "engine/net/Transfer.h"

namespace engine {

struct DownloadUnit {
    std::string sourceUrl;
    std::string storagePath;
    std::string customId;
};

enum class DownloadErrorCode {
    RefusedUrl,
    TooLarge,
    Timeout,
    HttpStatus,
    FileSystem,
    Network,
};

struct DownloadError {
    DownloadErrorCode code;
    std::string message;
    int httpStatus;  // 0 if no status line was received
    DownloadUnit unit;
    std::string batchId;
};

// Batch file downloader. Each unit is fetched to a temporary file beside its storage path and
// renamed onto it only when complete; a failure keeps any earlier file and leaves no temporary.
// Notifications arrive on the main thread through Network::deliverPending(). Destroying the
// downloader abandons its downloads.
class Downloader {
  public:
    using SuccessCallback =
        std::function<void(const DownloadUnit& unit, const std::string& batchId)>;
    using ErrorCallback = std::function<void(const DownloadError& error)>;
    // `total` is 0 while the size is unknown.
    using ProgressCallback =
        std::function<void(const DownloadUnit& unit, const std::string& batchId,
                           std::int64_t received, std::int64_t total)>;

    Downloader() = default;
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    SuccessCallback onSuccess;
    ErrorCallback onError;
    ProgressCallback onProgress;

    // Every unit runs at once; each gets exactly one success or error notification unless the
    // downloader goes first or `owner` has expired.
    void startBatch(const std::vector<DownloadUnit>& units, const std::string& batchId,
                    CallbackOwner owner = {});

    void setConnectionTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    void setFileLimit(std::size_t bytes) { fileLimit_ = bytes; }

    std::size_t pendingCount() const { return pending_.size(); }

  private:
    void finished(net_detail::TransferId id, const DownloadUnit& unit, const std::string& batchId,
                  net_detail::TransferResult&& result, const CallbackOwner& owner);

    std::chrono::milliseconds connectTimeout_ = net_defaults::kConnectTimeout;
    std::chrono::milliseconds timeout_ = net_defaults::kDownloadTimeout;
    std::size_t fileLimit_ = net_defaults::kFileLimitBytes;
    std::unordered_set<net_detail::TransferId> pending_;
};

}  // namespace engine
