// Wavelets, periodogram, inverse DFT, convolution, correlation, statistics, sampling relations,
// pulse spectra, harmonics and the analytic envelope, through the dispatcher and the compute entry.
// Expected values from python3 running the same algorithms.
#include "compute_test_support.hpp"
#include "procedures.hpp"
#include "procedures/spectral_kernels.hpp"

#include <quvo/engine.hpp>
#include <quvo/runtime.hpp>
#include <sigproc/pack.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace sigproc {
namespace {

using quvo::CoercedValue;
using quvo::ProcedureInputs;
using Kind = quvo::ProcedureResult::Kind;

using Outputs = std::vector<std::pair<std::string, std::string>>; // symbol, JSON text

// The full text of the range refusal, compared for equality by expect_refused.
constexpr const char *kRange = "the inputs are outside the range this calculation can handle";
constexpr const char *kTooLarge = "this input is too large to compute here";

CoercedValue num(double x) {
    return CoercedValue::number(x);
}
CoercedValue whole(std::int64_t i) {
    return CoercedValue::integer(i);
}
CoercedValue vec(std::vector<double> xs) {
    return CoercedValue::vector(std::move(xs));
}

// Turns each output into its JSON text, so that comparing strings is stricter than comparing
// numbers: 2 differs from 2.0, -0.0 from 0.0, and a change in the last digit shows. The order of
// the outputs is kept and therefore tested too.
Outputs outputs_of(const quvo::ProcedureResult &r) {
    Outputs out;
    for (const auto &[key, json] : r.outputs)
        out.emplace_back(key, quvo::json_write(json));
    return out;
}

// One solved case: inputs for the procedure named by key, and the complete list of outputs in the
// order in which they must come back.
struct Case {
    const char *name;
    const char *key;
    ProcedureInputs inputs;
    Outputs expected;
};

// Runs each case through the dispatcher and compares all outputs at once, so an extra, absent or
// reordered output fails as well as a wrong one.
void expect_solved(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        quvo::ProcedureResult r = run_procedure(c.key, c.inputs);
        // An ASSERT leaves this whole function, so after a refused case the remaining cases of the
        // same call are not run. The message is printed because it tells why the inputs were
        // turned down.
        ASSERT_EQ(r.kind, Kind::Solved) << r.message;
        EXPECT_EQ(outputs_of(r), c.expected);
        // These procedures must report a residual of exactly 0, without a tolerance.
        EXPECT_EQ(r.residual, 0.0);
    }
}

// One refused case; message is the whole text expected and not a part of it.
struct Refusal {
    const char *name;
    const char *key;
    ProcedureInputs inputs;
    const char *message;
};

// Runs inputs that must be turned down. Most tables include rows with two faults, where the
// message shows which check comes first.
void expect_refused(const std::vector<Refusal> &cases) {
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.name);
        quvo::ProcedureResult r = run_procedure(c.key, c.inputs);
        // EXPECT and not ASSERT, so that a wrong kind still lets the message be compared and
        // printed, and the next case still runs.
        EXPECT_EQ(r.kind, Kind::Invalid);
        EXPECT_EQ(r.message, c.message);
    }
}

// One level turns each pair a, b into (a + b)/√2 and (a - b)/√2, and further levels split the sums
// again. The details are listed from the last level back to the first, so asking for one more
// level puts a new list in front and leaves the later ones as they were.
TEST(HaarWavelets, Results) {
    // The worked example: 4, 6, 10, 12 give the sums 7.071 and 15.556 and the details -1.414 and
    // -1.414. The second level makes (7.071 + 15.556)/√2 = 16 and (7.071 - 15.556)/√2 = -6. The
    // inverse row undoes this last step, (16 - 6)/√2 = 7.071 and (16 + 6)/√2 = 15.556. Trailing
    // digits such as 16.000000000000004 are part of the expected text.
    expect_solved({
        {"worked example, coarsest details first",
         "haar_dwt",
         {{"x", vec({4, 6, 10, 12, 8, 6, 5, 5})}, {"levels", whole(2)}},
         {{"approximation", "[16.000000000000004,12.000000000000002]"},
          {"details",
           "[[-6.000000000000001,2.0],[-1.4142135623730951,-1.4142135623730951,1.4142135623730951,0.0]]"}}},
        {"all levels",
         "haar_dwt",
         {{"x", vec({4, 6, 10, 12, 8, 6, 5, 5})}, {"levels", whole(3)}},
         {{"approximation", "[19.798989873223338]"},
          {"details", "[[2.8284271247461916],[-6.000000000000001,2.0],"
                      "[-1.4142135623730951,-1.4142135623730951,1.4142135623730951,0.0]]"}}},
        {"one level by default",
         "haar_dwt",
         {{"x", vec({3, -1})}},
         {{"approximation", "[1.4142135623730951]"}, {"details", "[[2.8284271247461903]]"}}},
        {"inverse gives the first-level approximation back",
         "haar_idwt",
         {{"cA", vec({16, 12})}, {"cD", vec({-6, 2})}},
         {{"x", "[7.0710678118654755,15.556349186104047,9.899494936611665,7.0710678118654755]"}}},
    });
}

// The order pinned here: the number of samples, then the power-of-two rule, then the levels,
// because the highest level allowed comes from the length. Eight samples are 2³ and allow 3
// levels, so 4 is refused. Three samples with 9 levels must complain about the length.
TEST(HaarWavelets, Refusals) {
    expect_refused({
        {"one sample before the length rule",
         "haar_dwt",
         {{"x", vec({1})}},
         "signal x needs at least 2 values"},
        {"length before levels",
         "haar_dwt",
         {{"x", vec({1, 2, 3})}, {"levels", whole(9)}},
         "the length must be a power of two"},
        {"too many levels",
         "haar_dwt",
         {{"x", vec({1, 2, 3, 4, 5, 6, 7, 8})}, {"levels", whole(4)}},
         "number of levels must be at most 3"},
        {"no level",
         "haar_dwt",
         {{"x", vec({1, 2})}, {"levels", whole(0)}},
         "number of levels must be at least 1"},
        {"fractional level",
         "haar_dwt",
         {{"x", vec({1, 2})}, {"levels", num(1.5)}},
         "number of levels must be a whole number"},
        {"lengths differ",
         "haar_idwt",
         {{"cA", vec({16, 12})}, {"cD", vec({-6})}},
         "the approximation and detail lists must have the same length"},
        {"bad details before lengths",
         "haar_idwt",
         {{"cA", vec({16, 12})}, {"cD", vec({NAN})}},
         "detail coefficients must be a list of finite numbers"},
    });
}

TEST(HaarWavelets, LongestSignalAllLevels) {
    // 65536 is 2¹⁶, so 16 levels reduce the signal to a single approximation value, the deepest
    // transform this procedure accepts.
    std::vector<double> x(65536, 1.0);
    quvo::ProcedureResult r = run_procedure("haar_dwt", {{"x", vec(x)}, {"levels", whole(16)}});
    ASSERT_EQ(r.kind, Kind::Solved) << r.message;
    // 65537 samples break two rules, being too many and no power of two. The expected message
    // shows that the size limit is checked first.
    x.push_back(1.0);
    r = run_procedure("haar_dwt", {{"x", vec(x)}});
    EXPECT_EQ(r.message, "signal x allows at most 65536 values");
}

