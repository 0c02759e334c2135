// What the figures of one answer cost with the clock on: the pack's and the engine's figures of two
// worked examples, the answer computed once before (as the desktop does).
#include <quvo/engine.hpp>
#include <sigproc/pack.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

void figures_of(benchmark::State &state, const std::string &request) {
    quvo::set_pack_model_accessor(sigproc::pack_model);
    sigproc::force_pack_model();
    quvo::compute_json(request);
    double slowest_ms = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::string reply = quvo::figures_json(request);
        auto took =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        slowest_ms = std::max(slowest_ms, took);
        bytes = reply.size();
        benchmark::DoNotOptimize(reply);
    }
    // The sampling window is 250 ms; the slowest call shows that no solve starts after it.
    state.counters["slowest_ms"] = slowest_ms;
    state.counters["reply_bytes"] = static_cast<double>(bytes);
}

void BM_figures_alias_frequency(benchmark::State &state) {
    figures_of(state, R"({"key":"alias_frequency","inputs":{"f":"7000 Hz","fs":"10000 Hz"}})");
}
BENCHMARK(BM_figures_alias_frequency)->Unit(benchmark::kMillisecond);

void BM_figures_second_order_poles(benchmark::State &state) {
    figures_of(state, R"({"key":"second_order_poles","inputs":{"a1":-1.2,"a2":0.5}})");
}
BENCHMARK(BM_figures_second_order_poles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
