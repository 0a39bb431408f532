/*
 * Runs HTTP transfers on one libcurl worker thread and hands their outcomes to callbacks on the
 * caller's side. start() queues a spec and registers a listener under a new id; the worker empties
 * the queues, drives the multi handle and posts events; deliverPending() takes those events and
 * calls the listeners. An id stays in active_ from start() until its done event, its cancellation
 * or a shutdown, and that membership decides whether a post from the worker still counts. mutex_
 * guards the shared queues and is released around each listener call.
 */
#include "engine/net/TransferService.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <unordered_map>
#include <utility>

#if !defined(__EMSCRIPTEN__)
#include "engine/net/CurlTransfer.h"
#endif

namespace engine::net_detail {

TransferService& TransferService::instance() {
    static TransferService service;
    return service;
}

#if !defined(__EMSCRIPTEN__)
// The web build's worker is the browser: web/FetchWorker.cpp.
TransferService::TransferService() {
    // Before any thread uses libcurl: global init is not thread-safe.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

TransferService::~TransferService() {
    // The worker has to be joined first: curl_global_cleanup() must not run while another thread
    // still uses libcurl.
    stopWorker();
    curl_global_cleanup();
}
#endif

TransferId TransferService::start(TransferSpec spec, TransferListener listener) {
    std::lock_guard lock(mutex_);
    TransferId id = nextId_++;
    listeners_.emplace(id, std::move(listener));
    active_.insert(id);
    starts_.push_back({id, std::move(spec)});
    // In the libcurl build this creates multi_, which wakeWorker() then uses, so the two calls
    // cannot be swapped.
    ensureWorker();
    wakeWorker();
    return id;
}

void TransferService::cancel(TransferId id) {
    std::lock_guard lock(mutex_);
    listeners_.erase(id);
    std::erase_if(events_, [id](const Event& event) { return event.id == id; });
    // Once the done event is posted the id is no longer active: only the listener and undelivered
    // events go, and the worker has nothing to stop.
    if (active_.erase(id) > 0) {
        cancels_.push_back(id);
        wakeWorker();
        idle_.notify_all();
    }
}

void TransferService::deliverPending() {
    std::unique_lock lock(mutex_);
    if (deterministic_) {
        // The wait can last a transfer's whole timeout; a run asked to stop does not sit it
        // out, and delivers nothing of a frame it will not finish.
        constexpr auto kLookAgain = std::chrono::milliseconds(20);
        // The wait releases mutex_, so the worker can post meanwhile. The interrupt runs with the
        // mutex held and must not call back into this service.
        while (!idle_.wait_for(lock, kLookAgain, [this] { return active_.empty(); })) {
            if (waitInterrupt_ && waitInterrupt_()) {
                return;
            }
        }
    }
    // The batch is fixed here: events posted while callbacks run stay in events_ for the next
    // call.
    for (Event& event : takeDeliverable()) {
        auto found = listeners_.find(event.id);
        if (found == listeners_.end()) {
            continue;  // cancelled by an earlier callback of this frame
        }
        // Taken out (done) or copied (progress) before the call: a callback may cancel its own
        // transfer, which erases the listener. Callbacks run without the lock so that they can
        // start and cancel transfers.
        if (event.done) {
            auto done = std::move(found->second.done);
            listeners_.erase(found);
            lock.unlock();
            if (done) {
                done(std::move(event.result));
            }
        } else {
            auto progress = found->second.progress;
            lock.unlock();
            if (progress) {
                progress(event.received, event.total);
            }
        }
        lock.lock();
    }
}

std::vector<TransferService::Event> TransferService::takeDeliverable() {
    std::vector<Event> batch(std::make_move_iterator(events_.begin()),
                             std::make_move_iterator(events_.end()));
    events_.clear();
    if (deterministic_) {
        // Arrival order depends on timing; start order does not. How many progress notes a
        // transfer produced depends on timing too, so only the final one of a successful
        // download is kept: every run sees the same notifications.
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Event& a, const Event& b) { return a.id < b.id; });
        // After the sort, a transfer's done event follows its progress notes. Notes 10 and 20 and
        // a successful done for id 1, then note 5 and a failed done for id 2, leave note 20 and
        // the two done events.
        auto superseded = [&](std::size_t i) {
            if (batch[i].done) {
                return false;
            }
            const Event* next = i + 1 < batch.size() ? &batch[i + 1] : nullptr;
            return next == nullptr || next->id != batch[i].id || !next->done ||
                   next->result.failure != TransferFailure::None;
        };
        std::vector<Event> kept;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (!superseded(i)) {
                kept.push_back(std::move(batch[i]));
            }
        }
        batch = std::move(kept);
    }
    return batch;
}

