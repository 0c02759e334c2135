/*
 * Checks numerical integration and root finding by bisection, mostly through mpmath_call with the
 * names "quad" and "findroot", and in one test by calling the Gauss-Kronrod routines directly. C++
 * functions are wrapped as callable Values, interval ends become a list Value, and the two travel
 * as an argument vector with the function first. The larger tests run over tables of rows, where
 * an expected number or an expected error decides the outcome. The working precision is shared
 * state in mp_context(), so the test that changes it holds a guard for each row.
 */
#include "mp/pymp.hpp"
#include "mp/pympf.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quvo {
namespace {

// Swaps the working precision for the length of a scope. A failed ASSERT leaves the test by
// returning, so the old value has to be put back by the destructor, or later tests would run at
// the wrong precision.
class PrecisionGuard {
public:
    // The initialiser reads the old precision before the body overwrites it.
    explicit PrecisionGuard(std::uint64_t bits) : saved_(mp_context().precision) {
        mp_context().precision = bits;
    }
    ~PrecisionGuard() { mp_context().precision = saved_; }

private:
    std::uint64_t saved_;
};

// Makes a callable Value out of a double function. The argument goes through value_to_f64, so it
// need not be a Float already, and a failed conversion becomes the error of the call.
Value real_fn(double (*fn)(double)) {
    return value_function_new([fn](std::span<const Value> a) -> PyResult {
        auto x = value_to_f64(a[0]);
        if (!x)
            return std::unexpected(x.error());
        // The sample is a double whatever the working precision, so the rows at 103 bits still
        // integrate values with 53-bit accuracy. Their tolerances have to allow for that.
        return Value::floating(fn(*x));
    });
}

double exp_over_sqrt(double x) { return std::exp(-x) / std::sqrt(x); }

Value points(std::vector<double> xs) {
    return value_list_of_floats(xs);
}

// The order is fixed: integrand first, then the list of points.
PyResult quad_call(const Value &f, const Value &pts) {
    const std::vector<Value> args{f, pts};
    return mpmath_call("quad", args);
}

double sin_fn(double x) {
    return std::sin(x);
}
double inv_sqrt(double x) {
    return 1 / std::sqrt(x);
}
double exp_neg(double x) {
    return std::exp(-x);
}
double gauss(double x) {
    return std::exp(-x * x);
}
// Constant and nonzero, so the 0 expected on [1, 1] comes from the zero width of the interval and
// not from the integrand.
double one_fn(double) {
    return 1.0;
}

// Finite intervals by tanh-sinh, infinite ones by mapped Gauss-Kronrod.
TEST(Quad, Integrals) {
    struct Row {
        const char *name;
        std::uint64_t prec;
        Value f;
        Value pts;
        double expected;
        // Absolute bound for EXPECT_NEAR; a value of 0 asks for an exact match.
        double tol;
    };
    // This double is about 1.2e-16 below pi. The sine integral changes only with the square of
    // that gap, so 2.0 is still the right expectation within 1e-14.
    const double pi = 3.141592653589793;
    // Swapping the ends negates the result, for finite and infinite intervals alike. An inner
    // point only splits the interval: sine over [0, pi/2] and [pi/2, pi] gives 1 + 1 = 2.
    const Row rows[] = {
        {"sin on [0, pi] at 53", 53, real_fn(sin_fn), points({0, pi}), 2.0, 1e-14},
        {"sin on [0, pi] at 103", 103, real_fn(sin_fn), points({0, pi}), 2.0, 1e-14},
        {"sin on [pi, 0] is negated", 53, real_fn(sin_fn), points({pi, 0}), -2.0, 1e-14},
        {"sin on [0, pi/2, pi]", 53, real_fn(sin_fn), points({0, pi / 2, pi}), 2.0, 1e-14},
        // Nodes stop at a relative distance 2^-(p+10) from the ends, which leaves the tail
        // 2 sqrt(2^-64) of this end singularity out at 53 bits (mpmath answers the same).
        {"1/sqrt(x) on [0, 1] at 53", 53, real_fn(inv_sqrt), points({0, 1}), 1.9999999994694173, 4e-16},
        {"1/sqrt(x) on [0, 1] at 103", 103, real_fn(inv_sqrt), points({0, 1}), 2.0, 1e-15},
        {"exp(-x) on [0, inf]", 53, real_fn(exp_neg), points({0, INFINITY}), 1.0, 1e-12},
        {"exp(-x) on [inf, 0]", 53, real_fn(exp_neg), points({INFINITY, 0}), -1.0, 1e-12},
        {"exp(-x^2) on the line", 53, real_fn(gauss), points({-INFINITY, INFINITY}), std::sqrt(pi), 1e-12},
        {"exp(-x^2) on (-inf, 0]", 103, real_fn(gauss), points({-INFINITY, 0}), std::sqrt(pi) / 2, 1e-12},
        {"[1, 1] is 0", 53, real_fn(one_fn), points({1, 1}), 0.0, 0},
        // The mapped rule reaches the finite end, where this integrand is infinite.
        {"exp(-x)/sqrt(x) on [0, inf]", 53, real_fn(exp_over_sqrt), points({0, INFINITY}), std::sqrt(pi), 1e-7},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Created inside the loop, so the row's precision ends with the row.
        PrecisionGuard guard(row.prec);
        auto r = quad_call(row.f, row.pts);
        ASSERT_TRUE(r.has_value()) << r.error().message;
        // The result must be a Float in the 103-bit rows too, and as_float below depends on it.
        ASSERT_TRUE(r->is(ValueKind::Float));
        EXPECT_NEAR(r->as_float(), row.expected, row.tol);
    }
}

// Complex integrands give Complex results unless the imaginary part cancels to exactly 0.
TEST(Quad, ComplexIntegrands) {
    // This is e^(ix), whose integral over [0, 1] is sin 1 + i(1 - cos 1), about 0.841 + 0.460i.
    const Value eix = value_function_new([](std::span<const Value> a) -> PyResult {
        const double x = a[0].as_float();
        return Value::complex(std::cos(x), std::sin(x));
    });
    auto r = quad_call(eix, points({0, 1}));
    ASSERT_TRUE(r && r->is(ValueKind::Complex));
    EXPECT_NEAR(r->re(), std::sin(1.0), 1e-14);
    EXPECT_NEAR(r->im(), 1 - std::cos(1.0), 1e-14);
    // The samples are Complex with an imaginary part of exactly 0, so the imaginary sum is 0 as
    // well and the answer drops to a Float. The integral of x over [0, 2] is 2.
    const Value real_complex = value_function_new(
        [](std::span<const Value> a) -> PyResult { return Value::complex(a[0].as_float(), 0.0); });
    auto f = quad_call(real_complex, points({0, 2}));
    ASSERT_TRUE(f && f->is(ValueKind::Float));
    EXPECT_NEAR(f->as_float(), 2.0, 1e-14);
    // The mapped rule carries both parts too: e^((i-1)x) on [0, inf] is (1 + i)/2.
    const Value damped = value_function_new([](std::span<const Value> a) -> PyResult {
        const double x = a[0].as_float();
        return Value::complex(std::exp(-x) * std::cos(x), std::exp(-x) * std::sin(x));
    });
    auto tail = quad_call(damped, points({0, INFINITY}));
    ASSERT_TRUE(tail && tail->is(ValueKind::Complex));
    EXPECT_NEAR(tail->re(), 0.5, 1e-13);
    EXPECT_NEAR(tail->im(), 0.5, 1e-13);
}

// A failure at an interior node ends the integration; at an end node it counts as 0.
TEST(Quad, Errors) {
    // Fails only for x <= 0, which on [0, 1] is the left end alone, so the integral of the
    // constant 1 must still come out as 1.
    const Value fails_at_end = value_function_new([](std::span<const Value> a) -> PyResult {
        if (a[0].as_float() <= 0)
            return std::unexpected(PyError::zero_division());
        return Value::floating(1.0);
    });
    auto ok = quad_call(fails_at_end, points({0, 1}));
    ASSERT_TRUE(ok.has_value()) << ok.error().message;
    EXPECT_NEAR(ok->as_float(), 1.0, 1e-14);
    // Fails over the right half of [0, 1], where interior nodes lie. The callable's own message
    // must reach the caller unchanged.
    const Value fails_inside = value_function_new([](std::span<const Value> a) -> PyResult {
        if (a[0].as_float() > 0.5)
            return std::unexpected(PyError::value("boom"));
        return Value::floating(1.0);
    });
    auto bad = quad_call(fails_inside, points({0, 1}));
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().message, "boom");
    auto one_point = quad_call(real_fn(sin_fn), points({0}));
    ASSERT_FALSE(one_point.has_value());
    EXPECT_EQ(one_point.error().message, "quad needs at least two points");
    auto not_callable = quad_call(Value::integer(3), points({0, 1}));
    ASSERT_FALSE(not_callable.has_value());
    EXPECT_EQ(not_callable.error().message, "object is not callable");
    // The list mixes a valid number with text; only the kind of the error is pinned here, not its
    // wording.
    auto text_point = quad_call(real_fn(sin_fn), value_list_new({Value::integer(0), value_str_new("x")}));
    ASSERT_FALSE(text_point.has_value());
    EXPECT_EQ(text_point.error().kind, PyErrorKind::Type);
    const std::vector<Value> missing{real_fn(sin_fn)};
    auto m = mpmath_call("quad", missing);
    ASSERT_FALSE(m.has_value());
    EXPECT_EQ(m.error().message, "quad() missing an argument");
}

