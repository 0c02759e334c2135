/*
 * Checks polyroots, called through mpmath_call, in its two forms: a finder in doubles at 53 bits
 * and a multiprecision one above, which differ in result kinds and in what they refuse. roots_of
 * wraps the coefficients into the single list argument, and roots_list turns the answer into
 * double pairs that remember whether each root came back real. The precision is shared state in
 * mp_context(), so each test that calls polyroots first sets it through PrecisionGuard. The last
 * test covers complex_quotient on its own.
 */
#include "mp/pymp.hpp"
#include "mp/pympf.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace quvo {
namespace {

// Holds the context precision for one scope. The destructor restores the saved value even when an
// ASSERT leaves the test early.
class PrecisionGuard {
public:
    explicit PrecisionGuard(std::uint64_t bits) : saved_(mp_context().precision) {
        mp_context().precision = bits;
    }
    ~PrecisionGuard() { mp_context().precision = saved_; }

private:
    std::uint64_t saved_;
};

// Coefficients run from the highest power down: {1, -3, 2} is x^2 - 3x + 2, with roots 1 and 2.
// The result is a list value or an error.
PyResult roots_of(std::vector<Value> coefficients) {
    const std::vector<Value> args{value_list_new(std::move(coefficients))};
    return mpmath_call("polyroots", args);
}

// A root as a complex pair, with whether it came back as a real number (Float or Mpf).
struct Root {
    std::complex<double> z;
    // Kept apart from z because a Complex with a zero imaginary part and a Float give the same
    // pair, yet count as different answers here.
    bool real;
};

// Expects a list of numbers: the conversion is dereferenced without a check, and what is neither
// Complex nor Mpf is read as a Float. Mpf roots are narrowed to doubles, so fine accuracy has to
// be checked elsewhere.
std::vector<Root> roots_list(const Value &list) {
    std::vector<Root> out;
    const auto items = py_to_vec(list);
    for (const Value &v : *items) {
        if (v.is(ValueKind::Complex))
            out.push_back({{v.re(), v.im()}, false});
        else if (v.is(ValueKind::Mpf))
            out.push_back({{mpf_to_f64(value_mpf(v)), 0.0}, true});
        else
            out.push_back({{v.as_float(), 0.0}, true});
    }
    return out;
}

// Roots in doubles: values, kinds (Float for real roots) and the order |im|, then re.
TEST(Polyroots, Doubles) {
    // A tol of 0 asks for exact equality, another value for a distance in the complex plane.
    struct Row {
        const char *name;
        std::vector<Value> coefficients;
        std::vector<Root> expected;
        double tol;
    };
    // The linear rows can be followed by hand: 2x + 4 gives -2, and ix + 1 gives -1/i = i, which
    // stays Complex. A constant has no roots and yields an empty list, even for [0]. The pair -i,
    // i ties on both |im| and re, and the row fixes -i first. The double root of (x + 1)^2 is
    // expected as two Complex values, only near -1.
    const Row rows[] = {
        {"empty", {}, {}, 0},
        {"[0]", {Value::integer(0)}, {}, 0},
        {"[5]", {Value::integer(5)}, {}, 0},
        {"[1, -3, 2]",
         {Value::integer(1), Value::integer(-3), Value::integer(2)},
         {{{1, 0}, true}, {{2, 0}, true}},
         0},
        {"[1, -6, 11, -6]",
         {Value::integer(1), Value::integer(-6), Value::integer(11), Value::integer(-6)},
         {{{1, 0}, true}, {{2, 0}, true}, {{3, 0}, true}},
         0},
        {"[1, 0, 1]",
         {Value::integer(1), Value::integer(0), Value::integer(1)},
         {{{0, -1}, false}, {{0, 1}, false}},
         0},
        {"[2, 4]", {Value::integer(2), Value::integer(4)}, {{{-2, 0}, true}}, 0},
        {"[1, 1e16]", {Value::integer(1), Value::floating(1e16)}, {{{-1e16, 0}, true}}, 0},
        {"[1j, 1]", {Value::complex(0, 1), Value::integer(1)}, {{{0, 1}, false}}, 0},
        {"[1, 2, 1]",
         {Value::integer(1), Value::integer(2), Value::integer(1)},
         {{{-1, 0}, false}, {{-1, 0}, false}},
         1e-7},
    };
    PrecisionGuard guard(53);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = roots_of(row.coefficients);
        ASSERT_TRUE(r.has_value()) << r.error().message;
        const auto got = roots_list(*r);
        // Stops before the loop, which indexes both lists by the same i.
        ASSERT_EQ(got.size(), row.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].real, row.expected[i].real) << i;
            if (row.tol == 0) {
                EXPECT_EQ(got[i].z, row.expected[i].z) << i;
            } else {
                EXPECT_NEAR(std::abs(got[i].z - row.expected[i].z), 0, row.tol) << i;
            }
        }
    }
    // The double root keeps imaginary parts of about 1e-8, above the clean-up threshold.
    const auto double_root = roots_list(*roots_of({Value::integer(1), Value::integer(2), Value::integer(1)}));
    // A rounding error of about 2e-16 in the polynomial moves a double root by its square root,
    // about 1.5e-8.
    EXPECT_GT(std::fabs(double_root[0].z.imag()), 1e-10);
}

