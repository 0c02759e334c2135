// Tests of the cmath module: branch cuts and signed zeros, the large and tiny
// argument branches, overflow, the refusal of non-finite arguments and the
// wording of every error.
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

// Builds integers too wide for a long long literal, such as 10**20, which is past the 64-bit
// range; its square root in the table is exactly 1e10. mpz_class picks the base from the text's
// prefix, so digits must not start with a zero, which would make it octal. A text that is not a
// number throws std::invalid_argument.
Value big(const char *digits) {
    return int_normalize(mpz_class(digits));
}
// The two-argument mpq_class constructor keeps the pair as given and does not reduce it, so
// callers pass lowest terms with a positive denominator. The table uses 1/4, whose square root,
// 0.5, is exact in binary.
Value frac(long num, long den) {
    return value_fraction_new(mpq_class(num, den));
}

// Counts how many steps between neighbouring doubles separate a and b, by mapping both to integers
// that rise in the same order as the values and subtracting. Equal values give 0 and direct
// neighbours give 1. The two zeros also give 0, which is why expect_near does not use this
// function for an expected zero.
std::int64_t ulp_distance(double a, double b) {
    // Turns a double into its rank on the number line. Raw bit patterns are not enough: they rise
    // with the value for positive numbers, but for negative ones they rise with the magnitude,
    // which is the wrong way round.
    auto key = [](double x) {
        // bit_cast keeps all 64 bits, so the sign bit of the double becomes the sign of the
        // integer and i is negative exactly when the sign bit is set, -0.0 included.
        std::int64_t i = std::bit_cast<std::int64_t>(x);
        // Mirrors the negative half so that it joins the positive half at zero. For -0.0 the bits
        // are the minimum itself, giving 0, the same as +0.0. For -5e-324 they are the minimum
        // plus one, giving -1, while +5e-324 gives 1. The subtraction cannot overflow, because i
        // is negative on this path.
        return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
    };
    // Ranks stay consecutive across a change of exponent. The largest double below 1.0 has the
    // pattern 0x3fefffffffffffff and 1.0 has 0x3ff0000000000000, so their ranks differ by one
    // although the step size doubles there.
    std::int64_t d = key(a) - key(b);
    // The sign is dropped because the tolerance is the same above and below the expected value.
    return d < 0 ? -d : d;
}

// One float of a result: zeros and infinities exactly (sign included), NaN
// as NaN, other values within the row's ulps.
void expect_near(double got, double want, int ulps, const char *part) {
    // The trace lasts until this function returns and adds the part's label to its failures. One
    // table row can call this function twice, so without the label a failure would not tell the
    // real part from the imaginary one.
    SCOPED_TRACE(part);
    // NaN has to be picked out first: it is unequal to everything, itself included, so no later
    // comparison could accept it. The sign and payload of the NaN are ignored. In the table NaN is
    // expected from phase and polar rows, such as phase(nan).
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << got;
    } else if (std::isinf(want) || want == 0.0) {
        // The bits are compared because 0.0 == -0.0 is true, and ulp_distance is 0 for that pair
        // as well. A wrong zero sign would then pass, although it tells which side of a branch cut
        // a result lies on. The tolerance is not applied to infinities either: the largest finite
        // double is one step from infinity and must still fail here.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want)) << got;
    } else {
        // With ulps 0 the value must match exactly. With ulps 1 an expected 1.0 also accepts
        // 0x1.fffffffffffffp-1 and 0x1.0000000000001p+0. Both numbers are printed in hexadecimal,
        // because a difference in the last bit could vanish in the default decimal output.
        EXPECT_LE(ulp_distance(got, want), ulps) << std::hexfloat << got << " vs " << want;
    }
}

// The outcome one table row demands. It is a tagged record: kind decides which of the other fields
// check reads, and the rest hold fillers. The static functions below build it with positional
// braces, so the order of the fields is part of their contract. Moving or inserting a field means
// updating each of those brace lists.
struct CExpect {
    // This field has no default, unlike the ones after it. Pair stands for a tuple of two floats,
    // as polar returns, which must not be confused with a Complex although both carry two doubles.
    enum class Kind { Complex, Real, Pair, Boolean, Error } kind;
    // The real part for Complex, the value itself for Real and the magnitude for Pair. Boolean and
    // Error leave it at 0, and check does not look at it for them.
    double a = 0;
    // The imaginary part for Complex and the phase for Pair. Real leaves it at 0 because a single
    // float has no second half to compare.
    double b = 0;
    // One tolerance shared by both halves of a Complex or Pair. It has no effect on a half whose
    // expected value is zero, infinite or NaN, as expect_near treats those apart. So cx(0.0,
    // 0x1p+1, 1) allows a step of slack in the 2.0 but none in the zero.
    int ulps = 0;
    // Read for Boolean alone. It is kept apart from a and b so that a truth value is not compared
    // as a float.
    bool flag = false;
    // Read for Error alone. Other is the filler for successful outcomes; the error rows of the
    // table name Overflow, Value, Unsupported or Type instead.
    PyErrorKind error_kind = PyErrorKind::Other;
    // The whole expected message, compared exactly and not as a substring. An empty text is a
    // demand too: the overflow rows expect an error that carries no message.
    std::string text;

    // Expects a Complex and nothing else, even where the imaginary part is zero. The signs of zero
    // arguments matter: cx(1, -0.0, 1) and cx(1, 0.0, 1) are different expectations, which tell
    // cosh((-0.0, 0.0)) from cosh((0.0, 0.0)).
    static CExpect cx(double re, double im, int ulps) {
        return {Kind::Complex, re, im, ulps, false, PyErrorKind::Other, {}};
    }
    // Expects a plain Float, used for phase. Its rows pass 0 ulps, so phase(-1) must be exactly
    // the double nearest to pi. A phase may also be NaN or a signed zero, for which the ulps do
    // not count.
    static CExpect real(double x, int ulps) {
        return {Kind::Real, x, 0, ulps, false, PyErrorKind::Other, {}};
    }
    // Expects a two-element tuple of floats, used for polar. For the argument (3.0, 4.0) that is
    // the magnitude 5 and a phase of about 0.927, both with 0 ulps in the table.
    static CExpect pair(double r, double phi, int ulps) {
        return {Kind::Pair, r, phi, ulps, false, PyErrorKind::Other, {}};
    }
    // Expects a Bool, used for isnan and isfinite. The two are not opposites: for (inf, 0.0) both
    // rows expect false, since an infinity is neither NaN nor finite.
    static CExpect boolean(bool b) { return {Kind::Boolean, 0, 0, 0, b, PyErrorKind::Other, {}}; }
    // Expects a failure with this kind and this exact message. The message is taken by value and
    // moved into the record, so literals and built strings work alike.
    static CExpect error(PyErrorKind k, std::string msg) {
        return {Kind::Error, 0, 0, 0, false, k, std::move(msg)};
    }
};

