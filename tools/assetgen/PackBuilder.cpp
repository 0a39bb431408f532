/*
 * Builds the asset pack from a manifest, sharing sounds and pictures among threads. buildPack
 * creates the folders, sorts those entries into two lists and starts one WorkQueue for each; the
 * calling thread meanwhile writes the particle, layout and copied files. Both queues are joined
 * before their results are judged, because their tasks refer to local variables of buildPack. A
 * failure in the calling thread's loop is reported first, then one from the pictures, then one
 * from the sounds.
 */
#include "tools/assetgen/PackBuilder.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "tools/assetgen/DataWriter.h"
#include "tools/assetgen/Fonts.h"
#include "tools/assetgen/ImageWriter.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/ParticleWriter.h"
#include "tools/assetgen/SoundMaker.h"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Particle textures are looked up beside the particle file, as texture-atlas tools write them.
void checkParticleTexture(const ManifestEntry& entry, const Manifest& manifest) {
    std::string texture = folderOf(entry.path) + entry.attr("textureFileName");
    const ManifestEntry* image = manifest.find(texture);
    if (image == nullptr || image->kind != "image") {
        throw std::runtime_error("manifest line " + std::to_string(entry.line) + " (" + entry.path +
                                 "): texture " + texture + " is not in the manifest");
    }
}

// Runs a task for every index on a few threads. The failure kept is the one of the lowest
// index, so a bad manifest names the same entry however the work was shared.
class WorkQueue {
  public:
    using Task = std::function<void(size_t index, int worker)>;

    WorkQueue(size_t count, Task task) : count_(count), task_(std::move(task)) {}

    void run(int workers) {
        // Each thread keeps a pointer to this queue, so the queue must stay in place until join.
        // With workers at 0 no thread starts and no task runs, so at least 1 is needed.
        for (int w = 0; w < workers; ++w)
            threads_.emplace_back([this, w] { work(w); });
    }

    void join() {
        // A std::thread destroyed while joinable ends the program, so join must run before the
        // queue goes out of scope.
        for (std::thread& t : threads_)
            t.join();
        threads_.clear();
    }
    void rethrowFailure() const {
        // Read without the mutex, so call it after join. Only the message survives; the original
        // exception type is replaced by runtime_error.
        if (!error_.empty())
            throw std::runtime_error(error_);
    }

  private:
    void work(int worker) {
        // The atomic counter hands each index to one worker. With 3 tasks and 2 workers it ends at
        // 5, as each worker draws one number past the end.
        for (size_t i = next_++; i < count_; i = next_++) {
            try {
                task_(i, worker);
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(mutex_);
                // Failures arrive in any order: if index 5 fails before index 2, the message of 2
                // replaces it. The remaining tasks still run, which is what makes the lowest index
                // certain.
                if (error_.empty() || i < errorIndex_) {
                    error_ = e.what();
                    errorIndex_ = i;
                }
            }
        }
    }

    size_t count_;
    Task task_;
    std::atomic<size_t> next_{0};
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::string error_;
    size_t errorIndex_ = 0;
};

bool isPicture(const ManifestEntry& entry) {
    return entry.kind == "image" || entry.kind == "sheet";
}

}  // namespace

BuildSummary buildPack(const std::string& manifestFile, const std::string& outFolder,
                       const std::string& fontFile, int jobs) {
    Manifest manifest = loadManifest(manifestFile);
    std::string assetsFolder = fs::path(manifestFile).parent_path().string();
    // Folders must exist before the workers start writing into them.
    for (const std::string& file : manifest.generatedFiles()) {
        fs::create_directories(fs::path(outFolder + "/" + file).parent_path());
    }
    std::string work = outFolder + "/.work";
    fs::create_directories(work);

    BuildSummary summary;
    std::vector<const ManifestEntry*> sounds;
    std::vector<const ManifestEntry*> pictures;
    // The lists point into manifest.entries, which must not change while the queues run.
    for (const ManifestEntry& entry : manifest.entries) {
        if (isSoundKind(entry.kind))
            sounds.push_back(&entry);
        else if (isPicture(entry))
            pictures.push_back(&entry);
    }
    summary.sounds = static_cast<int>(sounds.size());
    // SDL_ttf is not thread-safe: every painter opens the font for itself.
    std::vector<std::unique_ptr<Fonts>> fonts;
    for (int w = 0; w < jobs; ++w)
        fonts.push_back(std::make_unique<Fonts>(fontFile));

    // The index in the scratch name keeps workers apart: sound 3 uses .work/3.wav.
    WorkQueue soundQueue(sounds.size(), [&](size_t i, int) {
        makeSound(*sounds[i], outFolder + "/" + sounds[i]->path,
                  work + "/" + std::to_string(i) + ".wav");
    });
    soundQueue.run(jobs);
    WorkQueue pictureQueue(pictures.size(), [&](size_t i, int worker) {
        const ManifestEntry& entry = *pictures[i];
        std::string file = outFolder + "/" + entry.path;
        if (entry.kind == "image")
            writeImage(entry, *fonts[static_cast<size_t>(worker)], file, assetsFolder);
        else
            writeSheet(entry, *fonts[static_cast<size_t>(worker)], file,
                       outFolder + "/" + sheetTexturePath(entry));
    });
    pictureQueue.run(jobs);

    try {
        for (const ManifestEntry& entry : manifest.entries) {
            std::string file = outFolder + "/" + entry.path;
            if (entry.kind == "image") {
                ++summary.images;
            } else if (entry.kind == "sheet") {
                ++summary.sheets;
            } else if (entry.kind == "particle") {
                checkParticleTexture(entry, manifest);
                writeParticle(entry, file);
                ++summary.particles;
            } else if (entry.kind == "layout") {
                writeLayout(entry, manifest, assetsFolder, file);
                ++summary.layouts;
            } else if (entry.kind == "copy") {
                writeCopy(entry, file);
                ++summary.copies;
            } else if (entry.kind != "runtime" && !isSoundKind(entry.kind)) {
                // Kinds are checked here, after the queues have started, so the error for an
                // unknown kind still waits for both to finish.
                throw std::runtime_error("manifest line " + std::to_string(entry.line) +
                                         ": unknown kind \"" + entry.kind + "\"");
            }
        }
    } catch (...) {
        pictureQueue.join();
        soundQueue.join();
        throw;
    }
    pictureQueue.join();
    soundQueue.join();
    pictureQueue.rethrowFailure();
    soundQueue.rethrowFailure();
    // Reached only on success; after a failed entry the .work folder stays behind.
    fs::remove_all(work);
    return summary;
}

}  // namespace assetgen
