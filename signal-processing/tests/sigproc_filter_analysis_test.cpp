// Filter analysis: difference equations, frequency response, poles, zeros and the root finder.
#include "compute_test_support.hpp"
#include "procedures.hpp"
#include "procedures/filters.hpp"
#include "procedures/spectral_kernels.hpp"

#include <quvo/engine.hpp>
#include <quvo/runtime.hpp>
#include <sigproc/pack.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <complex>
#include <fstream>
#include <sstream>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sigproc {
namespace {

using quvo::CoercedValue;
using quvo::ProcedureInputs;
using Kind = quvo::ProcedureResult::Kind;
using Outputs = std::vector<std::pair<std::string, std::string>>; // symbol, JSON text

// These three helpers build typed inputs by hand for run_procedure. The tests that go through the
// compute entry send JSON text instead, so a failure seen only there points away from the numeric
// code exercised here.
CoercedValue vec(std::vector<double> x) {
    return CoercedValue::vector(std::move(x));
}
// Also serves to pass a real number where a count is wanted: n given as num(2.5) has to be refused
// as not a whole number.
CoercedValue num(double x) {
    return CoercedValue::number(x);
}
// Counts such as n and M go in as integers, which keeps them apart from the real-valued inputs
// built by num.
CoercedValue whole(std::int64_t n) {
    return CoercedValue::integer(n);
}

// One procedure call and its outcome. A null refusal means the call must be solved and expected is
// compared; otherwise only the message counts and expected stays empty. Since expected is an
// ordered list, the procedure has to give its outputs in the same order as they are written in the
// case.
struct Case {
    const char *name;
    const char *key;
    ProcedureInputs inputs;
    Outputs expected;    // when solved
    const char *refusal; // the input error instead, or null
};

// Every output bit for bit, with a zero residual, or the exact refusal.
void check(const std::vector<Case> &cases) {
    // An ASSERT leaves this function at once, so a case of the wrong kind hides the cases after it
    // in the same table. A wrong message or value is an EXPECT, and the loop goes on to the next
    // case. The trace names the case in either failure.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        quvo::ProcedureResult r = run_procedure(c.key, c.inputs);
        // A refused case ends here, because it has no outputs or residual to compare.
        if (c.refusal) {
            ASSERT_EQ(r.kind, Kind::Invalid);
            EXPECT_EQ(r.message, c.refusal);
            continue;
        }
        // The message is streamed so that an unexpected refusal shows its reason in the test log.
        ASSERT_EQ(r.kind, Kind::Solved) << r.message;
        // Values are compared as JSON text, not as doubles, so the form is pinned too: a whole
        // result has to appear as 1.0 and not 1, an undefined decibel value as null, and a complex
        // root as an object with re and im.
        Outputs got;
        for (const auto &[key, json] : r.outputs)
            got.emplace_back(key, quvo::json_write(json));
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(r.residual, 0.0);
    }
}

// The recursion is y[n] = (sum of b[k]x[n-k] - sum of a[k]y[n-k] for k >= 1) / a[0], with samples
// before the start taken as 0. For the step case, b = 1 and a = 1, -0.5 give 1, then 1 + 0.5 =
// 1.5, then 1 + 0.75 = 1.75, then 1.875. With a single sample the feedback is not reached: b = 3
// and a = 2, 7 give 3/2 = 1.5, whatever a[1] holds.
TEST(FilterAnalysis, DifferenceEquations) {
    // The moving average divides by M even before the window is full: for 3, 6, 9, 12 and M = 3
    // the first outputs are 3/3 = 1 and 9/3 = 3. In the exact sum case the last sample is -1e16 +
    // 1 + 1e16. Doubles near 1e16 are 2 apart, so plain addition would lose the 1 and give 0,
    // while an exact sum rounded once gives 1. A negative zero a[0] has to be refused just like a
    // positive one.
    check({
        {"step",
         "step_response",
         {{"b", vec({1})}, {"a", vec({1, -0.5})}, {"n", whole(4)}},
         {{"s", "[1.0,1.5,1.75,1.875]"}},
         nullptr},
        {"impulse",
         "impulse_response",
         {{"b", vec({1})}, {"a", vec({1, -0.5})}, {"n", whole(5)}},
         {{"h", "[1.0,0.5,0.25,0.125,0.0625]"}},
         nullptr},
        {"impulse of one sample is b0/a0",
         "impulse_response",
         {{"b", vec({3})}, {"a", vec({2, 7})}, {"n", whole(1)}},
         {{"h", "[1.5]"}},
         nullptr},
        {"iir",
         "iir_filter_output",
         {{"b", vec({1})}, {"a", vec({1, -0.5})}, {"x", vec({1, 0, 0, 0})}},
         {{"y", "[1.0,0.5,0.25,0.125]"}},
         nullptr},
        {"a0 scales the sum",
         "iir_filter_output",
         {{"b", vec({2})}, {"a", vec({2})}, {"x", vec({1, 1})}},
         {{"y", "[1.0,1.0]"}},
         nullptr},
        {"zero a0",
         "iir_filter_output",
         {{"b", vec({1})}, {"a", vec({0, 1})}, {"x", vec({1, 0})}},
         {},
         "a[0] must not be 0"},
        {"negative zero a0",
         "step_response",
         {{"b", vec({1})}, {"a", vec({-0.0, 1})}, {"n", whole(2)}},
         {},
         "a[0] must not be 0"},
        {"fir",
         "fir_filter_output",
         {{"b", vec({0.5, 0.5})}, {"x", vec({1, 2, 3, 4})}},
         {{"y", "[0.5,1.5,2.5,3.5]"}},
         nullptr},
        {"fir difference",
         "fir_filter_output",
         {{"b", vec({1, -1})}, {"x", vec({1, 4, 9, 16})}},
         {{"y", "[1.0,3.0,5.0,7.0]"}},
         nullptr},
        {"taps longer than input",
         "fir_filter_output",
         {{"b", vec({1, 1, 1})}, {"x", vec({1})}},
         {{"y", "[1.0]"}},
         nullptr},
        {"exact sum per sample",
         "fir_filter_output",
         {{"b", vec({1, 1, 1})}, {"x", vec({1e16, 1, -1e16})}},
         {{"y", "[1e16,1e16,1.0]"}},
         nullptr},
        {"moving average",
         "moving_average",
         {{"x", vec({3, 6, 9, 12})}, {"M", whole(3)}},
         {{"y", "[1.0,3.0,6.0,9.0]"}},
         nullptr},
        {"window longer than signal",
         "moving_average",
         {{"x", vec({4, 4})}, {"M", whole(4)}},
         {{"y", "[1.0,2.0]"}},
         nullptr},
    });
}