// Compares one result with its expectation. The ASSERT macros leave a function with a bare return,
// so this one has to return void. Such a return ends only this call, and the loop over the table
// goes on with the next row. The order is fixed: first success or failure, then the type of the
// value, then its contents, because each step makes the accesses of the next one valid.
void check(const PyResult &got, const CExpect &want) {
    // Errors are dealt with before the switch, because a failed result holds no value whose type
    // could be asked for.
    if (want.kind == CExpect::Kind::Error) {
        // The streamed text is evaluated only when the assertion fails, which here means that a
        // value is present, so dereferencing got is valid. Printing it shows what came back where
        // an error was due.
        ASSERT_FALSE(got.has_value()) << value_repr(*got);
        // This and the next check use EXPECT, so a wrong kind does not hide a wrong message.
        // debug_text is printed on a mismatch of the kind, where the bare enum value would say
        // little.
        EXPECT_EQ(got.error().kind, want.error_kind) << got.error().debug_text();
        // The name inside a message can differ from the function called. The table expects cos of
        // an infinite argument to report cmath.cosh, sin to report cmath.sinh, asin cmath.asinh
        // and log10 cmath.log. Type errors do keep the called name, as in "unsupported operand for
        // polar". Changing which function does the work therefore shows up here.
        EXPECT_EQ(got.error().message, want.text);
        // Without this return the success assertion below would fail for each correctly refused
        // argument.
        return;
    }
    // The mirror image of the error case: the message is evaluated only on failure, when got does
    // hold an error. After this line got-> is valid in all the cases below.
    ASSERT_TRUE(got.has_value()) << got.error().debug_text();
    // The cases look at the type before the numbers, so a numerically right answer of the wrong
    // type fails.
    switch (want.kind) {
    case CExpect::Kind::Complex:
        // This must come before re() and im() are read. It also rejects a Float returned for a
        // real argument: sqrt(2) has to be a Complex with an imaginary part of +0.0, not just
        // 1.414.
        ASSERT_TRUE(got->is(ValueKind::Complex)) << value_repr(*got);
        // The halves are compared one by one and not by the distance between two complex numbers.
        // A tiny half beside a huge one is therefore still held to its own ulps, as in
        // asinh((-1e+308, 1e+300)), whose real part is near -710 and whose imaginary part is near
        // 1e-8.
        expect_near(got->re(), want.a, want.ulps, "real part");
        // expect_near uses no fatal assertions, so this half is checked even when the real part
        // was wrong, and one run reports both.
        expect_near(got->im(), want.b, want.ulps, "imaginary part");
        break;
    case CExpect::Kind::Real:
        // A Complex with a zero imaginary part would not do here, because the phase is a plain
        // number.
        ASSERT_TRUE(got->is(ValueKind::Float)) << value_repr(*got);
        // The sign of a zero is part of the answer: phase((0.0, -0.0)) must be -0.0, while
        // phase((-0.0, 0.0)) must be pi, although both arguments are zero.
        expect_near(got->as_float(), want.a, want.ulps, "value");
        break;
    case CExpect::Kind::Pair: {
        // The braces around this case give items a scope of its own; without them the jumps to the
        // later labels would cross its initialisation, which does not compile.
        ASSERT_TRUE(got->is(ValueKind::Tuple)) << value_repr(*got);
        // The elements are unpacked into a vector to be indexed. The unpacking returns a result of
        // its own, so it has to be tested before use.
        PyResultOf<std::vector<Value>> items = py_to_vec(*got);
        ASSERT_TRUE(items.has_value());
        // The length is asserted before the elements are indexed, since operator[] on a vector
        // does no bounds check and a shorter tuple would be read past its end.
        ASSERT_EQ(items->size(), 2u);
        // Both elements must be floats before as_float is called on either. An integer magnitude,
        // such as 5 for (3, 4), would be refused even though the number is right.
        ASSERT_TRUE((*items)[0].is(ValueKind::Float) && (*items)[1].is(ValueKind::Float));
        // The magnitude can be infinite while the phase is NaN: polar((inf, nan)) and polar((nan,
        // inf)) both expect that, in line with the C rule that hypot with an infinite argument is
        // infinite whatever the other one is. Two large finite parts are different: at 1e+308 each
        // the magnitude still fits, at 1.5e+308 an overflow error is expected.
        expect_near((*items)[0].as_float(), want.a, want.ulps, "magnitude");
        // The phase lies between -pi and pi, and a negative real axis reaches both ends: pi for an
        // imaginary part of +0.0 and -pi for -0.0. For (1e+300, 1e-300) the quotient is far below
        // the smallest subnormal, so the phase is expected to be exactly +0.0.
        expect_near((*items)[1].as_float(), want.b, want.ulps, "phase");
        break;
    }
    case CExpect::Kind::Boolean:
        // An integer 0 or 1 is not enough, even though Python treats it as equal to a truth value.
        ASSERT_TRUE(got->is(ValueKind::Bool)) << value_repr(*got);
        EXPECT_EQ(got->as_bool(), want.flag);
        break;
    // Error has already returned above, so no present kind arrives here. A kind added to the enum
    // needs a case of its own, because this branch compares nothing.
    default:
        break;
    }
}

// One call and its outcome. The members are filled by position in the table, and the char pointers
// refer to string literals, which live for the whole program, so the rows need no storage for
// them.
struct Row {
    // A label for failure output and nothing more; neither the call nor the check reads it. Two
    // rows may share a label, as the two for atan((0.5, 0.5)) do, and a label can carry a remark,
    // as in "rect(text): name first".
    const char *name;
    // The function name as passed to cmath_call. It need not exist: rect, isinf, exp2 and the
    // empty name are expected to fail with "cmath." followed by the name. The row that gives rect
    // a string expects the same error and not a type error, which fixes the order of the checks:
    // name first, argument second.
    const char *fn;
    // The single argument, of whatever type the row needs. Integers, booleans, fractions and
    // floats stand for points on the real axis, as sqrt(True) giving 1 shows, while strings, None
    // and lists exercise the type error.
    Value arg;
    // Made by one of the CExpect functions, whose choice also fixes the type of the result: cx for
    // the functions that return a Complex, real for phase, pair for polar and boolean for isnan
    // and isfinite.
    CExpect want;
};