TEST(Polyroots, DoubleRefusals) {
    PrecisionGuard guard(53);
    struct Row {
        const char *name;
        std::vector<Value> coefficients;
        PyErrorKind kind;
        const char *message;
    };
    // The leading coefficient alone decides the first row: [0, 1] is not the zero polynomial, yet
    // gets that message. In the second row the text wins over the zero, so the coefficients are
    // converted before the leading one is tested.
    const Row rows[] = {
        {"zero leading",
         {Value::integer(0), Value::integer(1)},
         PyErrorKind::Value,
         "Input to polyroots must not be the zero polynomial"},
        {"text before the zero test",
         {Value::integer(0), value_str_new("x")},
         PyErrorKind::Type,
         "a number is required"},
        {"nan coefficient",
         {Value::integer(1), Value::floating(NAN)},
         PyErrorKind::Unsupported,
         "polyroots did not converge"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = roots_of(row.coefficients);
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(r.error().kind, row.kind);
        EXPECT_EQ(r.error().message, row.message);
    }
}

// Above 53 bits: Mpf real roots, Complex complex ones, its own refusals, and the fallback to
// doubles for what it declines.
TEST(Polyroots, Multiprecision) {
    PrecisionGuard guard(100);
    // Real roots come back as Mpf, ascending, within a few ulps of the integers.
    const std::vector<std::vector<Value>> integer_roots = {
        {Value::integer(1), Value::integer(-3), Value::integer(2)},
        {Value::integer(1), Value::integer(-6), Value::integer(11), Value::integer(-6)},
    };
    for (const auto &coefficients : integer_roots) {
        SCOPED_TRACE(coefficients.size());
        auto r = roots_of(coefficients);
        ASSERT_TRUE(r.has_value()) << r.error().message;
        const auto items = *py_to_vec(*r);
        // A polynomial with n coefficients has degree n - 1 and as many roots.
        ASSERT_EQ(items.size(), coefficients.size() - 1);
        for (std::size_t i = 0; i < items.size(); ++i) {
            ASSERT_TRUE(items[i].is(ValueKind::Mpf));
            Mpf diff(128);
            // The expected roots are 1, 2, 3 in ascending order, hence i + 1.
            mpfr_sub_ui(diff.raw(), value_mpf(items[i]).raw(), i + 1, MPFR_RNDN);
            // Zero is tested first because MPFR defines no exponent for it. An exponent below -93
            // means a difference under 2^-94, which is 32 units in the last place for the root 1
            // at 100 bits.
            EXPECT_TRUE(mpfr_zero_p(diff.raw()) || mpfr_get_exp(diff.raw()) < -93) << i;
        }
    }
    auto imaginary = roots_of({Value::integer(1), Value::integer(0), Value::integer(1)});
    ASSERT_TRUE(imaginary.has_value());
    const auto pair = roots_list(*imaginary);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_FALSE(pair[0].real);
    // Complex roots carry doubles even at 100 bits, so exact comparison with -i and i works.
    EXPECT_EQ(pair[0].z, std::complex<double>(0, -1));
    EXPECT_EQ(pair[1].z, std::complex<double>(0, 1));
    auto three = roots_of({Value::integer(3)});
    ASSERT_TRUE(three.has_value());
    EXPECT_TRUE(py_to_vec(*three)->empty());

    struct Row {
        const char *name;
        std::vector<Value> coefficients;
        PyErrorKind kind;
        const char *message;
    };
    // Compare the 53-bit tests: there the double root is answered with two close values, [] and
    // [0] give empty lists, and a zero leading coefficient is a Value error instead of a
    // ZeroDivision.
    const Row rows[] = {
        {"double root",
         {Value::integer(1), Value::integer(2), Value::integer(1)},
         PyErrorKind::Other,
         "NoConvergence"},
        {"empty", {}, PyErrorKind::Value, "Input to polyroots must not be the zero polynomial"},
        {"[0]",
         {Value::integer(0)},
         PyErrorKind::Value,
         "Input to polyroots must not be the zero polynomial"},
        {"zero leading", {Value::integer(0), Value::integer(1)}, PyErrorKind::ZeroDivision, ""},
        {"complex zero leading", {Value::complex(0, 0), Value::integer(1)}, PyErrorKind::ZeroDivision, ""},
        {"text goes to the double finder",
         {Value::integer(1), value_str_new("x")},
         PyErrorKind::Type,
         "a number is required"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto e = roots_of(row.coefficients);
        ASSERT_FALSE(e.has_value());
        EXPECT_EQ(e.error().kind, row.kind);
        EXPECT_EQ(e.error().message, row.message);
    }
    // Above 1000 bits lists of two or more coefficients are solved in doubles.
    mp_context().precision = 1001;
    auto wide = roots_of({Value::integer(1), Value::integer(-3), Value::integer(2)});
    ASSERT_TRUE(wide.has_value());
    const auto floats = *py_to_vec(*wide);
    ASSERT_EQ(floats.size(), 2u);
    EXPECT_TRUE(floats[0].is(ValueKind::Float));
    auto empty = roots_of({});
    // The empty list is not handed to the double finder, which would return an empty list for it.
    ASSERT_FALSE(empty.has_value());
}

// A zero divisor gives no value instead of infinities. A NaN divisor is not zero, so it does give
// a value, with NaN in both parts.
TEST(Polyroots, ComplexQuotient) {
    EXPECT_FALSE(complex_quotient({1, 1}, {0, 0}).has_value());
    EXPECT_EQ(*complex_quotient({1, 0}, {0, 1}), std::complex<double>(0, -1));
    EXPECT_EQ(*complex_quotient({4, 2}, {2, 0}), std::complex<double>(2, 1));
    const auto nan = complex_quotient({1, 0}, {NAN, 0});
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(nan->real()) && std::isnan(nan->imag()));
}

} // namespace
} // namespace quvo
