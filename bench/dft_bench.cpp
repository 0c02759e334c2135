// Speed of the DFT spectrum through the engine's compute entry, both self-check runs included.
#include <quvo/engine.hpp>
#include <quvo/model.hpp>
#include <sigproc/pack.hpp>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// A request whose samples are n 17-digit doubles in [-1, 1): a JSON array, or (as_text) one text of
// comma-separated numbers as the window sends a field.
std::string spectrum_request(std::size_t n, bool as_text = false) {
    std::mt19937_64 rng(20261214);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::string request = as_text ? R"({"key":"dft_spectrum","inputs":{"x":")"
                                  : R"({"key":"dft_spectrum","inputs":{"x":[)";
    char buf[32];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%s%.17g", i ? "," : "", uniform(rng));
        request += buf;
    }
    request += as_text ? R"("},"target":null})" : R"(]},"target":null})";
    return request;
}

void run_spectrum_request(benchmark::State &state, bool as_text) {
    quvo::set_pack_model_accessor(sigproc::pack_model);
    sigproc::force_pack_model();
    const std::string request = spectrum_request(static_cast<std::size_t>(state.range(0)), as_text);
    const std::string first = quvo::compute_json(request);
    if (first.find(R"("outcome":"SOLVED")") == std::string::npos)
        state.SkipWithError(first.substr(0, 200).c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(quvo::compute_json(request));
}

void BM_dft_spectrum_compute_json(benchmark::State &state) {
    run_spectrum_request(state, false);
}
// Powers of two take the FFT; 4095 takes the direct sum.
BENCHMARK(BM_dft_spectrum_compute_json)->Arg(4096)->Arg(65536)->Arg(4095)->Unit(benchmark::kMillisecond);

// The same samples as the text the window sends.
void BM_dft_spectrum_compute_json_text(benchmark::State &state) {
    run_spectrum_request(state, true);
}
BENCHMARK(BM_dft_spectrum_compute_json_text)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);

// The pack's share of the above: both body runs and the self-check on already coerced inputs,
// without the engine's request parsing and answer writing.
void BM_dft_spectrum_run_procedure(benchmark::State &state) {
    std::mt19937_64 rng(20261214);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> xs(static_cast<std::size_t>(state.range(0)));
    for (double &x : xs)
        x = uniform(rng);
    const quvo::ProcedureInputs inputs{{"x", quvo::CoercedValue::vector(xs)}};
    for (auto _ : state)
        benchmark::DoNotOptimize(sigproc::run_procedure("dft_spectrum", inputs));
}
BENCHMARK(BM_dft_spectrum_run_procedure)->Arg(4096)->Arg(65536)->Arg(4095)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