// The periodogram is one-sided: the mean is taken off, and bins with a mirror image are doubled.
// DC and, for an even length, the last bin have no mirror image and stay single. The inverse
// transform divides by the length and must write rounding leftovers in its worked rows as plain
// 0.0.
TEST(PeriodogramAndInverseDft, Results) {
    // First row by hand: bin 2 has the sum 4, so 16/(8·8) = 0.25, doubled to 0.5. The five-sample
    // row has a variance of 2, and (0.45528 + 0.54472) times the 2 Hz bin width gives it back.
    // With six samples bin 2 is larger than bin 1 by about 2e-16, yet the peak stays at 1 Hz: the
    // search treats such a gap as a tie. The inverse row starts with (10 - 2 - 2 - 2)/4 = 1.
    expect_solved({
        {"worked periodogram: Nyquist bin not doubled",
         "periodogram",
         {{"x", vec({1, 0, -1, 0, 1, 0, -1, 0})}, {"fs", num(8)}},
         {{"peak_frequency", "2.0"}, {"freqs", "[0.0,1.0,2.0,3.0,4.0]"}, {"psd", "[0.0,0.0,0.5,0.0,0.0]"}}},
        {"odd length doubles every bin but DC",
         "periodogram",
         {{"x", vec({1, 2, 0, -1, 3})}, {"fs", num(10)}},
         {{"peak_frequency", "4.0"},
          {"freqs", "[0.0,2.0,4.0]"},
          {"psd", "[0.0,0.4552786404500042,0.5447213595499958]"}}},
        {"length six, direct sum; near-tie goes to the lower bin",
         "periodogram",
         {{"x", vec({1, 0, -1, 0, 1, 0})}, {"fs", num(6)}},
         {{"peak_frequency", "1.0"},
          {"freqs", "[0.0,1.0,2.0,3.0]"},
          {"psd", "[2.139922160430262e-35,0.22222222222222213,0.22222222222222232,0.027777777777777776]"}}},
        {"constant signal peaks at DC",
         "periodogram",
         {{"x", vec({3, 3, 3, 3})}, {"fs", num(1)}},
         {{"peak_frequency", "0.0"}, {"freqs", "[0.0,0.25,0.5]"}, {"psd", "[0.0,0.0,0.0]"}}},
        {"worked inverse DFT",
         "inverse_dft",
         {{"re_", vec({10, -2, -2, -2})}, {"im", vec({0, 2, 0, -2})}},
         {{"real", "[1.0,2.0,3.0,4.0]"}, {"imag", "[0.0,0.0,0.0,0.0]"}}},
        {"imaginary parts default to zeros",
         "inverse_dft",
         {{"re_", vec({4, 0, 0, 0})}},
         {{"real", "[1.0,1.0,1.0,1.0]"}, {"imag", "[0.0,0.0,0.0,0.0]"}}},
        {"length three, direct sum",
         "inverse_dft",
         {{"re_", vec({1, 2, 3})}, {"im", vec({0, 1, -1})}},
         {{"real", "[2.0,-1.077350269189626,0.07735026918962562]"},
          {"imag", "[0.0,-0.28867513459481237,0.2886751345948129]"}}},
        {"all zero, no negative zero",
         "inverse_dft",
         {{"re_", vec({-0.0, -0.0})}, {"im", vec({-0.0, 0.0})}},
         {{"real", "[0.0,0.0]"}, {"imag", "[0.0,0.0]"}}},
        {"single value", "inverse_dft", {{"re_", vec({-7.5})}}, {{"real", "[-7.5]"}, {"imag", "[0.0]"}}},
    });
}

// Inputs that are finite but too large must be refused before they spoil a comparison. In the last
// two rows 1e308 + 1e308 passes the top of the range, and so does the magnitude of 1.5e308 +
// 1.5e308j, about 2.12e308. An empty imaginary list is reported for its own size and not as a
// length mismatch.
TEST(PeriodogramAndInverseDft, Refusals) {
    expect_refused({
        {"one sample", "periodogram", {{"x", vec({1})}, {"fs", num(8)}}, "signal x needs at least 2 values"},
        {"zero rate",
         "periodogram",
         {{"x", vec({1, 2})}, {"fs", num(0)}},
         "sampling rate must be a positive finite number"},
        // The peak search would see inf - inf; a range message, not an engine defect.
        {"spectrum overflows", "periodogram", {{"x", vec({1e308, -1e308})}, {"fs", num(1)}}, kRange},
        {"lengths differ",
         "inverse_dft",
         {{"re_", vec({1, 2})}, {"im", vec({1, 2, 3})}},
         "the real and imaginary parts must have the same length"},
        {"empty imaginary parts",
         "inverse_dft",
         {{"re_", vec({1})}, {"im", vec({})}},
         "imaginary parts needs at least 1 values"},
        // No finite tolerance: never exact zeros as an answer.
        {"scale overflows", "inverse_dft", {{"re_", vec({1e308, 1e308})}}, kRange},
        {"magnitude overflows", "inverse_dft", {{"re_", vec({1.5e308})}, {"im", vec({1.5e308})}}, kRange},
    });
}

// Convolution of n and m samples gives n + m - 1 values and does not depend on which list comes
// first. The statistics rows also fix the order mean, rms, energy, power, peak, where the peak is
// the largest magnitude: a lone -2 has a mean of -2 and a peak of 2.
TEST(ConvolutionAndStatistics, Results) {
    // Worked convolution: 1, 2 - 1, 3 - 2, -3. In the exact-sum row the middle value is 1e16 + 1 -
    // 1e16; added from left to right in doubles the 1 is lost and the answer would be 0, so 1.0
    // proves that rounding happens once, at the end. The mean of the same numbers is 1/3 for the
    // same reason. For 1, -2, 3, 0 the energy is 14, the power 14/4 = 3.5 and the rms its root.
    expect_solved({
        {"worked convolution",
         "linear_convolution",
         {{"x", vec({1, 2, 3})}, {"h", vec({1, -1})}},
         {{"y", "[1.0,1.0,1.0,-3.0]"}, {"length", "4"}}},
        {"swapped",
         "linear_convolution",
         {{"x", vec({1, -1})}, {"h", vec({1, 2, 3})}},
         {{"y", "[1.0,1.0,1.0,-3.0]"}, {"length", "4"}}},
        {"single samples",
         "linear_convolution",
         {{"x", vec({2})}, {"h", vec({3})}},
         {{"y", "[6.0]"}, {"length", "1"}}},
        {"exact sums keep the 1",
         "linear_convolution",
         {{"x", vec({1, 1, 1})}, {"h", vec({1e16, 1, -1e16})}},
         {{"y", "[1e16,1e16,1.0,-1e16,-1e16]"}, {"length", "5"}}},
        {"worked statistics, mean before rms",
         "signal_statistics",
         {{"x", vec({1, -2, 3, 0})}},
         {{"mean", "0.5"},
          {"rms", "1.8708286933869707"},
          {"energy", "14.0"},
          {"power", "3.5"},
          {"peak", "3.0"}}},
        {"one negative sample",
         "signal_statistics",
         {{"x", vec({-2})}},
         {{"mean", "-2.0"}, {"rms", "2.0"}, {"energy", "4.0"}, {"power", "4.0"}, {"peak", "2.0"}}},
        {"exact mean",
         "signal_statistics",
         {{"x", vec({1e16, 1, -1e16})}},
         {{"mean", "0.3333333333333333"},
          {"rms", "8164965809277260.0"},
          {"energy", "2e32"},
          {"power", "6.666666666666667e31"},
          {"peak", "1e16"}}},
    });
}

