// Speed of the engine's common paths: a compute request, the runtime's sum, and mpmath.quad.
#include <quvo/engine.hpp>
#include <quvo/model.hpp>
#include <quvo/runtime.hpp>
#include <sigproc/pack.hpp>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

void BM_compute_json_watts_to_dbm(benchmark::State& state) {
    quvo::set_pack_model_accessor(sigproc::pack_model);
    sigproc::force_pack_model();  // the first build is not what is measured
    const std::string request = R"({"key":"watts_to_dbm","inputs":{"P":"2 W"},"target":null})";
    for (auto _ : state) benchmark::DoNotOptimize(quvo::compute_json(request));
}
BENCHMARK(BM_compute_json_watts_to_dbm);

void BM_sum_million_floats(benchmark::State& state) {
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> xs(1'000'000);
    for (double& x : xs) x = uniform(rng);
    quvo::Value list = quvo::value_list_of_floats(xs);
    for (auto _ : state) benchmark::DoNotOptimize(quvo::py_sum(list));
}
BENCHMARK(BM_sum_million_floats)->Unit(benchmark::kMillisecond);

// The integral of exp(-x^2) over [0, inf] at 30 digits (sqrt(pi)/2).
void BM_quad_gaussian_30_digits(benchmark::State& state) {
    quvo::Value integrand = quvo::value_function_new([](std::span<const quvo::Value> args) -> quvo::PyResult {
        auto square = QUVO_TRY(quvo::py_mul(args[0], args[0]));
        auto minus = QUVO_TRY(quvo::py_neg(square));
        return quvo::mpmath_call("exp", std::span<const quvo::Value>(&minus, 1));
    });
    quvo::Value interval = quvo::value_list_new(
        {quvo::Value::integer(0), quvo::Value::floating(std::numeric_limits<double>::infinity())});
    const quvo::Value digits = quvo::Value::integer(30);
    auto previous = quvo::set_working_precision("workdps", digits);
    {
        const quvo::Value args[] = {integrand, interval};
        auto first = quvo::mpmath_call("quad", args);
        if (!first) state.SkipWithError(first.error().debug_text().c_str());
        else state.SetLabel(quvo::value_repr(*first));
    }
    for (auto _ : state) {
        const quvo::Value args[] = {integrand, interval};
        benchmark::DoNotOptimize(quvo::mpmath_call("quad", args));
    }
    if (previous) quvo::set_working_precision("workprec", quvo::Value::integer(static_cast<std::int64_t>(*previous)));
}
BENCHMARK(BM_quad_gaussian_30_digits)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
