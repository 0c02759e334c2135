// What refusing an oversized request costs: a text past the size limit, and a list past its declared
// maximum, through the built-in pack; and what the window's per-frame reading of a long field text costs.
#include "catalog/compute.hpp"

#include <quvo/engine.hpp>
#include <sigproc/pack.hpp>

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string levels_request(std::size_t n) {
    std::string text = R"({"key":"dbm_power_sum","inputs":{"levels":[)";
    text.reserve(text.size() + 2 * n + 4);
    for (std::size_t i = 0; i < n; ++i)
        text += i == 0 ? "1" : ",1";
    return text + "]}}";
}

void install_pack() {
    quvo::set_pack_model_accessor(sigproc::pack_model);
    sigproc::force_pack_model(); // the first build is not what is measured
}

// 5 million levels, 10 MB: refused by its size before it is parsed.
void BM_oversized_request_refused(benchmark::State &state) {
    install_pack();
    const std::string request = levels_request(5'000'000);
    state.SetLabel(quvo::compute_json(request).substr(0, 60));
    for (auto _ : state)
        benchmark::DoNotOptimize(quvo::compute_json(request));
}
BENCHMARK(BM_oversized_request_refused)->Unit(benchmark::kMicrosecond);

// 70,000 levels against a maximum of 10,000: parsed, then refused without reading the cells past it.
void BM_levels_past_their_maximum(benchmark::State &state) {
    install_pack();
    const std::string request = levels_request(70'000);
    state.SetLabel(quvo::compute_json(request).substr(0, 100));
    for (auto _ : state)
        benchmark::DoNotOptimize(quvo::compute_json(request));
}
BENCHMARK(BM_levels_past_their_maximum)->Unit(benchmark::kMillisecond);

// A million samples in a 2 MB array against a maximum of 65,536: refused on its count while read.
void BM_million_samples_refused(benchmark::State &state) {
    install_pack();
    std::string request = R"({"key":"dft_spectrum","inputs":{"x":[)";
    for (std::size_t i = 0; i < 1'000'000; ++i)
        request += i == 0 ? "1" : ",1";
    request += "]}}";
    state.SetLabel(quvo::compute_json(request).substr(0, 100));
    for (auto _ : state)
        benchmark::DoNotOptimize(quvo::compute_json(request));
}
BENCHMARK(BM_million_samples_refused)->Unit(benchmark::kMillisecond);

// The unit the window looks for at the end of a field's text, on every frame it is drawn: a 100 kB text
// (a list field holds one; a number field holds at most 300 characters) against a short one.
void BM_field_text_unit_per_frame(benchmark::State &state) {
    kolvane::InputField field;
    field.symbol = "f";
    field.type = "vector";
    field.unit_default = "Hz";
    do
        field.value += "frequency of the tone ";
    while (field.value.size() < static_cast<std::size_t>(state.range(0)));
    state.SetLabel(std::to_string(field.value.size()) + " bytes");
    for (auto _ : state)
        benchmark::DoNotOptimize(kolvane::typed_unit(field));
}
BENCHMARK(BM_field_text_unit_per_frame)->Arg(0)->Arg(100'000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