// These cases pin both the wording and the order of the checks. With n = 0 and a[0] = 0 together,
// the complaint about n must win, so moving the a[0] test ahead of the count test would break the
// first case.
TEST(FilterAnalysis, DifferenceEquationRefusals) {
    // One more than the 1000 coefficients that iir_filter_output allows for b. The same list is
    // accepted by fir_filter_output, where a one-sample input uses only the first tap and the
    // answer is 1.0.
    const std::vector<double> many(1001, 1.0);
    check({
        {"n zero before a0",
         "step_response",
         {{"b", vec({1})}, {"a", vec({0})}, {"n", whole(0)}},
         {},
         "number of samples must be at least 1"},
        {"n too large",
         "impulse_response",
         {{"b", vec({1})}, {"a", vec({1})}, {"n", whole(100001)}},
         {},
         "number of samples must be at most 100000"},
        {"n not whole",
         "step_response",
         {{"b", vec({1})}, {"a", vec({1})}, {"n", num(2.5)}},
         {},
         "number of samples must be a whole number"},
        {"empty b",
         "step_response",
         {{"b", vec({})}, {"a", vec({1})}, {"n", whole(2)}},
         {},
         "b needs at least 1 values"},
        {"long b",
         "iir_filter_output",
         {{"b", vec(many)}, {"a", vec({1})}, {"x", vec({1})}},
         {},
         "b allows at most 1000 values"},
        {"fir takes more taps",
         "fir_filter_output",
         {{"b", vec(many)}, {"x", vec({1})}},
         {{"y", "[1.0]"}},
         nullptr},
        {"M zero",
         "moving_average",
         {{"x", vec({1})}, {"M", whole(0)}},
         {},
         "window length M must be at least 1"},
        {"empty signal",
         "moving_average",
         {{"x", vec({})}, {"M", whole(1)}},
         {},
         "signal x needs at least 1 values"},
    });
}

// Filtering at the largest declared sizes is answered, every sum exact.
TEST(FilterAnalysis, LargestSizesAreAnswered) {
    // With ones everywhere, each output is just the number of taps that overlap the signal, so the
    // expected value has a closed form and needs no second filter to compute it.
    const std::vector<double> x(100000, 1.0);
    // The output climbs by one count per sample until the window is full and then stays level. For
    // M = 7, y[2] is 3/7 and y[6] onwards is 7/7 = 1. For the FIR filter with 10000 unit taps the
    // divisor is 1, and the level is 10000.
    struct Call {
        const char *key;
        ProcedureInputs inputs;
        double window; // y[n] = min(n + 1, window) / divisor
        double divisor;
    };
    // The first window is as long as the signal, so it fills only at the last sample. The second
    // is short and slides for nearly the whole run. The third makes the FIR filter handle many
    // taps and many samples together.
    const Call calls[] = {
        {"moving_average", {{"x", vec(x)}, {"M", whole(100000)}}, 100000, 100000},
        {"moving_average", {{"x", vec(x)}, {"M", whole(7)}}, 7, 7},
        {"fir_filter_output", {{"b", vec(std::vector<double>(10000, 1.0))}, {"x", vec(x)}}, 10000, 1},
    };
    for (const Call &c : calls) {
        SCOPED_TRACE(c.key);
        quvo::ProcedureResult r = run_procedure(c.key, c.inputs);
        ASSERT_EQ(r.kind, Kind::Solved) << r.message;
        // This is a reference into r, so r has to stay alive and unchanged while the samples are
        // compared.
        const auto &y = r.outputs[0].second.as_array();
        ASSERT_EQ(y.size(), x.size());
        // Equality can be exact here because the counts are whole numbers that a double holds
        // exactly and the division rounds once. ASSERT stops at the first wrong sample instead of
        // printing up to 100000 failures.
        for (std::size_t n = 0; n < y.size(); ++n)
            ASSERT_EQ(*y[n].as_double(), std::min(static_cast<double>(n + 1), c.window) / c.divisor) << n;
    }
}

// The difference equation one term at a time with ExactSum, in the order the equation gives.
std::vector<double> slow_lfilter(const std::vector<double> &b, const std::vector<double> &a,
                                 const std::vector<double> &x) {
    // The list is both the result and the feedback memory: later samples read the rounded values
    // stored here, not the exact sums behind them. A reference that kept more precision in the
    // feedback would differ in the last bits.
    std::vector<double> y;
    for (std::size_t n = 0; n < x.size(); ++n) {
        // A fresh sum for each sample carries no accumulator state along the signal. What remains
        // is the rounding of each product, one rounding of the total and one of the division.
        ExactSum sum;
        // The bound k <= n treats samples before the start as 0, and it also keeps the unsigned
        // index n - k from wrapping round.
        for (std::size_t k = 0; k < b.size() && k <= n; ++k)
            sum.add(b[k] * x[n - k]);
        // Starts at 1 because a[0] is the divisor, not a feedback term. Negating a[k] is exact, so
        // the product is rounded just as in a subtraction.
        for (std::size_t k = 1; k < a.size() && k <= n; ++k)
            sum.add((-a[k]) * y[n - k]);
        // The division comes after the sum has been rounded. Dividing the terms by a[0] first
        // would round each one separately and could change the last bit. The caller must give a
        // nonempty a with a nonzero first entry.
        y.push_back(*sum.result() / a[0]);
    }
    return y;
}

// Sums each window from scratch, at a cost of up to m additions per sample, so no state from one
// window can affect the next. The divisor is m even for the short windows at the start, and m must
// not be 0.
std::vector<double> slow_moving_average(const std::vector<double> &x, std::size_t m) {
    std::vector<double> y;
    for (std::size_t n = 0; n < x.size(); ++n) {
        ExactSum sum;
        for (std::size_t i = 0; i < m && i <= n; ++i)
            sum.add(x[n - i]);
        y.push_back(*sum.result() / static_cast<double>(m));
    }
    return y;
}