// The adaptive rule alone: exact on low-degree polynomials, and it stops on a split it cannot make.
TEST(Quad, GaussKronrod) {
    // The antiderivative x^4/4 + x^2/2 gives 4 + 2 = 6 at x = 2. The 15-point rule and the
    // lower-order rule inside it are both exact for a cubic, so the error estimate must be near 0
    // as well as the value being right.
    const Integrand cubic = [](double x) -> PyResultOf<ComplexPair> {
        return ComplexPair{x * x * x + x, 0.0};
    };
    auto r = gauss_kronrod_15(cubic, 0.0, 2.0);
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->value.re, 6.0, 1e-14);
    EXPECT_LT(r->error, 1e-13);
    // The jump spoils the estimate in whichever piece contains it, which drives the refinement
    // towards 0.3. The area to its right is 1 - 0.3 = 0.7.
    const Integrand step = [](double x) -> PyResultOf<ComplexPair> {
        return ComplexPair{x < 0.3 ? 0.0 : 1.0, 0.0};
    };
    auto s = adaptive_gk(step, 0.0, 1.0);
    ASSERT_TRUE(s.has_value());
    EXPECT_NEAR(s->value.re, 0.7, 1e-12);
}

double square_minus_two(double x) {
    return x * x - 2;
}
// The root is 1.5e308. The ends of its bracket add up to 2.7e308, above the largest double of
// about 1.8e308.
double minus_big(double x) {
    return x - 1.5e308;
}
// At -inf and inf the signs do differ, so the ends alone would pass a sign test; the trouble
// starts at the midpoint, since -inf + inf is NaN.
double identity(double x) {
    return x;
}

