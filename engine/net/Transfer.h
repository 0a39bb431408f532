#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Internal vocabulary shared by HttpClient, Downloader and the transfer worker.
namespace engine::net_detail {

using TransferId = std::uint64_t;

struct TransferSpec {
    std::string url;
    std::chrono::milliseconds connectTimeout;
    std::chrono::milliseconds timeout;
    std::size_t maxBytes;
    // None: the body is kept in memory. Otherwise the body goes to a temporary file beside this
    // path, renamed onto it only when the transfer succeeded.
    std::optional<std::string> filePath;
    bool reportProgress = false;
    // File transfers: runs on the worker on the finished temporary file before it replaces
    // anything; a non-empty answer says why the file is refused.
    std::function<std::string(const std::string& file)> contentCheck;
};

enum class TransferFailure {
    None,
    RefusedUrl,  // scheme other than http/https, malformed URL, a redirect off the origin
    TooLarge,    // body over the limit, announced or while receiving
    Timeout,
    HttpStatus,      // file transfers only: the final status was not 200
    File,            // the temporary file could not be created, written or renamed
    BadAnswer,       // what came back is no HTTP answer (a garbage status line)
    RefusedContent,  // the finished file failed the content check
    Network,         // refused connection, cut-short body, too many redirects, ...
};

struct TransferResult {
    TransferFailure failure = TransferFailure::None;
    long status = 0;  // last HTTP status received; 0 if none
    std::string body;
    std::string error;  // empty on success
};

// Both run on the main thread, from Network::deliverPending.
struct TransferListener {
    std::function<void(std::int64_t received, std::int64_t total)> progress;
    std::function<void(TransferResult&& result)> done;
};

}  // namespace engine::net_detail
