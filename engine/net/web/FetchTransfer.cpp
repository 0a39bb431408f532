/*
 * Runs one GET through emscripten_fetch and turns the browser's callbacks into events posted to
 * the TransferService. begin() checks the URL, opens the download file if one is wanted and starts
 * the fetch; the static callbacks find their object through userData. Each outcome is built by
 * answered(), failed() or tooLarge() and passed to end(), which posts it and has the service
 * destroy the object, so a callback must not touch the transfer after that. The body is collected
 * in memory and written to the file only once it is complete.
 */
#include "engine/net/web/FetchTransfer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/net/NetDefaults.h"
#include "engine/net/TransferService.h"

namespace engine::net_detail {
namespace {

// Progress is a courtesy for the caller; a few notifications a second are plenty.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

// A relative URL would be read against the page's own address: only absolute http(s) goes.
bool isAbsoluteHttpUrl(std::string_view url) {
    // The same test as isAllowedUrl() in UrlPolicy.cpp, whose file needs libcurl; a change to one
    // rule belongs in the other too.
    const auto colon = url.find("://");
    if (colon == std::string_view::npos || url.size() <= colon + 3) {
        return false;
    }
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https";
}

FetchTransfer& owner(emscripten_fetch_t* fetch) {
    // begin() stores `this` in userData, which holds because the object can be neither copied nor
    // moved.
    return *static_cast<FetchTransfer*>(fetch->userData);
}

}  // namespace

FetchTransfer::FetchTransfer(TransferId id, TransferSpec spec, TransferService& service)
    : id_(id), spec_(std::move(spec)), service_(service) {}

FetchTransfer::~FetchTransfer() {
    // end() sets fetch_ to null after closing it, so the handle is not closed twice.
    if (fetch_ != nullptr) {
        emscripten_fetch_close(fetch_);
    }
}

// wakeWorker() calls this with the service's lock held. A failure therefore goes back through
// `result`: postDone() would lock the same mutex again.
bool FetchTransfer::begin(TransferResult& result) {
    if (!isAbsoluteHttpUrl(spec_.url)) {
        result.failure = TransferFailure::RefusedUrl;
        result.error = "only http and https URLs are fetched";
        return false;
    }
    if (spec_.filePath) {
        file_ = std::make_unique<DownloadFile>(*spec_.filePath);
        if (!file_->open(result.error)) {
            result.failure = TransferFailure::File;
            return false;
        }
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    // answered() reads the body from fetch->data, which is filled only with this flag.
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The browser has no separate connect timeout; the whole transfer's bounds both.
    attributes.timeoutMSecs = static_cast<unsigned long>(
        std::clamp(spec_.timeout, net_defaults::kMinTimeout, net_defaults::kMaxTimeout).count());
    attributes.userData = this;
    attributes.onsuccess = &FetchTransfer::onSuccess;
    attributes.onerror = &FetchTransfer::onError;
    attributes.onprogress = &FetchTransfer::onProgress;
    // Taken before the fetch starts, so the time measured in failed() covers the browser's whole
    // timeout.
    started_ = std::chrono::steady_clock::now();
    fetch_ = emscripten_fetch(&attributes, spec_.url.c_str());
    if (fetch_ == nullptr) {
        result.failure = TransferFailure::Network;
        result.error = "the browser did not start the transfer";
        file_.reset();
        return false;
    }
    return true;
}

void FetchTransfer::onSuccess(emscripten_fetch_t* fetch) {
    FetchTransfer& transfer = owner(fetch);
    transfer.end(transfer.answered(fetch));
}

void FetchTransfer::onError(emscripten_fetch_t* fetch) {
    FetchTransfer& transfer = owner(fetch);
    // A finished answer with an error status is still an answer (status and body).
    const bool answeredWithStatus = fetch->readyState == 4 && fetch->status != 0;
    // A 404 with a body goes to answered(): an in-memory transfer then reports status 404 and no
    // failure, a file transfer reports HttpStatus.
    transfer.end(answeredWithStatus ? transfer.answered(fetch) : transfer.failed());
}

void FetchTransfer::onProgress(emscripten_fetch_t* fetch) {
    FetchTransfer& transfer = owner(fetch);
    const auto received = static_cast<std::int64_t>(fetch->dataOffset + fetch->numBytes);
    const auto total = static_cast<std::int64_t>(fetch->totalBytes);
    const auto limit = static_cast<std::int64_t>(transfer.spec_.maxBytes);
    // An announced size over the limit ends the transfer early. totalBytes is 0 when the server
    // gives no length, and then the received count has to catch it.
    if (received > limit || total > limit) {
        transfer.end(transfer.tooLarge());
        // The transfer no longer exists here, so the progress code below must not run.
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // Notes that come less than 50 ms after the last one are skipped; answered() posts the final
    // count itself.
    if (transfer.spec_.reportProgress && now - transfer.lastProgress_ >= kProgressInterval) {
        transfer.lastProgress_ = now;
        transfer.service_.postProgress(transfer.id_, received, total);
    }
}

TransferResult FetchTransfer::answered(emscripten_fetch_t* fetch) {
    TransferResult result;
    result.status = fetch->status;
    const std::size_t bytes = static_cast<std::size_t>(fetch->numBytes);
    // Checked again on the complete body, since no progress callback need have seen the last
    // bytes.
    if (bytes > spec_.maxBytes) {
        return tooLarge();
    }
    if (!file_) {
        // Kept for any status with failure left at None, so the caller has to look at status
        // itself.
        result.body.assign(fetch->data, bytes);
        return result;
    }
    // Only a full answer becomes the file: a 204 or 206 would replace a good file with an
    // empty or partial one.
    if (fetch->status != 200) {
        result.failure = TransferFailure::HttpStatus;
        result.error = "HTTP status " + std::to_string(fetch->status);
    } else if (!file_->write(fetch->data, bytes)) {
        result.failure = TransferFailure::File;
        result.error = "cannot write the file for " + *spec_.filePath;
    } else if (!file_->flush(result.error)) {
        result.failure = TransferFailure::File;
    } else if (spec_.contentCheck) {
        // The check is given a path, not the bytes, so it comes after the write and the flush; a
        // refusal here keeps end() from committing the file.
        if (std::string refusal = spec_.contentCheck(file_->temporaryPath()); !refusal.empty()) {
            result.failure = TransferFailure::RefusedContent;
            result.error = std::move(refusal);
        }
    }
    // Posted regardless of the interval, and before end() posts the done event: postProgress()
    // drops notes of finished transfers, and deterministic mode keeps only the note directly
    // before a successful done.
    if (result.failure == TransferFailure::None && spec_.reportProgress) {
        const auto total = static_cast<std::int64_t>(bytes);
        service_.postProgress(id_, total, total);
    }
    return result;
}

TransferResult FetchTransfer::failed() {
    TransferResult result;
    // With a timeout of 5000 ms, an error after 5003 ms counts as Timeout and one after 40 ms as
    // Network.
    const auto elapsed = std::chrono::steady_clock::now() - started_;
    // The browser says only that no answer came; the clock tells a timeout apart.
    if (elapsed >= std::min(spec_.timeout, net_defaults::kMaxTimeout)) {
        result.failure = TransferFailure::Timeout;
        result.error = "no answer within " + std::to_string(spec_.timeout.count()) + " ms";
    } else {
        // The browser keeps why to itself (refused, unreachable, blocked by CORS).
        result.failure = TransferFailure::Network;
        result.error =
            "no answer from " + spec_.url + " (refused, unreachable or not allowed by CORS)";
    }
    return result;
}

TransferResult FetchTransfer::tooLarge() const {
    TransferResult result;
    result.failure = TransferFailure::TooLarge;
    result.error = "body larger than " + std::to_string(spec_.maxBytes) + " bytes";
    return result;
}

void FetchTransfer::end(TransferResult result) {
    service_.postDone(id_, [&] {
        // Runs under the service's lock and only while the id is active, so a cancelled download
        // is not committed. A failed commit turns the success into a File failure before the event
        // is stored.
        if (result.failure == TransferFailure::None && file_ && !file_->commit(result.error)) {
            result.failure = TransferFailure::File;
        }
        return std::move(result);
    });
    file_.reset();
    emscripten_fetch_close(fetch_);
    // Cleared because fetchEnded() runs the destructor, which closes a handle that is still set.
    fetch_ = nullptr;
    // Destroys this object: nothing of it is touched after.
    service_.fetchEnded(id_);
}

}  // namespace engine::net_detail
