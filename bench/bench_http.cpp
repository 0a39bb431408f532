// End-to-end time of one GET to a loopback server: from HttpClient::get to the callback running
// on the main thread inside Network::deliverPending (frame-stepped mode, which waits for it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/Network.h"
#include "tests/support/HttpTestServer.h"

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        // Without this return, `size() - 1` would wrap round to a huge index.
        return 0;
    }
    auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                     values.end());
    return values[index];
}

void BM_HttpGetLoopback(benchmark::State& state) {
    test_support::HttpTestServer server;
    auto bodyBytes = static_cast<std::size_t>(state.range(0));
    server.serve("/doc", test_support::HttpAnswer::ofSize(bodyBytes));
    std::string url = server.url("/doc");
    engine::Network::setDeterministic(true);
    engine::HttpClient client;
    std::vector<double> micros;
    for (auto _ : state) {
        auto start = Clock::now();
        int status = 0;
        // The callback writes to a local of this iteration, so it has to run before the iteration
        // ends. A status still at 0 means no answer came and fails the check below.
        client.get(url, "bench", [&](const engine::HttpResponse& r) { status = r.status; });
        engine::Network::deliverPending();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (status != 200) {
            state.SkipWithError("request failed");
            break;
        }
    }
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p90_us"] = percentile(micros, 0.9);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bodyBytes));
    engine::Network::shutdown();
}
// Rates are taken from wall time, since the wait for the answer uses hardly any CPU time on this
// thread.
BENCHMARK(BM_HttpGetLoopback)->Arg(512)->Arg(64 * 1024)->Arg(1024 * 1024 - 1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