// Every function over finite arguments on both sides of its branch cuts and
// in its large and tiny branches. Expected values come from Python's cmath,
// whose finite-argument formulas these are; one ulp of slack covers C
// libraries whose sine, cosine or hypot round differently.
TEST(PyCmathTest, CmathCallTable) {
    // Hexadecimal literals fix the exact bits: 0x1.8p+1 is 1.5 times 2, or 3.0, with no decimal
    // rounding. The sign of a zero picks the side of a cut: sqrt(-4) expects (0, 2), but with an
    // imaginary part of -0.0 it expects (0, -2). Circular rows mirror hyperbolic ones, since
    // cos(x+iy) equals cosh(-y+ix). For (0.0, 0.0) that is cosh((-0.0, 0.0)), so both expect an
    // imaginary part of -0.0. When adding a row, keep the signs of zeros, for they are compared.
    const std::vector<Row> rows = {
        {"exp(0)", "exp", Value::integer(0ll), CExpect::cx(0x1.0000000000000p+0, 0.0, 1)},
        {"exp((1.0, 2.0))", "exp", Value::complex(0x1.0000000000000p+0, 0x1.0000000000000p+1),
         CExpect::cx(-0x1.21969c4953cd1p+0, 0x1.3c618a2274afdp+1, 1)},
        {"exp((-1.0, 0.5))", "exp", Value::complex(-0x1.0000000000000p+0, 0x1.0000000000000p-1),
         CExpect::cx(0x1.4a97c52d41321p-2, 0x1.693517f5208d4p-3, 1)},
        {"exp((709.5, 0.0))", "exp", Value::complex(0x1.62c0000000000p+9, 0.0),
         CExpect::cx(0x1.81e9b4b52d0c8p+1023, 0.0, 1)},
        {"exp((709.5, 1.0))", "exp", Value::complex(0x1.62c0000000000p+9, 0x1.0000000000000p+0),
         CExpect::cx(0x1.a104ef2762edbp+1022, 0x1.44bc097806509p+1023, 1)},
        {"exp((-800.0, 1.0))", "exp", Value::complex(-0x1.9000000000000p+9, 0x1.0000000000000p+0),
         CExpect::cx(0.0, 0.0, 1)},
        {"exp((0.0, -0.0))", "exp", Value::complex(0.0, -0.0), CExpect::cx(0x1.0000000000000p+0, -0.0, 1)},
        {"exp((-0.5, -3.0))", "exp", Value::complex(-0x1.0000000000000p-1, -0x1.8000000000000p+1),
         CExpect::cx(-0x1.336f9926df4efp-1, -0x1.5e97682837904p-4, 1)},
        {"log(-1)", "log", Value::integer(-1ll), CExpect::cx(0.0, 0x1.921fb54442d18p+1, 1)},
        {"log(5e-324)", "log", Value::floating(0x0.0000000000001p-1022),
         CExpect::cx(-0x1.74385446d71c4p+9, 0.0, 1)},
        {"log(1)", "log", Value::integer(1ll), CExpect::cx(0.0, 0.0, 1)},
        {"log((1e+308, 1e+308))", "log", Value::complex(0x1.1ccf385ebc8a0p+1023, 0x1.1ccf385ebc8a0p+1023),
         CExpect::cx(0x1.62c579e3609a5p+9, 0x1.921fb54442d18p-1, 1)},
        {"log((0.8, 0.5))", "log", Value::complex(0x1.999999999999ap-1, 0x1.0000000000000p-1),
         CExpect::cx(-0x1.dd52901b287cdp-5, 0x1.1e00babdefeb4p-1, 1)},
        {"log((3.0, 4.0))", "log", Value::complex(0x1.8000000000000p+1, 0x1.0000000000000p+2),
         CExpect::cx(0x1.9c041f7ed8d33p+0, 0x1.dac670561bb4fp-1, 1)},
        {"log((-2.0, -0.0))", "log", Value::complex(-0x1.0000000000000p+1, -0.0),
         CExpect::cx(0x1.62e42fefa39efp-1, -0x1.921fb54442d18p+1, 1)},
        {"log((1e-310, 1e-310))", "log", Value::complex(0x0.012688b70e62bp-1022, 0x0.012688b70e62bp-1022),
         CExpect::cx(-0x1.64ba370edb5c1p+9, 0x1.921fb54442d18p-1, 1)},
        {"log((0.0, -2.0))", "log", Value::complex(0.0, -0x1.0000000000000p+1),
         CExpect::cx(0x1.62e42fefa39efp-1, -0x1.921fb54442d18p+0, 1)},
        {"log((1.2, 0.1))", "log", Value::complex(0x1.3333333333333p+0, 0x1.999999999999ap-4),
         CExpect::cx(0x1.7c7b282d0d46bp-3, 0x1.548be67e8f63fp-4, 1)},
        {"log10(1)", "log10", Value::integer(1ll), CExpect::cx(0.0, 0.0, 1)},
        {"log10(100)", "log10", Value::integer(100ll), CExpect::cx(0x1.0000000000000p+1, 0.0, 1)},
        {"log10((-10.0, 0.0))", "log10", Value::complex(-0x1.4000000000000p+3, 0.0),
         CExpect::cx(0x1.0000000000000p+0, 0x1.5d47c4cb2fba0p+0, 1)},
        {"log10((3.0, 4.0))", "log10", Value::complex(0x1.8000000000000p+1, 0x1.0000000000000p+2),
         CExpect::cx(0x1.65df657b04300p-1, 0x1.9c626bc5dcb73p-2, 1)},
        {"sqrt(-4)", "sqrt", Value::integer(-4ll), CExpect::cx(0.0, 0x1.0000000000000p+1, 1)},
        {"sqrt((-4.0, -0.0))", "sqrt", Value::complex(-0x1.0000000000000p+2, -0.0),
         CExpect::cx(0.0, -0x1.0000000000000p+1, 1)},
        {"sqrt(0)", "sqrt", Value::integer(0ll), CExpect::cx(0.0, 0.0, 1)},
        {"sqrt((0.0, -0.0))", "sqrt", Value::complex(0.0, -0.0), CExpect::cx(0.0, -0.0, 1)},
        {"sqrt((-0.0, 0.0))", "sqrt", Value::complex(-0.0, 0.0), CExpect::cx(0.0, 0.0, 1)},
        {"sqrt((3.0, 4.0))", "sqrt", Value::complex(0x1.8000000000000p+1, 0x1.0000000000000p+2),
         CExpect::cx(0x1.0000000000000p+1, 0x1.0000000000000p+0, 1)},
        {"sqrt((1e-320, 1e-320))", "sqrt", Value::complex(0x0.00000000007e8p-1022, 0x0.00000000007e8p-1022),
         CExpect::cx(0x1.8b6db940a2479p-532, 0x1.479572ead9137p-533, 1)},
        {"sqrt((1e+308, 1e+308))", "sqrt", Value::complex(0x1.1ccf385ebc8a0p+1023, 0x1.1ccf385ebc8a0p+1023),
         CExpect::cx(0x1.a38d1f21aa181p+511, 0x1.5b9150ea5fa22p+510, 1)},
        {"sqrt((-1e+308, -1e+308))", "sqrt",
         Value::complex(-0x1.1ccf385ebc8a0p+1023, -0x1.1ccf385ebc8a0p+1023),
         CExpect::cx(0x1.5b9150ea5fa22p+510, -0x1.a38d1f21aa181p+511, 1)},
        {"sqrt((-3.0, 4.0))", "sqrt", Value::complex(-0x1.8000000000000p+1, 0x1.0000000000000p+2),
         CExpect::cx(0x1.0000000000000p+0, 0x1.0000000000000p+1, 1)},
        {"sqrt(2)", "sqrt", Value::integer(2ll), CExpect::cx(0x1.6a09e667f3bcdp+0, 0.0, 1)},
        {"sqrt(Fraction(1, 4))", "sqrt", frac(1, 4), CExpect::cx(0x1.0000000000000p-1, 0.0, 1)},
        {"sqrt(True)", "sqrt", Value::boolean(true), CExpect::cx(0x1.0000000000000p+0, 0.0, 1)},
        {"sqrt(100000000000000000000)", "sqrt", big("100000000000000000000"),
         CExpect::cx(0x1.2a05f20000000p+33, 0.0, 1)},
        {"cosh((1.0, 2.0))", "cosh", Value::complex(0x1.0000000000000p+0, 0x1.0000000000000p+1),
         CExpect::cx(-0x1.48c7a395ae88dp-1, 0x1.119041871a17bp+0, 1)},
        {"cosh((-0.5, 0.3))", "cosh", Value::complex(-0x1.0000000000000p-1, 0x1.3333333333333p-2),
         CExpect::cx(0x1.13c77521d8701p+0, -0x1.3b614ea004418p-3, 1)},
        {"cosh((0.0, 0.0))", "cosh", Value::complex(0.0, 0.0), CExpect::cx(0x1.0000000000000p+0, 0.0, 1)},
        {"cosh((-0.0, 0.0))", "cosh", Value::complex(-0.0, 0.0), CExpect::cx(0x1.0000000000000p+0, -0.0, 1)},
        {"cosh((0.3, -0.0))", "cosh", Value::complex(0x1.3333333333333p-2, -0.0),
         CExpect::cx(0x1.0b9b4e0b6ec4cp+0, -0.0, 1)},
        {"sinh((1.0, 2.0))", "sinh", Value::complex(0x1.0000000000000p+0, 0x1.0000000000000p+1),
         CExpect::cx(-0x1.f4cb29f9f222cp-2, 0x1.6732d2bdcf47fp+0, 1)},
        {"sinh((-0.5, 0.3))", "sinh", Value::complex(-0x1.0000000000000p-1, 0x1.3333333333333p-2),
         CExpect::cx(-0x1.fdc4e1ebcac05p-2, 0x1.553be2bc85700p-2, 1)},
        {"sinh((0.0, 0.0))", "sinh", Value::complex(0.0, 0.0), CExpect::cx(0.0, 0.0, 1)},
        {"sinh((-0.0, 0.0))", "sinh", Value::complex(-0.0, 0.0), CExpect::cx(-0.0, 0.0, 1)},
        {"sinh((0.3, -0.0))", "sinh", Value::complex(0x1.3333333333333p-2, -0.0),
         CExpect::cx(0x1.37d42af54b926p-2, -0.0, 1)},
        {"tanh((1.0, 2.0))", "tanh", Value::complex(0x1.0000000000000p+0, 0x1.0000000000000p+1),
         CExpect::cx(0x1.2aaf3a33e83dep+0, -0x1.f29a36a04911fp-3, 1)},
        {"tanh((-0.5, 0.3))", "tanh", Value::complex(-0x1.0000000000000p-1, 0x1.3333333333333p-2),
         CExpect::cx(-0x1.fc1b156779379p-2, 0x1.e840eca119622p-3, 1)},
        {"tanh((0.0, 0.0))", "tanh", Value::complex(0.0, 0.0), CExpect::cx(0.0, 0.0, 1)},
        {"tanh((-0.0, 0.0))", "tanh", Value::complex(-0.0, 0.0), CExpect::cx(-0.0, 0.0, 1)},
        {"tanh((0.3, -0.0))", "tanh", Value::complex(0x1.3333333333333p-2, -0.0),
         CExpect::cx(0x1.2a4dda7d914fap-2, -0.0, 1)},
        {"cos((1.0, 2.0))", "cos", Value::complex(0x1.0000000000000p+0, 0x1.0000000000000p+1),
         CExpect::cx(0x1.0430447a7cf58p+1, -0x1.86a4964b0bb1ap+1, 1)},
        {"cos((-0.5, 0.3))", "cos", Value::complex(-0x1.0000000000000p-1, 0x1.3333333333333p-2),
         CExpect::cx(0x1.d5b1a1d90866cp-1, 0x1.2aff531f00456p-3, 1)},
        {"cos((0.0, 0.0))", "cos", Value::complex(0.0, 0.0), CExpect::cx(0x1.0000000000000p+0, -0.0, 1)},
        {"cos((-0.0, 0.0))", "cos", Value::complex(-0.0, 0.0), CExpect::cx(0x1.0000000000000p+0, 0.0, 1)},
        {"cos((0.3, -0.0))", "cos", Value::complex(0x1.3333333333333p-2, -0.0),
         CExpect::cx(0x1.e921dd42f09bap-1, 0.0, 1)},
        {"sin((1.0, 2.0))", "sin", Value::complex(0x1.0000000000000p+0, 0x1.0000000000000p+1),
         CExpect::cx(0x1.95383af6524c1p+1, 0x1.f5a869f21d03ep+0, 1)},
        {"sin((-0.5, 0.3))", "sin", Value::complex(-0x1.0000000000000p-1, 0x1.3333333333333p-2),
         CExpect::cx(-0x1.00984d9592363p-1, 0x1.11a7ced9fc1cdp-2, 1)},
        {"sin((0.0, 0.0))", "sin", Value::complex(0.0, 0.0), CExpect::cx(0.0, 0.0, 1)},
        {"sin((-0.0, 0.0))", "sin", Value::complex(-0.0, 0.0), CExpect::cx(-0.0, 0.0, 1)},
        {"sin((0.3, -0.0))", "sin", Value::complex(0x1.3333333333333p-2, -0.0),
         CExpect::cx(0x1.2e9cd95baba33p-2, -0.0, 1)},
        {"tan((1.0, 2.0))", "tan", Value::complex(0x1.0000000000000p+0, 0x1.0000000000000p+1),
         CExpect::cx(0x1.14fea2c65a0c5p-5, 0x1.03c983b18a141p+0, 1)},
        {"tan((-0.5, 0.3))", "tan", Value::complex(-0x1.0000000000000p-1, 0x1.3333333333333p-2),
         CExpect::cx(-0x1.f34b6674755e4p-2, 0x1.79c3a5a614a9cp-2, 1)},
        {"tan((0.0, 0.0))", "tan", Value::complex(0.0, 0.0), CExpect::cx(0.0, 0.0, 1)},
        {"tan((-0.0, 0.0))", "tan", Value::complex(-0.0, 0.0), CExpect::cx(-0.0, 0.0, 1)},
        {"tan((0.3, -0.0))", "tan", Value::complex(0x1.3333333333333p-2, -0.0),
         CExpect::cx(0x1.3cc2a44e29998p-2, -0.0, 1)},
        {"cosh((709.0, 1.0))", "cosh", Value::complex(0x1.6280000000000p+9, 0x1.0000000000000p+0),
         CExpect::cx(0x1.f9deb51b94231p+1020, 0x1.89ec422b6752ep+1021, 1)},
        {"sinh((709.0, 1.0))", "sinh", Value::complex(0x1.6280000000000p+9, 0x1.0000000000000p+0),
         CExpect::cx(0x1.f9deb51b94231p+1020, 0x1.89ec422b6752ep+1021, 1)},
        {"cosh((-710.0, 0.5))", "cosh", Value::complex(-0x1.6300000000000p+9, 0x1.0000000000000p-1),
         CExpect::cx(0x1.172fc3d4e99e2p+1023, -0x1.310a6803f8926p+1022, 1)},
        {"sinh((-710.0, 0.5))", "sinh", Value::complex(-0x1.6300000000000p+9, 0x1.0000000000000p-1),
         CExpect::cx(-0x1.172fc3d4e99e2p+1023, 0x1.310a6803f8926p+1022, 1)},
        {"cosh((710.2, 1.5))", "cosh", Value::complex(0x1.631999999999ap+9, 0x1.8000000000000p+0),
         CExpect::cx(0x1.b7c71e7a2ba2cp+1019, 0x1.8397dd738c67bp+1023, 1)},
        {"sinh((710.2, 1.5))", "sinh", Value::complex(0x1.631999999999ap+9, 0x1.8000000000000p+0),
         CExpect::cx(0x1.b7c71e7a2ba2cp+1019, 0x1.8397dd738c67bp+1023, 1)},
        {"cosh((711.0, 1.0))", "cosh", Value::complex(0x1.6380000000000p+9, 0x1.0000000000000p+0),
         CExpect::error(PyErrorKind::Overflow, "")},
        {"sinh((711.0, 1.0))", "sinh", Value::complex(0x1.6380000000000p+9, 0x1.0000000000000p+0),
         CExpect::error(PyErrorKind::Overflow, "")},
        {"tanh((800.0, 1.0))", "tanh", Value::complex(0x1.9000000000000p+9, 0x1.0000000000000p+0),
         CExpect::cx(0x1.0000000000000p+0, 0.0, 1)},
        {"tanh((-800.0, 2.0))", "tanh", Value::complex(-0x1.9000000000000p+9, 0x1.0000000000000p+1),
         CExpect::cx(-0x1.0000000000000p+0, -0.0, 1)},
        {"tanh((1.0, 0.0))", "tanh", Value::complex(0x1.0000000000000p+0, 0.0),
         CExpect::cx(0x1.85efab514f394p-1, 0.0, 1)},
        {"tanh((0.0, 1.5))", "tanh", Value::complex(0.0, 0x1.8000000000000p+0),
         CExpect::cx(0.0, 0x1.c33ed50b88777p+3, 1)},
        {"tan((1.0, 800.0))", "tan", Value::complex(0x1.0000000000000p+0, 0x1.9000000000000p+9),
         CExpect::cx(0.0, 0x1.0000000000000p+0, 1)},
        {"tan((2.0, -720.0))", "tan", Value::complex(0x1.0000000000000p+1, -0x1.6800000000000p+9),
         CExpect::cx(-0.0, -0x1.0000000000000p+0, 1)},
        {"acos((0.5, 0.5))", "acos", Value::complex(0x1.0000000000000p-1, 0x1.0000000000000p-1),
         CExpect::cx(0x1.1e5730110f9c7p+0, -0x1.0fafb8f2f147ep-1, 1)},
        {"acos((2.0, 0.0))", "acos", Value::complex(0x1.0000000000000p+1, 0.0),
         CExpect::cx(0.0, -0x1.5124271980434p+0, 1)},
        {"acos((-2.0, 0.0))", "acos", Value::complex(-0x1.0000000000000p+1, 0.0),
         CExpect::cx(0x1.921fb54442d18p+1, -0x1.5124271980434p+0, 1)},
        {"acos((2.0, -0.0))", "acos", Value::complex(0x1.0000000000000p+1, -0.0),
         CExpect::cx(0.0, 0x1.5124271980434p+0, 1)},
        {"acos((1e+308, 1e+308))", "acos", Value::complex(0x1.1ccf385ebc8a0p+1023, 0x1.1ccf385ebc8a0p+1023),
         CExpect::cx(0x1.921fb54442d18p-1, -0x1.631e32ef5c834p+9, 1)},
        {"acos((-1e+308, 1e+300))", "acos", Value::complex(-0x1.1ccf385ebc8a0p+1023, 0x1.7e43c8800759cp+996),
         CExpect::cx(0x1.921fb52ec942ap+1, -0x1.62f1d6695e8ecp+9, 1)},
        {"acos((0.0, 0.0))", "acos", Value::complex(0.0, 0.0), CExpect::cx(0x1.921fb54442d18p+0, -0.0, 1)},
        {"acos((-0.0, 0.0))", "acos", Value::complex(-0.0, 0.0), CExpect::cx(0x1.921fb54442d18p+0, -0.0, 1)},
        {"acos((0.3, -0.0))", "acos", Value::complex(0x1.3333333333333p-2, -0.0),
         CExpect::cx(0x1.441f5ecbeef58p+0, 0.0, 1)},
        {"acos((-3.0, -4.0))", "acos", Value::complex(-0x1.8000000000000p+1, -0x1.0000000000000p+2),
         CExpect::cx(0x1.1a363cc2afbc4p+1, 0x1.271aeb80e9646p+1, 1)},
        {"acosh((0.5, 0.5))", "acosh", Value::complex(0x1.0000000000000p-1, 0x1.0000000000000p-1),
         CExpect::cx(0x1.0fafb8f2f147ep-1, 0x1.1e5730110f9c7p+0, 1)},
        {"acosh((2.0, 0.0))", "acosh", Value::complex(0x1.0000000000000p+1, 0.0),
         CExpect::cx(0x1.5124271980434p+0, 0.0, 1)},
        {"acosh((-2.0, 0.0))", "acosh", Value::complex(-0x1.0000000000000p+1, 0.0),
         CExpect::cx(0x1.5124271980434p+0, 0x1.921fb54442d18p+1, 1)},
        {"acosh((2.0, -0.0))", "acosh", Value::complex(0x1.0000000000000p+1, -0.0),
         CExpect::cx(0x1.5124271980434p+0, -0.0, 1)},
        {"acosh((1e+308, 1e+308))", "acosh", Value::complex(0x1.1ccf385ebc8a0p+1023, 0x1.1ccf385ebc8a0p+1023),
         CExpect::cx(0x1.631e32ef5c834p+9, 0x1.921fb54442d18p-1, 1)},
        {"acosh((-1e+308, 1e+300))", "acosh",
         Value::complex(-0x1.1ccf385ebc8a0p+1023, 0x1.7e43c8800759cp+996),
         CExpect::cx(0x1.62f1d6695e8ecp+9, 0x1.921fb52ec942ap+1, 1)},
        {"acosh((0.0, 0.0))", "acosh", Value::complex(0.0, 0.0), CExpect::cx(0.0, 0x1.921fb54442d18p+0, 1)},
        {"acosh((-0.0, 0.0))", "acosh", Value::complex(-0.0, 0.0), CExpect::cx(0.0, 0x1.921fb54442d18p+0, 1)},
        {"acosh((0.3, -0.0))", "acosh", Value::complex(0x1.3333333333333p-2, -0.0),
         CExpect::cx(0.0, -0x1.441f5ecbeef58p+0, 1)},
        {"acosh((-3.0, -4.0))", "acosh", Value::complex(-0x1.8000000000000p+1, -0x1.0000000000000p+2),
         CExpect::cx(0x1.271aeb80e9646p+1, -0x1.1a363cc2afbc4p+1, 1)},
        {"asin((0.5, 0.5))", "asin", Value::complex(0x1.0000000000000p-1, 0x1.0000000000000p-1),
         CExpect::cx(0x1.cf2214ccccd43p-2, 0x1.0fafb8f2f147ep-1, 1)},
        {"asin((2.0, 0.0))", "asin", Value::complex(0x1.0000000000000p+1, 0.0),
         CExpect::cx(0x1.921fb54442d18p+0, 0x1.5124271980434p+0, 1)},
        {"asin((-2.0, 0.0))", "asin", Value::complex(-0x1.0000000000000p+1, 0.0),
         CExpect::cx(-0x1.921fb54442d18p+0, 0x1.5124271980434p+0, 1)},
        {"asin((2.0, -0.0))", "asin", Value::complex(0x1.0000000000000p+1, -0.0),
         CExpect::cx(0x1.921fb54442d18p+0, -0x1.5124271980434p+0, 1)},
        {"asin((1e+308, 1e+308))", "asin", Value::complex(0x1.1ccf385ebc8a0p+1023, 0x1.1ccf385ebc8a0p+1023),
         CExpect::cx(0x1.921fb54442d18p-1, 0x1.631e32ef5c834p+9, 1)},
        {"asin((-1e+308, 1e+300))", "asin", Value::complex(-0x1.1ccf385ebc8a0p+1023, 0x1.7e43c8800759cp+996),
         CExpect::cx(-0x1.921fb5194fb3cp+0, 0x1.62f1d6695e8ecp+9, 1)},
        {"asin((0.0, 0.0))", "asin", Value::complex(0.0, 0.0), CExpect::cx(0.0, 0.0, 1)},
        {"asin((-0.0, 0.0))", "asin", Value::complex(-0.0, 0.0), CExpect::cx(-0.0, 0.0, 1)},
        {"asin((0.3, -0.0))", "asin", Value::complex(0x1.3333333333333p-2, -0.0),
         CExpect::cx(0x1.380159e14f6fep-2, -0.0, 1)},
        {"asin((-3.0, -4.0))", "asin", Value::complex(-0x1.8000000000000p+1, -0x1.0000000000000p+2),
         CExpect::cx(-0x1.44998882394ddp-1, -0x1.271aeb80e9646p+1, 1)},
        {"asinh((0.5, 0.5))", "asinh", Value::complex(0x1.0000000000000p-1, 0x1.0000000000000p-1),
         CExpect::cx(0x1.0fafb8f2f147ep-1, 0x1.cf2214ccccd43p-2, 1)},
        {"asinh((2.0, 0.0))", "asinh", Value::complex(0x1.0000000000000p+1, 0.0),
         CExpect::cx(0x1.719218313d087p+0, 0.0, 1)},
        {"asinh((-2.0, 0.0))", "asinh", Value::complex(-0x1.0000000000000p+1, 0.0),
         CExpect::cx(-0x1.719218313d087p+0, 0.0, 1)},
        {"asinh((2.0, -0.0))", "asinh", Value::complex(0x1.0000000000000p+1, -0.0),
         CExpect::cx(0x1.719218313d087p+0, -0.0, 1)},
        {"asinh((1e+308, 1e+308))", "asinh", Value::complex(0x1.1ccf385ebc8a0p+1023, 0x1.1ccf385ebc8a0p+1023),
         CExpect::cx(0x1.631e32ef5c834p+9, 0x1.921fb54442d18p-1, 1)},
        {"asinh((-1e+308, 1e+300))", "asinh",
         Value::complex(-0x1.1ccf385ebc8a0p+1023, 0x1.7e43c8800759cp+996),
         CExpect::cx(-0x1.62f1d6695e8ecp+9, 0x1.5798ee2308c3ap-27, 1)},
        {"asinh((0.0, 0.0))", "asinh", Value::complex(0.0, 0.0), CExpect::cx(0.0, 0.0, 1)},
        {"asinh((-0.0, 0.0))", "asinh", Value::complex(-0.0, 0.0), CExpect::cx(-0.0, 0.0, 1)},
        {"asinh((0.3, -0.0))", "asinh", Value::complex(0x1.3333333333333p-2, -0.0),
         CExpect::cx(0x1.2ec4ea565fcc1p-2, -0.0, 1)},
        {"asinh((-3.0, -4.0))", "asinh", Value::complex(-0x1.8000000000000p+1, -0x1.0000000000000p+2),
         CExpect::cx(-0x1.2663955298059p+1, -0x1.d5d1e04ece59dp-1, 1)},
        {"atanh((0.5, 0.5))", "atanh", Value::complex(0x1.0000000000000p-1, 0x1.0000000000000p-1),
         CExpect::cx(0x1.9c041f7ed8d33p-2, 0x1.1b6e192ebbe44p-1, 1)},
        {"atanh((2.0, 0.0))", "atanh", Value::complex(0x1.0000000000000p+1, 0.0),
         CExpect::cx(0x1.193ea7aad030bp-1, 0x1.921fb54442d18p+0, 1)},
        {"atanh((-2.0, 0.0))", "atanh", Value::complex(-0x1.0000000000000p+1, 0.0),
         CExpect::cx(-0x1.193ea7aad030bp-1, 0x1.921fb54442d18p+0, 1)},
        {"atanh((2.0, -0.0))", "atanh", Value::complex(0x1.0000000000000p+1, -0.0),
         CExpect::cx(0x1.193ea7aad030bp-1, -0x1.921fb54442d18p+0, 1)},
        {"atanh((1e+308, 1e+308))", "atanh", Value::complex(0x1.1ccf385ebc8a0p+1023, 0x1.1ccf385ebc8a0p+1023),
         CExpect::cx(0x0.3986b3c0cf469p-1022, 0x1.921fb54442d18p+0, 1)},
        {"atanh((-1e+308, 1e+300))", "atanh",
         Value::complex(-0x1.1ccf385ebc8a0p+1023, 0x1.7e43c8800759cp+996),
         CExpect::cx(-0x0.730d67819e8d2p-1022, 0x1.921fb54442d18p+0, 1)},
        {"atanh((0.0, 0.0))", "atanh", Value::complex(0.0, 0.0), CExpect::cx(0.0, 0.0, 1)},
        {"atanh((-0.0, 0.0))", "atanh", Value::complex(-0.0, 0.0), CExpect::cx(-0.0, 0.0, 1)},
        {"atanh((0.3, -0.0))", "atanh", Value::complex(0x1.3333333333333p-2, -0.0),
         CExpect::cx(0x1.3cf2b50617c95p-2, -0.0, 1)},
        {"atanh((-3.0, -4.0))", "atanh", Value::complex(-0x1.8000000000000p+1, -0x1.0000000000000p+2),
         CExpect::cx(-0x1.e148a1a2726cep-4, -0x1.68f095fdf593cp+0, 1)},
        {"atan((0.5, 0.5))", "atan", Value::complex(0x1.0000000000000p-1, 0x1.0000000000000p-1),
         CExpect::cx(0x1.1b6e192ebbe44p-1, 0x1.9c041f7ed8d33p-2, 1)},
        {"atan((2.0, 0.0))", "atan", Value::complex(0x1.0000000000000p+1, 0.0),
         CExpect::cx(0x1.1b6e192ebbe44p+0, 0.0, 1)},
        {"atan((-2.0, 0.0))", "atan", Value::complex(-0x1.0000000000000p+1, 0.0),
         CExpect::cx(-0x1.1b6e192ebbe44p+0, 0.0, 1)},
        {"atan((2.0, -0.0))", "atan", Value::complex(0x1.0000000000000p+1, -0.0),
         CExpect::cx(0x1.1b6e192ebbe44p+0, -0.0, 1)},
        {"atan((1e+308, 1e+308))", "atan", Value::complex(0x1.1ccf385ebc8a0p+1023, 0x1.1ccf385ebc8a0p+1023),
         CExpect::cx(0x1.921fb54442d18p+0, 0x0.3986b3c0cf469p-1022, 1)},
        {"atan((-1e+308, 1e+300))", "atan", Value::complex(-0x1.1ccf385ebc8a0p+1023, 0x1.7e43c8800759cp+996),
         CExpect::cx(-0x1.921fb54442d18p+0, 0x0.000000134d761p-1022, 1)},
        {"atan((0.0, 0.0))", "atan", Value::complex(0.0, 0.0), CExpect::cx(0.0, 0.0, 1)},
        {"atan((-0.0, 0.0))", "atan", Value::complex(-0.0, 0.0), CExpect::cx(-0.0, 0.0, 1)},
        {"atan((0.3, -0.0))", "atan", Value::complex(0x1.3333333333333p-2, -0.0),
         CExpect::cx(0x1.2a73a661eaf06p-2, -0.0, 1)},
        {"atan((-3.0, -4.0))", "atan", Value::complex(-0x1.8000000000000p+1, -0x1.0000000000000p+2),
         CExpect::cx(-0x1.72c43f4b1650ap+0, -0x1.45a051d35f1bdp-3, 1)},
        {"atanh(2)", "atanh", Value::integer(2ll),
         CExpect::cx(0x1.193ea7aad030bp-1, 0x1.921fb54442d18p+0, 1)},
        {"atanh((1.0, 1e-200))", "atanh", Value::complex(0x1.0000000000000p+0, 0x1.87e92154ef7acp-665),
         CExpect::cx(0x1.cd35cd6cad20fp+7, 0x1.921fb54442d18p-1, 1)},
        {"atanh((1e+200, 1.0))", "atanh", Value::complex(0x1.4e718d7d7625ap+664, 0x1.0000000000000p+0),
         CExpect::cx(0x1.87e92154ef7acp-665, 0x1.921fb54442d18p+0, 1)},
        {"atanh((-0.5, 0.25))", "atanh", Value::complex(-0x1.0000000000000p-1, 0x1.0000000000000p-2),
         CExpect::cx(-0x1.00307f2440124p-1, 0x1.41f1963c0045fp-2, 1)},
        {"atanh((1.0, -1e-300))", "atanh", Value::complex(0x1.0000000000000p+0, -0x1.56e1fc2f8f359p-997),
         CExpect::cx(0x1.59bbfd8b83e44p+8, -0x1.921fb54442d18p-1, 1)},
        {"atanh((-1.0, 1e-200))", "atanh", Value::complex(-0x1.0000000000000p+0, 0x1.87e92154ef7acp-665),
         CExpect::cx(-0x1.cd35cd6cad20fp+7, 0x1.921fb54442d18p-1, 1)},
        {"atan((0.5, 0.5))", "atan", Value::complex(0x1.0000000000000p-1, 0x1.0000000000000p-1),
         CExpect::cx(0x1.1b6e192ebbe44p-1, 0x1.9c041f7ed8d33p-2, 1)},
        {"atan((0.0, 2.0))", "atan", Value::complex(0.0, 0x1.0000000000000p+1),
         CExpect::cx(0x1.921fb54442d18p+0, 0x1.193ea7aad030bp-1, 1)},
        {"atan((1e-200, 1.0))", "atan", Value::complex(0x1.87e92154ef7acp-665, 0x1.0000000000000p+0),
         CExpect::cx(0x1.921fb54442d18p-1, 0x1.cd35cd6cad20fp+7, 1)},
        {"phase(-1)", "phase", Value::integer(-1ll), CExpect::real(0x1.921fb54442d18p+1, 0)},
        {"phase((-1.0, -0.0))", "phase", Value::complex(-0x1.0000000000000p+0, -0.0),
         CExpect::real(-0x1.921fb54442d18p+1, 0)},
        {"phase(nan)", "phase", Value::floating(NAN), CExpect::real(NAN, 0)},
        {"phase((inf, inf))", "phase", Value::complex(INFINITY, INFINITY),
         CExpect::real(0x1.921fb54442d18p-1, 0)},
        {"phase((0.0, -0.0))", "phase", Value::complex(0.0, -0.0), CExpect::real(-0.0, 0)},
        {"phase((-0.0, 0.0))", "phase", Value::complex(-0.0, 0.0), CExpect::real(0x1.921fb54442d18p+1, 0)},
        {"polar(nan)", "polar", Value::floating(NAN), CExpect::pair(NAN, NAN, 0)},
        {"polar((inf, nan))", "polar", Value::complex(INFINITY, NAN), CExpect::pair(INFINITY, NAN, 0)},
        {"polar((nan, inf))", "polar", Value::complex(NAN, INFINITY), CExpect::pair(INFINITY, NAN, 0)},
        {"polar((3.0, 4.0))", "polar", Value::complex(0x1.8000000000000p+1, 0x1.0000000000000p+2),
         CExpect::pair(0x1.4000000000000p+2, 0x1.dac670561bb4fp-1, 0)},
        {"polar((-2.0, 0.0))", "polar", Value::complex(-0x1.0000000000000p+1, 0.0),
         CExpect::pair(0x1.0000000000000p+1, 0x1.921fb54442d18p+1, 0)},
        {"polar((1e-320, 1e-320))", "polar", Value::complex(0x0.00000000007e8p-1022, 0x0.00000000007e8p-1022),
         CExpect::pair(0x0.0000000000b2ep-1022, 0x1.921fb54442d18p-1, 0)},
        {"polar((1e+300, 1e-300))", "polar", Value::complex(0x1.7e43c8800759cp+996, 0x1.56e1fc2f8f359p-997),
         CExpect::pair(0x1.7e43c8800759cp+996, 0.0, 0)},
        {"polar((-inf, 0.0))", "polar", Value::complex(-INFINITY, 0.0),
         CExpect::pair(INFINITY, 0x1.921fb54442d18p+1, 0)},
        {"isnan((1.0, nan))", "isnan", Value::complex(0x1.0000000000000p+0, NAN), CExpect::boolean(true)},
        {"isfinite((1.0, nan))", "isfinite", Value::complex(0x1.0000000000000p+0, NAN),
         CExpect::boolean(false)},
        {"isnan(1)", "isnan", Value::integer(1ll), CExpect::boolean(false)},
        {"isfinite(1)", "isfinite", Value::integer(1ll), CExpect::boolean(true)},
        {"isnan((inf, 0.0))", "isnan", Value::complex(INFINITY, 0.0), CExpect::boolean(false)},
        {"isfinite((inf, 0.0))", "isfinite", Value::complex(INFINITY, 0.0), CExpect::boolean(false)},
        {"isnan(nan)", "isnan", Value::floating(NAN), CExpect::boolean(true)},
        {"isfinite(nan)", "isfinite", Value::floating(NAN), CExpect::boolean(false)},
        {"exp((710.0, 0.0))", "exp", Value::complex(0x1.6300000000000p+9, 0.0),
         CExpect::error(PyErrorKind::Overflow, "")},
        {"cosh((720.0, 0.0))", "cosh", Value::complex(0x1.6800000000000p+9, 0.0),
         CExpect::error(PyErrorKind::Overflow, "")},
        {"sinh((-720.0, 1.0))", "sinh", Value::complex(-0x1.6800000000000p+9, 0x1.0000000000000p+0),
         CExpect::error(PyErrorKind::Overflow, "")},
        {"cos((0.0, 800.0))", "cos", Value::complex(0.0, 0x1.9000000000000p+9),
         CExpect::error(PyErrorKind::Overflow, "")},
        {"sin((1.0, -800.0))", "sin", Value::complex(0x1.0000000000000p+0, -0x1.9000000000000p+9),
         CExpect::error(PyErrorKind::Overflow, "")},
        {"polar((1.5e+308, 1.5e+308))", "polar",
         Value::complex(0x1.ab36d48e1acf0p+1023, 0x1.ab36d48e1acf0p+1023),
         CExpect::error(PyErrorKind::Overflow, "")},
        {"polar((1e+308, 1e+308))", "polar", Value::complex(0x1.1ccf385ebc8a0p+1023, 0x1.1ccf385ebc8a0p+1023),
         CExpect::pair(0x1.92c80954c51f5p+1023, 0x1.921fb54442d18p-1, 0)},
        {"log(0)", "log", Value::integer(0ll), CExpect::error(PyErrorKind::Value, "math domain error")},
        {"log((-0.0, 0.0))", "log", Value::complex(-0.0, 0.0),
         CExpect::error(PyErrorKind::Value, "math domain error")},
        {"log10(0.0)", "log10", Value::floating(0.0),
         CExpect::error(PyErrorKind::Value, "math domain error")},
        {"atanh(1)", "atanh", Value::integer(1ll), CExpect::error(PyErrorKind::Value, "math domain error")},
        {"atanh(-1)", "atanh", Value::integer(-1ll), CExpect::error(PyErrorKind::Value, "math domain error")},
        {"atan((0.0, 1.0))", "atan", Value::complex(0.0, 0x1.0000000000000p+0),
         CExpect::error(PyErrorKind::Value, "math domain error")},
        {"atan((0.0, -1.0))", "atan", Value::complex(0.0, -0x1.0000000000000p+0),
         CExpect::error(PyErrorKind::Value, "math domain error")},
        {"cos((inf, 0.0))", "cos", Value::complex(INFINITY, 0.0),
         CExpect::error(PyErrorKind::Unsupported, "cmath.cosh of an infinite or nan argument")},
        {"sqrt(nan)", "sqrt", Value::floating(NAN),
         CExpect::error(PyErrorKind::Unsupported, "cmath.sqrt of an infinite or nan argument")},
        {"log10(inf)", "log10", Value::floating(INFINITY),
         CExpect::error(PyErrorKind::Unsupported, "cmath.log of an infinite or nan argument")},
        {"log((1.0, nan))", "log", Value::complex(0x1.0000000000000p+0, NAN),
         CExpect::error(PyErrorKind::Unsupported, "cmath.log of an infinite or nan argument")},
        {"exp((-inf, 0.0))", "exp", Value::complex(-INFINITY, 0.0),
         CExpect::error(PyErrorKind::Unsupported, "cmath.exp of an infinite or nan argument")},
        {"sin((0.0, nan))", "sin", Value::complex(0.0, NAN),
         CExpect::error(PyErrorKind::Unsupported, "cmath.sinh of an infinite or nan argument")},
        {"tan((inf, 1.0))", "tan", Value::complex(INFINITY, 0x1.0000000000000p+0),
         CExpect::error(PyErrorKind::Unsupported, "cmath.tanh of an infinite or nan argument")},
        {"asin(nan)", "asin", Value::floating(NAN),
         CExpect::error(PyErrorKind::Unsupported, "cmath.asinh of an infinite or nan argument")},
        {"atan((0.0, inf))", "atan", Value::complex(0.0, INFINITY),
         CExpect::error(PyErrorKind::Unsupported, "cmath.atanh of an infinite or nan argument")},
        {"acos(inf)", "acos", Value::floating(INFINITY),
         CExpect::error(PyErrorKind::Unsupported, "cmath.acos of an infinite or nan argument")},
        {"acosh(-inf)", "acosh", Value::floating(-INFINITY),
         CExpect::error(PyErrorKind::Unsupported, "cmath.acosh of an infinite or nan argument")},
        {"asinh((nan, 0.0))", "asinh", Value::complex(NAN, 0.0),
         CExpect::error(PyErrorKind::Unsupported, "cmath.asinh of an infinite or nan argument")},
        {"atanh(nan)", "atanh", Value::floating(NAN),
         CExpect::error(PyErrorKind::Unsupported, "cmath.atanh of an infinite or nan argument")},
        {"cosh(nan)", "cosh", Value::floating(NAN),
         CExpect::error(PyErrorKind::Unsupported, "cmath.cosh of an infinite or nan argument")},
        {"sinh(inf)", "sinh", Value::floating(INFINITY),
         CExpect::error(PyErrorKind::Unsupported, "cmath.sinh of an infinite or nan argument")},
        {"tanh((inf, 0.0))", "tanh", Value::complex(INFINITY, 0.0),
         CExpect::error(PyErrorKind::Unsupported, "cmath.tanh of an infinite or nan argument")},
        {"sqrt('x')", "sqrt", value_str_new("x"),
         CExpect::error(PyErrorKind::Type, "unsupported operand for sqrt")},
        {"exp(None)", "exp", Value::none(), CExpect::error(PyErrorKind::Type, "unsupported operand for exp")},
        {"polar('x')", "polar", value_str_new("x"),
         CExpect::error(PyErrorKind::Type, "unsupported operand for polar")},
        {"rect(1.0)", "rect", Value::floating(0x1.0000000000000p+0),
         CExpect::error(PyErrorKind::Unsupported, "cmath.rect")},
        {"isinf(1.0)", "isinf", Value::floating(0x1.0000000000000p+0),
         CExpect::error(PyErrorKind::Unsupported, "cmath.isinf")},
        {"rect(text): name first", "rect", value_str_new("x"),
         CExpect::error(PyErrorKind::Unsupported, "cmath.rect")},
        {"empty name", "", Value::integer(1ll), CExpect::error(PyErrorKind::Unsupported, "cmath.")},
        {"exp2(1)", "exp2", Value::integer(1ll), CExpect::error(PyErrorKind::Unsupported, "cmath.exp2")},
        // The large-argument branches below the real axis.
        {"acos((1e+308, -1e+308))", "acos", Value::complex(0x1.1ccf385ebc8a0p+1023, -0x1.1ccf385ebc8a0p+1023),
         CExpect::cx(0x1.921fb54442d18p-1, 0x1.631e32ef5c834p+9, 1)},
        {"acos((-1e+308, -1e+300))", "acos",
         Value::complex(-0x1.1ccf385ebc8a0p+1023, -0x1.7e43c8800759cp+996),
         CExpect::cx(0x1.921fb52ec942ap+1, 0x1.62f1d6695e8ecp+9, 1)},
        {"asinh((1e+308, -1e+308))", "asinh",
         Value::complex(0x1.1ccf385ebc8a0p+1023, -0x1.1ccf385ebc8a0p+1023),
         CExpect::cx(0x1.631e32ef5c834p+9, -0x1.921fb54442d18p-1, 1)},
        {"asinh((-1e+308, -1e+300))", "asinh",
         Value::complex(-0x1.1ccf385ebc8a0p+1023, -0x1.7e43c8800759cp+996),
         CExpect::cx(-0x1.62f1d6695e8ecp+9, -0x1.5798ee2308c3ap-27, 1)},
        {"acosh((-1e+308, -1e+300))", "acosh",
         Value::complex(-0x1.1ccf385ebc8a0p+1023, -0x1.7e43c8800759cp+996),
         CExpect::cx(0x1.62f1d6695e8ecp+9, -0x1.921fb52ec942ap+1, 1)},
        {"atanh((1e+308, -1e+308))", "atanh",
         Value::complex(0x1.1ccf385ebc8a0p+1023, -0x1.1ccf385ebc8a0p+1023),
         CExpect::cx(0x0.3986b3c0cf469p-1022, -0x1.921fb54442d18p+0, 1)},
        {"atanh((1e+200, -1.0))", "atanh", Value::complex(0x1.4e718d7d7625ap+664, -1.0),
         CExpect::cx(0x1.87e92154ef7acp-665, -0x1.921fb54442d18p+0, 1)},
        // atanh next to its poles: a subnormal imaginary part is finite, a zero of either sign is not.
        {"atanh((1.0, 5e-324))", "atanh", Value::complex(1.0, 0x0.0000000000001p-1022),
         CExpect::cx(0x1.74910d52d3052p+8, 0x1.921fb54442d18p-1, 1)},
        {"atanh((1.0, 2**-511))", "atanh", Value::complex(1.0, 0x1p-511),
         CExpect::cx(0x1.62e42fefa39efp+7, 0x1.921fb54442d18p-1, 1)},
        {"atanh((-1.0, -2**-511))", "atanh", Value::complex(-1.0, -0x1p-511),
         CExpect::cx(-0x1.62e42fefa39efp+7, -0x1.921fb54442d18p-1, 1)},
        {"atan((2**-511, 1.0))", "atan", Value::complex(0x1p-511, 1.0),
         CExpect::cx(0x1.921fb54442d18p-1, 0x1.62e42fefa39efp+7, 1)},
        {"atanh((1.0, 2**-511 + ulp))", "atanh", Value::complex(1.0, 0x1.0000000000001p-511),
         CExpect::cx(0x1.62e42fefa39efp+7, 0x1.921fb54442d18p-1, 1)},
        {"atanh((1.0, -0.0))", "atanh", Value::complex(1.0, -0.0),
         CExpect::error(PyErrorKind::Value, "math domain error")},
        {"atanh((-1.0, -0.0))", "atanh", Value::complex(-1.0, -0.0),
         CExpect::error(PyErrorKind::Value, "math domain error")},
        {"atan((1.0, 0.0))", "atan", Value::complex(1.0, 0.0), CExpect::cx(0x1.921fb54442d18p-1, 0.0, 1)},
        // Tiny arguments left of the imaginary axis, and the sign of a zero imaginary part.
        {"sqrt((-1e-320, 1e-320))", "sqrt", Value::complex(-0x0.00000000007e8p-1022, 0x0.00000000007e8p-1022),
         CExpect::cx(0x1.479572ead9137p-533, 0x1.8b6db940a2479p-532, 1)},
        {"sqrt((-1e-320, -5e-324))", "sqrt",
         Value::complex(-0x0.00000000007e8p-1022, -0x0.0000000000001p-1022),
         CExpect::cx(0x1.6c2dc676e5f7ep-544, -0x1.67e93e940088cp-532, 1)},
        {"log((1e-320, -0.0))", "log", Value::complex(0x0.00000000007e8p-1022, -0.0),
         CExpect::cx(-0x1.7069e3078e52dp+9, -0.0, 1)},
        {"log10((-1e+308, -1e+308))", "log10",
         Value::complex(-0x1.1ccf385ebc8a0p+1023, -0x1.1ccf385ebc8a0p+1023),
         CExpect::cx(0x1.34268826a13efp+8, -0x1.05f5d39863cb8p+0, 1)},
        // Past e^LL with a real part that stays finite; beyond it with an infinite one.
        {"exp((709.5, 3.0))", "exp", Value::complex(709.5, 3.0),
         CExpect::cx(-0x1.7e0d070cfdc7ap+1023, 0x1.b3ae2608c250cp+1020, 1)},
        {"exp((800.0, 0.0))", "exp", Value::complex(800.0, 0.0), CExpect::error(PyErrorKind::Overflow, "")},
        {"tanh((-800.0, -0.0))", "tanh", Value::complex(-800.0, -0.0), CExpect::cx(-1.0, -0.0, 1)},
        {"cosh((0.0, 1e+308))", "cosh", Value::complex(0.0, 0x1.1ccf385ebc8a0p+1023),
         CExpect::cx(-0x1.c859a523ff229p-1, 0.0, 1)},
        // An integer beyond the float range has no complex view: a type error, not an overflow.
        {"sqrt(2**1100)", "sqrt", int_normalize(mpz_class(1) << 1100),
         CExpect::error(PyErrorKind::Type, "unsupported operand for sqrt")},
        {"phase(-2**1100)", "phase", int_normalize(-(mpz_class(1) << 1100)),
         CExpect::error(PyErrorKind::Type, "unsupported operand for phase")},
        {"exp([])", "exp", value_list_new({}),
         CExpect::error(PyErrorKind::Type, "unsupported operand for exp")},
        // A Fraction beyond the float range converts to an infinity, which is refused.
        {"sqrt(2**1100/3)", "sqrt", value_fraction_new(mpq_class(mpz_class(1) << 1100, 3)),
         CExpect::error(PyErrorKind::Unsupported, "cmath.sqrt of an infinite or nan argument")},
    };
    // The rows do not depend on each other, so their order carries no meaning and new ones can go
    // anywhere. Each row is taken by reference, which avoids copying its Value and strings.
    for (const Row &row : rows) {
        // The trace ends with the iteration, so a failure inside check is reported with the label
        // of its own row. Without it the output would point at a line in check that all the rows
        // share.
        SCOPED_TRACE(row.name);
        // The result is a temporary that lives until the end of this full expression, so check can
        // hold it by reference. A fatal failure inside check returns to this loop and does not
        // stop the remaining rows.
        check(cmath_call(row.fn, row.arg), row.want);
    }
}

