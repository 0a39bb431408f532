// Peak memory of the game playing the whole activity chain once and twenty times in one
// process (the party's refresh button leads back to the birthday card). Each count is a
// separate headless run of the same script; the runs are deterministic, so the first is
// the second's peak after its first loop. Flat memory means the two peaks are about equal.
//
//   bench_chain_memory [LOOPS [RUNNER OPTIONS...]]     (default 20 loops)
//
// Runner options go to both runs, e.g. --draw-every-frame to draw every frame as a
// window would, where a headless run draws only the frames a capture reads.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "WholeGameScript.h"
#include "bench/support/QuietRun.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    bool ok = false;
    long peakKiB = 0;
    int partiesPlayed = 0;
    std::string lastCoins;
};

// Counts the party scenes and keeps the last coin total written, from the trace.
void readTrace(const fs::path& trace, Run& run) {
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"name\":\"GamePlaySceneDress\"") != std::string::npos) {
            ++run.partiesPlayed;
        }
        const std::string coins = "\"key\":\"totalCoins\",\"value\":";
        if (const auto at = line.find(coins); at != std::string::npos) {
            run.lastCoins = line.substr(at + coins.size(), line.find('}', at) - at - coins.size());
        }
    }
}

Run play(const fs::path& folder, int loops, const std::vector<std::string>& runnerOptions) {
    const fs::path script = folder / ("script-" + std::to_string(loops) + ".txt");
    const fs::path trace = folder / ("trace-" + std::to_string(loops) + ".jsonl");
    std::ofstream(script) << e2e::wholeGameScript({.loops = loops, .screenshots = {}});
    std::vector<std::string> args = {FROSTA_RUNNER_BINARY,
                                     "--headless",
                                     "--script",
                                     script.string(),
                                     "--trace",
                                     trace.string(),
                                     "--data-dir",
                                     (folder / ("data-" + std::to_string(loops))).string(),
                                     "--promo-server",
                                     "http://127.0.0.1:9",
                                     "--ads",
                                     "simulate",
                                     "--banner-height",
                                     std::to_string(e2e::kBannerHeight)};
    args.insert(args.end(), runnerOptions.begin(), runnerOptions.end());
    const bench::ProcessCost cost = bench::runQuietly(std::move(args));
    Run run;
    run.ok = cost.ok;
    run.peakKiB = cost.peakKiB;
    readTrace(trace, run);
    return run;
}

void report(int loops, const Run& run) {
    std::printf("peak memory after %2d loop%s: %7.1f MiB  (%d parties, last totalCoins %s%s)\n",
                loops, loops == 1 ? " " : "s", static_cast<double>(run.peakKiB) / 1024.0,
                run.partiesPlayed, run.lastCoins.c_str(), run.ok ? "" : ", RUN FAILED");
}

}  // namespace

int main(int argc, char** argv) {
    const int loops = argc > 1 ? std::atoi(argv[1]) : 20;
    if (loops < 1) {
        std::fprintf(stderr, "usage: %s [LOOPS >= 1 [RUNNER OPTIONS...]]\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> runnerOptions(argv + std::min(argc, 2), argv + argc);
    std::random_device random;
    const fs::path folder =
        fs::temp_directory_path() /
        ("frostaville-chain-memory-" + std::to_string(getpid()) + "-" + std::to_string(random()));
    fs::create_directories(folder);
    const Run once = play(folder, 1, runnerOptions);
    report(1, once);
    const Run many = play(folder, loops, runnerOptions);
    report(loops, many);
    if (once.peakKiB > 0) {
        std::printf("growth: %+.1f MiB (%+.1f %%)\n",
                    static_cast<double>(many.peakKiB - once.peakKiB) / 1024.0,
                    100.0 * static_cast<double>(many.peakKiB - once.peakKiB) /
                        static_cast<double>(once.peakKiB));
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    // Every loop pays seven rewards of five coins on top of the 20 of a first launch.
    auto playedWhole = [](const Run& run, int count) {
        return run.ok && run.partiesPlayed == count &&
               run.lastCoins == std::to_string(20 + 35 * count);
    };
    const bool played = playedWhole(once, 1) && playedWhole(many, loops);
    return played ? 0 : 1;
}
