/*
 * Runs one HTTP GET as a libcurl easy handle inside a multi handle that the caller owns. begin()
 * checks the URL, opens the temporary file if one is wanted, sets the options and adds the handle;
 * from then on libcurl calls onHeader, onData and onProgress with this object as their pointer. A
 * callback can only stop the transfer, not say why, so it leaves a flag or text that classify()
 * reads when finish() gets the result code. commit() comes after finish(), and end() must take the
 * handle out of the multi handle before the destructor cleans it up.
 */
#include "engine/net/CurlTransfer.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/net/NetDefaults.h"
#include "engine/net/TransferService.h"
#include "engine/net/UrlPolicy.h"

namespace engine::net_detail {
namespace {

// Progress is a courtesy for the caller; a few notifications a second are plenty.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

// Brings a caller's timeout into the permitted range: 0 or a negative value becomes 1 ms, and an
// hour becomes 600000 ms.
long clampMs(std::chrono::milliseconds value) {
    return static_cast<long>(
        std::clamp(value, net_defaults::kMinTimeout, net_defaults::kMaxTimeout).count());
}

}  // namespace

CurlTransfer::CurlTransfer(TransferId id, TransferSpec spec, TransferService& service)
    : id_(id), spec_(std::move(spec)), service_(service) {}

CurlTransfer::~CurlTransfer() {
    // Null when begin() stopped before it had a handle, as for a refused URL.
    if (easy_ != nullptr) {
        curl_easy_cleanup(easy_);
    }
}

bool CurlTransfer::begin(CURLM* multi, TransferResult& result) {
    if (!isAllowedUrl(spec_.url)) {
        result.failure = TransferFailure::RefusedUrl;
        result.error = "only http and https URLs are fetched";
        return false;
    }
    // Opened before anything is sent, so a target that cannot be written fails without a request.
    if (spec_.filePath) {
        file_ = std::make_unique<DownloadFile>(*spec_.filePath);
        if (!file_->open(result.error)) {
            result.failure = TransferFailure::File;
            return false;
        }
    }
    easy_ = curl_easy_init();
    if (easy_ == nullptr || !configure(result)) {
        // configure() writes its own failure, so an empty error here means curl_easy_init gave no
        // handle. This relies on the caller passing in a fresh result.
        if (result.error.empty()) {
            result.failure = TransferFailure::Network;
            result.error = "cannot set up the transfer";
        }
        return false;
    }
    if (curl_multi_add_handle(multi, easy_) != CURLM_OK) {
        result.failure = TransferFailure::Network;
        result.error = "cannot start the transfer";
        return false;
    }
    // Set only once the multi handle has accepted the easy handle, so end() does nothing after a
    // failed begin().
    added_ = true;
    return true;
}

bool CurlTransfer::configure(TransferResult& result) {
    bool ok = true;
    // After the first refused option the && skips the rest and ok stays false. curl_easy_setopt is
    // variadic and reads its argument by the option's type, so each value must already be a long,
    // a curl_off_t or the right pointer; hence 1L and the casts.
    auto set = [&](CURLoption option, auto value) {
        ok = ok && curl_easy_setopt(easy_, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, spec_.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, net_defaults::kMaxRedirects);
    // No SIGALRM for timeouts: signals would hit whichever thread of the game is running.
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, clampMs(spec_.connectTimeout));
    set(CURLOPT_TIMEOUT_MS, clampMs(spec_.timeout));
    // Refuses early when the size is announced; onData enforces it when it is not.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(spec_.maxBytes));
    set(CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(this));
    set(CURLOPT_WRITEFUNCTION, &CurlTransfer::onData);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_ERRORBUFFER, static_cast<char*>(errorText_));
    set(CURLOPT_PRIVATE, static_cast<void*>(this));
    if (file_) {
        // An error page must never become the file.
        set(CURLOPT_FAILONERROR, 1L);
    }
    // libcurl calls the progress function only while NOPROGRESS is 0, and its default is 1.
    if (spec_.reportProgress) {
        set(CURLOPT_NOPROGRESS, 0L);
        set(CURLOPT_XFERINFOFUNCTION, &CurlTransfer::onProgress);
        set(CURLOPT_XFERINFODATA, static_cast<void*>(this));
    }
    if (!ok) {
        result.failure = TransferFailure::Network;
        result.error = "libcurl refused an option";
    }
    return ok;
}

void CurlTransfer::end(CURLM* multi) {
    if (added_) {
        curl_multi_remove_handle(multi, easy_);
        added_ = false;
    }
}

std::size_t CurlTransfer::onData(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    std::size_t bytes = size * count;
    // Subtracting keeps the test free of overflow, and it cannot wrap because received_ never
    // passes maxBytes. With a limit of 100 and 90 received, a chunk of 10 is taken and a chunk of
    // 11 ends the transfer.
    if (bytes > transfer.spec_.maxBytes - transfer.received_) {
        transfer.overLimit_ = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    transfer.received_ += bytes;
    if (transfer.file_) {
        if (!transfer.file_->write(data, bytes)) {
            // libcurl reports the same CURLE_WRITE_ERROR for a full disk and for the size limit;
            // the flag tells classify() which it was.
            transfer.writeFailed_ = true;
            return 0;
        }
    } else {
        transfer.body_.append(data, bytes);
    }
    return bytes;
}

// libcurl has no say-so over the redirects it follows; the Location header of a redirect
// comes before it does, and refusing that header ends the transfer there.
std::size_t CurlTransfer::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    // Header lines arrive one at a time for each answer in a redirect chain. A new status line
    // restarts the flag, so the blank line of a 302 does not count for the answer that follows it.
    if (line.starts_with("HTTP/")) {
        transfer.headersComplete_ = false;
    } else if (line == "\r\n" || line == "\n") {
        transfer.headersComplete_ = true;
    }
    long status = 0;
    curl_easy_getinfo(transfer.easy_, CURLINFO_RESPONSE_CODE, &status);
    const auto location = redirectLocation(line, status);
    if (!location) {
        return bytes;
    }
    // Location may be relative, so it is resolved against the URL of the current hop, which
    // libcurl updates with each redirect it follows.
    const char* current = nullptr;
    curl_easy_getinfo(transfer.easy_, CURLINFO_EFFECTIVE_URL, &current);
    const std::string target = resolveUrl(current != nullptr ? current : "", *location);
    // Compared with the URL first asked for, not the current hop, so a chain of redirects cannot
    // drift to another origin step by step.
    if (sameOrigin(transfer.spec_.url, target)) {
        return bytes;
    }
    // The raw header value stands in when no target could be resolved, so the message can still
    // show where the redirect pointed.
    transfer.refusedRedirect_ = target.empty() ? std::string(*location) : target;
    return 0;  // aborts the transfer with CURLE_WRITE_ERROR
}