// Lists whose sums cancel, tie or spread over many binades, from a fixed seed.
std::vector<double> filter_list(int kind, std::size_t n, std::uint64_t seed) {
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A linear congruential step. Unsigned overflow wraps modulo 2^64 by definition, so the
        // same seed gives the same list on each run and platform.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // Keeps the top 53 bits, which a double holds exactly, and scales them by 2^-53, so unit
        // lies in [0, 1) with no rounding.
        const double unit = static_cast<double>(seed >> 11) * 0x1p-53;
        switch (kind) {
        // The exponent runs from -60 to 59, so neighbouring terms can differ by many binades and
        // small ones fall below the last bit of large ones.
        case 0: out[i] = std::ldexp(unit - 0.5, static_cast<int>(seed % 120) - 60); break;
        // In each full triple the large terms cancel and leave 1 + unit, a value that plain
        // addition would have rounded against 1e16 on the way.
        case 1: out[i] = i % 3 == 0 ? 1e16 : i % 3 == 1 ? 1.0 + unit : -1e16; break;
        // 1 + 2^-53 lies exactly halfway between 1 and the next double, 1 + 2^-52. The third term,
        // of size 2^-113, settles the tie: with a plus sign the sum rounds up, with a minus sign
        // it rounds to 1. A sum that drops that tiny term cannot tell the two apart.
        case 2: out[i] = i % 3 == 0 ? 1.0 : i % 3 == 1 ? 0x1p-53 : (seed % 2 ? 0x1p-113 : -0x1p-113); break;
        // Alternates 3 and -3, which as filter taps makes products of neighbouring samples cancel
        // or nearly cancel.
        default: out[i] = i % 2 ? -3.0 : 3.0; break;
        }
    }
    return out;
}

// Every filtered sample is, to the bit, the exactly rounded sum of its terms (the feedback terms
// read the samples already given), through the compute entry.
TEST(FilterAnalysis, FilteredSamplesAreExactSums) {
    // Installed before the first request, because this test goes through the compute entry. The
    // tests that call run_procedure directly do not set it.
    quvo::set_pack_model_accessor(pack_model);
    // The b and x kinds select a branch of filter_list. The value na counts the feedback
    // coefficients after a[0], so na = 3 gives a list of four entries.
    struct Row {
        const char *name;
        int b_kind, a_kind, x_kind;
        std::size_t nb, na, nx; // na = 0: FIR
    };
    // The rows pair each kind of hard sum with a filter shape. One has 700 taps for 200 samples,
    // so most taps never meet a sample, and the last two feed rounded outputs back into later
    // sums.
    const Row rows[] = {
        {"fir wide", 0, 0, 0, 300, 0, 900},      {"fir cancelling", 3, 0, 1, 40, 0, 500},
        {"fir ties", 3, 0, 2, 6, 0, 300},        {"fir taps beyond the input", 0, 0, 1, 700, 0, 200},
        {"iir ties", 3, 0, 2, 3, 1, 400},        {"iir feedback", 0, 2, 0, 5, 3, 500},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The two seeds differ so that b and x are not the same sequence when both ask for the
        // same kind.
        const std::vector<double> b = filter_list(row.b_kind, row.nb, 3), x = filter_list(row.x_kind, row.nx, 5);
        // With a[0] = 1 the final division changes nothing, so the comparison rests on the sums.
        // For three feedback terms the sizes are about 0.5, 0.125 and 0.167, together 0.79; being
        // below 1, they keep the recursion from growing.
        std::vector<double> a{1.0};
        // A stable feedback, its last bits spread when a_kind asks for it.
        for (std::size_t k = 1; k <= row.na; ++k)
            a.push_back((k % 2 ? 0.5 : -0.25) / static_cast<double>(k) + (row.a_kind ? 0x1p-60 : 0.0));
        const std::vector<double> expected = slow_lfilter(b, a, x);
        // The comparison to the bit holds only if the numbers survive the trip through text, so
        // json_numbers has to write enough digits to read back the same doubles. The FIR request
        // leaves out a altogether, as that procedure takes only b and x.
        const std::string request =
            row.na ? R"({"key":"iir_filter_output","inputs":{"b":)" + testing::json_numbers(b) + R"(,"a":)" +
                         testing::json_numbers(a) + R"(,"x":)" + testing::json_numbers(x) + "}}"
                   : R"({"key":"fir_filter_output","inputs":{"b":)" + testing::json_numbers(b) + R"(,"x":)" +
                         testing::json_numbers(x) + "}}";
        auto answer = testing::compute(request);
        ASSERT_EQ(answer.outcome, "SOLVED");
        const std::vector<double> y = testing::numbers_of(answer.values[0].second);
        ASSERT_EQ(y.size(), expected.size());
        // Comparing bit patterns tells 0.0 from -0.0, which == would not. Adding 0.0 to the
        // expected value turns a negative zero into a positive one and leaves other values alone,
        // so a zero sample in the answer must be positive.
        for (std::size_t n = 0; n < y.size(); ++n)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(y[n]), std::bit_cast<std::uint64_t>(expected[n] + 0.0)) << n;
    }
    // The moving average slides one exact sum along: the same bits as summing each window afresh.
    for (std::size_t m : {1u, 3u, 7u, 64u, 1000u}) {
        // Kind 1 with m = 3 shows why the sliding sum must be exact: each full window holds 1e16,
        // -1e16 and one value between 1 and 2. A running total in plain doubles would round that
        // small value away and carry the error into later windows. With m = 1000 the window never
        // fills, since there are only 600 samples.
        for (int kind : {0, 1, 2}) {
            SCOPED_TRACE("moving average " + std::to_string(m) + " of kind " + std::to_string(kind));
            const std::vector<double> x = filter_list(kind, 600, 11);
            auto answer = testing::compute(R"({"key":"moving_average","inputs":{"x":)" + testing::json_numbers(x) +
                                           R"(,"M":)" + std::to_string(m) + "}}");
            ASSERT_EQ(answer.outcome, "SOLVED");
            EXPECT_EQ(testing::numbers_of(answer.values[0].second), slow_moving_average(x, m));
        }
    }
}