// The correlation at lag k sums x[n + k]·y[n], for lags from 1 - length(y) to length(x) - 1. The
// peak is the largest signed value, not the largest magnitude, so 1 wins over -5, and among equal
// values the first lag wins, even when all are zero.
TEST(CorrelationAndCircularConvolution, Results) {
    // Five samples against three give the lags -2 to 4, and at lag 2 the lists line up: 1·1 + 2·2
    // + 1·1 = 6. In the circular row products whose indices add up to 4 or more wrap round, so
    // y[0] = 1·1 + 2·1 = 3, the second term being x[1]·h[3]. Delaying by one sample brings the
    // last value, 3, to the front.
    expect_solved({
        {"worked correlation",
         "cross_correlation",
         {{"x", vec({0, 0, 1, 2, 1})}, {"y", vec({1, 2, 1})}},
         {{"peak_lag", "2"},
          {"peak_value", "6.0"},
          {"r", "[0.0,0.0,1.0,4.0,6.0,4.0,1.0]"},
          {"lags", "[-2,-1,0,1,2,3,4]"}}},
        {"equal maxima: first lag",
         "cross_correlation",
         {{"x", vec({1, 2})}, {"y", vec({2, 1})}},
         {{"peak_lag", "0"}, {"peak_value", "4.0"}, {"r", "[1.0,4.0,4.0]"}, {"lags", "[-1,0,1]"}}},
        {"signed maximum",
         "cross_correlation",
         {{"x", vec({-5, 1})}, {"y", vec({1})}},
         {{"peak_lag", "1"}, {"peak_value", "1.0"}, {"r", "[-5.0,1.0]"}, {"lags", "[0,1]"}}},
        {"all zero: first lag",
         "cross_correlation",
         {{"x", vec({0, 0})}, {"y", vec({0, 0, 0})}},
         {{"peak_lag", "-2"}, {"peak_value", "0.0"}, {"r", "[0.0,0.0,0.0,0.0]"}, {"lags", "[-2,-1,0,1]"}}},
        {"worked circular convolution",
         "circular_convolution",
         {{"x", vec({1, 2, 3, 4})}, {"h", vec({1, 0, 0, 1})}},
         {{"y", "[3.0,5.0,7.0,5.0]"}}},
        {"circular delay",
         "circular_convolution",
         {{"x", vec({1, 2, 3})}, {"h", vec({0, 1, 0})}},
         {{"y", "[3.0,1.0,2.0]"}}},
        {"single samples", "circular_convolution", {{"x", vec({-2})}, {"h", vec({4})}}, {{"y", "[-8.0]"}}},
    });
}

// The first list is checked before the second, and the elements of both before their lengths are
// compared: a NaN in a one-element h is reported although three samples were needed. 1e200 times
// 1e200 is 1e400, so finite samples can still give an infinite correlation, which must end as a
// range refusal.
TEST(ConvolutionFamily, Refusals) {
    expect_refused({
        {"x before h",
         "linear_convolution",
         {{"x", vec({})}, {"h", vec({NAN})}},
         "x needs at least 1 values"},
        {"bad h",
         "linear_convolution",
         {{"x", vec({1})}, {"h", vec({INFINITY})}},
         "h must be a list of finite numbers"},
        {"empty statistics", "signal_statistics", {{"x", vec({})}}, "signal x needs at least 1 values"},
        {"statistics overflow", "signal_statistics", {{"x", vec({1e308, 1e308})}}, kRange},
        {"bad y", "cross_correlation", {{"x", vec({1})}, {"y", vec({})}}, "y needs at least 1 values"},
        // A correlation of inf leaves the peak search a NaN threshold.
        {"correlation overflows", "cross_correlation", {{"x", vec({1e200})}, {"y", vec({1e200})}}, kRange},
        {"element before length",
         "circular_convolution",
         {{"x", vec({1, 2, 3})}, {"h", vec({NAN})}},
         "h must be a list of finite numbers"},
        {"lengths differ",
         "circular_convolution",
         {{"x", vec({1, 2, 3})}, {"h", vec({1, 2})}},
         "circular convolution needs two sequences of the same length N"},
    });
}

// The longest lists are answered, every sum exact: the products of ones count the overlaps.
TEST(ConvolutionFamily, LongestListsAreAnswered) {
    // At 20000 samples per list a convolution adds up 400 million products, so this also shows
    // that the longest lists get through the work limits.
    const std::vector<double> longest(20000, 1.0);
    quvo::ProcedureResult r = run_procedure("linear_convolution", {{"x", vec(longest)}, {"h", vec(longest)}});
    ASSERT_EQ(r.kind, Kind::Solved) << r.message;
    const auto &y = r.outputs[0].second.as_array();
    ASSERT_EQ(y.size(), 39999u);
    // With ones, output i counts the pairs that overlap: 1 at i = 0, rising to 20000 at i = 19999,
    // then 19999 at i = 20000 and 1 again at i = 39998. The chosen indices cover both ends, the
    // top and the step after it.
    for (std::size_t i : {0u, 1u, 9999u, 19999u, 20000u, 39998u})
        EXPECT_EQ(*y[i].as_double(), static_cast<double>(std::min(i + 1, 39999 - i))) << i;
    r = run_procedure("circular_convolution", {{"x", vec(longest)}, {"h", vec(longest)}});
    ASSERT_EQ(r.kind, Kind::Solved) << r.message;
    // Round a circle all 20000 samples overlap at each shift, so the answer has no ramps.
    for (const quvo::Json &v : r.outputs[0].second.as_array())
        ASSERT_EQ(*v.as_double(), 20000.0);
    r = run_procedure("cross_correlation", {{"x", vec(longest)}, {"y", vec(longest)}});
    ASSERT_EQ(r.kind, Kind::Solved) << r.message;
    // Only at lag 0 do all samples overlap, so the peak is unique. The lag is written as an
    // integer and the value as a real number, which the two texts tell apart.
    EXPECT_EQ(quvo::json_write(r.outputs[0].second), "0");
    EXPECT_EQ(quvo::json_write(r.outputs[1].second), "20000.0");
}

// Lists that make exact sums hard: wide exponents, cancellation to exact zeros and to tiny
// remainders, half-way roundings, subnormal products. From a fixed seed, so every run is the same.
std::vector<double> hard_list(const std::string &kind, std::size_t n, std::uint64_t seed) {
    std::vector<double> out(n);
    // A small generator kept in the seed argument. The multiplication wraps modulo 2⁶⁴, which is
    // well defined for unsigned integers, so each platform gives the same list. Dropping the 11
    // low bits leaves 53, as many as a double holds without rounding.
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 11;
    };
    // The draws happen in a fixed order, two for each element plus one more in the kinds that need
    // an exponent. Adding or moving a draw changes all values that follow it, and with them the
    // cases tested.
    for (std::size_t i = 0; i < n; ++i) {
        const double unit = static_cast<double>(next()) * 0x1p-53; // [0, 1)
        const double sign = next() % 2 ? -1.0 : 1.0;
        // The kinds aim at different troubles. In "wide" the powers of two run from -100 to 99. In
        // "halfway" the small term 2⁻⁵³ is half the spacing of doubles above 1, so 1 + 2⁻⁵³ is a
        // tie. In "tie" a further ±2⁻¹¹³ decides which way that tie goes, and a sum that drops it
        // rounds wrongly. "subnormal" reaches down to about 2⁻¹⁰⁶⁰. An unlisted name such as
        // "plain" gives values between -1 and 1.
        if (kind == "wide")
            out[i] = sign * std::ldexp(0.5 + unit, static_cast<int>(next() % 200) - 100);
        else if (kind == "alternating")
            out[i] = i % 2 ? -1.0 : 1.0;
        else if (kind == "cancelling")
            out[i] = i % 3 == 0 ? 1e16 : i % 3 == 1 ? 1.0 + 0x1p-52 * static_cast<double>(i % 7) : -1e16;
        else if (kind == "halfway")
            out[i] = i % 2 ? 0x1p-53 * sign : 1.0;
        else if (kind == "tie") // sums that sit on a tie broken only by a far smaller term
            out[i] = i % 3 == 0 ? 1.0 : i % 3 == 1 ? 0x1p-53 : 0x1p-113 * sign;
        else if (kind == "ones")
            out[i] = 1.0;
        else if (kind == "subnormal")
            out[i] = sign * std::ldexp(0.5 + unit, -1000 - static_cast<int>(next() % 60));
        else
            out[i] = sign * unit;
    }
    return out;
}

