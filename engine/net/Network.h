#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// What the desktop runner traces. Each hook is optional and runs on the main thread: the
// "started" hooks inside HttpClient::get / Downloader::startBatch, the "finished" hooks when the
// answer is delivered (also when its callback is dropped because the owner is gone). Requests
// abandoned by a shut-down never finish.
struct NetworkObserver {
    std::function<void(const std::string& url, const std::string& tag)> httpStarted;
    // status 0: no response (refused, unreachable, timed out, cut short, over the limit).
    std::function<void(const std::string& url, int status)> httpFinished;
    std::function<void(const std::string& url, const std::string& file)> downloadStarted;
    std::function<void(const std::string& url, bool ok)> downloadFinished;
};

// The main-thread side of all HTTP requests and downloads. Transfers run on one worker thread;
// their answers wait in a queue until the frame loop calls deliverPending().
class Network {
  public:
    // Call once at the start of every frame, on the main thread. Runs every callback whose answer
    // has arrived, in arrival order. In deterministic mode it first waits until every transfer
    // started so far has finished (each is bounded by its own timeouts) and delivers them in the
    // order they were started, so a frame-stepped run sees the same answers at the same frame
    // every time.
    static void deliverPending();

    // Frame-stepped runs (tests, headless automation): true. Real window: false (the default).
    static void setDeterministic(bool deterministic);
    static bool deterministic();
    // Asked while deliverPending waits in deterministic mode; once it answers true the wait
    // ends at once and that call delivers nothing (a run that is stopping).
    static void setWaitInterrupt(std::function<bool()> interrupt);

    static void setObserver(NetworkObserver observer);

    // Transfers started and not yet finished by the worker.
    static std::size_t inFlight();

    // Stops the worker and drops every transfer and queued answer without calling back.
    // The next request starts the worker again.
    static void shutdown();
};

}  // namespace engine