// The response is the ratio of the two polynomials in e^(-jw), with w = 2*pi*f/fs. In the worked
// example f/fs = 1/8 gives w = pi/4, and b = 1, 1 gives the magnitude 2cos(pi/8) = 1.8478 and the
// phase -pi/8 = -0.3927. A pure delay of two samples at the same frequency turns the phase by
// -pi/2.
TEST(FilterAnalysis, FrequencyResponse) {
    // At f = fs/2 the taps 1, 1 must cancel to exactly 0, not to a rounding residue, and the
    // decibel value is then null because the logarithm of 0 is not finite. The upper limit for f
    // has a small relative allowance: 5e-13 above fs/2 passes and 1e-11 is refused. A vanishing
    // denominator is refused even when the numerator vanishes too, and fs is checked before f.
    check({
        {"worked example",
         "frequency_response",
         {{"b", vec({1, 1})}, {"f", num(1000)}, {"fs", num(8000)}},
         {{"magnitude", "1.8477590650225735"},
          {"magnitude_db", "5.332906831698536"},
          {"phase", "-0.39269908169872414"}},
         nullptr},
        {"at dc",
         "frequency_response",
         {{"b", vec({1})}, {"f", num(0)}, {"fs", num(1000)}, {"a", vec({1, -0.9})}},
         {{"magnitude", "10.000000000000002"}, {"magnitude_db", "20.0"}, {"phase", "0.0"}},
         nullptr},
        {"iir",
         "frequency_response",
         {{"b", vec({1, 2, 1})}, {"f", num(1000)}, {"fs", num(8000)}, {"a", vec({1, -0.5})}},
         {{"magnitude", "4.633759342704723"},
          {"magnitude_db", "13.318669493484062"},
          {"phase", "-1.2858722001728342"}},
         nullptr},
        {"cleaned quarter turn",
         "frequency_response",
         {{"b", vec({0, 0, 1})}, {"f", num(1000)}, {"fs", num(8000)}},
         {{"magnitude", "1.0"}, {"magnitude_db", "0.0"}, {"phase", "-1.5707963267948966"}},
         nullptr},
        {"zero at nyquist",
         "frequency_response",
         {{"b", vec({1, 1})}, {"f", num(4000)}, {"fs", num(8000)}},
         {{"magnitude", "0.0"}, {"magnitude_db", "null"}, {"phase", "0.0"}},
         nullptr},
        {"negative real",
         "frequency_response",
         {{"b", vec({-1})}, {"f", num(300)}, {"fs", num(8000)}},
         {{"magnitude", "1.0"}, {"magnitude_db", "0.0"}, {"phase", "3.141592653589793"}},
         nullptr},
        {"just above fs/2 passes",
         "frequency_response",
         {{"b", vec({1})}, {"f", num(4000 * (1 + 5e-13))}, {"fs", num(8000)}},
         {{"magnitude", "1.0"}, {"magnitude_db", "0.0"}, {"phase", "0.0"}},
         nullptr},
        {"above fs/2",
         "frequency_response",
         {{"b", vec({1})}, {"f", num(4000 * (1 + 1e-11))}, {"fs", num(8000)}},
         {},
         "the frequency must lie between 0 and fs/2"},
        {"bad fs before bad f",
         "frequency_response",
         {{"b", vec({1})}, {"f", num(-1)}, {"fs", num(0)}},
         {},
         "sampling rate must be a positive finite number"},
        {"negative f",
         "group_delay",
         {{"b", vec({1})}, {"f", num(-1)}, {"fs", num(8)}},
         {},
         "frequency must be a finite number >= 0"},
        {"pole on the circle, numerator zero too",
         "frequency_response",
         {{"b", vec({1, 1})}, {"f", num(4000)}, {"fs", num(8000)}, {"a", vec({1, 1})}},
         {},
         "the denominator vanishes at this frequency (a pole on the unit circle)"},
        {"pole at dc",
         "frequency_response",
         {{"b", vec({1})}, {"f", num(0)}, {"fs", num(8)}, {"a", vec({1, -1})}},
         {},
         "the denominator vanishes at this frequency (a pole on the unit circle)"},
        {"empty a given", "dc_gain", {{"b", vec({1})}, {"a", vec({})}}, {}, "a needs at least 1 values"},
    });
}

// Five symmetric taps delay by (5 - 1)/2 = 2 samples, which at 8000 Hz is 0.00025 s. In the IIR
// case the taps 1, 2, 1 give 1 sample and the pole at 0.5 adds (0.5cos w - 0.25)/(1.25 - cos w) =
// 0.1907 at w = pi/4, together 1.1907. At f = 0 that pole alone gives 0.5/0.5 = 1 sample.
TEST(FilterAnalysis, GroupDelayAndDcGain) {
    // The DC gain is the sum of b over the sum of a: 4/0.75 = 5.333. The gain keeps its sign while
    // the decibel value uses its size, so -1 gives 0 dB, and a gain of 0 gives null. A zero
    // denominator sum is refused. An all-zero b is a valid DC gain but has no group delay, because
    // the phase of 0 is undefined.
    check({
        {"symmetric fir",
         "group_delay",
         {{"b", vec({1, 2, 3, 2, 1})}, {"f", num(500)}, {"fs", num(8000)}},
         {{"samples", "2.0"}, {"seconds", "0.00025"}},
         nullptr},
        {"iir",
         "group_delay",
         {{"b", vec({1, 2, 1})}, {"f", num(1000)}, {"fs", num(8000)}, {"a", vec({1, -0.5})}},
         {{"samples", "1.1907435698305462"}, {"seconds", "0.00014884294622881828"}},
         nullptr},
        {"first-order pole at dc",
         "group_delay",
         {{"b", vec({1})}, {"f", num(0)}, {"fs", num(1000)}, {"a", vec({1, -0.5})}},
         {{"samples", "1.0"}, {"seconds", "0.001"}},
         nullptr},
        {"zero on the circle",
         "group_delay",
         {{"b", vec({1, 1})}, {"f", num(4000)}, {"fs", num(8000)}},
         {},
         "the group delay is undefined at a zero or pole on the unit circle"},
        {"all-zero b",
         "group_delay",
         {{"b", vec({0})}, {"f", num(1)}, {"fs", num(8)}},
         {},
         "the group delay is undefined at a zero or pole on the unit circle"},
        {"dc gain",
         "dc_gain",
         {{"b", vec({1, 2, 1})}, {"a", vec({1, -0.5, 0.25})}},
         {{"gain", "5.333333333333333"}, {"gain_db", "14.539974558725246"}},
         nullptr},
        {"signed gain", "dc_gain", {{"b", vec({-1})}}, {{"gain", "-1.0"}, {"gain_db", "0.0"}}, nullptr},
        {"zero gain", "dc_gain", {{"b", vec({0})}}, {{"gain", "0.0"}, {"gain_db", "null"}}, nullptr},
        {"pole at z = 1",
         "dc_gain",
         {{"b", vec({1})}, {"a", vec({1, -1})}},
         {},
         "the sum of the denominator coefficients is 0 (a pole at z = 1): the DC gain is infinite"},
    });
}

