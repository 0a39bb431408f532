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
    BadAnswer,       // no HTTP answer at all (a garbage status line)
    RefusedContent,  // complete, but the content check refused it
};

struct DownloadError {
    DownloadErrorCode code;
    std::string message;
    int httpStatus;  // 0 if no status line was received
    DownloadUnit unit;
    std::string batchId;
};

// Batch file downloader. Each unit is fetched to a temporary file beside its storage path and
// renamed onto it only when complete and accepted by the content check; a failure keeps any
// earlier file and leaves no temporary. Temporaries are named "<storage path>.part-XXXXXX".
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
    // Runs on the network worker, not the main thread, on each finished file before it
    // replaces anything: an empty answer accepts it, any other is why it is refused
    // (DownloadErrorCode::RefusedContent). Applies to batches started after it is set.
    using ContentCheck = std::function<std::string(const std::string& file)>;
    void setContentCheck(ContentCheck check) { contentCheck_ = std::move(check); }

    std::size_t pendingCount() const { return pending_.size(); }

    // At start, before any download of this run: removes the temporaries that downloads of
    // `storagePath` left when the process was killed ("download.leftovers" when there were).
    static void removeLeftovers(const std::string& storagePath);

  private:
    void finished(net_detail::TransferId id, const DownloadUnit& unit, const std::string& batchId,
                  net_detail::TransferResult&& result, const CallbackOwner& owner);

    std::chrono::milliseconds connectTimeout_ = net_defaults::kConnectTimeout;
    std::chrono::milliseconds timeout_ = net_defaults::kDownloadTimeout;
    std::size_t fileLimit_ = net_defaults::kFileLimitBytes;
    ContentCheck contentCheck_;
    std::unordered_set<net_detail::TransferId> pending_;
};

}  // namespace engine
