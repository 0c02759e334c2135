// Speed of the value runtime's common paths: sum, str methods, re.findall and format.
// runtime_bench.py beside it times the same operations on the same data in python3 for comparison.
#include <quvo/runtime.hpp>

#include "runtime/pyfmt.hpp"
#include "runtime/pyre.hpp"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The sentence repeated and cut to 1 MiB of ASCII.
const quvo::Value &sample_text() {
    // A function-local static is built on the first call only. Callers fetch it before their
    // timing loop, so building the text is never timed and the str and findall benchmarks share
    // one value.
    static const quvo::Value text = [] {
        const std::string sentence = "the quick brown fox jumps over the lazy dog while singing and dancing ";
        std::string s;
        while (s.size() < (1u << 20))
            s += sentence;
        // The loop above overshoots: 14980 copies of the 70-byte sentence make 1048600 bytes, so
        // the last 24 are cut here and the text ends in the middle of a sentence.
        s.resize(1u << 20);
        return quvo::value_str_new(s);
    }();
    return text;
}

std::vector<double> uniform_floats(std::size_t n) {
    // The fixed seed gives the same numbers in each run, which keeps timings from different runs
    // comparable.
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> xs(n);
    for (double &x : xs)
        x = uniform(rng);
    return xs;
}

// Called once before the timing loop. A state that has been skipped runs its loop zero times, so
// an operation that fails shows up as an error and not as a very fast result.
void report_failure(benchmark::State &state, const quvo::PyResult &r) {
    if (!r)
        state.SkipWithError(r.error().debug_text().c_str());
}

void BM_sum_floats(benchmark::State &state) {
    const quvo::Value list = quvo::value_list_of_floats(uniform_floats(1'000'000));
    report_failure(state, quvo::py_sum(list));
    for (auto _ : state)
        benchmark::DoNotOptimize(quvo::py_sum(list));
}
BENCHMARK(BM_sum_floats)->Unit(benchmark::kMicrosecond);

void BM_sum_ints(benchmark::State &state) {
    std::vector<quvo::Value> items;
    items.reserve(1'000'000);
    for (std::int64_t i = 0; i < 1'000'000; ++i)
        items.push_back(quvo::Value::integer(i));
    // Built and moved into the list before the loop, so that only the sum is timed.
    const quvo::Value list = quvo::value_list_new(std::move(items));
    report_failure(state, quvo::py_sum(list));
    for (auto _ : state)
        benchmark::DoNotOptimize(quvo::py_sum(list));
}
BENCHMARK(BM_sum_ints)->Unit(benchmark::kMicrosecond);

void str_method(benchmark::State &state, const char *name) {
    const quvo::Value &text = sample_text();
    report_failure(state, quvo::py_call_method(text, name, {}));
    for (auto _ : state)
        benchmark::DoNotOptimize(quvo::py_call_method(text, name, {}));
}
void BM_str_upper(benchmark::State &state) {
    str_method(state, "upper");
}
void BM_str_lower(benchmark::State &state) {
    str_method(state, "lower");
}
void BM_str_split(benchmark::State &state) {
    str_method(state, "split");
}
BENCHMARK(BM_str_upper)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_str_lower)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_str_split)->Unit(benchmark::kMicrosecond);

void findall(benchmark::State &state, const char *pattern) {
    // The pattern comes first and the text second. Both values are made once, outside the loop, so
    // the timing covers the call alone.
    const quvo::Value args[] = {quvo::value_str_new(pattern), sample_text()};
    report_failure(state, quvo::re_call("findall", args));
    for (auto _ : state)
        benchmark::DoNotOptimize(quvo::re_call("findall", args));
}
void BM_re_findall_word(benchmark::State &state) {
    findall(state, R"(\w+)");
}
void BM_re_findall_ing(benchmark::State &state) {
    // In the sample text this pattern matches singing and dancing. The greedy class can take a
    // whole word, so it has to leave the last three letters for the literal ending.
    findall(state, R"(\b[a-z]+ing\b)");
}
BENCHMARK(BM_re_findall_word)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_re_findall_ing)->Unit(benchmark::kMicrosecond);

void BM_format_17g(benchmark::State &state) {
    std::vector<quvo::Value> xs;
    for (double x : uniform_floats(100'000))
        xs.push_back(quvo::Value::floating(x));
    // One iteration formats all 100,000 numbers, so the reported time is for the whole batch.
    // Seventeen significant digits are enough to tell any two doubles apart.
    for (auto _ : state) {
        for (const quvo::Value &x : xs)
            benchmark::DoNotOptimize(quvo::py_format(x, ".17g"));
    }
}
BENCHMARK(BM_format_17g)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