// What summing each output's products one by one with ExactSum gives.
std::vector<double> slow_convolution(const std::vector<double> &x, const std::vector<double> &h) {
    // The plain definition, one sum per output, slow but easy to check. It is the reference for
    // the fast sums, so it must not share their shortcuts.
    std::vector<double> y(x.size() + h.size() - 1);
    for (std::size_t i = 0; i < y.size(); ++i) {
        // A new accumulator for each output. Every product is rounded to a double before it goes
        // in, so the exact part is the sum of rounded products, and the fast code must round its
        // products in the same way to match.
        ExactSum sum;
        for (std::size_t k = 0; k < x.size(); ++k)
            if (i >= k && i - k < h.size())
                sum.add(x[k] * h[i - k]);
        y[i] = *sum.result();
    }
    return y;
}

// Every output of the fast exact dot products is, to the bit, the exactly rounded sum of its
// products; the correlation is the same sums against the other list reversed.
TEST(ConvolutionFamily, ExactSumsMatchOneByOneSums) {
    quvo::set_pack_model_accessor(pack_model);
    struct Row {
        const char *x_kind;
        std::size_t nx;
        const char *h_kind;
        std::size_t nh;
    };
    // The lengths differ widely, from 1 against 700 to 1000 against 3, so that short, long and
    // uneven overlaps all occur. The "tie" rows pair with lists of ones, which leaves the products
    // equal to the chosen terms, with 3, 6 or 17 of them in a full overlap.
    const Row rows[] = {
        {"wide", 300, "wide", 257},          {"alternating", 501, "plain", 64},
        {"cancelling", 900, "alternating", 33}, {"halfway", 200, "halfway", 199},
        {"subnormal", 120, "plain", 90},      {"wide", 1, "cancelling", 700},
        {"plain", 1000, "subnormal", 3},      {"cancelling", 64, "cancelling", 64},
        {"tie", 300, "ones", 3},              {"tie", 300, "ones", 6},
        {"tie", 40, "ones", 17},
    };
    for (const Row &row : rows) {
        const std::string name = std::string(row.x_kind) + " by " + row.h_kind;
        SCOPED_TRACE(name);
        // Different seeds keep the two lists different even where both are of the same kind.
        const std::vector<double> x = hard_list(row.x_kind, row.nx, 17), h = hard_list(row.h_kind, row.nh, 29);
        const std::vector<double> expected = slow_convolution(x, h);
        // The lists travel to the engine and back as JSON text, so a match to the bit also needs
        // numbers that survive being written and read.
        auto conv = testing::compute(R"({"key":"linear_convolution","inputs":{"x":)" + testing::json_numbers(x) +
                                     R"(,"h":)" + testing::json_numbers(h) + "}}");
        ASSERT_EQ(conv.outcome, "SOLVED");
        const std::vector<double> y = testing::numbers_of(conv.values[0].second);
        ASSERT_EQ(y.size(), expected.size());
        // Comparing bit patterns sees what == does not, the sign of a zero. Adding 0.0 turns an
        // expected -0.0 into 0.0, so the answer must hold plain zeros.
        for (std::size_t i = 0; i < y.size(); ++i)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(y[i]), std::bit_cast<std::uint64_t>(expected[i] + 0.0)) << i;
        // Correlating with h reversed puts the same products into each sum, and the first lag, 1 -
        // length(h), meets output 0. For example x = 1, 2 and h = 1, 2 convolve to 1, 4, 4, and
        // correlating x with 2, 1 gives 1, 4, 4. Output 2 of the correlation is that list.
        const std::vector<double> h_reversed(h.rbegin(), h.rend());
        auto corr = testing::compute(R"({"key":"cross_correlation","inputs":{"x":)" + testing::json_numbers(x) +
                                     R"(,"y":)" + testing::json_numbers(h_reversed) + "}}");
        ASSERT_EQ(corr.outcome, "SOLVED");
        EXPECT_EQ(testing::numbers_of(corr.values[2].second), y);
    }
}

// Finite inputs whose products meet as inf - inf are refused as out of range, not answered with NaN.
TEST(ConvolutionFamily, OverflowingProductsAreOutOfRange) {
    quvo::set_pack_model_accessor(pack_model);
    // In each request one output adds the products +1e616 and -1e616, which as doubles are inf and
    // -inf. The circular one does it at y[0] = x[0]·h[0] + x[1]·h[1], the linear one at its middle
    // value, and the correlation at lag 0.
    const char *requests[] = {
        R"({"key":"circular_convolution","inputs":{"x":[1e308,1e308],"h":[1e308,-1e308]}})",
        R"({"key":"linear_convolution","inputs":{"x":[1e308,1e308],"h":[1e308,-1e308]}})",
        R"({"key":"cross_correlation","inputs":{"x":[1e308,-1e308],"y":[1e308,1e308]}})",
    };
    for (const char *request : requests) {
        SCOPED_TRACE(request);
        // The outcome carries the message after its kind, so two searches check both that the
        // input is blamed and that the range is the reason.
        EXPECT_NE(testing::compute(request).outcome.find("INVALID_INPUT: "), std::string::npos);
        EXPECT_NE(testing::compute(request).outcome.find("this calculation outside the range it can handle"),
                  std::string::npos);
    }
}