// The argument is never changed, and a Complex result is always a Complex
// even for a real argument on the real axis.
TEST(PyCmathTest, RealArgumentsGiveComplexResults) {
    // The sixteen functions whose successful result is a Complex. phase, polar, isnan and isfinite
    // are left out because they return a float, a tuple or a truth value. A newly supported
    // function with a complex result belongs in this list as well as in the table.
    const char *names[] = {"exp",  "log",  "log10", "sqrt", "cos",  "sin",   "tan",   "acos",
                           "asin", "atan", "cosh",  "sinh", "tanh", "acosh", "asinh", "atanh"};
    // 0.25 gives each listed function a finite result. It is not 0, where log and log10 report a
    // domain error, nor 1 or -1, where atanh does, and it is far too small to overflow exp or
    // cosh. For acosh it lies below 1, where the result is truly complex: a real part of 0 and an
    // imaginary part of acos(0.25). Most of the other results are real numbers that must still
    // arrive as Complex.
    Value arg = Value::floating(0.25);
    for (const char *n : names) {
        // Names the function in a failure, since one pair of assertions serves the whole list.
        SCOPED_TRACE(n);
        // The same arg object goes into each call and is not rebuilt in between, so a change made
        // by an earlier call would still be there at the final check.
        PyResult r = cmath_call(n, arg);
        // This assertion sits directly in the test body, unlike those in check, so a failure here
        // ends the whole test and the names after it are not tried. It has to be fatal, because
        // r-> on the next line needs a value.
        ASSERT_TRUE(r.has_value()) << r.error().debug_text();
        // Only the type is tested here; the numbers are the table's concern. As a non-fatal check
        // it lets the loop go on, so one run lists all the functions that return another type.
        EXPECT_TRUE(r->is(ValueKind::Complex));
    }
    // Placed after the loop so that one comparison covers all sixteen calls. Exact equality is
    // right here, because 0.25 is a power of two and an untouched value has the same bits.
    EXPECT_EQ(arg.as_float(), 0.25);
}

} // namespace
} // namespace quvo
