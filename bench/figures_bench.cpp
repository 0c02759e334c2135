// What the figures of one answer cost with the clock on: the pack's and the engine's figures of two
// worked examples and of the longest signals, the answer computed once before (as the desktop does).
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

// The longest signals the sample-by-sample figures take: 65,536 samples (the reply stays under 1 MB,
// reported as reply_bytes).
std::string long_signal(std::size_t n) {
    std::string x;
    for (std::size_t i = 0; i < n; ++i)
        x += (i ? ", " : "") + std::to_string(static_cast<int>(i * 7919 % 201) - 100);
    return x;
}

void BM_figures_long_signal(benchmark::State &state) {
    const std::string x = long_signal(65536);
    const std::string requests[] = {
        R"({"key":"impulse_response","inputs":{"b":"1","a":"1, -0.5","n":65536}})",
        R"({"key":"moving_average","inputs":{"x":")" + x + R"(","M":3}})",
        R"({"key":"iir_filter_output","inputs":{"b":"1","a":"1, -0.5","x":")" + x + R"("}})",
        R"({"key":"signal_statistics","inputs":{"x":")" + x + R"("}})",
        R"({"key":"fir_window_design","inputs":{"N":4096,"fc":"1000 Hz","fs":"8000 Hz","window":"hamming"}})",
    };
    figures_of(state, requests[state.range(0)]);
}
BENCHMARK(BM_figures_long_signal)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A figures request finds its answer in the thread's last-answer slot (hit) or solves it itself (miss):
// the hit must never cost more than the miss. It skips that one solve and nothing else, since the
// sampling after it is the same, so it saves the solve's time: about 20 ms for the long impulse
// response, but 2 to 4 us for alias_frequency and second_order_poles, less than separate runs of
// their rows spread.
const std::string kCacheRequests[] = {
    R"({"key":"alias_frequency","inputs":{"f":"7000 Hz","fs":"10000 Hz"}})",
    R"({"key":"impulse_response","inputs":{"b":"1","a":"1, -0.5","n":65536}})",
    R"({"key":"butterworth_design","inputs":{"N":6,"fc":"1000 Hz","fs":"1000000 Hz","btype":"lowpass"}})",
    R"({"key":"second_order_poles","inputs":{"a1":-1.2,"a2":0.5}})",
};

void BM_figures_cache_hit(benchmark::State &state) {
    figures_of(state, kCacheRequests[state.range(0)]);
}
BENCHMARK(BM_figures_cache_hit)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_figures_cache_miss(benchmark::State &state) {
    quvo::set_pack_model_accessor(sigproc::pack_model);
    sigproc::force_pack_model();
    const std::string &request = kCacheRequests[state.range(0)];
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Another answer takes the slot, so the figures request solves its own.
        state.PauseTiming();
        quvo::compute_json(R"({"key":"nyquist_rate","inputs":{"fmax":"4000 Hz"}})");
        state.ResumeTiming();
        std::string reply = quvo::figures_json(request);
        bytes = reply.size();
        benchmark::DoNotOptimize(reply);
    }
    state.counters["reply_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_figures_cache_miss)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