// Short formulas whose last digits are fixed by the text compared. Frequencies may be given as
// integers, and bin 0 and the bin at half the rate are both allowed.
TEST(SamplingRelations, Results) {
    // Examples: 48000/1024 = 46.875 Hz for the spacing and 1024/48000 = 0.02133 s for the
    // duration. A 10 V peak gives 10/√2 = 7.071, 2·10 = 20 and 2·10/π = 6.366, the mean of the
    // rectified sine. Bin 100 lies at 100 · 46.875 = 4687.5 Hz, and with five points bin 2 lies at
    // 19200 Hz, below half the rate.
    expect_solved({
        {"nyquist", "nyquist_rate", {{"fmax", num(4000)}}, {{"fs_min", "8000.0"}, {"Ts_max", "0.000125"}}},
        {"period",
         "period_from_frequency",
         {{"f", whole(50)}},
         {{"T", "0.02"}, {"omega", "314.1592653589793"}}},
        {"frequency",
         "frequency_from_period",
         {{"T", num(0.002)}},
         {{"f", "500.0"}, {"omega", "3141.592653589793"}}},
        {"resolution",
         "frequency_resolution",
         {{"fs", num(48000)}, {"N", whole(1024)}},
         {{"df", "46.875"}, {"duration", "0.021333333333333333"}}},
        {"two points",
         "frequency_resolution",
         {{"fs", num(1)}, {"N", whole(2)}},
         {{"df", "0.5"}, {"duration", "2.0"}}},
        {"sine",
         "sine_rms",
         {{"Vp", num(10)}},
         {{"Vrms", "7.071067811865475"}, {"Vpp", "20.0"}, {"Vavg", "6.366197723675814"}}},
        {"bin",
         "bin_frequency",
         {{"k", whole(100)}, {"fs", num(48000)}, {"N", whole(1024)}},
         {{"f_k", "4687.5"}}},
        {"nyquist bin",
         "bin_frequency",
         {{"k", whole(512)}, {"fs", num(48000)}, {"N", whole(1024)}},
         {{"f_k", "24000.0"}}},
        {"odd N",
         "bin_frequency",
         {{"k", whole(2)}, {"fs", num(48000)}, {"N", whole(5)}},
         {{"f_k", "19200.0"}}},
        {"DC bin", "bin_frequency", {{"k", whole(0)}, {"fs", num(48000)}, {"N", whole(5)}}, {{"f_k", "0.0"}}},
    });
}

// The alias is the distance from f to the nearest multiple of fs, so it lies between 0 and fs/2:
// 7000 is 3000 away from 10000, and 2500 is 500 away from 2000 and from 3000.
TEST(AliasFrequency, Results) {
    struct Row {
        double f, fs;
        const char *alias;
    };
    // The last row shows that the distance is taken without rounding the multiple. The doubles
    // nearest 0.3 and 0.1 are not quite those decimals, and the first differs from three times the
    // second by 2.7756e-17. Multiplying first, 3 · 0.1 rounds to 0.30000000000000004 and the gap
    // would come out twice as large.
    const Row rows[] = {
        {7000, 10000, "3000.0"},
        {1200, 1000, "200.0"},
        {5000, 10000, "5000.0"},
        {2500, 1000, "500.0"},
        {0, 10, "0.0"},
        {30000, 10000, "0.0"},
        {0.3, 0.1, "2.7755575615628914e-17"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.f);
        quvo::ProcedureResult r = run_procedure("alias_frequency", {{"f", num(row.f)}, {"fs", num(row.fs)}});
        // Compares the whole list, so an additional output would fail too.
        EXPECT_EQ(outputs_of(r), (Outputs{{"f_alias", row.alias}}));
    }
}

// The bin limit is half the number of points, rounded down: 512 for 1024 points and 2 for 5. The
// number of points must therefore be checked before the bin, and the bin comes before the rate. In
// frequency_resolution the rate comes before the number of points. A boolean is not taken as the
// number 1, and only the alias row allows a signal frequency of 0.
TEST(SamplingRelations, Refusals) {
    expect_refused({
        {"zero fmax",
         "nyquist_rate",
         {{"fmax", num(0)}},
         "maximum frequency must be a positive finite number"},
        {"negative f",
         "period_from_frequency",
         {{"f", num(-5)}},
         "frequency must be a positive finite number"},
        {"boolean period",
         "frequency_from_period",
         {{"T", CoercedValue::boolean(true)}},
         "period must be a positive finite number"},
        {"rate before points",
         "frequency_resolution",
         {{"fs", num(0)}, {"N", whole(1)}},
         "sampling rate must be a positive finite number"},
        {"one point",
         "frequency_resolution",
         {{"fs", num(1)}, {"N", whole(1)}},
         "number of points must be at least 2"},
        {"infinite peak", "sine_rms", {{"Vp", num(INFINITY)}}, "peak value must be a positive finite number"},
        {"bin above half",
         "bin_frequency",
         {{"k", whole(900)}, {"fs", num(48000)}, {"N", whole(1024)}},
         "bin index must be at most 512"},
        {"odd N half",
         "bin_frequency",
         {{"k", whole(3)}, {"fs", num(48000)}, {"N", whole(5)}},
         "bin index must be at most 2"},
        {"N first",
         "bin_frequency",
         {{"k", whole(-1)}, {"fs", num(0)}, {"N", whole(1)}},
         "number of points must be at least 2"},
        {"k before fs",
         "bin_frequency",
         {{"k", num(1.5)}, {"fs", num(0)}, {"N", whole(8)}},
         "bin index must be a whole number"},
        {"zero fs",
         "bin_frequency",
         {{"k", whole(1)}, {"fs", num(0)}, {"N", whole(8)}},
         "sampling rate must be a positive finite number"},
        {"negative signal",
         "alias_frequency",
         {{"f", num(-1)}, {"fs", num(10)}},
         "signal frequency must be a finite number >= 0"},
        {"zero rate",
         "alias_frequency",
         {{"f", num(1)}, {"fs", num(0)}},
         "sampling rate must be a positive finite number"},
    });
}

