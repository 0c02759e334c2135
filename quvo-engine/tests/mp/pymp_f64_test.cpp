/*
 * Checks the double-precision special functions, first through mpmath_call with tables of values
 * and refusals, then by calling ortho_poly_value, zeta and gamma_p_q directly. The tables fix what
 * a caller sees: a Float value, or an error with an exact kind and text. The direct calls reach
 * behaviour below that layer, such as the NaN that ortho_poly_value answers when the result
 * exceeds the float range. No test here sets the working precision, so the Float results depend on
 * the context the tests start with.
 */
#include "mp/pymp.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace quvo {
namespace {

// Taking a vector by value lets the tables write list_of({1, 2, 3}), and list_of({}) for the empty
// list.
Value list_of(std::vector<double> xs) {
    return value_list_of_floats(xs);
}

// Double-precision special functions against mpmath's values (relative tolerance), exact where
// the computation is exact.
TEST(SpecialFunctions, Values) {
    struct Row {
        const char *name;
        const char *fn;
        std::vector<Value> args;
        double expected;
        // Relative to |expected|; 0 demands exact equality, which suits results that are exact or
        // round to a known double.
        double rel_tol;
    };
    // Many expected values can be checked by hand. zeta(61) is about 1 + 2^-61, far below the
    // spacing 2^-52 of doubles above 1, so it rounds to 1. beta(2, 3) is 1! * 2! / 4! = 1/12.
    // gammainc with two arguments is the upper integral, so order 1 from 2 gives exp(-2). T_3(0.5)
    // = 4 * 0.125 - 1.5 = -1, and P_2(0.5) = (0.75 - 1) / 2 = -0.125. polyval takes the highest
    // power first: 1 * 4 + 2 * 2 + 3 = 11, and no coefficients give 0.
    const Row rows[] = {
        {"zeta(2) = pi^2/6", "zeta", {Value::integer(2)}, 1.6449340668482264, 4e-16},
        {"zeta(3.5)", "zeta", {Value::floating(3.5)}, 1.1267338673170566, 4e-16},
        {"zeta(61)", "zeta", {Value::integer(61)}, 1.0, 0},
        {"beta(2, 3) = 1/12", "beta", {Value::integer(2), Value::integer(3)}, 1.0 / 12, 1e-15},
        {"beta(-0.5, 1) is negative", "beta", {Value::floating(-0.5), Value::integer(1)}, -2.0, 1e-15},
        {"beta(2.5, 1.5)", "beta", {Value::floating(2.5), Value::floating(1.5)}, 0.19634954084936207, 1e-15},
        {"gammainc(1, 0) = gamma(1)", "gammainc", {Value::integer(1), Value::integer(0)}, 1.0, 0},
        {"gammainc(1, 2) = exp(-2)",
         "gammainc",
         {Value::integer(1), Value::integer(2)},
         0.1353352832366127,
         1e-15},
        {"gammainc(2.5, 1.5) series",
         "gammainc",
         {Value::floating(2.5), Value::floating(1.5)},
         0.9305194427867924,
         1e-14},
        {"gammainc(3, 10) continued fraction",
         "gammainc",
         {Value::integer(3), Value::integer(10)},
         0.005538791431023152,
         1e-14},
        {"gammainc(0.5, 0.1)",
         "gammainc",
         {Value::floating(0.5), Value::floating(0.1)},
         1.1604624847937441,
         1e-14},
        {"gammainc with one argument is gamma",
         "gammainc",
         {Value::floating(2.5)},
         1.3293403881791372,
         1e-15},
        {"besselj(0, 0)", "besselj", {Value::integer(0), Value::integer(0)}, 1.0, 0},
        {"besselj(1, 2.5)", "besselj", {Value::integer(1), Value::floating(2.5)}, 0.49709410246427405, 1e-15},
        {"besselj(-3, 7)",
         "besselj",
         {Value::floating(-3.0), Value::floating(7.0)},
         0.16755558799533424,
         1e-14},
        {"chebyt(3, 0.5)", "chebyt", {Value::integer(3), Value::floating(0.5)}, -1.0, 0},
        {"chebyt(10, 0.3)", "chebyt", {Value::integer(10), Value::floating(0.3)}, 0.9955225088, 1e-15},
        {"chebyt(0, x)", "chebyt", {Value::integer(0), Value::floating(0.3)}, 1.0, 0},
        {"legendre(2, 0.5)", "legendre", {Value::integer(2), Value::floating(0.5)}, -0.125, 0},
        {"legendre(1, x) is x", "legendre", {Value::integer(1), Value::floating(0.3)}, 0.3, 0},
        {"legendre(5, 0.7)",
         "legendre",
         {Value::integer(5), Value::floating(0.7)},
         -0.3651987499999999,
         1e-15},
        // Degree 5000 at a subnormal argument: exact numbers of millions of bits, still quick.
        {"chebyt(5000, 5e-324)", "chebyt", {Value::integer(5000), Value::floating(5e-324)}, 1.0, 0},
        {"legendre(5000, 5e-324)",
         "legendre",
         {Value::integer(5000), Value::floating(5e-324)},
         0.011283227495479843,
         1e-15},
        {"chebyt(5000, 0.1)",
         "chebyt",
         {Value::integer(5000), Value::floating(0.1)},
         -0.24442090600197036,
         1e-12},
        {"legendre(5000, 0.1)",
         "legendre",
         {Value::integer(5000), Value::floating(0.1)},
         -0.0022121853115437827,
         1e-12},
        {"polyval([1, 2, 3], 2)", "polyval", {list_of({1, 2, 3}), Value::integer(2)}, 11.0, 0},
        {"polyval([], 2)", "polyval", {list_of({}), Value::integer(2)}, 0.0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = mpmath_call(row.fn, row.args);
        // The streamed message is evaluated only when the assertion fails, so error() is not
        // touched on a result that holds a value.
        ASSERT_TRUE(r.has_value()) << r.error().message;
        ASSERT_TRUE(r->is(ValueKind::Float));
        if (row.rel_tol == 0) {
            EXPECT_EQ(r->as_float(), row.expected);
        } else {
            // EXPECT_NEAR takes an absolute bound, hence the scaling. For gammainc(1, 2) it is
            // 0.135 * 1e-15, about 1.4e-16, or nearly five spacings of doubles of that size.
            EXPECT_NEAR(r->as_float(), row.expected, std::fabs(row.expected) * row.rel_tol);
        }
    }
}

// Every refusal with its kind and text; a missing second argument is reported after the first
// argument's own checks where the order says so.
TEST(SpecialFunctions, Errors) {
    struct Row {
        const char *name;
        const char *fn;
        std::vector<Value> args;
        PyErrorKind kind;
        const char *message;
    };
    // Rows with two faults at once pin the order of checks: chebyt(5001) reports the degree
    // although its argument is missing, while besselj(1.5) reports the missing argument before the
    // non-integer order. A NaN order is refused by gammainc, besselj and the polynomials, and a
    // plain comparison such as order <= 0 would let it through. gammainc(200, 1) is close to 199!,
    // about 4e372, beyond the largest double of about 1.8e308. An order of 2000000 is an integer
    // but gets the same text as 1.5.
    const Row rows[] = {
        {"zeta(1)", "zeta", {Value::integer(1)}, PyErrorKind::Value, "zeta(1) is a pole"},
        {"zeta(0.5)", "zeta", {Value::floating(0.5)}, PyErrorKind::Unsupported, "mpmath.zeta for s <= 1"},
        {"beta(0, 1)", "beta", {Value::integer(0), Value::integer(1)}, PyErrorKind::Value, "beta"},
        {"beta missing", "beta", {Value::integer(2)}, PyErrorKind::Type, "beta() missing an argument"},
        {"gammainc(0, 1)",
         "gammainc",
         {Value::integer(0), Value::integer(1)},
         PyErrorKind::Unsupported,
         "mpmath.gammainc of an order <= 0"},
        {"gammainc(nan, 1)",
         "gammainc",
         {Value::floating(NAN), Value::integer(1)},
         PyErrorKind::Unsupported,
         "mpmath.gammainc of an order <= 0"},
        {"gammainc(200, 1) overflows",
         "gammainc",
         {Value::integer(200), Value::integer(1)},
         PyErrorKind::Overflow,
         ""},
        {"besselj(1.5, 1)",
         "besselj",
         {Value::floating(1.5), Value::integer(1)},
         PyErrorKind::Unsupported,
         "mpmath.besselj of a non-integer order"},
        {"besselj(2000000, 1)",
         "besselj",
         {Value::integer(2000000), Value::integer(1)},
         PyErrorKind::Unsupported,
         "mpmath.besselj of a non-integer order"},
        {"besselj missing",
         "besselj",
         {Value::floating(1.5)},
         PyErrorKind::Type,
         "besselj() missing an argument"},
        {"chebyt(5001)",
         "chebyt",
         {Value::integer(5001)},
         PyErrorKind::Unsupported,
         "mpmath.orthogonal polynomial of this degree"},
        {"legendre(-1, 0)",
         "legendre",
         {Value::integer(-1), Value::integer(0)},
         PyErrorKind::Unsupported,
         "mpmath.orthogonal polynomial of this degree"},
        {"chebyt(2.5, 0)",
         "chebyt",
         {Value::floating(2.5), Value::integer(0)},
         PyErrorKind::Unsupported,
         "mpmath.orthogonal polynomial of this degree"},
        {"chebyt missing", "chebyt", {Value::integer(3)}, PyErrorKind::Type, "chebyt() missing an argument"},
        {"legendre at nan",
         "legendre",
         {Value::integer(3), Value::floating(NAN)},
         PyErrorKind::Value,
         "cannot convert NaN to integer ratio"},
        {"chebyt at inf",
         "chebyt",
         {Value::integer(3), Value::floating(INFINITY)},
         PyErrorKind::Overflow,
         ""},
        {"besselj(nan, 1)",
         "besselj",
         {Value::floating(NAN), Value::integer(1)},
         PyErrorKind::Unsupported,
         "mpmath.besselj of a non-integer order"},
        {"chebyt(nan, 0)",
         "chebyt",
         {Value::floating(NAN), Value::integer(0)},
         PyErrorKind::Unsupported,
         "mpmath.orthogonal polynomial of this degree"},
        {"zeta(-inf)",
         "zeta",
         {Value::floating(-INFINITY)},
         PyErrorKind::Unsupported,
         "mpmath.zeta for s <= 1"},
        {"zeta of text", "zeta", {value_str_new("2")}, PyErrorKind::Type, "a number is required"},
        {"gammainc at text",
         "gammainc",
         {Value::integer(1), value_str_new("x")},
         PyErrorKind::Type,
         "a number is required"},
        {"polyval missing", "polyval", {list_of({1})}, PyErrorKind::Type, "polyval() missing an argument"},
        {"polyval of a number",
         "polyval",
         {Value::integer(3), Value::integer(2)},
         PyErrorKind::Type,
         "object is not iterable"},
        {"polyval of a text coefficient",
         "polyval",
         {value_list_new({Value::integer(1), value_str_new("x")}), Value::integer(2)},
         PyErrorKind::Type,
         "a number is required"},
        {"polyval of text",
         "polyval",
         {list_of({1}), value_str_new("x")},
         PyErrorKind::Type,
         "a number is required"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = mpmath_call(row.fn, row.args);
        // A value here has to end the test, since error() below may be read only from a failed
        // result.
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(r.error().kind, row.kind);
        // The whole text is compared, so rewording a message in the engine means changing its row
        // too.
        EXPECT_EQ(r.error().message, row.message);
    }
}

// Exact rational recurrences: large degrees stay exact until the final rounding.
TEST(SpecialFunctions, OrthoPolyExact) {
    // The polynomials have known values at these points: T_n(1) = 1 for every n, P_n(-1) = (-1)^n,
    // which is -1 for n = 201, and T_4(0) = 1 as the constant term of 8x^4 - 8x^2 + 1.
    EXPECT_EQ(ortho_poly_value(OrthoPoly::ChebyshevT, 200, mpq_class(1)), 1.0);
    EXPECT_EQ(ortho_poly_value(OrthoPoly::LegendreP, 201, mpq_class(-1)), -1.0);
    EXPECT_EQ(ortho_poly_value(OrthoPoly::ChebyshevT, 4, mpq_class(0)), 1.0);
    // T_n(3) grows beyond the float range: the conversion fails and answers NaN.
    EXPECT_TRUE(std::isnan(ortho_poly_value(OrthoPoly::ChebyshevT, 1000, mpq_class(3))));
    // Far beyond the float range at once, also for the widest floats and the highest degree.
    const mpq_class huge((mpz_class(1) << 1024) - (mpz_class(1) << 971)); // the largest float
    // The exact T_5000 of this argument would need about 5000 * 1024 bits, over five million, so
    // the answer should come from an estimate of its size and not from running the recurrence.
    EXPECT_TRUE(std::isnan(ortho_poly_value(OrthoPoly::ChebyshevT, 5000, huge)));
    // A negative argument must end in the same NaN, so the size has to be judged by magnitude.
    EXPECT_TRUE(std::isnan(ortho_poly_value(OrthoPoly::LegendreP, 5000, -huge)));
    // A low degree overflows too: P_3(x) = (5x^3 - 3x) / 2, and x^3 = 2^1026 is already past the
    // float limit of 2^1024.
    EXPECT_TRUE(std::isnan(ortho_poly_value(OrthoPoly::LegendreP, 3, mpq_class(mpz_class(1) << 342))));
    // Near the edge the recurrence still runs: T_2(2^500) = 2^1001 - 1 rounds to 2^1001.
    EXPECT_EQ(ortho_poly_value(OrthoPoly::ChebyshevT, 2, mpq_class(mpz_class(1) << 500)), 0x1p1001);
    // P_2(x) = (3x^2 - 1) / 2 gives 1.5 * 2^1000 - 0.5, which rounds to 1.5 * 2^1000, written
    // 0x1.8p1000.
    EXPECT_EQ(ortho_poly_value(OrthoPoly::LegendreP, 2, mpq_class(mpz_class(1) << 500)), 0x1.8p1000);
}

// NaN passes the order checks of zeta and answers NaN.
TEST(SpecialFunctions, ZetaOfNan) {
    // Comparisons with NaN are false, so a guard rewritten from s <= 1 to !(s > 1) would turn this
    // answer into a refusal.
    auto r = zeta(NAN);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(std::isnan(*r));
}

// The pair holds the regularised lower and upper incomplete gamma functions, which add up to 1. At
// 0 the lower part is empty and at infinity it is everything, so both ends are compared exactly.
// For order 3 at 2 the upper part is exp(-2) * (1 + 2 + 2), about 0.677, and the lower about
// 0.323; only their sum is checked, within a few spacings of doubles near 1.
TEST(SpecialFunctions, GammaPQ) {
    const auto [p0, q0] = gamma_p_q(2.0, 0.0);
    EXPECT_EQ(p0, 0.0);
    EXPECT_EQ(q0, 1.0);
    const auto [pi, qi] = gamma_p_q(2.0, INFINITY);
    EXPECT_EQ(pi, 1.0);
    EXPECT_EQ(qi, 0.0);
    const auto [p, q] = gamma_p_q(3.0, 2.0);
    EXPECT_NEAR(p + q, 1.0, 1e-15);
}

} // namespace
} // namespace quvo
