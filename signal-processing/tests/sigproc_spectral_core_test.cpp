// The spectral core: transforms, twiddle factors, round-off removal, peak search, ranges, constants.
#include "procedures/spectral.hpp"
#include "procedures/spectral_kernels.hpp"

#include <quvo/runtime.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace sigproc {
namespace {

using quvo::PyErrorKind;
using quvo::ValueKind;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Value F(double x) {
    return Value::floating(x);
}
Value C(double re, double im) {
    return Value::complex(re, im);
}
Value floats(std::vector<double> xs) {
    return quvo::value_list_of_floats(xs);
}

// Same bits, so that -0.0 differs from 0.0 and a NaN equals a NaN.
bool same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::string show(const Value &v) {
    return quvo::value_repr(v);
}

// The ASSERT macros return from this helper alone, so a caller goes on to its next row after a
// mismatch here. They also need a void return type, which is why the helper hands nothing back.
void expect_complex_list(const Value &got, const std::vector<Cplx> &want) {
    ASSERT_TRUE(got.is(ValueKind::List));
    const auto &items = got.list().items;
    // The size check has to come before the loop: it stops the helper when bins are missing, so
    // items[i] cannot run past the end.
    ASSERT_EQ(items.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        // same() only yields true or false, so the trace supplies the bin number and the value
        // found to any failure below it.
        SCOPED_TRACE("bin " + std::to_string(i) + ": " + show(items[i]));
        ASSERT_TRUE(items[i].is(ValueKind::Complex));
        EXPECT_TRUE(same(items[i].re(), want[i].re));
        EXPECT_TRUE(same(items[i].im(), want[i].im));
    }
}

// ---- The transform written literally on runtime values, one runtime operation per step ----

Value ref_twiddle(std::int64_t k, std::int64_t n, int sign) {
    // In C++ the remainder takes the sign of the dividend, so n is added before the second
    // reduction: k = -2, n = 3 gives -2, then 1, then 1. Afterwards k lies in 0..n-1, which keeps
    // the quarter index below within 0..3.
    k = ((k % n) + n) % n;
    // Whole quarter turns are looked up because cos and sin of a rounded multiple of pi would
    // leave tiny non-zero parts. For k = 6, n = 8, 4k = 24 divides by 8 and gives index 3, which
    // is (0, -sign).
    if ((4 * k) % n == 0) {
        const double s = sign;
        const Value quarter[] = {C(1.0, 0.0), C(0.0, s), C(-1.0, 0.0), C(0.0, -s)};
        return quarter[(4 * k) / n];
    }
    // The angle is built strictly left to right, sign * 2.0 * pi * k and then / n. Each step
    // rounds, so another grouping could change the last bit, and the results are compared bit by
    // bit.
    Value a = *quvo::py_mul(*quvo::py_mul(*quvo::py_mul(Value::integer(sign), F(2.0)), F(3.141592653589793)),
                            Value::integer(k));
    a = *quvo::py_truediv(a, Value::integer(n));
    return C(quvo::math_call("cos", a)->as_float(), quvo::math_call("sin", a)->as_float());
}

// Converts one sample through the runtime's one-argument complex(). The result is dereferenced
// unchecked, so the reference transform may only be given numeric samples.
Value ref_complex(const Value &v) {
    return *quvo::py_complex(std::span<const Value>(&v, 1));
}

// Recursive halving: transforms the even and odd samples apart and joins them. The length must be
// a power of two and at least 1, since the recursion ends only at a single sample; ref_dft picks
// this path for such lengths.
std::vector<Value> ref_fft(const std::vector<Value> &x, int sign) {
    const std::size_t n = x.size();
    if (n == 1)
        return {ref_complex(x[0])};
    std::vector<Value> xe, xo;
    for (std::size_t i = 0; i < n; ++i)
        (i % 2 ? xo : xe).push_back(x[i]);
    std::vector<Value> even = ref_fft(xe, sign), odd = ref_fft(xo, sign), out(n);
    for (std::size_t k = 0; k < n / 2; ++k) {
        // One product serves two bins, k and k + n/2, because the twiddle half a turn on is the
        // negative. For {1, 2, 3, 4} and sign -1 the halves are even = {4, -2} and odd = {6, -2}.
        // At k = 0, t = 6 gives bins 10 and -2; at k = 1, t = 2i gives -2+2i and -2-2i.
        Value t = *quvo::py_mul(ref_twiddle(static_cast<std::int64_t>(k), static_cast<std::int64_t>(n), sign),
                                odd[k]);
        out[k] = *quvo::py_add(even[k], t);
        out[k + n / 2] = *quvo::py_sub(even[k], t);
    }
    return out;
}

std::vector<Cplx> ref_dft(const std::vector<Value> &x, int sign) {
    const std::size_t n = x.size();
    std::vector<Value> bins;
    // n & (n - 1) clears the lowest set bit, so it is zero for a power of two: 8 & 7 = 0, but 6 &
    // 5 = 4. Other lengths take the direct sum.
    if ((n & (n - 1)) == 0) {
        bins = ref_fft(x, sign);
    } else {
        for (std::size_t k = 0; k < n; ++k) {
            std::vector<Value> re, im;
            for (std::size_t i = 0; i < n; ++i) {
                Value t = *quvo::py_mul(ref_complex(x[i]), ref_twiddle(static_cast<std::int64_t>(k * i),
                                                                       static_cast<std::int64_t>(n), sign));
                // Real and imaginary parts are gathered in separate lists so that fsum can add
                // each exactly and round once. Adding the complex terms one by one would round at
                // every step and give other bits.
                re.push_back(F(t.re()));
                im.push_back(F(t.im()));
            }
            bins.push_back(C(quvo::py_fsum(quvo::value_list_new(re))->as_float(),
                             quvo::py_fsum(quvo::value_list_new(im))->as_float()));
        }
    }
    std::vector<Cplx> out;
    for (const Value &b : bins)
        out.push_back({b.re(), b.im()});
    return out;
}

// Known bins, bit for bit (from python3 with the same algorithm).
TEST(Dft, KnownBins) {
    struct Row {
        const char *name;
        Value x;
        int sign;
        std::vector<Cplx> bins;
    };
    // Bins 1 and 2 of three real samples are mathematically conjugate, yet their last digits
    // differ, so each expected value is written out and not mirrored. In the inverse of five, bin
    // 0 is the plain sum 11.75: sign +1 does not divide by the length. Zeros listed here are +0.0,
    // and a -0.0 would fail.
    const Row rows[] = {
        {"quarter turns only", floats({1, 2, 3, 4}), -1, {{10, 0}, {-2, 2}, {-2, 0}, {-2, -2}}},
        {"single sample", floats({-3.5}), -1, {{-3.5, 0}}},
        {"single int sample", quvo::value_list_new({Value::integer(7)}), 1, {{7, 0}}},
        {"direct sum of three",
         floats({1, 2, 3}),
         -1,
         {{0x1.8p+2, 0.0},
          {-0x1.8000000000004p+0, 0x1.bb67ae8584ca2p-1},
          {-0x1.8000000000001p+0, -0x1.bb67ae8584cb0p-1}}},
        {"inverse of five",
         quvo::value_tuple_new({F(0.5), F(-1.25), F(3.0), F(2.0), F(7.5)}),
         1,
         {{11.75, 0.0},
          {-1.6137287570313172, -7.733959265290121},
          {-3.011271242968686, -6.094177473854293},
          {-3.011271242968684, 6.094177473854294},
          {-1.6137287570313157, 7.733959265290121}}},
        {"complex samples", quvo::value_list_new({C(1, 1), C(0, -2)}), -1, {{1, -1}, {1, 3}}},
        {"empty", floats({}), -1, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PyResult got = dft(row.x, row.sign);
        ASSERT_TRUE(got.has_value()) << got.error().debug_text();
        expect_complex_list(*got, row.bins);
    }
}

// The unboxed transform gives the bits of the literal one on runtime values, on both paths and
// for either sign, with mixed magnitudes so that the order of operations shows.
TEST(Dft, MatchesRuntimeArithmetic) {
    // In the reference, 2, 8, 16, 64, 128 and 4096 run by halving, and 3, 6, 7, 12, 31 and 100 by
    // the direct sum.
    for (std::size_t n : {2u, 3u, 6u, 7u, 8u, 12u, 16u, 31u, 64u, 100u, 128u, 4096u}) {
        std::vector<Value> x;
        for (std::size_t i = 0; i < n; ++i) {
            // The power of ten cycles from 1e-3 to 1e3 with i % 7.
            double v = std::sin(0.7 * static_cast<double>(i) + 0.3) *
                       std::pow(10.0, static_cast<double>(i % 7) - 3.0);
            // From i = 3 on, every fifth sample is an Int (-1 at i = 3, 4 at i = 8), so lists that
            // mix Ints and Floats are covered too.
            x.push_back(i % 5 == 3 ? Value::integer(static_cast<std::int64_t>(i) - 4) : F(v));
        }
        for (int sign : {-1, 1}) {
            SCOPED_TRACE("N = " + std::to_string(n) + ", sign " + std::to_string(sign));
            PyResult got = dft(quvo::value_list_new(x), sign);
            ASSERT_TRUE(got.has_value());
            expect_complex_list(*got, ref_dft(x, sign));
        }
    }
}

TEST(Dft, Failures) {
    // A sample that is not a number fails with complex()'s error, whichever path runs.
    for (std::size_t n : {3u, 4u}) {
        std::vector<Value> x(n, F(1.0));
        x[1] = quvo::value_str_new("a");
        PyResult r = dft(quvo::value_list_new(x), -1);
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(r.error(), quvo::unsupported_operand("complex"));
    }
    // Exact sums of finite terms beyond the double range are an Overflow, as fsum reports it.
    PyResult big = dft(floats({1e308, 1e308, 1e308}), -1);
    ASSERT_FALSE(big.has_value());
    EXPECT_EQ(big.error().kind, PyErrorKind::Overflow);
    // The direct sum counts its work, so the work limit stops it.
    const std::uint64_t before = quvo::work_limit();
    // The limit is set against the running step count, hence the current steps plus 5. Nine
    // samples are not a power of two, so they reach the direct sum.
    quvo::set_work_limit(quvo::work_steps() + 5);
    PyResult stopped = dft(floats(std::vector<double>(9, 1.0)), -1);
    // The limit and its hit flag are reset before the ASSERT below, which returns at once on
    // failure and would otherwise leave the limit in force for later tests.
    quvo::set_work_limit(before);
    quvo::clear_work_limit_hit();
    ASSERT_FALSE(stopped.has_value());
    EXPECT_EQ(stopped.error(), quvo::PyError::unsupported("work limit"));
}

TEST(Twiddle, ExactQuarterTurnsAndReduction) {
    struct Row {
        std::int64_t k, n;
        int sign;
        Cplx want;
    };
    // The rows 1/3, 4/3 and -2/3 all reduce to k = 1 and must give identical bits. For 1/8 the
    // cosine and sine differ in the last digit, so one cannot stand in for the other.
    const Row rows[] = {
        {2, 8, -1, {0.0, -1.0}},
        {6, 8, 1, {0.0, -1.0}},
        {1, 2, -1, {-1.0, 0.0}},
        {1, 2, 1, {-1.0, 0.0}},
        {0, 5, -1, {1.0, 0.0}},
        {3, 4, -1, {0.0, 1.0}},
        {1, 3, -1, {-0.4999999999999998, -0.8660254037844387}},
        {4, 3, -1, {-0.4999999999999998, -0.8660254037844387}},
        {-2, 3, -1, {-0.4999999999999998, -0.8660254037844387}},
        {1, 8, 1, {0.7071067811865476, 0.7071067811865475}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.k) + "/" + std::to_string(row.n));
        Value w = twiddle(row.k, row.n, row.sign);
        EXPECT_TRUE(same(w.re(), row.want.re));
        EXPECT_TRUE(same(w.im(), row.want.im));
    }
}

// Parts not above the tolerance become +0.0; an overflow never reads as exact zeros.
TEST(CleanComplex, Table) {
    struct Row {
        const char *name;
        Value z, scale;
        Cplx want;
    };
    // At scale 1.0 a part of exactly 1e-11 is cleared and the next larger double stays, so the
    // threshold is inclusive. Each part is judged alone: the infinite real part stays while its
    // 1e-12 partner is cleared. Where the tolerance is zero or infinite, a -0.0 still becomes
    // +0.0.
    const Row rows[] = {
        {"at the threshold", C(1e-11, 0.0), F(1.0), {0.0, 0.0}},
        {"just above", C(1.0000000000000002e-11, 0.0), F(1.0), {1.0000000000000002e-11, 0.0}},
        {"negative zero", C(-0.0, 2.0), F(1.0), {0.0, 2.0}},
        {"negative zero imaginary", C(-3.0, -0.0), F(0.0), {-3.0, 0.0}},
        {"float z", F(-5e-12), F(1.0), {0.0, 0.0}},
        {"int z and scale", Value::integer(3), Value::integer(0), {3.0, 0.0}},
        {"zero scale", C(1e-300, -1e-300), F(0.0), {1e-300, -1e-300}},
        {"nan part stays", C(kNaN, 1.0), F(1.0), {kNaN, 1.0}},
        {"infinite tolerance clears nothing", C(1.0, -0.0), F(kInf), {1.0, 0.0}},
        {"nan tolerance clears nothing", C(1e-20, 2.0), F(kNaN), {1e-20, 2.0}},
        {"infinite part", C(kInf, 1e-12), F(1.0), {kInf, 0.0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PyResult got = clean_complex(row.z, row.scale);
        ASSERT_TRUE(got.has_value());
        ASSERT_TRUE(got->is(ValueKind::Complex));
        EXPECT_TRUE(same(got->re(), row.want.re)) << show(*got);
        EXPECT_TRUE(same(got->im(), row.want.im)) << show(*got);
    }
    PyResult bad_scale = clean_complex(C(1, 1), quvo::value_str_new("x"));
    ASSERT_FALSE(bad_scale.has_value());
    EXPECT_EQ(bad_scale.error().kind, PyErrorKind::Type);
    PyResult bad_z = clean_complex(quvo::value_str_new("x"), F(1.0));
    ASSERT_FALSE(bad_z.has_value());
    EXPECT_EQ(bad_z.error(), quvo::unsupported_operand("complex"));
}

// The first index within 1e-9 * max(scale, 1e-300) of the maximum, by the runtime and unboxed alike.
TEST(FirstArgmax, Table) {
    struct Row {
        const char *name;
        std::vector<double> values;
        double scale;
        std::int64_t want; // -1: StopIteration
    };
    // With scale 1.0 the tolerance is 1e-9: a lead of 5e-10 still yields index 0, a lead of 5e-9
    // yields index 1. A leading NaN stays the maximum, since no comparison with it is true, and
    // then no element qualifies; a later NaN never replaces the maximum. A NaN scale makes the
    // tolerance NaN, with the same outcome.
    const Row rows[] = {
        {"within tolerance", {1.0, 1.0 + 5e-10, 0.5}, 1.0, 0},
        {"beyond tolerance", {1.0, 1.0 + 5e-9, 0.5}, 1.0, 1},
        {"equal maxima", {0.0, 4.0, 0.0, 4.0}, 1.0, 1},
        {"all zero", {0.0, 0.0, 0.0}, 0.0, 0},
        {"single", {-2.0}, 0.0, 0},
        {"later nan skipped", {1.0, kNaN, 3.0}, 1.0, 2},
        {"leading nan", {kNaN, 1.0, 3.0}, 1.0, -1},
        {"nan scale", {1.0, 2.0}, kNaN, -1},
        {"infinite maximum", {1.0, kInf}, 1.0, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PyResult boxed = first_argmax(floats(row.values), F(row.scale));
        auto unboxed = first_argmax_parts(row.values, row.scale);
        if (row.want < 0) {
            ASSERT_FALSE(boxed.has_value());
            EXPECT_EQ(boxed.error(), quvo::PyError::other("StopIteration"));
            ASSERT_FALSE(unboxed.has_value());
            EXPECT_EQ(unboxed.error(), quvo::PyError::other("StopIteration"));
        } else {
            ASSERT_TRUE(boxed.has_value());
            EXPECT_EQ(boxed->as_int(), row.want);
            ASSERT_TRUE(unboxed.has_value());
            EXPECT_EQ(static_cast<std::int64_t>(*unboxed), row.want);
        }
    }
    // An empty list has no maximum at all and gives a Value error, distinct from the StopIteration
    // of a search that finds nothing.
    PyResult empty = first_argmax(floats({}), F(1.0));
    ASSERT_FALSE(empty.has_value());
    EXPECT_EQ(empty.error().kind, PyErrorKind::Value);
}

TEST(IntRange, Table) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Row {
        std::int64_t start, stop, step;
        std::vector<std::int64_t> want;
    };
    // The stop is exclusive, and a zero step or a step away from the stop gives an empty list. In
    // the last row the value after kMax - 2 would be kMax + 3, which int64 cannot hold, so the
    // range has to end without computing it.
    const Row rows[] = {
        {-3, 4, 1, {-3, -2, -1, 0, 1, 2, 3}},
        {4, -3, -1, {4, 3, 2, 1, 0, -1, -2}},
        {0, 5, 0, {}},
        {5, 0, 1, {}},
        {0, 10, 4, {0, 4, 8}},
        {kMax - 2, kMax, 5, {kMax - 2}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.start) + ", " + std::to_string(row.stop) + ", " +
                     std::to_string(row.step));
        Value got = int_range(row.start, row.stop, row.step);
        ASSERT_TRUE(got.is(ValueKind::List));
        std::vector<std::int64_t> ints;
        for (const Value &v : got.list().items)
            ints.push_back(v.as_int());
        EXPECT_EQ(ints, row.want);
    }
}

// The exact sum agrees with the runtime's fsum, overflow and infinities included.
TEST(ExactSum, AgreesWithFsum) {
    // Several cases separate an exact sum from a running one. In {1.0, 1e-16, 1e-16} each small
    // term is under half the spacing above 1.0 and would vanish by itself, but together they round
    // up to the next double. In {1e100, 1.0, -1e100} a running sum would lose the 1.0.
    const std::vector<std::vector<double>> cases = {
        {},          {1e100, 1.0, -1e100}, {0.1, 0.2, 0.3, -0.6}, {1.0, 1e-16, 1e-16},    {-0.0},
        {kInf, 1.0}, {kInf, -kInf},        {1e308, 1e308, kInf},  {1e308, 1e308, -1e308},
    };
    for (const auto &xs : cases) {
        ExactSum sum;
        for (double x : xs)
            sum.add(x);
        auto mine = sum.result();
        PyResult theirs = quvo::py_fsum(floats(xs));
        // Once both sides are known to agree on success, checking mine alone is enough to read
        // either both values or both errors.
        ASSERT_EQ(mine.has_value(), theirs.has_value());
        if (mine) {
            EXPECT_TRUE(same(*mine, theirs->as_float())) << *mine;
        } else {
            EXPECT_EQ(mine.error(), theirs.error());
        }
    }
}

// Each thread builds its own constants once; the values are fixed.
TEST(SpectralConstants, ValuesAndSharing) {
    // Comparing bits pins the constant down to its last digit.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(inv_sqrt2()->as_float()), 0x3FE6A09E667F3BCDull);
    EXPECT_EQ(show(*waveform_names()), "['square', 'triangle', 'sawtooth']");
    EXPECT_EQ(show(*window_names()), "{'rectangular': 2, 'hann': 4, 'hamming': 4, 'blackman': 6}");
    EXPECT_EQ(show(*window_names_2()), "['rectangular', 'hann', 'hamming', 'blackman']");

    Value a = *window_names(), b = *window_names();
    // same_body tests for one shared object, not equal contents: repeated calls on a thread must
    // hand out the same one.
    EXPECT_TRUE(a.same_body(b));
    EXPECT_TRUE(window_names_2()->same_body(*window_names_2()));
    // Membership is by exact text, so a capital letter or a trailing space does not match.
    EXPECT_FALSE(*quvo::py_contains(a, quvo::value_str_new("Hann")));
    EXPECT_FALSE(*quvo::py_contains(*waveform_names(), quvo::value_str_new("square ")));
    EXPECT_TRUE(*quvo::py_contains(*waveform_names(), quvo::value_str_new("sawtooth")));

    const Value *mine = &a;
    std::string other_text;
    // Starts as true so that the final check can pass only if the thread really made the
    // comparison.
    bool other_shares = true;
    std::thread t([&] {
        Value theirs = *window_names();
        // Only the text leaves the thread; the value it built stays local to it.
        other_text = show(theirs);
        other_shares = theirs.same_body(*mine);
    });
    // The join must precede the checks: it ends the thread's writes to other_text and
    // other_shares, and it keeps the value behind mine alive while the thread reads it.
    t.join();
    EXPECT_EQ(other_text, show(a));
    EXPECT_FALSE(other_shares);
}

} // namespace
} // namespace sigproc
