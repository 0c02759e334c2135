// Speed of the capability search as a user types, of building the reader model it searches, and of
// reading and answering a question in words.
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

// The documented wording goes through the forms; the named values through the general reader.
void BM_ask(benchmark::State &state, const char *question) {
    const quvo::PackModel &pack = sigproc::pack_model();
    quvo::ask_model(pack);
    for (auto _ : state)
        benchmark::DoNotOptimize(quvo::ask(pack, question));
}
BENCHMARK_CAPTURE(BM_ask, documented, "A 7 kHz tone is sampled at 10 kHz. What is the alias frequency?")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ask, reader, "f = 7 kHz, fs = 10 kHz. What is the alias frequency?")
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
