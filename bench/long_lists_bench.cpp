// The longest declared lists through the engine's compute entry, both self-check runs included: a
// 65,535-sample spectrum (no power of two), a 20,000 x 20,000 convolution and a 10,000-tap FIR
// filter over 100,000 samples. Each is meant to stay under a second on one core.
#include <quvo/engine.hpp>
#include <quvo/model.hpp>
#include <sigproc/pack.hpp>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

// n shortest-form doubles in [-1, 1) as a JSON array.
std::string samples(std::size_t n, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::string out = "[";
    char buf[32];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%s%.17g", i ? "," : "", uniform(rng));
        out += buf;
    }
    return out + "]";
}

void run_request(benchmark::State &state, const std::string &request) {
    quvo::set_pack_model_accessor(sigproc::pack_model);
    sigproc::force_pack_model();
    const std::string first = quvo::compute_json(request);
    if (first.find(R"("outcome":"SOLVED")") == std::string::npos)
        state.SkipWithError(first.substr(0, 200).c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(quvo::compute_json(request));
}

void BM_dft_spectrum_65535(benchmark::State &state) {
    run_request(state, R"({"key":"dft_spectrum","inputs":{"x":)" + samples(65535, 1) + "}}");
}
BENCHMARK(BM_dft_spectrum_65535)->Unit(benchmark::kMillisecond);

void BM_linear_convolution_20000x20000(benchmark::State &state) {
    run_request(state, R"({"key":"linear_convolution","inputs":{"x":)" + samples(20000, 2) + R"(,"h":)" +
                           samples(20000, 3) + "}}");
}
BENCHMARK(BM_linear_convolution_20000x20000)->Unit(benchmark::kMillisecond);

void BM_fir_filter_output_10000x100000(benchmark::State &state) {
    run_request(state, R"({"key":"fir_filter_output","inputs":{"b":)" + samples(10000, 4) + R"(,"x":)" +
                           samples(100000, 5) + "}}");
}
BENCHMARK(BM_fir_filter_output_10000x100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