// Roots from python3 running the same iteration; complex pairs put the positive imaginary part first.
TEST(FilterAnalysis, PolesAndZeros) {
    // Roots are taken in z, so the shorter coefficient list brings roots at the origin: b = 1 over
    // a = 1, 0, 1 is z^2/(z^2 + 1), with two zeros at 0. A leading zero in b lowers its degree
    // instead: b = 0, 1 over a = 1, -0.5 is 1/(z - 0.5), with no zeros. Stable means a largest
    // pole radius strictly below 1, so poles on the circle count as unstable. Five coefficients, a
    // fourth-order polynomial, are the most allowed. For a1 = -1.2 and a2 = 0.5 the poles are 0.6
    // +- j*sqrt(0.5 - 0.36).
    check({
        {"first order",
         "poles_zeros",
         {{"b", vec({1, -1})}, {"a", vec({1, -0.9})}},
         {{"max_pole_radius", "0.9"}, {"zeros", "[1.0]"}, {"poles", "[0.9]"}, {"stability", "\"stable\""}},
         nullptr},
        {"poles on the circle",
         "poles_zeros",
         {{"b", vec({1})}, {"a", vec({1, 0, 1})}},
         {{"max_pole_radius", "1.0"},
          {"zeros", "[0.0,0.0]"},
          {"poles", R"([{"re":0.0,"im":1.0},{"re":0.0,"im":-1.0}])"},
          {"stability", "\"unstable\""}},
         nullptr},
        {"nothing but constants",
         "poles_zeros",
         {{"b", vec({1})}, {"a", vec({1})}},
         {{"max_pole_radius", "0.0"}, {"zeros", "[]"}, {"poles", "[]"}, {"stability", "\"stable\""}},
         nullptr},
        {"fir zeros",
         "poles_zeros",
         {{"b", vec({1, 2, 3})}, {"a", vec({1})}},
         {{"max_pole_radius", "0.0"},
          {"zeros",
           R"([{"re":-0.9999999999999998,"im":1.414213562373095},{"re":-1.0,"im":-1.4142135623730951}])"},
          {"poles", "[0.0,0.0]"},
          {"stability", "\"stable\""}},
         nullptr},
        {"leading zero of b",
         "poles_zeros",
         {{"b", vec({0, 1})}, {"a", vec({1, -0.5})}},
         {{"max_pole_radius", "0.5"}, {"zeros", "[]"}, {"poles", "[0.5]"}, {"stability", "\"stable\""}},
         nullptr},
        {"third order by iteration",
         "poles_zeros",
         {{"b", vec({1, 0, 0, -1})}, {"a", vec({1, 0, 0, 0.5})}},
         {{"max_pole_radius", "0.7937005259840998"},
          {"zeros", R"([1.0,{"re":-0.5,"im":0.8660254037844387},{"re":-0.5,"im":-0.8660254037844386}])"},
          {"poles", R"([-0.7937005259840998,{"re":0.39685026299204984,"im":0.6873648184993013},)"
                    R"({"re":0.39685026299204984,"im":-0.6873648184993013}])"},
          {"stability", "\"stable\""}},
         nullptr},
        {"fourth order",
         "poles_zeros",
         {{"b", vec({1, 0, 0, 0, 1})}, {"a", vec({1, -1.6, 1.4, -0.5, 0.1})}},
         {{"max_pole_radius", "0.8539340388291488"},
          {"zeros", R"([{"re":-0.7071067811865476,"im":0.7071067811865476},)"
                    R"({"re":-0.7071067811865476,"im":-0.7071067811865476},)"
                    R"({"re":0.7071067811865476,"im":0.7071067811865476},)"
                    R"({"re":0.7071067811865476,"im":-0.7071067811865476}])"},
          {"poles", R"([{"re":0.2369514626881929,"im":0.28458735695203186},)"
                    R"({"re":0.23695146268819284,"im":-0.28458735695203186},)"
                    R"({"re":0.5630485373118075,"im":0.642012217408747},)"
                    R"({"re":0.5630485373118074,"im":-0.642012217408747}])"},
          {"stability", "\"stable\""}},
         nullptr},
        {"a0 before the numerator",
         "poles_zeros",
         {{"b", vec({0})}, {"a", vec({0, 1})}},
         {},
         "a[0] must not be 0"},
        {"zero numerator",
         "poles_zeros",
         {{"b", vec({0, 0, 0})}, {"a", vec({1})}},
         {},
         "the numerator is identically zero"},
        {"six coefficients",
         "poles_zeros",
         {{"b", vec({1, 1, 1, 1, 1, 1})}, {"a", vec({1})}},
         {},
         "numerator b allows at most 5 values"},
        {"complex pair",
         "second_order_poles",
         {{"a1", num(-1.2)}, {"a2", num(0.5)}},
         {{"radius", "0.7071067811865476"},
          {"p1", R"({"re":0.6,"im":0.37416573867739417})"},
          {"p2", R"({"re":0.6,"im":-0.37416573867739417})"},
          {"stability", "\"stable\""}},
         nullptr},
        {"double pole",
         "second_order_poles",
         {{"a1", num(2)}, {"a2", num(1)}},
         {{"radius", "1.0"}, {"p1", "-1.0"}, {"p2", "-1.0"}, {"stability", "\"unstable\""}},
         nullptr},
        {"negative zero a1",
         "second_order_poles",
         {{"a1", num(-0.0)}, {"a2", num(-0.25)}},
         {{"radius", "0.5"}, {"p1", "-0.5"}, {"p2", "0.5"}, {"stability", "\"stable\""}},
         nullptr},
        {"first order really",
         "second_order_poles",
         {{"a1", num(1)}, {"a2", num(-0.0)}},
         {},
         "a2 must not be 0 (otherwise the system is first order)"},
    });
}