// Bisection answers the last midpoint when the bracket has shrunk to adjacent floats.
TEST(Findroot, Bisection) {
    struct Row {
        const char *name;
        Value f;
        Value bracket;
        double expected;
    };
    const Row rows[] = {
        {"sqrt 2", real_fn(square_minus_two), points({0, 2}), 1.414213562373095},
        {"reversed bracket", real_fn(square_minus_two), points({2, 0}), 1.414213562373095},
        {"left end is a root", real_fn(sin_fn), points({0, 1}), 0.0},
        {"sin near pi", real_fn(sin_fn), points({3, 4}), 3.141592653589793},
        // a + b overflows here; the midpoint must not.
        {"ends near the float limit", real_fn(minus_big), points({1e308, 1.7e308}), 1.5e308},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<Value> args{row.f, row.bracket};
        auto r = mpmath_call("findroot", args);
        ASSERT_TRUE(r.has_value()) << r.error().message;
        ASSERT_TRUE(r->is(ValueKind::Float));
        // Compared exactly and not within a tolerance, so a change to the midpoint formula or to
        // the stopping rule can show up here.
        EXPECT_EQ(r->as_float(), row.expected);
    }
}

// NaN at the left end and 0.25 at the right. Comparisons with NaN are false, so a check such as fa
// * fb > 0 would not catch this bracket.
double nan_left(double x) {
    return x < 0.5 ? NAN : x - 0.75;
}
// The ends give -0.75 and 0.25, a proper sign change; the NaN turns up only at the first midpoint,
// (0 + 1) / 2 = 0.5.
double nan_middle(double x) {
    return x == 0.5 ? NAN : x - 0.75;
}
double positive(double x) {
    return x + 1;
}

// Refusals, including a NaN value at an end or a midpoint.
TEST(Findroot, Refusals) {
    struct Row {
        const char *name;
        Value f;
        Value bracket;
        PyErrorKind kind;
        const char *message;
    };
    const Row rows[] = {
        {"three points", real_fn(sin_fn), points({0, 1, 2}), PyErrorKind::Unsupported,
         "mpmath.findroot without a bracket"},
        {"one point", real_fn(sin_fn), points({1}), PyErrorKind::Unsupported,
         "mpmath.findroot without a bracket"},
        {"no sign change", real_fn(positive), points({0, 1}), PyErrorKind::Unsupported,
         "mpmath.findroot: no sign change in the bracket"},
        {"nan at an end", real_fn(nan_left), points({0, 1}), PyErrorKind::Unsupported,
         "mpmath.findroot: no sign change in the bracket"},
        {"nan at a midpoint", real_fn(nan_middle), points({0, 1}), PyErrorKind::Unsupported,
         "mpmath.findroot: no sign change in the bracket"},
        {"infinite ends", real_fn(identity), points({-INFINITY, INFINITY}), PyErrorKind::Unsupported,
         "mpmath.findroot: no sign change in the bracket"},
        {"one infinite end", real_fn(square_minus_two), points({0, INFINITY}), PyErrorKind::Unsupported,
         "mpmath.findroot: no sign change in the bracket"},
        {"not callable", Value::integer(1), points({0, 1}), PyErrorKind::Type, "object is not callable"},
        {"not iterable", real_fn(sin_fn), Value::integer(1), PyErrorKind::Type, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<Value> args{row.f, row.bracket};
        auto r = mpmath_call("findroot", args);
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(r.error().kind, row.kind);
        // An empty message in the row means that only the kind is checked.
        if (*row.message) {
            EXPECT_EQ(r.error().message, row.message);
        }
    }
}

} // namespace
} // namespace quvo
