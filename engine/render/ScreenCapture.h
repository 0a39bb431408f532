#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Renderer;

// Captures the next drawn frame to a PNG file. The pixels are read on the main thread
// right after the frame is drawn; the PNG is encoded and written on a worker thread,
// to a temporary name that is renamed into place when complete; the result is
// reported on the main thread at the start of a later frame.
class ScreenCapture {
  public:
    // ok, and the file's full path (also on failure).
    using Callback = std::function<void(bool ok, const std::string& fullPath)>;
    // Sees every reported result: file as the caller named it, and ok.
    using Observer = std::function<void(const std::string& file, bool ok)>;

    static ScreenCapture& getInstance();
    ~ScreenCapture();

    // A relative name goes into the writable folder; an absolute one is taken as is.
    void capture(Callback callback, const std::string& filename);
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // Called by the frame loop once a frame is drawn, before it is presented.
    void onFrameDrawn(Renderer& renderer);
    // A capture asked for the next drawn frame: a frame loop that skips frames no one
    // looks at must draw this one.
    bool isWaitingForFrame() const { return !waitingForFrame_.empty(); }
    // Hands finished results to their callbacks; runs at every frame start.
    void deliverResults();
    // Waits for every write in flight (tests, shutdown).
    void waitForWrites();

  private:
    struct Request {
        Callback callback;
        std::string filename;  // as the caller gave it
        std::string fullPath;
    };
    struct Job;  // a request with its pixels
    struct Result {
        Request request;
        bool ok = false;
        std::string failure;
    };

    ScreenCapture();
    void startWorker();
    void workerLoop();
    // Encodes and writes the oldest job, the lock released meanwhile; false when none waits.
    bool encodeNext(std::unique_lock<std::mutex>& lock);

    std::vector<Request> waitingForFrame_;  // main thread only
    Observer observer_;
    bool hooked_ = false;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::unique_ptr<Job>> jobs_;
    std::vector<Result> finished_;
    int busy_ = 0;  // jobs taken by the worker and not yet finished
    bool stopping_ = false;
    std::thread worker_;
};

// The engine-wide entry point the game uses.
void captureScreen(ScreenCapture::Callback callback, const std::string& filename);

}  // namespace engine