// Sign and zero rules run through these rows: a negative rectangular pulse keeps its sign in X but
// not in the magnitude, even harmonics of square and triangle waves are exactly 0, and a THD of 0
// has no level, so its dB output is null.
TEST(PulsesAndHarmonics, Results) {
    // Builds the three inputs of a harmonic request, with the harmonic number as an integer.
    auto wave = [](const char *w, double a, std::int64_t n) {
        return ProcedureInputs{{"waveform", CoercedValue::text(w)}, {"A", num(a)}, {"n", whole(n)}};
    };
    // By hand: with A = 2 and f·τ = 0.25 the pulse gives 0.002 · sin(π/4)/(π/4) = 0.0018006. At
    // f·τ = 1 a rounded π leaves 3.9e-20. THD is √(0.25 + 0.09 + 0.01)/10 = 0.05916. Square
    // harmonics are 4A/(nπ), so 8/(3π) = 0.8488; sawtooth 2A/(nπ); triangle 8A/(n²π²), so 0.0324
    // for n = 5. The exponential is Aτ/(1 + j2πfτ), so 2πfτ = 1 gives 0.0005 - 0.0005j.
    expect_solved({
        {"rect at DC",
         "rect_pulse_spectrum",
         {{"A", num(2)}, {"tau", num(0.001)}, {"f", num(0)}},
         {{"X", "0.002"}, {"magnitude", "0.002"}, {"first_null", "1000.0"}}},
        {"rect worked",
         "rect_pulse_spectrum",
         {{"A", num(2)}, {"tau", num(0.001)}, {"f", num(250)}},
         {{"X", "0.0018006326323142122"}, {"magnitude", "0.0018006326323142122"}, {"first_null", "1000.0"}}},
        {"rect negative amplitude",
         "rect_pulse_spectrum",
         {{"A", num(-2)}, {"tau", num(0.001)}, {"f", num(250)}},
         {{"X", "-0.0018006326323142122"}, {"magnitude", "0.0018006326323142122"}, {"first_null", "1000.0"}}},
        // f tau past the double range is an even whole number: a null, exactly.
        {"rect far past the range",
         "rect_pulse_spectrum",
         {{"A", num(1)}, {"tau", num(1e300)}, {"f", num(1e300)}},
         {{"X", "0.0"}, {"magnitude", "0.0"}, {"first_null", "1e-300"}}},
        {"rect at a null: tiny, not zero",
         "rect_pulse_spectrum",
         {{"A", num(1)}, {"tau", num(0.001)}, {"f", num(1000)}},
         {{"X", "3.8981718325193756e-20"},
          {"magnitude", "3.8981718325193756e-20"},
          {"first_null", "1000.0"}}},
        {"thd worked",
         "thd",
         {{"V", vec({10, 0.5, 0.3, 0.1})}},
         {{"thd", "0.05916079783099616"}, {"percent", "5.916079783099616"}, {"db", "-24.559319556497243"}}},
        {"thd half",
         "thd",
         {{"V", vec({1, 0.3, 0.4})}},
         {{"thd", "0.5"}, {"percent", "50.0"}, {"db", "-6.020599913279624"}}},
        {"thd without harmonics",
         "thd",
         {{"V", vec({5, 0, 0})}},
         {{"thd", "0.0"}, {"percent", "0.0"}, {"db", "null"}}},
        {"square",
         "fourier_series_harmonic",
         wave("square", 2, 3),
         {{"amplitude", "0.8488263631567752"},
          {"relative", "0.3333333333333333"},
          {"rms", "0.6002108774380707"}}},
        {"square even",
         "fourier_series_harmonic",
         wave("square", 2, 4),
         {{"amplitude", "0.0"}, {"relative", "0.0"}, {"rms", "0.0"}}},
        {"triangle even",
         "fourier_series_harmonic",
         wave("triangle", 2, 2),
         {{"amplitude", "0.0"}, {"relative", "0.0"}, {"rms", "0.0"}}},
        {"sawtooth",
         "fourier_series_harmonic",
         wave("sawtooth", 1, 2),
         {{"amplitude", "0.3183098861837907"}, {"relative", "0.5"}, {"rms", "0.22507907903927651"}}},
        {"triangle",
         "fourier_series_harmonic",
         wave("triangle", 1, 5),
         {{"amplitude", "0.03242277876554808"}, {"relative", "0.04"}, {"rms", "0.022926366730030245"}}},
        {"triangle fundamental",
         "fourier_series_harmonic",
         wave("triangle", 1.5, 1),
         {{"amplitude", "1.2158542037080533"}, {"relative", "1.0"}, {"rms", "0.8597387523761344"}}},
        {"last harmonic",
         "fourier_series_harmonic",
         wave("sawtooth", 3, 1000),
         {{"amplitude", "0.0019098593171027443"}, {"relative", "0.001"}, {"rms", "0.0013504744742356592"}}},
        {"exponential at w = 1",
         "exponential_pulse_spectrum",
         {{"A", num(1)}, {"tau", num(0.001)}, {"f", num(159.15494309189535)}},
         {{"magnitude", "0.0007071067811865475"},
          {"phase", "-0.7853981633974483"},
          {"re", "0.0005"},
          {"im", "-0.0005"}}},
        {"exponential at DC: no negative zeros",
         "exponential_pulse_spectrum",
         {{"A", num(2)}, {"tau", num(0.5)}, {"f", num(0)}},
         {{"magnitude", "1.0"}, {"phase", "0.0"}, {"re", "1.0"}, {"im", "0.0"}}},
        {"exponential",
         "exponential_pulse_spectrum",
         {{"A", num(3)}, {"tau", num(0.01)}, {"f", num(1000)}},
         {{"magnitude", "0.0004774043691344309"},
          {"phase", "-1.5548821760954434"},
          {"re", "7.597164388954797e-6"},
          {"im", "-0.0004773439166490876"}}},
    });
}

TEST(PulsesAndHarmonics, Refusals) {
    // Here the harmonic number is passed as a real number. The messages expected for 0 and 1001
    // are about the limits, so a real number with a whole value must be accepted as a count.
    auto wave = [](const char *w, double a, double n) {
        return ProcedureInputs{{"waveform", CoercedValue::text(w)}, {"A", num(a)}, {"n", num(n)}};
    };
    // Rows with several faults fix the order: the pulse width before the zero amplitude, and the
    // waveform before amplitude and harmonic number. Waveform names are matched with their case,
    // so "Square" is unknown. A -0.0 amplitude counts as 0. For THD the first entry is the
    // fundamental and must be above 0, while harmonics may be 0 but not negative.
    expect_refused({
        {"width before zero amplitude",
         "rect_pulse_spectrum",
         {{"A", num(0)}, {"tau", num(0)}, {"f", num(1)}},
         "pulse width must be a positive finite number"},
        {"zero amplitude",
         "rect_pulse_spectrum",
         {{"A", num(-0.0)}, {"tau", num(1)}, {"f", num(1)}},
         "the amplitude must not be 0"},
        {"negative frequency",
         "rect_pulse_spectrum",
         {{"A", num(1)}, {"tau", num(1)}, {"f", num(-1)}},
         "frequency must be a finite number >= 0"},
        {"no fundamental",
         "thd",
         {{"V", vec({0, 0.3, 0.4})}},
         "the amplitudes must be >= 0 and the fundamental > 0"},
        {"negative harmonic",
         "thd",
         {{"V", vec({1, -0.3})}},
         "the amplitudes must be >= 0 and the fundamental > 0"},
        {"one amplitude", "thd", {{"V", vec({1})}}, "harmonic amplitudes needs at least 2 values"},
        {"waveform first", "fourier_series_harmonic", wave("Square", -1, 0),
         "waveform must be square, triangle or sawtooth"},
        {"amplitude", "fourier_series_harmonic", wave("square", 0, 1),
         "peak amplitude must be a positive finite number"},
        {"harmonic 0", "fourier_series_harmonic", wave("square", 1, 0), "harmonic number must be at least 1"},
        {"harmonic 1001", "fourier_series_harmonic", wave("square", 1, 1001),
         "harmonic number must be at most 1000"},
        {"zero time constant",
         "exponential_pulse_spectrum",
         {{"A", num(1)}, {"tau", num(0)}, {"f", num(1)}},
         "time constant must be a positive finite number"},
        {"negative frequency",
         "exponential_pulse_spectrum",
         {{"A", num(1)}, {"tau", num(1)}, {"f", num(-1)}},
         "frequency must be a finite number >= 0"},
    });
}

// The envelope is √(x² + h²), where h is the signal with each frequency turned by a quarter
// period. DC and, for an even length, the highest frequency have no such partner and add nothing
// to h.
TEST(AnalyticEnvelope, Results) {
    // The cosine 1, 0, -1, 0 gets the sine 0, 1, 0, -1 and a flat envelope of 1. Two samples hold
    // only DC and the highest frequency, so h is 0 and the envelope is just |x|. For 1, 2, 3 the
    // first value is √(1 + 0.57735²) = 1.1547. Lengths 3 and 5 cover odd lengths.
    expect_solved({
        {"worked example",
         "analytic_envelope",
         {{"x", vec({1, 0, -1, 0})}},
         {{"envelope", "[1.0,1.0,1.0,1.0]"}, {"hilbert", "[0.0,1.0,0.0,-1.0]"}}},
        {"sine: negated cosine, never -0.0",
         "analytic_envelope",
         {{"x", vec({0, 1, 0, -1, 0, 1, 0, -1})}},
         {{"envelope", "[1.0,1.0,1.0,1.0,1.0,1.0,1.0,1.0]"},
          {"hilbert", "[-1.0,0.0,1.0,0.0,-1.0,0.0,1.0,0.0]"}}},
        {"single sample",
         "analytic_envelope",
         {{"x", vec({-3})}},
         {{"envelope", "[3.0]"}, {"hilbert", "[0.0]"}}},
        {"two samples",
         "analytic_envelope",
         {{"x", vec({1, 2})}},
         {{"envelope", "[1.0,2.0]"}, {"hilbert", "[0.0,0.0]"}}},
        {"all zero",
         "analytic_envelope",
         {{"x", vec({0, -0.0, 0})}},
         {{"envelope", "[0.0,0.0,0.0]"}, {"hilbert", "[0.0,0.0,0.0]"}}},
        {"odd length",
         "analytic_envelope",
         {{"x", vec({1, 2, 3})}},
         {{"envelope", "[1.1547005383792508,2.3094010767585034,3.0550504633038935]"},
          {"hilbert", "[0.5773502691896252,-1.1547005383792517,0.5773502691896261]"}}},
        {"length five",
         "analytic_envelope",
         {{"x", vec({1, 0, -1, 0, 2})}},
         {{"envelope",
           "[1.4761048195165487,0.940456403667957,1.0105021334960242,1.70130161670408,2.05453512060515]"},
          {"hilbert", "[1.0857649092690291,0.940456403667957,0.14530850560107225,-1.70130161670408,-0."
                      "4702282018339785]"}}},
    });
}

