// M-PSK symbol error rate by Craig's integral at 30 digits, a whole request through compute_json
// (both runs of the self-check included).
#include <quvo/engine.hpp>
#include <quvo/model.hpp>
#include <sigproc/pack.hpp>

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_mpsk_symbol_error_8psk_10db(benchmark::State &state) {
    quvo::set_pack_model_accessor(sigproc::pack_model);
    sigproc::force_pack_model(); // the first build is not what is measured
    const std::string request =
        R"({"key":"mpsk_symbol_error","inputs":{"M":"8","ebn0_db":10},"target":null})";
    const std::string first = quvo::compute_json(request);
    if (first.find(R"("outcome":"SOLVED")") == std::string::npos)
        state.SkipWithError(first.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(quvo::compute_json(request));
}
BENCHMARK(BM_mpsk_symbol_error_8psk_10db)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
