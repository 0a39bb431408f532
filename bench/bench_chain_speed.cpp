// Time and CPU of the game playing the whole activity chain once, headless, against a bare
// loop of the same frames: the same runner left on its first scene for as long as the chain
// runs, so what lies between the two is what the chain's scenes cost (their loading above
// all). With a second runner (another build, e.g. of an earlier commit), both are measured
// in turn, run by run, and the ratios printed side by side.
//
//   bench_chain_speed [RUNS [OTHER_RUNNER]]     (default 7 runs of each)
//
// Every figure is a median. A runner whose chain does not reach the party is reported as
// failed rather than timed.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "WholeGameScript.h"
#include "bench/support/QuietRun.h"

namespace {

namespace fs = std::filesystem;

using Cost = bench::ProcessCost;

struct Runner {
    std::string label;
    std::string binary;
    std::vector<Cost> chain;
    std::vector<Cost> bare;
    bool playedWhole = false;
};

Cost run(const std::string& binary, const fs::path& script, const fs::path& dataDir,
         const std::vector<std::string>& extra) {
    std::vector<std::string> args = {
        binary,       "--headless", "--script",        script,
        "--data-dir", dataDir,      "--promo-server",  "http://127.0.0.1:9",
        "--ads",      "simulate",   "--banner-height", std::to_string(e2e::kBannerHeight)};
    args.insert(args.end(), extra.begin(), extra.end());
    const Cost cost = bench::runQuietly(std::move(args));
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
    return cost;
}

// An untimed run with a trace, to know the chain reached the party.
bool playsWhole(const std::string& binary, const fs::path& script, const fs::path& folder) {
    const fs::path trace = folder / "trace.jsonl";
    const Cost cost = run(binary, script, folder / "data", {"--trace", trace.string()});
    std::ifstream lines(trace);
    const std::string text{std::istreambuf_iterator<char>(lines), {}};
    return cost.ok && text.find("\"name\":\"GamePlaySceneDress\"") != std::string::npos;
}

// The run time of the script's last line, its `quit`.
std::string lastTime(const std::string& script) {
    std::istringstream lines(script);
    std::string last;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '#') {
            last = line;
        }
    }
    return last.substr(0, last.find(' '));
}

double median(const std::vector<Cost>& costs, double Cost::*field) {
    std::vector<double> values;
    for (const Cost& cost : costs) {
        values.push_back(cost.*field);
    }
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool allOk(const std::vector<Cost>& costs) {
    return std::all_of(costs.begin(), costs.end(), [](const Cost& c) { return c.ok; });
}

void report(const Runner& r) {
    const double chainWall = median(r.chain, &Cost::wall);
    const double chainCpu = median(r.chain, &Cost::cpu);
    const double bareWall = median(r.bare, &Cost::wall);
    const double bareCpu = median(r.bare, &Cost::cpu);
    std::printf(
        "%-8s chain %6.3f s wall %6.3f s cpu | bare loop %6.3f s wall %6.3f s cpu | "
        "chain above bare %6.3f s wall %6.3f s cpu%s\n",
        r.label.c_str(), chainWall, chainCpu, bareWall, bareCpu, chainWall - bareWall,
        chainCpu - bareCpu,
        r.playedWhole && allOk(r.chain) && allOk(r.bare) ? "" : "  (RUN FAILED)");
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    if (runs < 1) {
        std::fprintf(stderr, "usage: %s [RUNS >= 1 [OTHER_RUNNER]]\n", argv[0]);
        return 2;
    }
    std::vector<Runner> runners(argc > 2 ? 2 : 1);
    runners[0].label = "this";
    runners[0].binary = FROSTA_RUNNER_BINARY;
    if (argc > 2) {
        runners[1].label = "other";
        runners[1].binary = argv[2];
    }
    std::random_device random;
    const fs::path folder =
        fs::temp_directory_path() /
        ("frostaville-chain-speed-" + std::to_string(getpid()) + "-" + std::to_string(random()));
    fs::create_directories(folder);
    const std::string chainText = e2e::wholeGameScript({.loops = 1, .screenshots = {}});
    const fs::path chain = folder / "chain.txt";
    const fs::path bare = folder / "bare.txt";
    std::ofstream(chain) << chainText;
    std::ofstream(bare) << lastTime(chainText) << " quit\n";

    for (Runner& r : runners) {
        r.playedWhole = playsWhole(r.binary, chain, folder);
    }
    // In turn, run by run, so a machine that speeds up or slows down weighs on all alike.
    for (int i = 0; i < runs; ++i) {
        for (Runner& r : runners) {
            r.chain.push_back(run(r.binary, chain, folder / "data", {}));
            r.bare.push_back(run(r.binary, bare, folder / "data", {}));
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);

    std::printf("whole chain once (%s s of run time), headless, median of %d runs\n",
                lastTime(chainText).c_str(), runs);
    for (const Runner& r : runners) {
        report(r);
    }
    if (runners.size() == 2) {
        const Runner& mine = runners[0];
        const Runner& other = runners[1];
        auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        std::printf(
            "other / this: chain %.2fx wall %.2fx cpu | chain above bare %.2fx wall "
            "%.2fx cpu\n",
            ratio(median(other.chain, &Cost::wall), median(mine.chain, &Cost::wall)),
            ratio(median(other.chain, &Cost::cpu), median(mine.chain, &Cost::cpu)),
            ratio(median(other.chain, &Cost::wall) - median(other.bare, &Cost::wall),
                  median(mine.chain, &Cost::wall) - median(mine.bare, &Cost::wall)),
            ratio(median(other.chain, &Cost::cpu) - median(other.bare, &Cost::cpu),
                  median(mine.chain, &Cost::cpu) - median(mine.bare, &Cost::cpu)));
    }
    bool ok = true;
    for (const Runner& r : runners) {
        ok = ok && r.playedWhole && allOk(r.chain) && allOk(r.bare);
    }
    return ok ? 0 : 1;
}
