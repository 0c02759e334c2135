// Tests of the math module: results, domain rules and messages of every
// function, the integer shortcuts, big-integer logarithms and the gamma functions.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <quvo/runtime.hpp>
#include "runtime/pymath.hpp"

namespace quvo {
namespace {

// Checks math_call, math_atan2, math_copysign and the lower-level gamma helpers against fixed
// results. Small builders make the arguments that C++ has no literal for: big integers, powers of
// two and fractions. An Expect describes what a call should give, and check compares it with the
// actual PyResult by exact bits, an ulp limit, a bool, an integer's printed digits, or an error's
// kind and message. Two of the tests keep their cases in tables and pass them through check under
// the row's name, while the others assert directly. The tests share no changing state, so they can
// run in any order.
Value big(const char *digits) {
    return int_normalize(mpz_class(digits));
}
// Returns a bare mpz_class rather than a Value, so that callers can do exact arithmetic on it
// before they wrap the result. The rows for 2**1024-2**970-1 depend on this: the subtraction
// happens in GMP and int_normalize runs once, on the final number.
mpz_class two_to(unsigned long e) {
    mpz_class r = 1;
    // Shifting a 1 left by e places gives exactly 2 to the power e at any size. A double could not
    // stand in here, because 2**1024 is already past its largest finite value.
    r <<= e;
    return r;
}
// The numerator and denominator are expected in lowest terms with a positive denominator. The
// two-argument mpq_class constructor does not reduce them, and GMP's rational arithmetic assumes
// reduced input. The calls here keep to this, with 7/2, -7/2, 1/2 and -1/3.
Value frac(long num, long den) {
    return value_fraction_new(mpq_class(num, den));
}
// Overload for numerators beyond the range of long, given as digits. The same lowest-terms rule
// holds: 10**40+1 has digit sum 2 and so is not divisible by 3, and 10**20 shares no factor with
// 7.
Value frac(const char *num, long den) {
    // The text has to go through mpz_class first, because the numerator is parsed as a whole
    // integer and only then paired with the denominator. A string that is not a number makes that
    // constructor throw, which would fail the test instead of giving a wrong value.
    return value_fraction_new(mpq_class(mpz_class(num), den));
}

// Counts how many representable doubles lie between a and b, so a tolerance means the same at
// 1e-300 as at 1e300. It gives 0 for equal values and also for 0.0 against -0.0, so it cannot be
// used to check the sign of a zero. It is meant for values that are close to each other.
std::int64_t ulp_distance(double a, double b) {
    // Maps a double to an integer that rises in step with the double's value, so that neighbouring
    // doubles get neighbouring keys. Without this mapping, negative doubles would sort backwards,
    // since their bit patterns grow as the values fall.
    auto key = [](double x) {
        // Reading the bits as a signed integer puts the sign bit of the double into the sign of i.
        // For positive doubles the pattern already increases with the value: 1.0 is
        // 0x3FF0000000000000 and the next double up is 0x3FF0000000000001, one apart.
        std::int64_t i = std::bit_cast<std::int64_t>(x);
        // Reflects the negative half so that it continues below zero. For -0.0, i equals the
        // minimum and the key is 0, the same as for 0.0. For the smallest negative subnormal, i is
        // the minimum plus 1 and the key is -1. The subtraction cannot overflow, since i is
        // negative whenever it is done.
        return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
    };
    // With both keys on one scale the distance is a plain difference, even across zero. The
    // smallest positive and smallest negative subnormals have keys 1 and -1, so they are 2 apart.
    std::int64_t d = key(a) - key(b);
    // The order of the arguments does not matter to callers, which compare the result with an
    // upper limit. A signed result would let a large negative distance pass such a comparison.
    return d < 0 ? -d : d;
}

// What a call should give: a float within some ulps (same sign of zero, NaN
// for NaN), a bool, an integer (by its repr), or an error of a kind and text.
struct Expect {
    // Selects which of the other members count; check ignores the rest. It is the one member
    // without a default, so an Expect should be built through the functions below, which set it in
    // each case.
    enum class Kind { Real, Boolean, Integer, Error } kind;
    // Wanted value for Real. Infinities, zeros and NaN may be stored here too, and check treats
    // them apart from ordinary numbers.
    double number = 0;
    // Largest accepted distance for a finite, nonzero Real, where 0 demands the identical double.
    // It has no effect when the wanted number is NaN, infinite or zero.
    int ulps = 0;
    bool boolean_value = false;
    // Has two uses: the printed digits for Integer and the full message for Error. Storing
    // integers as text lets one member hold values of any size, such as the 301-digit result of
    // floor(1e+300).
    std::string text;
    // Read only for Error. The other factories pass Other just to fill the position.
    PyErrorKind error_kind = PyErrorKind::Other;