// Checks the two input faults, then the far end of the length range.
TEST(AnalyticEnvelope, Refusals) {
    expect_refused({
        {"empty", "analytic_envelope", {{"x", vec({})}}, "signal x needs at least 1 values"},
        {"infinite sample",
         "analytic_envelope",
         {{"x", vec({1, INFINITY})}},
         "signal x must be a list of finite numbers"},
    });
    // The longest length that is no power of two is answered: a constant is its own envelope.
    quvo::ProcedureResult r =
        run_procedure("analytic_envelope", {{"x", vec(std::vector<double>(65535, 1.0))}});
    ASSERT_EQ(r.kind, Kind::Solved) << r.message;
    // The tolerance allows for rounding over 65535 samples, where the short rows above are
    // compared digit by digit. The first output is the envelope.
    for (const quvo::Json &v : r.outputs[0].second.as_array())
        ASSERT_NEAR(*v.as_double(), 1.0, 1e-12);
}

// Results that do not depend on the scale of the inputs keep their value when the inputs lie near either
// end of the double range (values from mpmath); a result the double range cannot hold is refused as
// out of range, never shown as 0 or null.
TEST(SignalProcedures, ResultsNearTheEndsOfTheRange) {
    // A case checked by relative closeness instead of by text, since its expected values come from
    // high-precision arithmetic. Only the outputs named in the row are looked at.
    struct Row {
        const char *name;
        const char *key;
        ProcedureInputs inputs;
        std::vector<std::pair<const char *, double>> expected; // outputs looked at
        std::vector<std::pair<const char *, std::vector<double>>> lists;
    };
    const double top = 1.7976931348623157e308;
    // In each row a direct formula would pass through a number that no double holds, while the
    // outputs listed fit. Squaring 1e-200 gives 1e-400, but the THD is still √2. Two times 1e308
    // overflows before the division by 4 that makes 5e307. For the pulse with 2πfτ = 1e200 the
    // magnitude is 1e-3/1e200 = 1e-203, and the real part, near 1e-403, is correctly 0.
    const std::vector<Row> rows = {
        {"thd of tiny amplitudes", "thd", {{"V", vec({1e-200, 1e-200, 1e-200})}},
         {{"thd", 1.414213562373095}, {"percent", 141.4213562373095}, {"db", 3.010299956639812}}, {}},
        {"thd of huge amplitudes", "thd", {{"V", vec({1e200, 1e200, 1e200})}},
         {{"thd", 1.414213562373095}, {"percent", 141.4213562373095}, {"db", 3.010299956639812}}, {}},
        {"thd of subnormal amplitudes", "thd", {{"V", vec({5e-324, 5e-324, 5e-324})}},
         {{"thd", 1.414213562373095}}, {}},
        {"rms of tiny samples", "signal_statistics", {{"x", vec({1e-200, 1e-200})}},
         {{"mean", 1e-200}, {"rms", 1e-200}, {"peak", 1e-200}}, {}},
        {"rms of subnormal samples", "signal_statistics", {{"x", vec({3e-310, -4e-310})}},
         {{"rms", 3.5355339059327268e-310}}, {}},
        {"periodogram at the top sampling rate", "periodogram", {{"x", vec({1, 0, -1, 0})}, {"fs", num(1e308)}},
         {{"peak_frequency", 2.5e307}}, {{"freqs", {0.0, 2.5e307, 5e307}}, {"psd", {0.0, 2e-308, 0.0}}}},
        {"periodogram of huge samples", "periodogram", {{"x", vec({1e300, -1e300})}, {"fs", num(1e300)}},
         {{"peak_frequency", 5e299}}, {{"psd", {0.0, 2e300}}}},
        {"bin at the top sampling rate", "bin_frequency", {{"k", whole(2)}, {"fs", num(1e308)}, {"N", whole(4)}},
         {{"f_k", 5e307}}, {}},
        {"exponential pulse far above its corner", "exponential_pulse_spectrum",
         {{"A", num(1)}, {"tau", num(1e-3)}, {"f", num(1.59155e202)}},
         {{"magnitude", 9.9999964243596078e-204}, {"re", 0.0}, {"im", -9.9999964243596078e-204}},
         {}},
        {"exponential pulse with f tau past the range", "exponential_pulse_spectrum",
         {{"A", num(1)}, {"tau", num(1e10)}, {"f", num(1e300)}},
         {{"magnitude", 1.5915494309189533e-301}, {"re", 0.0}, {"im", -1.5915494309189533e-301}},
         {}},
        {"exponential pulse of the longest time constant", "exponential_pulse_spectrum",
         {{"A", num(1)}, {"tau", num(1e308)}, {"f", num(159.155)}},
         {{"magnitude", 0.00099999964243596076}, {"im", -0.00099999964243596076}},
         {}},
        {"bin at the largest double", "bin_frequency", {{"k", whole(1)}, {"fs", num(top)}, {"N", whole(2)}},
         {{"f_k", 8.9884656743115785e+307}}, {}},
    };
    const auto near = testing::near_relative;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        quvo::ProcedureResult r = run_procedure(row.key, row.inputs);
        ASSERT_EQ(r.kind, Kind::Solved) << r.message;
        EXPECT_EQ(r.residual, 0.0);
        for (const auto &[key, want] : row.expected) {
            // Outputs are found by symbol, so these rows do not depend on the order in which a
            // procedure gives them.
            auto it = std::find_if(r.outputs.begin(), r.outputs.end(), [&](const auto &o) { return o.first == key; });
            ASSERT_NE(it, r.outputs.end()) << key;
            // An overflowed result would be written as null and hold no number; this stops with
            // the symbol and its JSON before the value is read.
            ASSERT_TRUE(it->second.as_double().has_value()) << key << ' ' << quvo::json_write(it->second);
            EXPECT_TRUE(near(*it->second.as_double(), want)) << key << ' ' << quvo::json_write(it->second);
        }
        for (const auto &[key, want] : row.lists) {
            auto it = std::find_if(r.outputs.begin(), r.outputs.end(), [&](const auto &o) { return o.first == key; });
            ASSERT_NE(it, r.outputs.end()) << key;
            const std::vector<double> got = testing::numbers_of(it->second);
            // The sizes must agree before the elements are compared, as the loop indexes both
            // lists by the length of the answer.
            ASSERT_EQ(got.size(), want.size()) << key;
            for (std::size_t k = 0; k < got.size(); ++k)
                EXPECT_TRUE(near(got[k], want[k])) << key << '[' << k << "] " << quvo::json_write(it->second);
        }
    }
    // Here the result itself does not fit: 1e10/1e-300 = 1e310, 1/5e-309 = 2e308, 1024/4.8e-306 =
    // 2.13e308. The THD of 1e300 and 1e-300 is 1e-600, which would round to 0; it is refused
    // because the harmonic is not 0, whereas true zero harmonics give a THD of 0.
    expect_refused({
        {"thd beyond the top", "thd", {{"V", vec({1e-300, 1e10})}},
         "the inputs are outside the range this calculation can handle"},
        {"thd below the bottom", "thd", {{"V", vec({1e300, 1e-300})}},
         "the inputs are outside the range this calculation can handle"},
        {"circular sums beyond the top", "circular_convolution", {{"x", vec({1e200, 2e200})}, {"h", vec({1e200, 1e200})}},
         "the inputs are outside the range this calculation can handle"},
        {"energy beyond the top", "signal_statistics", {{"x", vec({1e200, -2e200})}},
         "the inputs are outside the range this calculation can handle"},
        {"period beyond the top", "period_from_frequency", {{"f", num(5e-309)}},
         "the inputs are outside the range this calculation can handle"},
        {"frequency beyond the top", "frequency_from_period", {{"T", num(2e-313)}},
         "the inputs are outside the range this calculation can handle"},
        {"duration beyond the top", "frequency_resolution", {{"fs", num(4.8e-306)}, {"N", whole(1024)}},
         "the inputs are outside the range this calculation can handle"},
        {"first null beyond the top", "rect_pulse_spectrum", {{"A", num(2)}, {"tau", num(1e-313)}, {"f", num(250)}},
         "the inputs are outside the range this calculation can handle"},
    });
}

