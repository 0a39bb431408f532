#include "engine/render/ScreenCapture.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/PngEncode.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/TemporaryFile.h"

namespace engine {

struct ScreenCapture::Job {
    Request request;
    SDL_Surface* pixels = nullptr;

    ~Job() { SDL_FreeSurface(pixels); }
};

namespace {
// Encodes in memory, then writes beside the final name and renames it into place, so a
// reader never sees half a picture and a full disk keeps the earlier one. Returns "" or
// what went wrong.
std::string writePng(SDL_Surface* pixels, const std::string& fullPath) {
    const EncodedPng png = encodePng(pixels);
    if (!png.problem.empty()) {
        return png.problem;
    }
    return replaceFileWith(fullPath, png.bytes);
}
}  // namespace

ScreenCapture& ScreenCapture::getInstance() {
    static ScreenCapture capture;
    return capture;
}

ScreenCapture::ScreenCapture() = default;

ScreenCapture::~ScreenCapture() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void ScreenCapture::capture(Callback callback, const std::string& filename) {
    Request request;
    request.callback = std::move(callback);
    request.filename = filename;
    request.fullPath = !filename.empty() && filename.front() == '/'
                           ? filename
                           : FileUtils::getInstance().getWritablePath() + filename;
    waitingForFrame_.push_back(std::move(request));
    if (!hooked_) {
        hooked_ = true;
        Director::getInstance()->addFrameStartHook([this] { deliverResults(); });
    }
}

void ScreenCapture::startWorker() {
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { workerLoop(); });
    }
}

void ScreenCapture::onFrameDrawn(Renderer& renderer) {
    if (waitingForFrame_.empty()) {
        return;
    }
    std::vector<Request> requests = std::move(waitingForFrame_);
    waitingForFrame_.clear();

    // The read covers the viewport, which need not be the whole window: size from it.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer.getSdlRenderer(), &viewport);
    SDL_Surface* frame = nullptr;
    if (viewport.w > 0 && viewport.h > 0) {
        frame =
            SDL_CreateRGBSurfaceWithFormat(0, viewport.w, viewport.h, 32, SDL_PIXELFORMAT_RGBA32);
    }
    if (frame && SDL_RenderReadPixels(renderer.getSdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                      frame->pixels, frame->pitch) != 0) {
        SDL_FreeSurface(frame);
        frame = nullptr;
    }
    std::unique_lock lock(mutex_);
    for (auto& request : requests) {
        if (!frame) {
            finished_.push_back({std::move(request), false,
                                 std::string("cannot read the frame: ") + SDL_GetError()});
            continue;
        }
        auto job = std::make_unique<Job>();
        job->request = std::move(request);
        job->pixels = &request == &requests.back() ? frame : SDL_DuplicateSurface(frame);
        jobs_.push_back(std::move(job));
    }
    if (frame) {
#if defined(__EMSCRIPTEN__)
        // The web build has no threads: the PNG is written here, and reported at the next
        // frame start as a worker's would be.
        while (encodeNext(lock)) {
        }
#else
        startWorker();
        wake_.notify_one();
#endif
    }
}

void ScreenCapture::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (!encodeNext(lock)) {
            // Stopping, and everything asked for is written. SDL keeps per-thread error
            // text for threads it did not start until told to drop it.
            lock.unlock();
            SDL_TLSCleanup();
            return;
        }
    }
}

bool ScreenCapture::encodeNext(std::unique_lock<std::mutex>& lock) {
    if (jobs_.empty()) {
        return false;
    }
    std::unique_ptr<Job> job = std::move(jobs_.front());
    jobs_.pop_front();
    ++busy_;
    lock.unlock();
    std::string failure =
        job->pixels ? writePng(job->pixels, job->request.fullPath) : std::string("out of memory");
    lock.lock();
    --busy_;
    finished_.push_back({std::move(job->request), failure.empty(), std::move(failure)});
    idle_.notify_all();
    return true;
}

void ScreenCapture::deliverResults() {
    std::vector<Result> results;
    {
        std::lock_guard lock(mutex_);
        results.swap(finished_);
    }
    for (auto& result : results) {
        if (!result.ok) {
            logEvent("capture.failed",
                     "screen capture " + result.request.fullPath + " failed: " + result.failure);
        } else {
            // A picture loaded from this file before is out of date: the next sprite made
            // from it must read the new one. Sprites showing the old one keep it.
            TextureCache::getInstance().removeTextureForKey(result.request.fullPath);
        }
        if (observer_) {
            observer_(result.request.filename, result.ok);
        }
        if (result.request.callback) {
            result.request.callback(result.ok, result.request.fullPath);
        }
    }
}

void ScreenCapture::waitForWrites() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

void captureScreen(ScreenCapture::Callback callback, const std::string& filename) {
    ScreenCapture::getInstance().capture(std::move(callback), filename);
}

}  // namespace engine
