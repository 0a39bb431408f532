#include "tools/assetgen/PackBuilder.h"

#include <atomic>
#include <filesystem>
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

class SoundQueue {
  public:
    SoundQueue(std::vector<const ManifestEntry*> entries, std::string outFolder, std::string work)
        : entries_(std::move(entries)), out_(std::move(outFolder)), work_(std::move(work)) {}

    void run(int workers) {
        for (int i = 0; i < workers; ++i)
            threads_.emplace_back([this] { work(); });
    }

    // Waits for every sound; rethrows the first failure.
    void finish() {
        for (std::thread& t : threads_)
            t.join();
        if (!error_.empty())
            throw std::runtime_error(error_);
    }

  private:
    void work() {
        for (size_t i = next_++; i < entries_.size(); i = next_++) {
            try {
                makeSound(*entries_[i], out_ + "/" + entries_[i]->path,
                          work_ + "/" + std::to_string(i) + ".wav");
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(mutex_);
                if (error_.empty())
                    error_ = e.what();
            }
        }
    }

    std::vector<const ManifestEntry*> entries_;
    std::string out_;
    std::string work_;
    std::atomic<size_t> next_{0};
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::string error_;
};

}  // namespace

BuildSummary buildPack(const std::string& manifestFile, const std::string& outFolder,
                       const std::string& fontFile, int jobs) {
    Manifest manifest = loadManifest(manifestFile);
    std::string assetsFolder = fs::path(manifestFile).parent_path().string();
    for (const std::string& file : manifest.generatedFiles()) {
        fs::create_directories(fs::path(outFolder + "/" + file).parent_path());
    }
    std::string work = outFolder + "/.work";
    fs::create_directories(work);

    BuildSummary summary;
    std::vector<const ManifestEntry*> sounds;
    for (const ManifestEntry& entry : manifest.entries) {
        if (isSoundKind(entry.kind))
            sounds.push_back(&entry);
    }
    summary.sounds = static_cast<int>(sounds.size());
    SoundQueue queue(sounds, outFolder, work);
    queue.run(jobs);

    Fonts fonts(fontFile);
    try {
        for (const ManifestEntry& entry : manifest.entries) {
            std::string file = outFolder + "/" + entry.path;
            if (entry.kind == "image") {
                writeImage(entry, fonts, file);
                ++summary.images;
            } else if (entry.kind == "sheet") {
                writeSheet(entry, fonts, file, outFolder + "/" + sheetTexturePath(entry));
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
                throw std::runtime_error("manifest line " + std::to_string(entry.line) +
                                         ": unknown kind \"" + entry.kind + "\"");
            }
        }
    } catch (...) {
        queue.finish();
        throw;
    }
    queue.finish();
    fs::remove_all(work);
    return summary;
}

}  // namespace assetgen