int CurlTransfer::onProgress(void* self, curl_off_t total, curl_off_t received, curl_off_t,
                             curl_off_t) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    auto now = std::chrono::steady_clock::now();
    // lastProgressBytes_ starts at -1, so even a first count of 0 is a change. Bytes that arrive
    // 20 ms after a notification wait for a later call; for a completed file, finish() posts the
    // last count.
    if (received != transfer.lastProgressBytes_ &&
        now - transfer.lastProgress_ >= kProgressInterval) {
        transfer.lastProgress_ = now;
        transfer.lastProgressBytes_ = received;
        transfer.service_.postProgress(transfer.id_, received, total);
    }
    // Any other value would make libcurl abort the transfer.
    return 0;
}

TransferResult CurlTransfer::finish(CURLcode code) {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    TransferResult result = classify(code, status);
    if (result.failure != TransferFailure::None) {
        // Dropping the file here removes the temporary at once and leaves commit() nothing to
        // rename.
        file_.reset();
        return result;
    }
    if (!file_) {
        // The order of these branches matters: the content check opens the file by its path, so
        // everything must have been flushed first.
        result.body = std::move(body_);
    } else if (!file_->flush(result.error)) {
        result.failure = TransferFailure::File;
        file_.reset();
    } else if (std::string refusal = checkContent(); !refusal.empty()) {
        result.failure = TransferFailure::RefusedContent;
        result.error = std::move(refusal);
        file_.reset();
    } else if (spec_.reportProgress) {
        // Sends the received count as the total too, so the caller sees completion even if the
        // size was never announced or the last change fell within the interval.
        auto bytes = static_cast<std::int64_t>(received_);
        service_.postProgress(id_, bytes, bytes);
    }
    return result;
}

std::string CurlTransfer::checkContent() const {
    // Uses file_ unchecked, so it may be called only while a file exists, as in finish().
    return spec_.contentCheck ? spec_.contentCheck(file_->temporaryPath()) : std::string();
}

void CurlTransfer::commit(TransferResult& result) {
    // A failed rename turns a successful result into a File failure. The reset below runs either
    // way and discards a file that was not committed.
    if (result.failure == TransferFailure::None && file_ && !file_->commit(result.error)) {
        result.failure = TransferFailure::File;
    }
    file_.reset();
}

// The flags are tested before the codes because a refused redirect, an oversized body and a failed
// write all arrive as CURLE_WRITE_ERROR.
TransferResult CurlTransfer::classify(CURLcode code, long status) {
    TransferResult result;
    result.status = status;
    if (code == CURLE_OK && !headersComplete_) {
        result.failure = TransferFailure::BadAnswer;
        result.error = "the connection closed before the answer's headers ended";
        return result;
    }
    if (code == CURLE_OK) {
        // Only a full answer becomes the file: a 204 or 206 would replace a good file with an
        // empty or partial one.
        if (file_ && status != 200) {
            result.failure = TransferFailure::HttpStatus;
            result.error = "HTTP status " + std::to_string(status);
        }
        // Without a file any status is a success here: a 404 page reaches the caller as a body
        // with status 404, since FAILONERROR is set for files only.
        return result;
    }
    // libcurl does not fill the buffer for every error; the generic text for the code covers the
    // rest.
    result.error = errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(code);
    if (!refusedRedirect_.empty()) {
        result.failure = TransferFailure::RefusedUrl;
        result.error = "redirect to " + refusedRedirect_ + " refused: it leaves " + spec_.url +
                       "'s scheme, host and port";
    } else if (overLimit_ || code == CURLE_FILESIZE_EXCEEDED) {
        result.failure = TransferFailure::TooLarge;
        result.error = "body larger than " + std::to_string(spec_.maxBytes) + " bytes";
    } else if (writeFailed_) {
        result.failure = TransferFailure::File;
        // filePath is set here, because writeFailed_ is raised only when there is a file.
        result.error = "cannot write the file for " + *spec_.filePath;
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_WEIRD_SERVER_REPLY) {
        // The URL's scheme was checked before asking and every redirect above, so libcurl
        // saying "unsupported protocol" here means the answer had no HTTP status line.
        result.failure = TransferFailure::BadAnswer;
        result.error = "no HTTP answer (" + result.error + ")";
    } else if (code == CURLE_URL_MALFORMAT) {
        result.failure = TransferFailure::RefusedUrl;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result.failure = TransferFailure::Timeout;
    } else if (code == CURLE_HTTP_RETURNED_ERROR) {
        result.failure = TransferFailure::HttpStatus;
        result.error = "HTTP status " + std::to_string(status);
    } else {
        result.failure = TransferFailure::Network;
    }
    return result;
}

}  // namespace engine::net_detail
