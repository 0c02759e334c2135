/*
 * Checks Python-style rounding of floats, bools, integers and fractions through py_round, and the
 * exact rational rounding through rational_round_half_even. One table lists inputs with the kind
 * and repr they must give, a second lists inputs that must fail with a certain error, and a third
 * rounds plain ratios to whole numbers. Small helpers build the input values. A digit count that
 * is left out is a case of its own: the result is then an integer, while with a count a float
 * stays a float and a fraction stays a fraction.
 */
#include <quvo/runtime.hpp>
#include "runtime/pyfmt.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace quvo;

namespace {

// Takes the digits as text because the value is too long for any C++ integer literal.
Value big(const char *digits) {
    return int_normalize(mpz_class(digits));
}
// mpq_class does not reduce the pair it is given, so callers must pass lowest terms with a
// positive denominator, such as 5 and 2, not 10 and 4.
Value frac(long n, long d) {
    return value_fraction_new(mpq_class(n, d));
}
Value num(double x) {
    return Value::floating(x);
}
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// This value has no positive counterpart in 64 bits, so code that simply negates a digit count
// would overflow on it.
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

} // namespace

// round() results: kind and repr, halves to even on every path.
TEST(PyRound, Results) {
    // Ties go to the even neighbour: 2.5 gives 2, -7/2 gives -4, and 250 to hundreds lies between
    // 200 and 300 and gives 200. But 2.675 is no tie, since the stored double is slightly below
    // it, so it gives 2.67. With a count so low that nothing is left, a float gives a zero that
    // keeps its sign, so -1.5 gives -0.0. Integers come back unchanged even with a negative count.
    struct Row {
        const char *name;
        Value x;
        std::optional<std::int64_t> ndigits;
        ValueKind kind;
        const char *repr;
    } rows[] = {
        {"stored below the half", num(2.675), 2, ValueKind::Float, "2.67"},
        {"half to even zero", num(0.5), {}, ValueKind::Int, "0"},
        {"half to even two", num(1.5), {}, ValueKind::Int, "2"},
        {"half to even two down", num(2.5), {}, ValueKind::Int, "2"},
        {"negative half is Int zero", num(-0.5), {}, ValueKind::Int, "0"},
        {"negative two and a half", num(-2.5), {}, ValueKind::Int, "-2"},
        {"whole float", num(7.0), {}, ValueKind::Int, "7"},
        {"two to the 63", num(9223372036854775808.0), {}, ValueKind::BigInt, "9223372036854775808"},
        {"tens", num(123.456), -1, ValueKind::Float, "120.0"},
        {"tens half to even", num(25.0), -1, ValueKind::Float, "20.0"},
        {"tens half up to even", num(15.5), -1, ValueKind::Float, "20.0"},
        {"exact power", num(1e22), -22, ValueKind::Float, "1e+22"},
        {"one digit", num(123.456), 1, ValueKind::Float, "123.5"},
        {"negative zero kept", num(-0.0), 2, ValueKind::Float, "-0.0"},
        {"many digits", num(0.1), 30, ValueKind::Float, "0.1"},
        {"tiny with many digits", num(5e-324), 400, ValueKind::Float, "5e-324"},
        {"beyond the formatter", num(0.1), kMax64, ValueKind::Float, "0.1"},
        {"below -308 positive", num(1.5), -400, ValueKind::Float, "0.0"},
        {"below -308 negative", num(-1.5), -400, ValueKind::Float, "-0.0"},
        {"int64 minimum ndigits", num(-1.5), kMin64, ValueKind::Float, "-0.0"},
        {"nan with ndigits", num(kNan), 2, ValueKind::Float, "nan"},
        {"inf with ndigits", num(-kInf), -2, ValueKind::Float, "-inf"},
        {"bool", Value::boolean(true), {}, ValueKind::Int, "1"},
        {"bool with ndigits is a float", Value::boolean(true), 2, ValueKind::Float, "1.0"},
        {"int unchanged", Value::integer(1234), -2, ValueKind::Int, "1234"},
        {"bigint unchanged", big("123456789012345678901234"), -5, ValueKind::BigInt,
         "123456789012345678901234"},
        {"fraction to digits", frac(1, 3), 2, ValueKind::Fraction, "Fraction(33, 100)"},
        {"fraction to hundreds, half to even", frac(250, 1), -2, ValueKind::Fraction, "Fraction(200, 1)"},
        {"fraction already exact", frac(1, 2), 5, ValueKind::Fraction, "Fraction(1, 2)"},
        {"fraction to integer", frac(5, 2), {}, ValueKind::Int, "2"},
        {"negative fraction", frac(-7, 2), {}, ValueKind::Int, "-4"},
        {"negative fraction half", frac(-5, 2), {}, ValueKind::Int, "-2"},
        {"fraction at the digit limit", frac(1, 3), -10000, ValueKind::Fraction, "Fraction(0, 1)"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = py_round(row.x, row.ndigits);
        ASSERT_TRUE(r.has_value()) << r.error().debug_text();
        // The kind is checked apart from the repr, because an Int and a BigInt print alike.
        EXPECT_EQ(r->kind(), row.kind);
        EXPECT_EQ(value_repr(*r), row.repr);
    }
    // 1e300 as a double is not exactly a one with 300 zeros, so only the length of its 301 digits
    // is checked.
    auto r = py_round(num(1e300), std::nullopt);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->kind(), ValueKind::BigInt);
    EXPECT_EQ(value_repr(*r).size(), 301u);
}

