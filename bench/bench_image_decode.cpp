// Decoding every picture of the generated pack once, read from its file, three ways side by
// side: the pack as SDL_image writes it (libpng's default filters and level) through
// SDL_image, as the game loaded it before the pack had settings of its own; the pack as built
// through SDL_image, as a build without the fast decoders does; and the pack as built through
// the engine's decoder. Counters: the pack's PNG bytes and the pixels decoded per second.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/render/ImageDecode.h"

namespace {

namespace fs = std::filesystem;

struct Pack {
    std::vector<std::string> files;
    std::uintmax_t bytes = 0;
};

Pack packIn(const fs::path& folder) {
    Pack pack;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".png") {
            pack.files.push_back(entry.path().string());
            pack.bytes += entry.file_size();
        }
    }
    return pack;
}

// The generated pack re-written by SDL_image into a folder of its own, removed at exit.
class Packs {
  public:
    Packs() : built_(packIn(FROSTA_ASSET_DIR)) {
        std::random_device random;
        folder_ =
            fs::temp_directory_path() / ("frostaville-image-decode-" + std::to_string(getpid()) +
                                         "-" + std::to_string(random()));
        fs::create_directories(folder_);
        for (std::size_t i = 0; i < built_.files.size(); ++i) {
            SDL_Surface* picture = IMG_Load(built_.files[i].c_str());
            const std::string file = (folder_ / (std::to_string(i) + ".png")).string();
            if (picture != nullptr && IMG_SavePNG(picture, file.c_str()) == 0) {
                sdlWritten_.files.push_back(file);
                sdlWritten_.bytes += fs::file_size(file);
            }
            SDL_FreeSurface(picture);
        }
    }
    ~Packs() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    Packs(const Packs&) = delete;
    Packs& operator=(const Packs&) = delete;

    const Pack& built() const { return built_; }
    const Pack& sdlWritten() const { return sdlWritten_; }

  private:
    Pack built_;
    Pack sdlWritten_;
    fs::path folder_;
};

Packs& packs() {
    static Packs instance;
    return instance;
}

SDL_Surface* throughSdlImage(const std::string& file) {
    return IMG_Load(file.c_str());
}

SDL_Surface* throughEngine(const std::string& file) {
    return engine::decodeImageFile(file).surface;
}

void decodeAll(benchmark::State& state, const Pack& pack,
               SDL_Surface* (*decode)(const std::string&)) {
    std::int64_t pixels = 0;
    for (auto _ : state) {
        for (const std::string& file : pack.files) {
            SDL_Surface* picture = decode(file);
            if (picture == nullptr) {
                state.SkipWithError(("cannot decode " + file).c_str());
                return;
            }
            pixels += std::int64_t{picture->w} * picture->h;
            SDL_FreeSurface(picture);
        }
    }
    state.counters["pack_bytes"] = static_cast<double>(pack.bytes);
    state.counters["pixels/s"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}

void BM_SdlWrittenPackThroughSdlImage(benchmark::State& state) {
    decodeAll(state, packs().sdlWritten(), throughSdlImage);
}
void BM_PackThroughSdlImage(benchmark::State& state) {
    decodeAll(state, packs().built(), throughSdlImage);
}
void BM_PackThroughEngine(benchmark::State& state) {
    decodeAll(state, packs().built(), throughEngine);
}

BENCHMARK(BM_SdlWrittenPackThroughSdlImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackThroughSdlImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackThroughEngine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
