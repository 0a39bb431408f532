// The web build's side of TransferService: no thread, the browser runs every transfer and
// answers from its event loop, between frames.
#include <utility>
#include <vector>

#include "engine/net/TransferService.h"
#include "engine/net/web/FetchTransfer.h"

namespace engine::net_detail {

TransferService::TransferService() = default;

TransferService::~TransferService() {
    stopWorker();
}

void TransferService::ensureWorker() {}

void TransferService::wakeWorker() {
    for (TransferId id : cancels_) {
        fetches_.erase(id);  // aborts the fetch
    }
    cancels_.clear();
    std::vector<Start> starts;
    starts.swap(starts_);
    for (Start& start : starts) {
        auto transfer = std::make_unique<FetchTransfer>(start.id, std::move(start.spec), *this);
        TransferResult failure;
        if (transfer->begin(failure)) {
            fetches_.emplace(start.id, std::move(transfer));
        } else {
            // The lock is held here: what postDone does, done in place.
            active_.erase(start.id);
            events_.push_back({start.id, true, 0, 0, std::move(failure)});
            idle_.notify_all();
        }
    }
}

void TransferService::stopWorker() {
    fetches_.clear();
}

void TransferService::fetchEnded(TransferId id) {
    fetches_.erase(id);
}

}  // namespace engine::net_detail