void TransferService::setWaitInterrupt(std::function<bool()> interrupt) {
    std::lock_guard lock(mutex_);
    waitInterrupt_ = std::move(interrupt);
}

void TransferService::setDeterministic(bool deterministic) {
    std::lock_guard lock(mutex_);
    deterministic_ = deterministic;
}

bool TransferService::deterministic() const {
    std::lock_guard lock(mutex_);
    return deterministic_;
}

void TransferService::setObserver(NetworkObserver observer) {
    observer_ = std::move(observer);
}

std::size_t TransferService::inFlight() const {
    std::lock_guard lock(mutex_);
    return active_.size();
}

void TransferService::shutdown() {
    // Joined before the lock is taken, because the worker needs mutex_ to see the stop. Listeners
    // of dropped transfers are not called, and a later start() creates a new worker.
    stopWorker();
    std::lock_guard lock(mutex_);
    events_.clear();
    listeners_.clear();
    active_.clear();
    starts_.clear();
    cancels_.clear();
    idle_.notify_all();
}

void TransferService::postProgress(TransferId id, std::int64_t received, std::int64_t total) {
    std::lock_guard lock(mutex_);
    // Drops notes of cancelled or finished transfers, so no progress event can follow a done
    // event.
    if (active_.contains(id)) {
        events_.push_back({id, false, received, total, {}});
    }
}

#if !defined(__EMSCRIPTEN__)
void TransferService::wakeWorker() {
    // libcurl lets other threads make this call, and a wake that comes before the poll makes the
    // next poll return at once.
    curl_multi_wakeup(multi_);
}

// Runs under start()'s lock, so the new thread blocks at its first look at the queues until the
// start is queued in full.
void TransferService::ensureWorker() {
    if (worker_.joinable()) {
        return;
    }
    multi_ = curl_multi_init();
    stopping_ = false;
    worker_ = std::thread([this] { runWorker(); });
}

void TransferService::stopWorker() {
    {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) {
            return;
        }
        stopping_ = true;
        curl_multi_wakeup(multi_);
    }
    // Joined without the lock, which the worker may still need for postDone(). The multi handle is
    // freed only afterwards, since the worker uses it up to its last line.
    worker_.join();
    std::lock_guard lock(mutex_);
    curl_multi_cleanup(multi_);
    multi_ = nullptr;
}

void TransferService::runWorker() {
    std::unordered_map<TransferId, std::unique_ptr<CurlTransfer>> running;
    auto finishNow = [this](TransferId id, TransferResult result) {
        postDone(id, [&] { return std::move(result); });
    };
    for (;;) {
        std::vector<Start> starts;
        std::vector<TransferId> cancels;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                break;
            }
            // Swapping keeps the lock short: the transfers begin and end without blocking the main
            // thread.
            starts.swap(starts_);
            cancels.swap(cancels_);
        }
        for (Start& start : starts) {
            auto transfer = std::make_unique<CurlTransfer>(start.id, std::move(start.spec), *this);
            TransferResult failure;
            if (transfer->begin(multi_, failure)) {
                running.emplace(start.id, std::move(transfer));
            } else {
                finishNow(start.id, std::move(failure));
            }
        }
        // Cancels come after starts because one round may hold both for the same id. The other way
        // round, the cancel would find nothing in running and the transfer would go on.
        for (TransferId id : cancels) {
            if (auto found = running.find(id); found != running.end()) {
                found->second->end(multi_);
                running.erase(found);
            }
        }

        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            void* owner = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            auto* transfer = static_cast<CurlTransfer*>(owner);
            // The message is libcurl's and does not survive the removal of its easy handle, so the
            // code is copied before end().
            CURLcode code = message->data.result;
            transfer->end(multi_);
            TransferResult result = transfer->finish(code);
            // finish() ran without the lock; commit() runs under it, after the check that the id
            // is still active. A cancel that gets in between wins, and commit() is not called.
            postDone(transfer->id(), [&] {
                transfer->commit(result);
                return std::move(result);
            });
            running.erase(transfer->id());
        }
        // 1000 ms is only the upper bound; socket activity or a wake ends the wait sooner.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Detaches what still runs before stopWorker() frees the multi handle; no done events are
    // posted for these.
    for (auto& [id, transfer] : running) {
        transfer->end(multi_);
    }
}

#endif

}  // namespace engine::net_detail