    // This and the three factories after it initialise the struct by position, so the order of the
    // members above is part of the contract. When a member is added or moved, these lists must
    // change with it. The ulp limit has no default here, which makes the author of a row state how
    // exact the function must be.
    static Expect real(double x, int ulps) { return {Kind::Real, x, ulps, false, {}, PyErrorKind::Other}; }
    static Expect boolean(bool b) { return {Kind::Boolean, 0, 0, b, {}, PyErrorKind::Other}; }
    // The text must match value_repr character for character, so it is written in plain decimal
    // with a leading minus where needed and no leading zeros.
    static Expect integer(std::string repr) {
        return {Kind::Integer, 0, 0, false, std::move(repr), PyErrorKind::Other};
    }
    // The message is compared whole, not as a substring. An empty string therefore demands an
    // empty message, as in the Overflow rows, and does not mean that any message will do.
    static Expect error(PyErrorKind k, std::string msg) {
        return {Kind::Error, 0, 0, false, std::move(msg), k};
    }
};

// Compares one result with its expectation. The function returns void because the ASSERT macros
// leave it with a plain return. That return ends only this call, so a fatal mismatch in one row
// still lets the calling loop go on to the next.
void check(const PyResult &got, const Expect &want) {
    // Errors are handled first, since everything after this block reads the value inside got, and
    // a failed result has none.
    if (want.kind == Expect::Kind::Error) {
        // The value is printed only when the assertion fails, which is exactly when got holds one,
        // so the dereference in the message is valid. The assertion is fatal because the lines
        // after it read got.error().
        ASSERT_FALSE(got.has_value()) << value_repr(*got);
        // These two checks are not fatal, so a wrong kind and a wrong message are both reported in
        // one run.
        EXPECT_EQ(got.error().kind, want.error_kind) << got.error().debug_text();
        EXPECT_EQ(got.error().message, want.text);
        return;
    }
    // The mirror image of the error case: the message reads got.error(), and it is evaluated only
    // if there is no value. It must be fatal, as the switch below dereferences got in its
    // branches.
    ASSERT_TRUE(got.has_value()) << got.error().debug_text();
    switch (want.kind) {
    case Expect::Kind::Real: {
        // Requires a real Float before as_float is called. An integer result with the right value
        // still fails, so sqrt(16) must give 4.0 and not 4.
        ASSERT_TRUE(got->is(ValueKind::Float)) << value_repr(*got);
        double x = got->as_float();
        // NaN has to be tested first because it is unequal to everything, itself included. Any NaN
        // is accepted here, whatever its sign or payload; where the sign of a NaN matters, the
        // test has to look at it separately.
        if (std::isnan(want.number)) {
            EXPECT_TRUE(std::isnan(x)) << x;
        } else if (std::isinf(want.number) || want.number == 0.0) {
            // Compares bits, since 0.0 == -0.0 is true and would hide a lost sign. An ulp limit
            // would be too loose for infinity as well: the largest finite double is only 1 ulp
            // away from it, so a limit of 2 would let it pass. This is why rows such as sinh(-inf)
            // are exact although they carry a 2.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(want.number)) << x;
        } else {
            // Both numbers are printed in hexadecimal, so a difference in the last bit is visible
            // and can be compared directly with the hexadecimal constants in the table.
            EXPECT_LE(ulp_distance(x, want.number), want.ulps) << std::hexfloat << x << " vs " << want.number;
        }
        break;
    }
    case Expect::Kind::Boolean:
        // The kind is checked as well as the truth value, so an integer 1 or 0 would not pass for
        // the answer of isnan, isinf or isfinite.
        ASSERT_TRUE(got->is(ValueKind::Bool)) << value_repr(*got);
        EXPECT_EQ(got->as_bool(), want.boolean_value);
        break;
    case Expect::Kind::Integer:
        // Either integer kind will do here, because this check is about the value. Which of the
        // two kinds comes back is pinned down separately in RoundingResultKinds. A Float or a Bool
        // is refused, so floor(True) has to give 1 and not True.
        ASSERT_TRUE(got->is(ValueKind::Int) || got->is(ValueKind::BigInt)) << value_repr(*got);
        // Comparing the printed form covers both kinds with one line and needs no conversion to a
        // fixed-width type, which the larger results would not fit.
        EXPECT_EQ(value_repr(*got), want.text);
        break;
    // Reached by no expectation built through the factories, because Error has already returned
    // above and the other three kinds have their own cases.
    default:
        break;
    }
}

// One case of the large table. The name is only a label for failure output and is never evaluated,
// so it has to be kept in step with fn and arg by hand.
struct Row {
    const char *name;
    // Passed to math_call as the name to look up. It may be a name that has no function behind it,
    // such as hypot or the empty string, for the rows that expect an Unsupported error.
    const char *fn;
    Value arg;
    // The expectation is stored beside its argument, so adding a case means adding one row and no
    // new code.
    Expect want;
};

// Every function over ordinary arguments, edges and its domain rule. Expected
// values come from Python's math module (the same algorithms; the fdlibm-backed
// functions may differ from it by an ulp, so they get 2).
TEST(PyMathTest, MathCallTable) {
    // Floats are mostly written in hexadecimal so that both sides are exact doubles. NaN is not
    // treated alike by all functions: sin, acosh and atanh return it, while asin and acos give a
    // domain error. Only the logarithms and the integer functions take integers too large for a
    // double: log(10**400) is about 921.03, but exp(10**400) overflows while converting its
    // argument. The argument is converted before the name is looked up, so hypot with a text
    // reports the Type error. floor(1e+300) lists the digits of the nearest double, not a 1
    // followed by zeros.
    const std::vector<Row> rows = {
        {"exp(1.0)", "exp", Value::floating(0x1.0000000000000p+0), Expect::real(0x1.5bf0a8b145769p+1, 0)},
        {"exp(709.0)", "exp", Value::floating(0x1.6280000000000p+9),
         Expect::real(0x1.d422d2be5dc9bp+1022, 0)},
        {"exp(-inf)", "exp", Value::floating(-INFINITY), Expect::real(0.0, 0)},
        {"exp(inf)", "exp", Value::floating(INFINITY), Expect::real(INFINITY, 0)},
        {"exp(-1000.0)", "exp", Value::floating(-0x1.f400000000000p+9), Expect::real(0.0, 0)},
        {"exp(0.5)", "exp", Value::floating(0x1.0000000000000p-1), Expect::real(0x1.a61298e1e069cp+0, 0)},
        {"exp(-745.0)", "exp", Value::floating(-0x1.7480000000000p+9),
         Expect::real(0x0.0000000000001p-1022, 0)},
        {"expm1(1.0)", "expm1", Value::floating(0x1.0000000000000p+0), Expect::real(0x1.b7e151628aed2p+0, 2)},
        {"expm1(1e-10)", "expm1", Value::floating(0x1.b7cdfd9d7bdbbp-34),
         Expect::real(0x1.b7cdfd9dda4e3p-34, 2)},
        {"expm1(-40.0)", "expm1", Value::floating(-0x1.4000000000000p+5),
         Expect::real(-0x1.0000000000000p+0, 2)},
        {"expm1(-inf)", "expm1", Value::floating(-INFINITY), Expect::real(-0x1.0000000000000p+0, 2)},
        {"log(10.0)", "log", Value::floating(0x1.4000000000000p+3), Expect::real(0x1.26bb1bbb55516p+1, 0)},
        {"log(nan)", "log", Value::floating(NAN), Expect::real(NAN, 0)},
        {"log(5e-324)", "log", Value::floating(0x0.0000000000001p-1022),
         Expect::real(-0x1.74385446d71c3p+9, 0)},
        {"log(1e+300)", "log", Value::floating(0x1.7e43c8800759cp+996),
         Expect::real(0x1.5963447f87fb5p+9, 0)},
        {"log(inf)", "log", Value::floating(INFINITY), Expect::real(INFINITY, 0)},
        {"log2(8.0)", "log2", Value::floating(0x1.0000000000000p+3), Expect::real(0x1.8000000000000p+1, 0)},
        {"log2(10.0)", "log2", Value::floating(0x1.4000000000000p+3), Expect::real(0x1.a934f0979a371p+1, 0)},
        {"log2(0.1)", "log2", Value::floating(0x1.999999999999ap-4), Expect::real(-0x1.a934f0979a371p+1, 0)},
        {"log10(1000.0)", "log10", Value::floating(0x1.f400000000000p+9),
         Expect::real(0x1.8000000000000p+1, 2)},
        {"log10(2.0)", "log10", Value::floating(0x1.0000000000000p+1), Expect::real(0x1.34413509f79ffp-2, 2)},
        {"log10(1e-300)", "log10", Value::floating(0x1.56e1fc2f8f359p-997),
         Expect::real(-0x1.2c00000000000p+8, 2)},
        {"log1p(1e-05)", "log1p", Value::floating(0x1.4f8b588e368f1p-17),
         Expect::real(0x1.4f8aea9ae7317p-17, 2)},
        {"log1p(-0.5)", "log1p", Value::floating(-0x1.0000000000000p-1),
         Expect::real(-0x1.62e42fefa39efp-1, 2)},
        {"log1p(nan)", "log1p", Value::floating(NAN), Expect::real(NAN, 2)},
        {"log1p(3.0)", "log1p", Value::floating(0x1.8000000000000p+1), Expect::real(0x1.62e42fefa39efp+0, 2)},
        {"sqrt(2.0)", "sqrt", Value::floating(0x1.0000000000000p+1), Expect::real(0x1.6a09e667f3bcdp+0, 0)},
        {"sqrt(-0.0)", "sqrt", Value::floating(-0.0), Expect::real(-0.0, 0)},
        {"sqrt(0.0)", "sqrt", Value::floating(0.0), Expect::real(0.0, 0)},
        {"sqrt(inf)", "sqrt", Value::floating(INFINITY), Expect::real(INFINITY, 0)},
        {"sqrt(1e-320)", "sqrt", Value::floating(0x0.00000000007e8p-1022),
         Expect::real(0x1.67e93ddbc0e73p-532, 0)},
        {"sin(0.7)", "sin", Value::floating(0x1.6666666666666p-1), Expect::real(0x1.49d6e694619b8p-1, 0)},
        {"cos(0.7)", "cos", Value::floating(0x1.6666666666666p-1), Expect::real(0x1.87996529f9d93p-1, 0)},
        {"tan(0.7)", "tan", Value::floating(0x1.6666666666666p-1), Expect::real(0x1.af406c2fc78aep-1, 0)},
        {"atan(0.7)", "atan", Value::floating(0x1.6666666666666p-1), Expect::real(0x1.38b112d7bd4adp-1, 0)},
        {"asinh(0.7)", "asinh", Value::floating(0x1.6666666666666p-1), Expect::real(0x1.4e2a4fe9085ddp-1, 0)},
        {"erf(0.7)", "erf", Value::floating(0x1.6666666666666p-1), Expect::real(0x1.5b08c21171646p-1, 0)},
        {"erfc(0.7)", "erfc", Value::floating(0x1.6666666666666p-1), Expect::real(0x1.49ee7bdd1d374p-2, 0)},
        {"sin(nan)", "sin", Value::floating(NAN), Expect::real(NAN, 0)},
        {"asin(0.5)", "asin", Value::floating(0x1.0000000000000p-1), Expect::real(0x1.0c152382d7366p-1, 0)},
        {"acos(-1.0)", "acos", Value::floating(-0x1.0000000000000p+0), Expect::real(0x1.921fb54442d18p+1, 0)},
        {"acosh(2.0)", "acosh", Value::floating(0x1.0000000000000p+1), Expect::real(0x1.5124271980434p+0, 0)},
        {"atanh(0.5)", "atanh", Value::floating(0x1.0000000000000p-1), Expect::real(0x1.193ea7aad030ap-1, 0)},
        {"atanh(nan)", "atanh", Value::floating(NAN), Expect::real(NAN, 0)},
        {"acosh(nan)", "acosh", Value::floating(NAN), Expect::real(NAN, 0)},
        {"atan(-inf)", "atan", Value::floating(-INFINITY), Expect::real(-0x1.921fb54442d18p+0, 0)},
        {"sinh(0.5)", "sinh", Value::floating(0x1.0000000000000p-1), Expect::real(0x1.0acd00fe63b97p-1, 2)},
        {"sinh(-2.0)", "sinh", Value::floating(-0x1.0000000000000p+1),
         Expect::real(-0x1.d03cf63b6e1a0p+1, 2)},
        {"sinh(700.0)", "sinh", Value::floating(0x1.5e00000000000p+9),
         Expect::real(0x1.d945df4f8ec8ep+1008, 2)},
        {"sinh(-710.0)", "sinh", Value::floating(-0x1.6300000000000p+9),
         Expect::real(-0x1.3e21a464507fap+1023, 2)},
        {"sinh(-inf)", "sinh", Value::floating(-INFINITY), Expect::real(-INFINITY, 2)},
        {"cosh(0.3)", "cosh", Value::floating(0x1.3333333333333p-2), Expect::real(0x1.0b9b4e0b6ec4cp+0, 2)},
        {"cosh(-710.0)", "cosh", Value::floating(-0x1.6300000000000p+9),
         Expect::real(0x1.3e21a464507fap+1023, 2)},
        {"cosh(710.4)", "cosh", Value::floating(0x1.6333333333333p+9),
         Expect::real(0x1.da98a7371610ap+1023, 2)},
        {"tanh(0.5)", "tanh", Value::floating(0x1.0000000000000p-1), Expect::real(0x1.d9353d7568af3p-2, 2)},
        {"tanh(1000.0)", "tanh", Value::floating(0x1.f400000000000p+9),
         Expect::real(0x1.0000000000000p+0, 2)},
        {"tanh(-0.0)", "tanh", Value::floating(-0.0), Expect::real(-0.0, 2)},
        {"tanh(nan)", "tanh", Value::floating(NAN), Expect::real(NAN, 2)},
        {"gamma(5.0)", "gamma", Value::floating(0x1.4000000000000p+2), Expect::real(0x1.8000000000000p+4, 0)},
        {"gamma(24.0)", "gamma", Value::floating(0x1.8000000000000p+4),
         Expect::real(0x1.5e5c335f8a4ccp+74, 0)},
        {"gamma(23.0)", "gamma", Value::floating(0x1.7000000000000p+4),
         Expect::real(0x1.e77526159f06cp+69, 0)},
        {"gamma(1.0)", "gamma", Value::floating(0x1.0000000000000p+0), Expect::real(0x1.0000000000000p+0, 0)},
        {"gamma(-0.5)", "gamma", Value::floating(-0x1.0000000000000p-1),
         Expect::real(-0x1.c5bf891b4ef6bp+1, 0)},
        {"gamma(0.5)", "gamma", Value::floating(0x1.0000000000000p-1), Expect::real(0x1.c5bf891b4ef6ap+0, 0)},
        {"gamma(3.7)", "gamma", Value::floating(0x1.d99999999999ap+1), Expect::real(0x1.0aebf5759a453p+2, 0)},
        {"gamma(-3.7)", "gamma", Value::floating(-0x1.d99999999999ap+1),
         Expect::real(0x1.01aef6b28aeb5p-2, 0)},
        {"gamma(150.5)", "gamma", Value::floating(0x1.2d00000000000p+7),
         Expect::real(0x1.2f26c34c6c255p+869, 0)},
        {"gamma(-150.5)", "gamma", Value::floating(-0x1.2d00000000000p+7),
         Expect::real(-0x1.20cf9b3f08b2fp-875, 0)},
        {"gamma(170.5)", "gamma", Value::floating(0x1.5500000000000p+7),
         Expect::real(0x1.9589f849167a8p+1015, 0)},
        {"gamma(171.0)", "gamma", Value::floating(0x1.5600000000000p+7),
         Expect::real(0x1.4ab7864418638p+1019, 0)},
        {"gamma(-200.5)", "gamma", Value::floating(-0x1.9100000000000p+7), Expect::real(-0.0, 0)},
        {"gamma(1e-25)", "gamma", Value::floating(0x1.ef2d0f5da7dd9p-84),
         Expect::real(0x1.08b2a2c280290p+83, 0)},
        {"gamma(-1e-25)", "gamma", Value::floating(-0x1.ef2d0f5da7dd9p-84),
         Expect::real(-0x1.08b2a2c280290p+83, 0)},
        {"gamma(inf)", "gamma", Value::floating(INFINITY), Expect::real(INFINITY, 0)},
        {"gamma(nan)", "gamma", Value::floating(NAN), Expect::real(NAN, 0)},
        {"gamma(12.5)", "gamma", Value::floating(0x1.9000000000000p+3),
         Expect::real(0x1.05020caee5ea5p+27, 0)},
        {"gamma(-170.5)", "gamma", Value::floating(-0x1.5500000000000p+7),
         Expect::real(-0x1.7d2374dfcda79p-1022, 0)},
        {"gamma(-199.9)", "gamma", Value::floating(-0x1.8fccccccccccdp+7), Expect::real(0.0, 0)},
        {"gamma(-180.3)", "gamma", Value::floating(-0x1.689999999999ap+7), Expect::real(-0.0, 0)},
        {"lgamma(1.0)", "lgamma", Value::floating(0x1.0000000000000p+0), Expect::real(0.0, 0)},
        {"lgamma(2.0)", "lgamma", Value::floating(0x1.0000000000000p+1), Expect::real(0.0, 0)},
        {"lgamma(-inf)", "lgamma", Value::floating(-INFINITY), Expect::real(INFINITY, 0)},
        {"lgamma(0.5)", "lgamma", Value::floating(0x1.0000000000000p-1),
         Expect::real(0x1.250d048e7a1c0p-1, 0)},
        {"lgamma(-2.5)", "lgamma", Value::floating(-0x1.4000000000000p+1),
         Expect::real(-0x1.ccbf9f5ed0f60p-5, 0)},
        {"lgamma(100.0)", "lgamma", Value::floating(0x1.9000000000000p+6),
         Expect::real(0x1.67225b4879462p+8, 0)},
        {"lgamma(1e-30)", "lgamma", Value::floating(0x1.4484bfeebc2a0p-100),
         Expect::real(0x1.144f69ff9ffc4p+6, 0)},
        {"lgamma(3.0)", "lgamma", Value::floating(0x1.8000000000000p+1),
         Expect::real(0x1.62e42fefa39ecp-1, 0)},
        {"lgamma(-0.5)", "lgamma", Value::floating(-0x1.0000000000000p-1),
         Expect::real(0x1.43f89a3f0edd4p+0, 0)},
        {"lgamma(1e+300)", "lgamma", Value::floating(0x1.7e43c8800759cp+996),
         Expect::real(0x1.017f38e7a1ab5p+1006, 0)},
        {"lgamma(7.25)", "lgamma", Value::floating(0x1.d000000000000p+2),
         Expect::real(0x1.c35701a50ff06p+2, 0)},
        {"lgamma(-7.25)", "lgamma", Value::floating(-0x1.d000000000000p+2),
         Expect::real(-0x1.e2ae37e4fe38cp+2, 0)},
        {"lgamma(inf)", "lgamma", Value::floating(INFINITY), Expect::real(INFINITY, 0)},
        {"radians(180.0)", "radians", Value::floating(0x1.6800000000000p+7),
         Expect::real(0x1.921fb54442d18p+1, 0)},
        {"degrees(3.141592653589793)", "degrees", Value::floating(0x1.921fb54442d18p+1),
         Expect::real(0x1.6800000000000p+7, 0)},
        {"fabs(-2.5)", "fabs", Value::floating(-0x1.4000000000000p+1), Expect::real(0x1.4000000000000p+1, 0)},
        {"fabs(-0.0)", "fabs", Value::floating(-0.0), Expect::real(0.0, 0)},
        {"log(10**400)", "log",
         big("10000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "000000000000000000000"),
         Expect::real(0x1.cc845b54b54f1p+9, 0)},
        {"log10(10**400)", "log10",
         big("10000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "000000000000000000000"),
         Expect::real(0x1.9000000000000p+8, 2)},
        {"log2(2**2000)", "log2",
         big("11481306952742545242328332011776819840223177020886952004776427368257662613923703138566594863165"
             "06269918445964638987462773447118960863055331425931356166653185391299891453122800006887791482400"
             "44871428926990063486244781615463646388363947317026040466353970904996558162398808944629605623311"
             "64953616422197033268134416890898445850560237948480791405890093477650042900271670662583052200813"
             "22362812917612678833172065989953964181270217798584040421598531832515408894339020919205549577835"
             "89672039160081957216630582755380425583726015528348786419432054508915275783882625175435528800822"
             "842770817965453762184851149029376"),
         Expect::real(0x1.f400000000000p+10, 0)},
        {"log2(2**1024)", "log2",
         big("17976931348623159077293051907890247336179769789423065727343008115773267580550096313270847732240"
             "75360211201138798713933576587897688144166224928474306394741243777678934248654852763022196012460"
             "94119453082952085005768838150682342462881473913110540827237163350510684586298239947245938479716"
             "304835356329624224137216"),
         Expect::real(0x1.0000000000000p+10, 0)},
        {"log(10**20)", "log", big("100000000000000000000"), Expect::real(0x1.7069e2aa2aa5bp+5, 0)},
        {"log(3**1000)", "log",
         big("13220708194808066368904552597521443659654220327521481676649203682268285973467048995407783138506"
             "08061963909777696872582355950954582100618911865342725257953674027620225198320803878014774228964"
             "84127439040011758861804112894781562309443806156617305408667449050617812548034440554705439703889"
             "58174653682549161362208302685637785822902284163983078878969185564040848989376093732421718463599"
             "38695516765018940588109060426089671438864102814350385648747165832010614366132173102768902855220"
             "001"),
         Expect::real(0x1.12a72fbccf4f8p+10, 0)},
        {"log10(7**2000+1)", "log10",
         big("15706522056181621090770258894088721333517446109686260491482044278464216648315140689697000572638"
             "34419980710171195983445617180237164065278207494270002843513632276390106664156360809004719829478"
             "78668151961717154247810219820569457599533605983093399776300256058830351306080608864064321513458"
             "62595803954621807519051808168904254991012774356413269313085450626325490957267975194686005361084"
             "99576381215497319514384137483316549438957697893205232805772195034113485678509378321475034359947"
             "96453606252299182587330917074184567418170926947445444869248113862225960898537329671187483296625"
             "74831182769583202879655480111145804224357017410115712930655616252587308387257655522664499410025"
             "54073574698210679932769284270526132583363771846300850129370206993240321475072774081095453935566"
             "26508278817501833163338789729773791743966882602312620098764967721609885205635419105326348616002"
             "24349311644556638506708691069706660713811039941613211013138818558862200086228052507984953271623"
             "50194016652678040988851973692261288000022628941521216516974637215188511404953514786428162502703"
             "44204708638106312737376966666990612658905546217390880410213158916718611576995902780382605802261"
             "08223828622098980095135746148748094630322639914856434114893274069608920999231622189451203223671"
             "78589049384947265690948146030843471877550008972595545777179213846489655307904120287522497114669"
             "94576593312239335069992163471165887305830729712027053153897582221277774109401679861286853857223"
             "35933767907701563102720683071390197617116456922715441862324715471796313899201310479652612525338"
             "65857006519856847763256302301966005963729315035884509845576786073291854671708248955217135680091"
             "8360951561506812527206746706616981829748628660247677182281998351822561200002"),
         Expect::real(0x1.a68c8c933f776p+10, 2)},
        {"log(2**1024-1)", "log",
         big("17976931348623159077293051907890247336179769789423065727343008115773267580550096313270847732240"
             "75360211201138798713933576587897688144166224928474306394741243777678934248654852763022196012460"
             "94119453082952085005768838150682342462881473913110540827237163350510684586298239947245938479716"
             "304835356329624224137215"),
         Expect::real(0x1.62e42fefa39efp+9, 0)},
        {"floor(7/2)", "floor", frac(7, 2), Expect::integer("3")},
        {"floor(-7/2)", "floor", frac(-7, 2), Expect::integer("-4")},
        {"floor(2.5)", "floor", Value::floating(0x1.4000000000000p+1), Expect::integer("2")},
        {"floor(-2.5)", "floor", Value::floating(-0x1.4000000000000p+1), Expect::integer("-3")},
        {"floor(True)", "floor", Value::boolean(true), Expect::integer("1")},
        {"floor(5)", "floor", Value::integer(5ll), Expect::integer("5")},
        {"floor(10**30)", "floor", big("1000000000000000000000000000000"),
         Expect::integer("1000000000000000000000000000000")},
        {"floor(1e+19)", "floor", Value::floating(0x1.158e460913d00p+63),
         Expect::integer("10000000000000000000")},
        {"floor(-1e+19)", "floor", Value::floating(-0x1.158e460913d00p+63),
         Expect::integer("-10000000000000000000")},
        {"floor((10**40+1)/3)", "floor", frac("10000000000000000000000000000000000000001", 3),
         Expect::integer("3333333333333333333333333333333333333333")},
        {"ceil(7/2)", "ceil", frac(7, 2), Expect::integer("4")},
        {"ceil(-7/2)", "ceil", frac(-7, 2), Expect::integer("-3")},
        {"ceil(2.5)", "ceil", Value::floating(0x1.4000000000000p+1), Expect::integer("3")},
        {"ceil(-2.5)", "ceil", Value::floating(-0x1.4000000000000p+1), Expect::integer("-2")},
        {"ceil(True)", "ceil", Value::boolean(true), Expect::integer("1")},
        {"ceil(5)", "ceil", Value::integer(5ll), Expect::integer("5")},
        {"ceil(10**30)", "ceil", big("1000000000000000000000000000000"),
         Expect::integer("1000000000000000000000000000000")},
        {"ceil(1e+19)", "ceil", Value::floating(0x1.158e460913d00p+63),
         Expect::integer("10000000000000000000")},
        {"ceil(-1e+19)", "ceil", Value::floating(-0x1.158e460913d00p+63),
         Expect::integer("-10000000000000000000")},
        {"ceil((10**40+1)/3)", "ceil", frac("10000000000000000000000000000000000000001", 3),
         Expect::integer("3333333333333333333333333333333333333334")},
        {"trunc(7/2)", "trunc", frac(7, 2), Expect::integer("3")},
        {"trunc(-7/2)", "trunc", frac(-7, 2), Expect::integer("-3")},
        {"trunc(2.5)", "trunc", Value::floating(0x1.4000000000000p+1), Expect::integer("2")},
        {"trunc(-2.5)", "trunc", Value::floating(-0x1.4000000000000p+1), Expect::integer("-2")},
        {"trunc(True)", "trunc", Value::boolean(true), Expect::integer("1")},
        {"trunc(5)", "trunc", Value::integer(5ll), Expect::integer("5")},
        {"trunc(10**30)", "trunc", big("1000000000000000000000000000000"),
         Expect::integer("1000000000000000000000000000000")},
        {"trunc(1e+19)", "trunc", Value::floating(0x1.158e460913d00p+63),
         Expect::integer("10000000000000000000")},
        {"trunc(-1e+19)", "trunc", Value::floating(-0x1.158e460913d00p+63),
         Expect::integer("-10000000000000000000")},
        {"trunc((10**40+1)/3)", "trunc", frac("10000000000000000000000000000000000000001", 3),
         Expect::integer("3333333333333333333333333333333333333333")},
        {"floor(1e+300)", "floor", Value::floating(0x1.7e43c8800759cp+996),
         Expect::integer("10000000000000000525047602552044202487044685811081591549158541155118024579889081957"
                         "86371375080447864043704443832883878176942523235360430575644792184786706982848387200"
                         "92657580373783023379478809005936895323497079994508111903896764088007465274278014249"
                         "4579258788820056842838115669472196386865459400540160")},
        {"floor(-9.223372036854776e+18)", "floor", Value::floating(-0x1.0000000000000p+63),
         Expect::integer("-9223372036854775808")},
        {"ceil(9.223372036854775e+18)", "ceil", Value::floating(0x1.fffffffffffffp+62),
         Expect::integer("9223372036854774784")},
        {"floor(-0.5)", "floor", Value::floating(-0x1.0000000000000p-1), Expect::integer("-1")},
        {"trunc(0.999)", "trunc", Value::floating(0x1.ff7ced916872bp-1), Expect::integer("0")},
        {"exp(1/2)", "exp", frac(1, 2), Expect::real(0x1.a61298e1e069cp+0, 0)},
        {"sqrt(16)", "sqrt", Value::integer(16ll), Expect::real(0x1.0000000000000p+2, 0)},
        {"log(True)", "log", Value::boolean(true), Expect::real(0.0, 0)},
        {"isnan(nan)", "isnan", Value::floating(NAN), Expect::boolean(true)},
        {"isinf(nan)", "isinf", Value::floating(NAN), Expect::boolean(false)},
        {"isfinite(nan)", "isfinite", Value::floating(NAN), Expect::boolean(false)},
        {"isnan(-inf)", "isnan", Value::floating(-INFINITY), Expect::boolean(false)},
        {"isinf(-inf)", "isinf", Value::floating(-INFINITY), Expect::boolean(true)},
        {"isfinite(-inf)", "isfinite", Value::floating(-INFINITY), Expect::boolean(false)},
        {"isnan(1.0)", "isnan", Value::floating(0x1.0000000000000p+0), Expect::boolean(false)},
        {"isinf(1.0)", "isinf", Value::floating(0x1.0000000000000p+0), Expect::boolean(false)},
        {"isfinite(1.0)", "isfinite", Value::floating(0x1.0000000000000p+0), Expect::boolean(true)},
        {"log(0)", "log", Value::floating(0.0), Expect::error(PyErrorKind::Value, "math domain error")},
        {"log(-0.0)", "log", Value::floating(-0.0), Expect::error(PyErrorKind::Value, "math domain error")},
        {"log2(-1)", "log2", Value::floating(-0x1.0000000000000p+0),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"log10(0)", "log10", Value::integer(0ll), Expect::error(PyErrorKind::Value, "math domain error")},
        {"sqrt(-1e-300)", "sqrt", Value::floating(-0x1.56e1fc2f8f359p-997),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"asin(nan)", "asin", Value::floating(NAN), Expect::error(PyErrorKind::Value, "math domain error")},
        {"acos(nan)", "acos", Value::floating(NAN), Expect::error(PyErrorKind::Value, "math domain error")},
        {"acos(1+ulp)", "acos", Value::floating(0x1.0000000000001p+0),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"sin(inf)", "sin", Value::floating(INFINITY),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"tan(-inf)", "tan", Value::floating(-INFINITY),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"cos(inf)", "cos", Value::floating(INFINITY),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"exp(710)", "exp", Value::floating(0x1.6300000000000p+9), Expect::error(PyErrorKind::Overflow, "")},
        {"cosh(-711)", "cosh", Value::floating(-0x1.6380000000000p+9),
         Expect::error(PyErrorKind::Overflow, "")},
        {"expm1(710)", "expm1", Value::floating(0x1.6300000000000p+9),
         Expect::error(PyErrorKind::Overflow, "")},
        {"sinh(-711)", "sinh", Value::floating(-0x1.6380000000000p+9),
         Expect::error(PyErrorKind::Overflow, "")},
        {"gamma(0)", "gamma", Value::floating(0.0), Expect::error(PyErrorKind::Value, "math domain error")},
        {"gamma(-0.0)", "gamma", Value::floating(-0.0),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"gamma(-3)", "gamma", Value::floating(-0x1.8000000000000p+1),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"gamma(171.7)", "gamma", Value::floating(0x1.5766666666666p+7),
         Expect::error(PyErrorKind::Overflow, "")},
        {"gamma(-inf)", "gamma", Value::floating(-INFINITY),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"gamma(1e-320)", "gamma", Value::floating(0x0.00000000007e8p-1022),
         Expect::error(PyErrorKind::Overflow, "")},
        {"gamma(250)", "gamma", Value::floating(0x1.f400000000000p+7),
         Expect::error(PyErrorKind::Overflow, "")},
        {"lgamma(0)", "lgamma", Value::floating(0.0), Expect::error(PyErrorKind::Value, "math domain error")},
        {"lgamma(-2)", "lgamma", Value::floating(-0x1.0000000000000p+1),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"lgamma(-1e300)", "lgamma", Value::floating(-0x1.7e43c8800759cp+996),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"acosh(0.5)", "acosh", Value::floating(0x1.0000000000000p-1),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"atanh(1)", "atanh", Value::floating(0x1.0000000000000p+0),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"atanh(-1)", "atanh", Value::floating(-0x1.0000000000000p+0),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"log1p(-1)", "log1p", Value::floating(-0x1.0000000000000p+0),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"log(-10**400)", "log",
         big("-1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "0000000000000000000000"),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"log2(-2**1100)", "log2",
         big("-1358298529049385849277351428359266778603493846931744549748519669727813092754241848720539208320"
             "75605922985782629538473834750387255432349299711555483428006287218857634994063903317828641441646"
             "80730766837160526223176512798435772129956553355286032203080380775759732320198985094884004069116"
             "123084147875437183658467465148948790552744165376"),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"floor(nan)", "floor", Value::floating(NAN),
         Expect::error(PyErrorKind::Value, "cannot convert float NaN to integer")},
        {"ceil(inf)", "ceil", Value::floating(INFINITY), Expect::error(PyErrorKind::Overflow, "")},
        {"trunc(-inf)", "trunc", Value::floating(-INFINITY), Expect::error(PyErrorKind::Overflow, "")},
        {"hypot is not a function here", "hypot", Value::floating(0x1.0000000000000p+0),
         Expect::error(PyErrorKind::Unsupported, "math.hypot")},
        {"pow(2)", "pow", Value::integer(2ll), Expect::error(PyErrorKind::Unsupported, "math.pow")},
        {"empty name", "", Value::floating(0x1.0000000000000p+0),
         Expect::error(PyErrorKind::Unsupported, "math.")},
        {"factorial", "factorial", Value::integer(3ll),
         Expect::error(PyErrorKind::Unsupported, "math.factorial")},
        {"sqrt(text)", "sqrt", value_str_new("x"), Expect::error(PyErrorKind::Type, "a number is required")},
        {"exp(None)", "exp", Value::none(), Expect::error(PyErrorKind::Type, "a number is required")},
        {"conversion before name", "hypot", value_str_new("x"),
         Expect::error(PyErrorKind::Type, "a number is required")},
        {"exp(10**400)", "exp",
         big("10000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
             "000000000000000000000"),
         Expect::error(PyErrorKind::Overflow, "")},
        {"floor(text)", "floor", value_str_new("x"),
         Expect::error(PyErrorKind::Type, "a number is required")},
        // Signed zeros pass through the kernels and the C functions.
        {"sinh(-0.0)", "sinh", Value::floating(-0.0), Expect::real(-0.0, 0)},
        {"expm1(-0.0)", "expm1", Value::floating(-0.0), Expect::real(-0.0, 0)},
        {"log1p(-0.0)", "log1p", Value::floating(-0.0), Expect::real(-0.0, 0)},
        {"atanh(-0.0)", "atanh", Value::floating(-0.0), Expect::real(-0.0, 0)},
        {"sin(-0.0)", "sin", Value::floating(-0.0), Expect::real(-0.0, 0)},
        {"radians(-0.0)", "radians", Value::floating(-0.0), Expect::real(-0.0, 0)},
        {"acosh(1.0)", "acosh", Value::floating(1.0), Expect::real(0.0, 0)},
        // A NaN argument is no domain error under the overflow rule.
        {"exp(nan)", "exp", Value::floating(NAN), Expect::real(NAN, 0)},
        {"expm1(nan)", "expm1", Value::floating(NAN), Expect::real(NAN, 0)},
        {"cosh(nan)", "cosh", Value::floating(NAN), Expect::real(NAN, 0)},
        // Gamma near its poles, at the 1e-20 switch and at the table's end.
        {"gamma(22.0)", "gamma", Value::floating(22.0), Expect::real(0x1.6283be9b5c620p+65, 0)},
        {"gamma(1e-20)", "gamma", Value::floating(0x1.79ca10c924223p-67),
         Expect::real(0x1.5af1d78b58c41p+66, 0)},
        {"gamma(9.99999999999999e-21)", "gamma", Value::floating(0x1.79ca10c92421dp-67),
         Expect::real(0x1.5af1d78b58c46p+66, 0)},
        {"gamma(-1e-300)", "gamma", Value::floating(-0x1.56e1fc2f8f359p-997),
         Expect::real(-0x1.7e43c8800759bp+996, 0)},
        {"gamma(-199.5)", "gamma", Value::floating(-199.5), Expect::real(0.0, 0)},
        {"gamma(-5e-324)", "gamma", Value::floating(-0x0.0000000000001p-1022),
         Expect::error(PyErrorKind::Overflow, "")},
        {"gamma(200.5)", "gamma", Value::floating(200.5), Expect::error(PyErrorKind::Overflow, "")},
        {"lgamma(-5e-324)", "lgamma", Value::floating(-0x0.0000000000001p-1022),
         Expect::real(0x1.74385446d71c3p+9, 0)},
        {"lgamma(-199.5)", "lgamma", Value::floating(-199.5), Expect::real(-0x1.adb7ff22bdd3fp+9, 0)},
        {"lgamma(-0.0)", "lgamma", Value::floating(-0.0),
         Expect::error(PyErrorKind::Value, "math domain error")},
        {"lgamma(1e308)", "lgamma", Value::floating(1e308), Expect::error(PyErrorKind::Overflow, "")},
        // Integer results of zeros and of values just below a power of two.
        {"floor(-0.0)", "floor", Value::floating(-0.0), Expect::integer("0")},
        {"ceil(-0.5)", "ceil", Value::floating(-0.5), Expect::integer("0")},
        {"floor(2**52-0.5)", "floor", Value::floating(0x1.fffffffffffffp+51),
         Expect::integer("4503599627370495")},
        // Logarithms on both sides of the largest integer that converts to a float,
        // and an integer whose scaled mantissa rounds up to 1.0.
        {"log(2**1024-2**970-1)", "log", int_normalize(two_to(1024) - two_to(970) - 1),
         Expect::real(0x1.62e42fefa39efp+9, 0)},
        {"log(2**1024-2**970)", "log", int_normalize(two_to(1024) - two_to(970)),
         Expect::real(0x1.62e42fefa39efp+9, 0)},
        {"log2(2**1100-1)", "log2", int_normalize(two_to(1100) - 1), Expect::real(1100.0, 0)},
        {"log(2**1100-1)", "log", int_normalize(two_to(1100) - 1), Expect::real(0x1.7d3b1f7e6cc3cp+9, 0)},
        {"log10(2**1100-1)", "log10", int_normalize(two_to(1100) - 1), Expect::real(0x1.4b220bf9b500dp+8, 0)},
        // Every other function converts a huge integer first, and fails there.
        {"isnan(10**30)", "isnan", big("1000000000000000000000000000000"), Expect::boolean(false)},
        {"isinf(2**1100)", "isinf", int_normalize(two_to(1100)), Expect::error(PyErrorKind::Overflow, "")},
        {"floor(2**1100-1)", "floor", int_normalize(two_to(1100) - 1),
         Expect::integer(mpz_class(two_to(1100) - 1).get_str())},
        // A complex number is not a real number here, whatever its imaginary part.
        {"sqrt(1+2j)", "sqrt", Value::complex(1.0, 2.0),
         Expect::error(PyErrorKind::Type, "a number is required")},
        {"floor(3+0j)", "floor", Value::complex(3.0, 0.0),
         Expect::error(PyErrorKind::Type, "a number is required")},
        {"exp([])", "exp", value_list_new({}), Expect::error(PyErrorKind::Type, "a number is required")},
    };
    // Goes through the whole table even after a failure, so one run shows all the rows that
    // differ. The rows are independent and can be reordered or extended freely.
    for (const Row &row : rows) {
        // Adds the row's name to any failure reported until the end of this pass. The assertions
        // sit inside check, so without it a failure would point at the same few lines there and
        // not say which row caused it.
        SCOPED_TRACE(row.name);
        // The call is made here and not while the table is built, so anything that goes wrong
        // inside it is also reported under the row's name.
        check(math_call(row.fn, row.arg), row.want);
    }
}

// Results keep their integer kind: BigInt only outside 64 bits.
TEST(PyMathTest, RoundingResultKinds) {
    // A separate row type is needed because an Integer expectation accepts both integer kinds.
    // These rows give the kind and leave the value to the table above.
    struct KindRow {
        const char *name;
        const char *fn;
        Value arg;
        ValueKind kind;
    };
    // The rows sit on both sides of the 64-bit limits. -2^63 is the smallest signed 64-bit integer
    // and must stay Int, while 2^63 is one more than the largest and must become BigInt. For
    // fractions the size of the result decides, not that of the parts: 10**20/7 is about 1.43e19
    // and still too large, while ceil(-1/3) is 0 and small.
    const std::vector<KindRow> rows = {
        {"floor(2.5)", "floor", Value::floating(2.5), ValueKind::Int},
        {"floor(1e19)", "floor", Value::floating(1e19), ValueKind::BigInt},
        {"floor(-2^63)", "floor", Value::floating(-0x1p63), ValueKind::Int},
        {"ceil(2^63)", "ceil", Value::floating(0x1p63), ValueKind::BigInt},
        {"floor(True)", "floor", Value::boolean(true), ValueKind::Int},
        {"trunc(big)", "trunc", big("100000000000000000000"), ValueKind::BigInt},
        {"floor(fraction of big)", "floor", frac("100000000000000000000", 7), ValueKind::BigInt},
        {"ceil(small fraction)", "ceil", frac(-1, 3), ValueKind::Int},
    };
    for (const KindRow &row : rows) {
        SCOPED_TRACE(row.name);
        PyResult r = math_call(row.fn, row.arg);
        // Must be fatal, because the next line reads the value. In the test body itself a fatal
        // failure ends the whole test, so unlike in the table test above, the remaining rows are
        // then not run.
        ASSERT_TRUE(r.has_value());
        // Compares the kind itself, so a small number held as a BigInt fails even though it would
        // print the same digits as an Int.
        EXPECT_EQ(r->kind(), row.kind);
    }
    // A BigInt is returned as the same body, unchanged.
    Value b = big("123456789012345678901234567890");
    // The argument is already an integer, so rounding has nothing to change. At 30 digits it is
    // far outside 64 bits, which ensures that the BigInt path is the one taken.
    PyResult r = math_call("floor", b);
    ASSERT_TRUE(r.has_value());
    // Passes if the result shares its body with b, or if it merely prints the same digits. What
    // this line guarantees is therefore the unchanged value; a result with a body of its own would
    // also be accepted.
    EXPECT_TRUE(r->same_body(b) || value_repr(*r) == value_repr(b));
}

// Two-argument functions convert y (or x) first and keep signed zeros and NaN signs.
TEST(PyMathTest, Atan2AndCopysign) {
    // This literal is the double nearest to pi, the value that atan2 has to return exactly, since
    // the rows using it allow 0 ulps.
    const double pi = 3.141592653589793;
    // Holds a finished result instead of a function name and argument, because the rows call two
    // different functions with two arguments each.
    struct PairRow {
        const char *name;
        PyResult got;
        Expect want;
    };
    // The calls run while this list is being built, before any row's name is in scope. atan2 must
    // tell the zeros apart: with x = -0.0 the answer is pi or -pi, depending on the sign of y.
    // copysign takes the size from its first argument and the sign bit from its second, so 3 with
    // -0.0 gives -3.0, and a negative NaN can supply a sign too. The integer made of 400 nines is
    // near 1e400, beyond the largest double of about 1.8e308, so its conversion overflows.
    const std::vector<PairRow> rows = {
        {"atan2(0.0, -0.0)", math_atan2(Value::floating(0.0), Value::floating(-0.0)), Expect::real(pi, 0)},
        {"atan2(-0.0, -0.0)", math_atan2(Value::floating(-0.0), Value::floating(-0.0)), Expect::real(-pi, 0)},
        {"atan2(1, 1)", math_atan2(Value::integer(1), Value::integer(1)),
         Expect::real(0.7853981633974483, 0)},
        {"atan2(-0.0, 1)", math_atan2(Value::floating(-0.0), Value::integer(1)), Expect::real(-0.0, 0)},
        {"atan2(text, None)", math_atan2(value_str_new("a"), Value::none()),
         Expect::error(PyErrorKind::Type, "a number is required")},
        {"atan2(1, big)", math_atan2(Value::integer(1), big(std::string(400, '9').c_str())),
         Expect::error(PyErrorKind::Overflow, "")},
        {"copysign(3, -0.0)", math_copysign(Value::integer(3), Value::floating(-0.0)), Expect::real(-3.0, 0)},
        {"copysign(-2.5, 0.0)", math_copysign(Value::floating(-2.5), Value::floating(0.0)),
         Expect::real(2.5, 0)},
        {"copysign(0.0, -nan)", math_copysign(Value::floating(0.0), Value::floating(-NAN)),
         Expect::real(-0.0, 0)},
        {"copysign(inf, -1)", math_copysign(Value::floating(INFINITY), Value::integer(-1)),
         Expect::real(-INFINITY, 0)},
        {"copysign(1/2, -1)", math_copysign(frac(1, 2), Value::integer(-1)), Expect::real(-0.5, 0)},
        {"copysign(None, text)", math_copysign(Value::none(), value_str_new("a")),
         Expect::error(PyErrorKind::Type, "a number is required")},
    };
    for (const PairRow &row : rows) {
        SCOPED_TRACE(row.name);
        // The zero rows rely on check comparing bits: an expected -0.0 is not satisfied by 0.0.
        check(row.got, row.want);
    }
    // Kept out of the table because check accepts a NaN of either sign, and the sign is the whole
    // point here.
    PyResult nan_sign = math_copysign(Value::floating(NAN), Value::floating(-1.0));
    ASSERT_TRUE(nan_sign.has_value());
    // signbit reads the sign directly from the representation. A comparison such as x < 0 is false
    // for NaN and could not show it.
    EXPECT_TRUE(std::isnan(nan_sign->as_float()) && std::signbit(nan_sign->as_float()));
}

// The gamma functions as the multiprecision module calls them: a float or a marked failure.
TEST(PyMathTest, GammaFailureMarks) {
    // Zero is a pole of gamma. At this level a failure is a MathFailure without any message; the
    // table above shows the same argument giving a Value error with "math domain error" through
    // math_call.
    EXPECT_EQ(gamma_f64(0.0).error(), MathFailure::Domain);
    // Gamma has a pole at each negative integer as well, so -4.0 is a domain failure, while the
    // non-integers around it have ordinary values.
    EXPECT_EQ(gamma_f64(-4.0).error(), MathFailure::Domain);
    // Range marks a result too large for a double. Gamma of 172 is 171!, about 1.24e309, past the
    // limit of about 1.8e308. Gamma of 171 is 170!, about 7.26e306, and still fits, as its row in
    // the table shows.
    EXPECT_EQ(gamma_f64(172.0).error(), MathFailure::Range);
    // lgamma shares the poles of gamma at zero and the negative integers, although between them it
    // is defined even where gamma is negative, because it works on the absolute value.
    EXPECT_EQ(lgamma_f64(-1.0).error(), MathFailure::Domain);
    // An infinite argument gives an infinite value and not a Range failure. The mark is for finite
    // arguments whose result does not fit, such as lgamma(1e308) in the table.
    EXPECT_EQ(*lgamma_f64(INFINITY), INFINITY);
    // NaN goes in and comes out as a value, without a failure mark, so callers that care have to
    // test for it themselves.
    EXPECT_TRUE(std::isnan(*lgamma_f64(NAN)));
    // Gamma of n is (n-1)!, so 5.0 gives 4! = 24. The comparison allows no rounding error at all.
    EXPECT_EQ(*gamma_f64(5.0), 24.0);
    // This is 22!, the largest factorial that a double holds exactly: it has 19 factors of two,
    // and what is left is about 2.1e15, below 2**53. From 23! on, the factorials have to be
    // rounded.
    EXPECT_EQ(*gamma_f64(23.0), 1.1240007277776077e21);
    // The true value is far smaller than the smallest subnormal, so it becomes zero, and this
    // counts as a success and not as a Range failure. The sign remains: gamma is negative between
    // -1 and 0 and changes sign at each pole further down, which makes it negative again between
    // -201 and -200.
    double neg = *gamma_f64(-200.5);
    // The comparison with 0.0 holds for both zeros, so the sign needs the second condition.
    EXPECT_TRUE(neg == 0.0 && std::signbit(neg));
    // sinpi is exact at the half and whole integers and keeps the sign of x.
    EXPECT_EQ(sinpi(0.5), 1.0);
    // The sine of -1.5 pi is 1, so the argument has to be reduced before its sign is applied.
    // Handing the sign of x straight to the result would give -1 here.
    EXPECT_EQ(sinpi(-1.5), 1.0);
    // Multiplying by a rounded pi first would not give zero: the usual sin(2 * 3.14159...) leaves
    // about -2.4e-16. The comparison accepts a zero of either sign.
    EXPECT_EQ(sinpi(2.0), 0.0);
    // Together with the case of 0.5 this shows the odd symmetry: negating x negates the result.
    EXPECT_EQ(sinpi(-0.5), -1.0);
    // A sine has no limit at infinity, so the answer is NaN. There is no failure mark at this
    // level, as sinpi returns a plain double.
    EXPECT_TRUE(std::isnan(sinpi(INFINITY)));
    EXPECT_TRUE(std::isnan(sinpi(NAN)));
    // Checks only that the sum is positive at a small argument, not its value. A NaN would fail
    // too, because it does not compare greater than zero.
    EXPECT_EQ(lanczos_sum(1.0) > 0.0, true);
    // Both evaluation orders of the Lanczos sum agree at the switch.
    EXPECT_LE(ulp_distance(lanczos_sum(4.999999999999999), lanczos_sum(5.0)), 8);
}

} // namespace
} // namespace quvo