// What the user sees through the engine's compute entry.
// Results whose intermediate passes the double range while they do not: computed in scaled form, or
// refused where the result itself is past the range. Expected values from mpmath.
TEST(SignalProcedures, EdgeResultsAreRightOrRefused) {
    quvo::set_pack_model_accessor(pack_model);
    // Hides the longer constant of the same name inside this test; these rows need only a part of
    // the message.
    constexpr const char *kRange = "outside the range";
    // Each row gives a request, an output, an index and a number, or a refusal text in the last
    // place. 8.9e307 doubled is 1.78e308 and fits, but the largest double as a peak is refused,
    // since its peak-to-peak value would not fit although its average would. For the square wave 4
    // · 1e308 overflows, yet divided by 3π it is 4.24e307. One Haar level of 1e308 gives
    // 1.414e308, while a second would give 2e308.
    const testing::EdgeRow rows[] = {
        {R"({"key":"sine_rms","inputs":{"Vp":1e300}})", "Vavg", 0, 6.366197723675814e299},
        {R"({"key":"sine_rms","inputs":{"Vp":8.9e307}})", "Vavg", 0, 5.665915974071474e307},
        {R"({"key":"sine_rms","inputs":{"Vp":8.9e307}})", "Vpp", 0, 1.78e308},
        {R"({"key":"sine_rms","inputs":{"Vp":1.7976931348623157e308}})", "Vavg", 0, 0, kRange},
        {R"({"key":"fourier_series_harmonic","inputs":{"waveform":"square","A":1e308,"n":3}})", "amplitude", 0, 4.2441318157838757e307},
        {R"({"key":"fourier_series_harmonic","inputs":{"waveform":"square","A":1e308,"n":3}})", "rms", 0, 3.0010543871903537e307},
        {R"({"key":"fourier_series_harmonic","inputs":{"waveform":"triangle","A":1e308,"n":1}})", "amplitude", 0, 8.105694691387022e307},
        {R"({"key":"fourier_series_harmonic","inputs":{"waveform":"sawtooth","A":1.7976931348623157e308,"n":1}})", "amplitude", 0, 1.1444469943028111e308},
        {R"({"key":"fourier_series_harmonic","inputs":{"waveform":"square","A":1.7976931348623157e308,"n":1}})", "amplitude", 0, 0, kRange},
        {R"({"key":"window_mainlobe_width","inputs":{"window":"hann","N":64,"fs":1e308}})", "width_hz", 0, 6.25e306},
        {R"({"key":"window_mainlobe_width","inputs":{"window":"hann","N":8,"fs":1.7976931348623157e308}})", "width_hz", 0, 8.988465674311579e307},
        {R"({"key":"window_mainlobe_width","inputs":{"window":"rectangular","N":8,"fs":1.7976931348623157e308}})", "width_hz", 0, 4.4942328371557893e307},
        {R"({"key":"haar_dwt","inputs":{"x":"1e308, 1e308, 1e308, 1e308","levels":1}})", "approximation", 1, 1.4142135623730951e308},
        {R"({"key":"haar_dwt","inputs":{"x":"1e308, 1e308, 1e308, 1e308","levels":2}})", "approximation", 0, 0, kRange},
        {R"({"key":"haar_dwt","inputs":{"x":"1.7976931348623157e308, -1.7976931348623157e308, 1, 1","levels":1}})", "details", 0, 0, kRange},
        {R"({"key":"haar_idwt","inputs":{"cA":"1e308","cD":"1e308"}})", "x", 0, 1.4142135623730951e308},
        {R"({"key":"haar_idwt","inputs":{"cA":"1e308","cD":"-1e308"}})", "x", 1, 1.4142135623730951e308},
        {R"({"key":"haar_idwt","inputs":{"cA":"1.7976931348623157e308","cD":"1.7976931348623157e308"}})", "x", 0, 0, kRange},
    };
    testing::check_edge_rows(rows);
}

// A sample of the procedures as the user calls them, with lists and units given as text.
TEST(SignalProcedures, ComputeJson) {
    quvo::set_pack_model_accessor(pack_model);
    struct Row {
        const char *name;
        const char *request;
        // A piece of the answer that includes the symbol, the value and, in the solved rows, the
        // unit, which is empty for most of them. This is how the unit "Hz" of the alias gets
        // checked.
        const char *expected_part;
    };
    const Row rows[] = {
        {"haar", R"({"key":"haar_dwt","inputs":{"x":"4, 6, 10, 12, 8, 6, 5, 5","levels":2}})",
         R"(["approximation",[16.000000000000004,12.000000000000002],"")"},
        {"periodogram", R"({"key":"periodogram","inputs":{"x":"1, 0, -1, 0, 1, 0, -1, 0","fs":"8 Hz"}})",
         R"(["psd",[0.0,0.0,0.5,0.0,0.0],"")"},
        {"thd db null", R"({"key":"thd","inputs":{"V":"5, 0, 0"}})", R"(["db",null,"")"},
        {"bin too high", R"({"key":"bin_frequency","inputs":{"k":900,"fs":"48000 Hz","N":1024}})",
         "bin index must be at most 512"},
        {"correlation", R"({"key":"cross_correlation","inputs":{"x":"0, 0, 1, 2, 1","y":"1, 2, 1"}})",
         R"(["peak_lag",2,"")"},
        {"alias", R"({"key":"alias_frequency","inputs":{"f":"2500 Hz","fs":"1000 Hz"}})",
         R"(["f_alias",500.0,"Hz"])"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Parsing, dispatch and writing all happen in this one call, and a refusal comes back as
        // text too, so the same search serves both kinds of row.
        std::string answer = quvo::compute_json(row.request);
        EXPECT_NE(answer.find(row.expected_part), std::string::npos) << answer;
    }
}

} // namespace
} // namespace sigproc
