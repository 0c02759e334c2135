// Speed of the capability search as a user types, and of building the reader model it searches.
#include "ask/ask_model.hpp"

#include <quvo/engine.hpp>
#include <quvo/model.hpp>
#include <sigproc/pack.hpp>

#include <benchmark/benchmark.h>

namespace {

void BM_search_typed_prefix(benchmark::State &state, const char *query) {
    const quvo::PackModel &pack = sigproc::pack_model();
    quvo::ask_model(pack); // the first build is not what is measured
    for (auto _ : state)
        benchmark::DoNotOptimize(quvo::search_capabilities(pack, query, 60));
}
BENCHMARK_CAPTURE(BM_search_typed_prefix, a, "a");
BENCHMARK_CAPTURE(BM_search_typed_prefix, al, "al");
BENCHMARK_CAPTURE(BM_search_typed_prefix, alias_f, "alias f");

void BM_build_ask_model_cold(benchmark::State &state) {
    const quvo::PackModel &pack = sigproc::pack_model();
    for (auto _ : state)
        benchmark::DoNotOptimize(quvo::build_ask_model(pack));
}
BENCHMARK(BM_build_ask_model_cold)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
