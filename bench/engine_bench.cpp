// Speed of the engine's common paths: a compute request (also on several threads at once), Butterworth
// designs, the runtime's sum, mpmath.quad and mpmath.e1, and reading formulas with huge exact roots.
// engine_reference.py times mpmath.e1 in python3 for comparison.
#include <quvo/engine.hpp>
#include <quvo/model.hpp>
#include <quvo/runtime.hpp>
#include <sigproc/pack.hpp>

#include <benchmark/benchmark.h>

#include "procedures/filters.hpp"
#include "sym/symparse.hpp"

#include <quvo/json.hpp>

#include <cmath>
#include <complex>

#include <random>
#include <string>
#include <vector>

namespace {

void BM_compute_json_watts_to_dbm(benchmark::State& state) {
    quvo::set_pack_model_accessor(sigproc::pack_model);
    sigproc::force_pack_model();  // the first build is not what is measured
    const std::string request = R"({"key":"watts_to_dbm","inputs":{"P":"2 W"},"target":null})";
    for (auto _ : state) benchmark::DoNotOptimize(quvo::compute_json(request));
}
BENCHMARK(BM_compute_json_watts_to_dbm);
// The same request on 1 to 8 threads at once: each thread's time per request shows the scaling.
BENCHMARK(BM_compute_json_watts_to_dbm)->ThreadRange(1, 8)->UseRealTime();

// Butterworth designs through the compute entry, JSON in and out: orders 4 and 8 at cut-offs where the
// coefficients hold the response easily (1 kHz) and where they barely do or cannot (20 and 100 Hz).
void BM_compute_json_butterworth_design(benchmark::State& state) {
    quvo::set_pack_model_accessor(sigproc::pack_model);
    sigproc::force_pack_model();
    const char* btype = state.range(2) != 0 ? "highpass" : "lowpass";
    const std::string request = R"({"key":"butterworth_design","inputs":{"N":)" + std::to_string(state.range(0)) +
                                R"(,"fc":)" + std::to_string(state.range(1)) + R"(,"fs":48000,"btype":")" + btype +
                                R"("},"target":null})";
    for (auto _ : state) benchmark::DoNotOptimize(quvo::compute_json(request));
}
BENCHMARK(BM_compute_json_butterworth_design)
    ->Args({4, 1000, 0})
    ->Args({4, 144, 1})
    ->Args({8, 1000, 0})
    ->Args({8, 20, 0})
    ->Args({8, 100, 0})
    ->Args({8, 144, 1})
    ->Unit(benchmark::kMicrosecond);

// The test that decides whether a design's coefficients hold the Butterworth response, on its own, at
// order 8 (1 kHz holds at twelve digits, 300 Hz only with every digit).
void BM_butterworth_response_check(benchmark::State& state) {
    quvo::set_pack_model_accessor(sigproc::pack_model);
    sigproc::force_pack_model();
    const double fc = static_cast<double>(state.range(0));
    const std::string answer = quvo::compute_json(R"({"key":"butterworth_design","inputs":{"N":8,"fc":)" +
                                                  std::to_string(state.range(0)) +
                                                  R"(,"fs":48000,"btype":"lowpass"},"target":null})");
    auto parsed = quvo::json_parse(answer);
    std::vector<double> b, a;
    for (const quvo::Json& v : parsed->find("values")->as_array()) {
        std::vector<double>& out = v.as_array()[0].as_string() == "b" ? b : a;
        for (const quvo::Json& c : v.as_array()[1].as_array()) out.push_back(*c.as_double());
    }
    const double t = std::tan(3.141592653589793 * fc / 48000.0);
    // The design's digital poles and gain: the bilinear transform of the prototype at the pre-warped cutoff.
    std::vector<std::complex<double>> poles;
    std::complex<double> den = 1.0;
    for (int k = -7; k < 8; k += 2) {
        const std::complex<double> s = 2.0 * t * -std::exp(std::complex<double>(0.0, 3.141592653589793 * k / 16.0));
        poles.push_back((2.0 + s) / (2.0 - s));
        den *= 2.0 - s;
    }
    const double gain = std::pow(2.0 * t, 8) * (1.0 / den).real();
    for (auto _ : state)
        benchmark::DoNotOptimize(sigproc::holds_butterworth_response(b, a, poles, gain, t, true));
}
BENCHMARK(BM_butterworth_response_check)->Arg(1000)->Arg(300)->Unit(benchmark::kMicrosecond);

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

// mpmath.e1 of x (the argument in hundredths) at 15 and 30 digits.
void BM_mpmath_e1(benchmark::State& state) {
    const quvo::Value digits = quvo::Value::integer(state.range(0));
    auto previous = quvo::set_working_precision("workdps", digits);
    const quvo::Value x = quvo::Value::floating(static_cast<double>(state.range(1)) / 100.0);
    auto first = quvo::mpmath_call("e1", std::span<const quvo::Value>(&x, 1));
    if (!first) state.SkipWithError(first.error().debug_text().c_str());
    for (auto _ : state) benchmark::DoNotOptimize(quvo::mpmath_call("e1", std::span<const quvo::Value>(&x, 1)));
    if (previous) quvo::set_working_precision("workprec", quvo::Value::integer(static_cast<std::int64_t>(*previous)));
}
BENCHMARK(BM_mpmath_e1)->ArgsProduct({{15, 30}, {100, 250, 1000, 3000}})->Unit(benchmark::kMicrosecond);

// Formulas within the reader's length limit whose roots are of numbers of about a million bits.
void BM_sympify_huge_roots(benchmark::State& state) {
    const std::string a = "(((9223372036854775783**64)**64)**4)";
    const std::string b = "(((9223372036854775643**64)**64)**4)";
    const std::string texts[] = {
        a + "**(1/2)+" + a + "**(1/3)",
        a + "**(1/2)+" + a + "**(1/3)+" + a + "**(1/5)+" + a + "**(1/7)+" + a + "**(2/3)+" + a + "**(3/2)",
        "(" + a + "/" + b + ")**(1/2)",
    };
    const std::string& text = texts[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(quvo::sympify(text));
}
BENCHMARK(BM_sympify_huge_roots)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