// Coefficients far apart in size still give their roots (values from mpmath on the same doubles):
// the quadratic is scaled rather than squared out of range, and a root beyond the double range is
// refused as out of range, never an engine defect.
TEST(FilterAnalysis, ExtremeCoefficientsKeepTheirRoots) {
    struct Root {
        double re, im;
    };
    // One table serves two procedures that name their outputs differently. A null roots_key stands
    // for the separate outputs p1 and p2 of second_order_poles; otherwise it names a list output.
    // In the row that tests the zeros, the radius is still that of the poles, which lie at the
    // origin there.
    struct Row {
        const char *name;
        const char *key;
        ProcedureInputs inputs;
        const char *radius_key;
        double radius;
        const char *roots_key;
        std::vector<Root> roots;
        const char *stability;
    };
    // For a = 1, 1e160, 1 the square of the middle coefficient would be 1e320, past the largest
    // double, near 1.8e308. The roots are still about -1e160 and -1e-160, with product 1. The
    // small one needs care as well, since subtracting two nearly equal large numbers would give 0.
    // In the opposite direction, a1 = 1e-200 squares to 0, yet the real part -5e-201 must survive.
    const Row rows[] = {
        {"tiny a0", "poles_zeros", {{"b", vec({1})}, {"a", vec({1e-300, 1, 1})}}, "max_pole_radius",
         9.9999999999999997e+299, "poles", {{-9.9999999999999997e+299, 0}, {-1.0, 0}}, "unstable"},
        {"huge a1", "poles_zeros", {{"b", vec({1})}, {"a", vec({1, 1e160, 1})}}, "max_pole_radius", 1e160,
         "poles", {{-1e160, 0}, {-9.9999999999999999e-161, 0}}, "unstable"},
        {"huge b1", "poles_zeros", {{"b", vec({1, 1e160, 1})}, {"a", vec({1})}}, "max_pole_radius", 0.0,
         "zeros", {{-1e160, 0}, {-9.9999999999999999e-161, 0}}, "stable"},
        {"tiny a0 and a1", "poles_zeros", {{"b", vec({1})}, {"a", vec({1e-300, 1e-300, 1})}}, "max_pole_radius",
         9.9999999999999999e+149, "poles", {{-0.5, 9.9999999999999999e+149}, {-0.5, -9.9999999999999999e+149}},
         "unstable"},
        {"huge a1 second order", "second_order_poles", {{"a1", num(1e200)}, {"a2", num(1)}}, "radius",
         9.9999999999999997e+199, nullptr, {{-9.9999999999999997e+199, 0}, {-1e-200, 0}}, "unstable"},
        {"both at the top", "second_order_poles", {{"a1", num(1e308)}, {"a2", num(1e308)}}, "radius", 1e308,
         nullptr, {{-1e308, 0}, {-1.0, 0}}, "unstable"},
        {"both negative at the top", "second_order_poles", {{"a1", num(-1.7e308)}, {"a2", num(-1.7e308)}},
         "radius", 1.6999999999999999e+308, nullptr, {{-1.0, 0}, {1.6999999999999999e+308, 0}}, "unstable"},
        {"both tiny", "second_order_poles", {{"a1", num(1e-200)}, {"a2", num(1e-300)}}, "radius", 1e-150, nullptr,
         {{-4.9999999999999999e-201, 1e-150}, {-4.9999999999999999e-201, -1e-150}}, "stable"},
    };
    // A relative comparison is needed because the expected parts range from about 5e-201 to
    // 1.7e308. A fixed absolute tolerance would accept 0 in place of the small roots.
    const auto near = testing::near_relative;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        quvo::ProcedureResult r = run_procedure(row.key, row.inputs);
        ASSERT_EQ(r.kind, Kind::Solved) << r.message;
        std::vector<Root> roots;
        // A real root is written as a plain number and a complex one as an object with re and im,
        // so both forms are read into Root. A single p1 or p2 is wrapped in a one-element list to
        // share the loop with the list outputs, and the roots are gathered in output order.
        for (const auto &[key, json] : r.outputs) {
            const bool is_root = row.roots_key ? key == row.roots_key : (key == "p1" || key == "p2");
            if (key == row.radius_key)
                EXPECT_TRUE(near(*json.as_double(), row.radius)) << quvo::json_write(json);
            else if (key == "stability")
                EXPECT_EQ(json.as_string(), row.stability);
            else if (is_root)
                for (const quvo::Json &z : row.roots_key ? json.as_array() : std::vector<quvo::Json>{json})
                    roots.push_back(z.is_object() ? Root{*z.find("re")->as_double(), *z.find("im")->as_double()}
                                                  : Root{*z.as_double(), 0.0});
        }
        // Stops here on a wrong count, because the loop below indexes the expected roots by the
        // position of the answer.
        ASSERT_EQ(roots.size(), row.roots.size());
        for (std::size_t k = 0; k < roots.size(); ++k) {
            EXPECT_TRUE(near(roots[k].re, row.roots[k].re)) << k << ' ' << roots[k].re;
            EXPECT_TRUE(near(roots[k].im, row.roots[k].im)) << k << ' ' << roots[k].im;
        }
        EXPECT_EQ(r.residual, 0.0);
    }
    // Roots beyond the double range.
    for (const auto &a : {std::vector<double>{1e-300, 1e300, 1}, std::vector<double>{5e-324, 1, 1}}) {
        // The large root is about -a[1]/a[0]: 1e300/1e-300 is 1e600, and 1/5e-324 is about 2e323.
        // Neither fits a double, so both lists are refused as a whole, although the other root
        // would fit.
        quvo::ProcedureResult r = run_procedure("poles_zeros", {{"b", vec({1})}, {"a", vec(a)}});
        ASSERT_EQ(r.kind, Kind::Invalid);
        EXPECT_EQ(r.message, "the inputs are outside the range this calculation can handle");
    }
}

// The root finder on its own: order of the results, leading and trailing zeros, bad coefficients.
TEST(FilterAnalysis, RootFinder) {
    // Returns the raw roots and the tidied ones as one string, so a single expectation pins both
    // orders and both forms. A failure of poly_roots becomes text too, and tidy_roots is then not
    // called.
    auto roots = [](std::vector<Value> c) {
        auto r = poly_roots(quvo::value_list_new(std::move(c)));
        if (!r)
            return "error: " + r.error().message;
        auto t = tidy_roots(*r);
        return quvo::json_write(quvo::value_to_json(*r)) + " " + quvo::json_write(quvo::value_to_json(*t));
    };
    // Coefficients can be integer or floating values, and the two kinds have to lead to the same
    // roots, which the second expectation below checks.
    auto F = [](double x) { return Value::floating(x); };
    auto I = [](std::int64_t n) { return Value::integer(n); };
    // Coefficients run from the highest power down: 1, -3, 2 is x^2 - 3x + 2. The raw list gives 2
    // before 1 with complex entries; tidying makes them plain numbers and puts them in ascending
    // order.
    EXPECT_EQ(roots({I(1), I(-3), I(2)}), R"([{"re":2.0,"im":0.0},{"re":1.0,"im":0.0}] [1.0,2.0])");
    EXPECT_EQ(roots({F(1), F(-3), F(2)}), roots({I(1), I(-3), I(2)}));
    // Trailing zeros are roots at 0: the input is x^3 + 2x^2, with roots 0, 0 and -2. They lead
    // the raw list, and sorting moves them behind -2.
    EXPECT_EQ(roots({I(1), I(2), I(0), I(0)}),
              R"([{"re":0.0,"im":0.0},{"re":0.0,"im":0.0},{"re":-2.0,"im":0.0}] [-2.0,0.0,0.0])");
    // Leading zeros only lower the degree, so 0, 0, 1, -1 is x - 1 with one root.
    EXPECT_EQ(roots({I(0), I(0), I(1), I(-1)}), R"([{"re":1.0,"im":0.0}] [1.0])");
    // A nonzero constant has no roots and succeeds with an empty list. The all-zero polynomial is
    // an error instead, since every number would be a root, and an empty coefficient list is
    // treated the same way.
    EXPECT_EQ(roots({I(0), I(5)}), "[] []");
    EXPECT_EQ(roots({I(0), I(0)}), "error: the polynomial is identically zero");
    EXPECT_EQ(roots({}), "error: the polynomial is identically zero");
    // The last coefficient is converted even though the polynomial is only a constant, so a wrong
    // type is reported instead of an empty root list.
    EXPECT_EQ(roots({I(0), quvo::value_str_new("x")}), "error: unsupported operand for complex");
    // Feeds made-up roots straight to tidy_roots, which allows rounding patterns that the finder
    // itself may not produce.
    auto tidy = [](std::vector<Value> r) {
        return quvo::json_write(quvo::value_to_json(*tidy_roots(quvo::value_list_new(std::move(r)))));
    };
    // A root of negative zero is written as 0.0, so the sign of a zero does not reach the output.
    EXPECT_EQ(tidy({Value::complex(-0.0, 0.0)}), "[0.0]");
    EXPECT_EQ(tidy({}), "[]");
    // An imaginary part of exactly the tolerance counts as real.
    EXPECT_EQ(tidy({Value::complex(2.0, 1e-12 * 2.0), F(-1)}), "[-1.0,2.0]");
    // Conjugates stay together when their real parts differ in the last bits.
    EXPECT_EQ(tidy({Value::complex(0.5000000000000001, -1), Value::complex(0.5, 1), Value::complex(-3, 2)}),
              R"([{"re":-3.0,"im":2.0},{"re":0.5,"im":1.0},{"re":0.5000000000000001,"im":-1.0}])");
    // A fourfold root converges slowly but still satisfies the polynomial, so it is reported.
    auto fourfold = poly_roots(quvo::value_list_new({F(1), F(-4), F(6), F(-4), F(1)}));
    // The polynomial is (z - 1)^4. Only the count is checked, because a multiple root is very
    // sensitive to rounding and its computed copies may lie visibly away from 1.
    ASSERT_TRUE(fourfold);
    EXPECT_EQ(fourfold->list().items.size(), 4u);
    // Roots near 1e-75 stop the iteration at about 1e-15; they are still close enough to report.
    auto tiny = poly_roots(quvo::value_list_new({F(1), F(0), F(0), F(0), F(1e-300)}));
    ASSERT_TRUE(tiny) << tiny.error().message;
    EXPECT_EQ(tiny->list().items.size(), 4u);
}

