// Wall time of 60 frames of settings traffic (a launch's 30 writes in the first frame,
// then 3 writes and 5 reads a frame) with the store free and with another process holding
// its write lock from the start. The locked store may cost one short wait, once.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

namespace {

constexpr int kFrames = 60;

void runFrames(engine::SettingsStore& store) {
    for (int frame = 0; frame < kFrames; ++frame) {
        const int writes = frame == 0 ? 30 : 3;
        for (int i = 0; i < writes; ++i) {
            store.setIntegerForKey("key" + std::to_string(i), frame);
        }
        for (int i = 0; i < 5; ++i) {
            benchmark::DoNotOptimize(store.getIntegerForKey("key" + std::to_string(i)));
        }
    }
}

void BM_SixtyFramesOfSettings(benchmark::State& state) {
    const bool locked = state.range(0) != 0;
    std::string folder = (std::filesystem::temp_directory_path() / "frosta-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temp folder");
        return;
    }
    const std::string path = folder + "/settings.sqlite";
    engine::setLogToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        {
            engine::SettingsStore seed;
            seed.open(path);
            seed.setIntegerForKey("totalCoins", 20);
        }
        engine::SettingsStore store;
        store.open(path);
        sqlite3* holder = nullptr;
        sqlite3_open(path.c_str(), &holder);
        if (locked) {
            sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        }
        state.ResumeTiming();
        runFrames(store);
        state.PauseTiming();
        sqlite3_close(holder);
        state.ResumeTiming();
    }
    engine::setLogToStderr(true);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_SixtyFramesOfSettings)
    ->ArgName("locked")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