TEST(PyRound, Failures) {
    // Fractions take counts up to 10000 either way: -10000 passes in the table above, and 10001
    // fails here. 1.7e308 rounded to a multiple of 1e308 would be 2e308, past the largest double,
    // so it overflows.
    struct Row {
        const char *name;
        Value x;
        std::optional<std::int64_t> ndigits;
        PyError expected;
    } rows[] = {
        {"nan to integer", num(kNan), {}, PyError::value("cannot convert float NaN to integer")},
        {"inf to integer", num(kInf), {}, PyError::overflow()},
        {"fraction beyond 10000", frac(1, 3), 10001, PyError::unsupported("round to beyond 10000 digits")},
        {"fraction int64 minimum", frac(1, 3), kMin64, PyError::unsupported("round to beyond 10000 digits")},
        {"complex", Value::complex(1, 1), {}, PyError::type("a number is required")},
        {"str", value_str_new("1"), 2, PyError::type("a number is required")},
        {"rounding leaves the range", num(1.7e308), -308, PyError::overflow()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = py_round(row.x, row.ndigits);
        // The value is printed only when the call succeeded against expectation; on an error there
        // is none to read.
        ASSERT_FALSE(r.has_value()) << value_repr(*r);
        EXPECT_EQ(r.error(), row.expected);
    }
}

TEST(RationalRoundHalfEven, Halves) {
    // Each ratio comes with its negative, so rounding that always goes up or down would fail: 3/2
    // gives 2 and -3/2 gives -2, while 1/2 and -1/2 both give 0. The thirds are no ties and go to
    // the nearest integer.
    struct Row {
        long n, d;
        long expected;
    } rows[] = {{1, 2, 0}, {3, 2, 2}, {5, 2, 2},   {-1, 2, 0},  {-3, 2, -2}, {-5, 2, -2},
                {7, 3, 2}, {8, 3, 3}, {-7, 3, -2}, {-8, 3, -3}, {6, 1, 6},   {-6, 1, -6}};
    for (const auto &row : rows) {
        SCOPED_TRACE(std::to_string(row.n) + "/" + std::to_string(row.d));
        EXPECT_EQ(rational_round_half_even(mpq_class(row.n, row.d)), row.expected);
    }
}