// Filters and roots at the edges of the double range: a right value or a refusal, never a null sample,
// a root of 0 or a root far off. Expected values from mpmath.
TEST(FilterAnalysis, EdgeResultsAreRightOrRefused) {
    quvo::set_pack_model_accessor(pack_model);
    // A fragment of the full refusal text, "the inputs are outside the range this calculation can
    // handle".
    constexpr const char *kRange = "outside the range";
    // Each row gives a request, an output symbol, an index into that output and the value there,
    // or the refusal expected instead. With a = 1, -2 the impulse response is 2^n, so 1024 samples
    // end at 2^1023 and fit, while 1100 samples overflow. The step response is 2^(n+1) - 1, so its
    // sample 1022 already rounds to 2^1023, which is why that row stops one sample earlier.
    const testing::EdgeRow rows[] = {
        // Outputs that overflow part-way through the list.
        {R"({"key":"impulse_response","inputs":{"b":"1","a":"1, -2","n":1100}})", "h", 0, 0, kRange},
        {R"({"key":"step_response","inputs":{"b":"1","a":"1, -2","n":1100}})", "s", 0, 0, kRange},
        {R"({"key":"impulse_response","inputs":{"b":"1","a":"5e-324, 1","n":4}})", "h", 0, 0, kRange},
        {R"({"key":"step_response","inputs":{"b":"1","a":"1, 1e308","n":4}})", "s", 0, 0, kRange},
        {R"({"key":"iir_filter_output","inputs":{"b":"1","a":"1, 1e308","x":"1, 1, 1"}})", "y", 0, 0, kRange},
        // The last sample below the top of the range is answered.
        {R"({"key":"impulse_response","inputs":{"b":"1","a":"1, -2","n":1024}})", "h", 1023, 0x1p1023},
        {R"({"key":"step_response","inputs":{"b":"1","a":"1, -2","n":1023}})", "s", 1022, 0x1p1023},
        // First-order roots past either end of the range.
        {R"({"key":"poles_zeros","inputs":{"b":"1","a":"5e-324, -2.8"}})", "poles", 0, 0, kRange},
        {R"({"key":"poles_zeros","inputs":{"b":"1e-320, 1","a":"1"}})", "zeros", 0, 0, kRange},
        {R"({"key":"poles_zeros","inputs":{"b":"1","a":"1e300, 1e-300"}})", "poles", 0, 0, kRange},
        {R"({"key":"poles_zeros","inputs":{"b":"1","a":"1e-300, 3"}})", "poles", 0, -3e300},
        // Roots far below or above 1 keep their size.
        {R"({"key":"poles_zeros","inputs":{"b":"1","a":"1, 0, 1e-26"}})", "max_pole_radius", 0, 1e-13},
        {R"({"key":"poles_zeros","inputs":{"b":"1","a":"1, 0, 1e-26"}})", "poles", 1, 1e-13},
        {R"({"key":"poles_zeros","inputs":{"b":"1","a":"1, 0, 0, 0, 1e-300"}})", "max_pole_radius", 0, 1e-75},
        {R"({"key":"poles_zeros","inputs":{"b":"1","a":"1, 0, 0, 1e-300"}})", "poles", 2, 1e-100},
        {R"({"key":"poles_zeros","inputs":{"b":"1","a":"1e-300, 0, 0, 0, 1"}})", "max_pole_radius", 0, 1e75},
        {R"({"key":"poles_zeros","inputs":{"b":"1, 0, 0, 0, 1e-200","a":"1"}})", "zeros", 3, 1e-50},
        {R"({"key":"poles_zeros","inputs":{"b":"1","a":"1, -1, 0, 0, 1e-40"}})", "poles", 0, 4.6415888336128507e-14},
        {R"({"key":"poles_zeros","inputs":{"b":"1","a":"1, 0, 0, 0, 4e-40"}})", "poles", 0, 1.414213562373095e-10},
        // Roots nineteen decades apart, each well conditioned.
        {R"({"key":"poles_zeros","inputs":{"b":"1","a":"330.17, -1.673e12, 2707.6, -5.25e-7"}})", "poles", 0, 2.252484861491228e-10},
        {R"({"key":"poles_zeros","inputs":{"b":"1","a":"330.17, -1.673e12, 2707.6, -5.25e-7"}})", "poles", 1, 1.3931615556918813e-09},
        {R"({"key":"poles_zeros","inputs":{"b":"1","a":"330.17, -1.673e12, 2707.6, -5.25e-7"}})", "poles", 2, 5067086652.330617},
        // A response past the range, or one below it, would show as a false infinity or zero.
        {R"({"key":"frequency_response","inputs":{"b":"1","a":"-5e-324","f":"1 Hz","fs":"8 Hz"}})", "magnitude", 0, 0, kRange},
        {R"({"key":"frequency_response","inputs":{"b":"1e-300","a":"1e300","f":"1 Hz","fs":"8 Hz"}})", "magnitude", 0, 0, kRange},
        {R"({"key":"frequency_response","inputs":{"b":"1e-300","a":"1e-10","f":"1 Hz","fs":"8 Hz"}})", "magnitude", 0, 1e-290},
    };
    // In the first-order rows the root is -a[1]/a[0]. For 1e300 and 1e-300 its size would be
    // 1e-600, which a double can only store as 0, so it is refused; for 1e-300 and 3 it is -3e300
    // and is answered. Pure powers give the expected sizes by hand: z^4 = -1e-300 has radius
    // 1e-75, and z^4 = -4e-40 has radius 1.414e-10.
    testing::check_edge_rows(rows);
}

