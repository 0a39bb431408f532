/*
 * Starts one transfer per unit on the shared TransferService and turns each outcome into an
 * onSuccess or onError call. pending_ holds the ids still waiting for an answer: startBatch() adds
 * them, finished() removes them, and the destructor cancels the rest because the listeners hold a
 * raw pointer to the downloader. User callbacks go through the CallbackOwner, so they are skipped
 * once the owner is gone.
 */
#include "engine/net/Downloader.h"

#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/net/DownloadFile.h"
#include "engine/net/FailureLog.h"
#include "engine/net/TransferService.h"

namespace engine {

using net_detail::TransferFailure;
using net_detail::TransferResult;
using net_detail::TransferService;

namespace {

DownloadErrorCode errorCode(TransferFailure failure) {
    switch (failure) {
        case TransferFailure::RefusedUrl:
            return DownloadErrorCode::RefusedUrl;
        case TransferFailure::TooLarge:
            return DownloadErrorCode::TooLarge;
        case TransferFailure::Timeout:
            return DownloadErrorCode::Timeout;
        case TransferFailure::HttpStatus:
            return DownloadErrorCode::HttpStatus;
        case TransferFailure::File:
            return DownloadErrorCode::FileSystem;
        case TransferFailure::BadAnswer:
            return DownloadErrorCode::BadAnswer;
        case TransferFailure::RefusedContent:
            return DownloadErrorCode::RefusedContent;
        // Network lands here, as would a new failure kind without a case. None does not arrive,
        // since finished() asks only about failures.
        default:
            return DownloadErrorCode::Network;
    }
}

}  // namespace

void Downloader::removeLeftovers(const std::string& storagePath) {
    if (const int removed = net_detail::DownloadFile::removeLeftovers(storagePath); removed > 0) {
        logEvent("download.leftovers", "removed " + std::to_string(removed) +
                                           " unfinished download(s) of " + storagePath);
    }
}

Downloader::~Downloader() {
    auto& service = TransferService::instance();
    for (auto id : pending_) {
        service.cancel(id);
    }
}

void Downloader::startBatch(const std::vector<DownloadUnit>& units, const std::string& batchId,
                            CallbackOwner owner) {
    auto& service = TransferService::instance();
    for (const DownloadUnit& unit : units) {
        if (service.observer().downloadStarted) {
            service.observer().downloadStarted(unit.sourceUrl, unit.storagePath);
        }
        // Filled by position, so the order must match the fields of TransferSpec. The settings are
        // copied, and a later setter leaves this batch as it is.
        net_detail::TransferSpec spec{unit.sourceUrl, connectTimeout_,  timeout_,
                                      fileLimit_,     unit.storagePath, true,
                                      contentCheck_};
        // start() returns the id only after it has taken the listener, so the listener reads it
        // from a shared slot filled below. Answers are delivered later on this same thread, so the
        // slot is set by then.
        auto id = std::make_shared<net_detail::TransferId>(0);
        net_detail::TransferListener listener;
        listener.progress = [this, unit, batchId, owner](std::int64_t received,
                                                         std::int64_t total) {
            // A copy, so the callback may replace onProgress or destroy the downloader while it
            // runs.
            if (auto progress = onProgress) {
                owner.runIfAlive([&] { progress(unit, batchId, received, total); });
            }
        };
        listener.done = [this, id, unit, batchId, owner](TransferResult&& result) {
            finished(*id, unit, batchId, std::move(result), owner);
        };
        *id = service.start(std::move(spec), std::move(listener));
        pending_.insert(*id);
    }
}

void Downloader::finished(net_detail::TransferId id, const DownloadUnit& unit,
                          const std::string& batchId, TransferResult&& result,
                          const CallbackOwner& owner) {
    // Erased before any callback runs, so pendingCount() no longer includes this download and a
    // destructor run from a callback does not cancel it.
    pending_.erase(id);
    bool ok = result.failure == TransferFailure::None;
    // Must come before the error text is moved into DownloadError below.
    net_detail::logFailure("download", unit.sourceUrl, result);
    auto& observer = TransferService::instance().observer();
    if (observer.downloadFinished) {
        observer.downloadFinished(unit.sourceUrl, ok);
    }
    // Copies: a notification may destroy this downloader, and with it the member it runs from.
    if (ok) {
        if (auto success = onSuccess) {
            owner.runIfAlive([&] { success(unit, batchId); });
        }
        return;
    }
    if (auto failed = onError) {
        DownloadError error{errorCode(result.failure), std::move(result.error),
                            static_cast<int>(result.status), unit, batchId};
        owner.runIfAlive([&] { failed(error); });
    }
}

}  // namespace engine
