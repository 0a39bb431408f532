#pragma once

#if !defined(__EMSCRIPTEN__)
#include <curl/curl.h>
#endif

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/net/Network.h"
#include "engine/net/Transfer.h"

namespace engine::net_detail {

class FetchTransfer;

// One libcurl multi handle driven by one worker thread; on the web, the browser runs the
// transfers (web/FetchWorker.cpp) and answers from its event loop. Listeners live on the
// main-thread side; the worker only produces events (progress, done) keyed by transfer id, so no
// callback object ever crosses threads and cancel() can drop everything of a transfer in one place.
class TransferService {
  public:
    static TransferService& instance();
    ~TransferService();
    TransferService(const TransferService&) = delete;
    TransferService& operator=(const TransferService&) = delete;

    TransferId start(TransferSpec spec, TransferListener listener);
    // After this returns no listener call of `id` happens, and a file transfer leaves no trace.
    void cancel(TransferId id);

    void deliverPending();
    void setDeterministic(bool deterministic);
    bool deterministic() const;
    void setWaitInterrupt(std::function<bool()> interrupt);
    void setObserver(NetworkObserver observer);
    const NetworkObserver& observer() const { return observer_; }
    std::size_t inFlight() const;
    void shutdown();

    // Worker side.
    void postProgress(TransferId id, std::int64_t received, std::int64_t total);
    // `commit` runs under the lock only if the transfer was not cancelled, so a cancelled
    // download is never renamed into place; it returns the final result.
    template <class Commit>
    void postDone(TransferId id, Commit&& commit);
#if defined(__EMSCRIPTEN__)
    // A fetch that has posted its end; destroys it.
    void fetchEnded(TransferId id);
#endif

  private:
    TransferService();

    struct Event {
        TransferId id;
        bool done;
        std::int64_t received;
        std::int64_t total;
        TransferResult result;
    };
    struct Start {
        TransferId id;
        TransferSpec spec;
    };

    void ensureWorker();
    // Tells the worker of new starts and cancels; with the lock held.
    void wakeWorker();
    void stopWorker();
#if !defined(__EMSCRIPTEN__)
    void runWorker();
#endif
    std::vector<Event> takeDeliverable();  // with the lock held

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<Event> events_;
    std::map<TransferId, TransferListener> listeners_;
    std::unordered_set<TransferId> active_;
    std::vector<Start> starts_;
    std::vector<TransferId> cancels_;
    TransferId nextId_ = 1;
    bool stopping_ = false;
    bool deterministic_ = false;
    std::function<bool()> waitInterrupt_;

    NetworkObserver observer_;  // main thread only
#if defined(__EMSCRIPTEN__)
    std::map<TransferId, std::unique_ptr<FetchTransfer>> fetches_;
#else
    CURLM* multi_ = nullptr;
    std::thread worker_;
#endif
};

template <class Commit>
void TransferService::postDone(TransferId id, Commit&& commit) {
    std::lock_guard lock(mutex_);
    if (active_.erase(id) == 0) {
        return;
    }
    events_.push_back({id, true, 0, 0, commit()});
    idle_.notify_all();
}

}  // namespace engine::net_detail