// Cubics and quartics with roots anywhere from 1e-12 to 1e12, made and solved by mpmath on the same
// double coefficients: every one whose roots are well conditioned is answered, each root within its
// condition number's share of working accuracy; a worse-conditioned one is right or refused.
TEST(FilterAnalysis, RootsSpreadOverManyDecades) {
    std::ifstream in(std::string(SIGPROC_TEST_DATA) + "/spread_roots.txt");
    // Without this check a missing data file would yield no lines, and the test would pass having
    // compared nothing.
    ASSERT_TRUE(in) << "spread_roots.txt";
    std::string line;
    int solved = 0, refused = 0;
    double worst = 0.0;
    // Each line holds the degree n, then n + 1 coefficients from the highest power down, then the
    // condition number, then n roots as pairs of real and imaginary parts. The reads below depend
    // on that order, because n sets the length of both lists.
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::size_t n = 0;
        fields >> n;
        std::vector<double> a(n + 1);
        for (double &x : a)
            fields >> x;
        double kappa = 0.0;
        fields >> kappa;
        std::vector<std::complex<double>> want(n);
        for (auto &z : want) {
            double re = 0.0, im = 0.0;
            fields >> re >> im;
            z = {re, im};
        }
        SCOPED_TRACE(line);
        quvo::ProcedureResult r = run_procedure("poles_zeros", {{"b", vec({1})}, {"a", vec(a)}});
        // A refusal is tolerated only when the condition number is above 1000. A badly conditioned
        // polynomial that is answered gets no exemption and goes through the accuracy check below.
        if (r.kind != Kind::Solved && kappa > 1e3) {
            ++refused;
            continue;
        }
        ASSERT_EQ(r.kind, Kind::Solved) << r.message;
        ++solved;
        // Plain numbers and re/im objects are both turned into complex values, so real and complex
        // roots can be matched by distance in the plane.
        std::vector<std::complex<double>> got;
        for (const auto &[key, json] : r.outputs)
            if (key == "poles")
                for (const quvo::Json &z : json.as_array())
                    got.push_back(z.is_object() ? std::complex<double>(*z.find("re")->as_double(), *z.find("im")->as_double())
                                                : std::complex<double>(*z.as_double(), 0.0));
        // The matching below removes one answer per expected root, so the counts must agree, or
        // the search would run on an empty list.
        ASSERT_EQ(got.size(), n);
        // Each expected root takes the nearest answer not yet taken.
        for (const auto &w : want) {
            // Matching by distance makes the test independent of the order of the answers, which
            // rounding can change for roots with nearly equal real parts.
            auto nearest = std::min_element(got.begin(), got.end(), [&](auto x, auto y) {
                return std::abs(x - w) < std::abs(y - w);
            });
            // The error is relative to the expected root, so a root near 1e-12 is held to the same
            // standard as one near 1e12. This needs every expected root to be nonzero.
            const double error = std::abs(*nearest - w) / std::abs(w);
            worst = std::max(worst, error / std::max(kappa, 1.0));
            // The allowance grows with the condition number but has a floor: up to a condition
            // number of 10 it is 1e-11, and at 1e5 it is 1e-7.
            EXPECT_LE(error, 1e-12 * std::max(kappa, 10.0)) << w;
            // Each answer can be used once, so one good root reported twice cannot stand in for
            // two different ones. Erasing invalidates the iterator, so this has to follow its last
            // use.
            got.erase(nearest);
        }
    }
    // These figures go into the test report as properties, where a shift in the number of refusals
    // or in the worst scaled error can be seen even while the test still passes.
    RecordProperty("solved", solved);
    RecordProperty("refused", refused);
    RecordProperty("worst_error_per_condition", quvo::fmt_float_repr(worst));
}

// What the user sees through the engine's compute entry.
TEST(FilterAnalysis, ComputeJson) {
    quvo::set_pack_model_accessor(pack_model);
    // The expected part is a fragment of the answer, so a row pins the outputs it names without
    // depending on the rest of the JSON.
    struct Row {
        const char *request;
        const char *expected_part;
    };
    // Each output appears as symbol, value and unit, with an empty unit for pure numbers and rad
    // for the phase. Inputs here are user-style text, such as a comma-separated list or a
    // frequency with its unit, and plain JSON numbers work too. The group delay row meets the zero
    // at fs/2 and has to come back as INVALID_INPUT.
    const Row rows[] = {
        {R"({"key":"fir_filter_output","inputs":{"b":"1, 1, 1","x":"1e16, 1, -1e16"}})",
         R"(["y",[1e16,1e16,1.0],""])"},
        {R"({"key":"frequency_response","inputs":{"b":"1, 1","f":"4000 Hz","fs":"8000 Hz"}})",
         R"(["magnitude",0.0,""],["magnitude_db",null,""],["phase",0.0,"rad"])"},
        {R"({"key":"group_delay","inputs":{"b":"1, 1","f":"4000 Hz","fs":"8000 Hz"}})",
         R"("outcome":"INVALID_INPUT")"},
        {R"({"key":"poles_zeros","inputs":{"b":"1","a":"1, 0, 1"}})",
         R"(["poles",[{"re":0.0,"im":1.0},{"re":0.0,"im":-1.0}],""],["stability","unstable",""])"},
        {R"({"key":"second_order_poles","inputs":{"a1":2,"a2":1}})",
         R"("values":[["radius",1.0,""],["p1",-1.0,""],["p2",-1.0,""],["stability","unstable",""]])"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.request);
        std::string answer = quvo::compute_json(row.request);
        // The whole answer is printed on failure, since a missing fragment alone would not show
        // what was returned.
        EXPECT_NE(answer.find(row.expected_part), std::string::npos) << answer;
    }
}

} // namespace
} // namespace sigproc
