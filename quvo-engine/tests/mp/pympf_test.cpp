/*
 * Checks the arbitrary-precision float layer: setting the working precision, arithmetic,
 * comparison, sign changes, conversions from and to other kinds, and the cached value of pi. Many
 * results go through bits_of, which reduces an Mpf to one sign, odd mantissa and exponent, so they
 * are compared exactly and not within a tolerance. The working precision belongs to the thread's
 * mp_context() and decides the kind of a result as well as its rounding: an Mpf value above 53
 * bits, a plain Float at 53 or below. Tests that depend on it hold a PrecisionGuard, while
 * operands are built with a precision of their own.
 */
#include "mp/pympf.hpp"

#include "runtime/py_layers.hpp"
#include "runtime/py_ops.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>

namespace quvo {
namespace {

// Restores the thread's working precision when a test ends.
class PrecisionGuard {
public:
    // A test may go on assigning mp_context().precision after this; the destructor still puts back
    // the value from before the guard.
    explicit PrecisionGuard(std::uint64_t bits) : saved_(mp_context().precision) {
        mp_context().precision = bits;
    }
    ~PrecisionGuard() { mp_context().precision = saved_; }

private:
    std::uint64_t saved_;
};

// The value as mpmath writes it: sign, odd mantissa in hex, exponent.
struct Bits {
    // 1 for a negative value, 0 otherwise.
    int sign;
    std::string man;
    long exp;
    friend bool operator==(const Bits &, const Bits &) = default;
};

// Moves the trailing zero bits of the mantissa into the exponent, so equal numbers give equal Bits
// whatever precision they are stored at. For example 12 = 1100b has two trailing zeros and becomes
// {0, "0x3", 2}. Meant for finite values, since NaN and infinity have no such form.
Bits bits_of(const Mpf &x) {
    // Zero has no odd mantissa, so it gets a fixed form with exponent 0. The sign is kept, which
    // lets a row tell -0 from 0.
    if (x.is_zero())
        return {x.is_negative() ? 1 : 0, "0x0", 0};
    mpz_class m;
    // The split is exact: x equals m * 2^e, with the sign carried by m. The sign has to be read
    // before abs removes it.
    long e = mpfr_get_z_2exp(m.get_mpz_t(), x.raw());
    const int sign = m < 0 ? 1 : 0;
    m = abs(m);
    // mpz_scan1 finds no set bit in 0 and returns the largest bit count, which must not be used as
    // a shift.
    if (m != 0) {
        const auto tz = mpz_scan1(m.get_mpz_t(), 0);
        m >>= tz;
        e += static_cast<long>(tz);
    }
    return {sign, "0x" + m.get_str(16), e};
}

// GoogleTest finds this operator by argument-dependent lookup and prints the triple when a
// comparison fails.
std::ostream &operator<<(std::ostream &os, const Bits &b) {
    return os << b.sign << " " << b.man << " " << b.exp;
}

// Builds the Mpf directly, so it stays an Mpf even when the working precision is 53. The input is
// a double: 0.1 at 100 bits holds the value of the double 0.1, not a closer approximation of one
// tenth.
Value mpf_value(double x, std::uint64_t prec) {
    return Value::from_body(ValueKind::Mpf, new MpfBody(mpf_from_f64(x, prec, Rounding::Nearest)));
}

// 2^a + 2^b as an mpf holding both bits exactly.
Value sum_of_powers(long a, long b) {
    // 256 bits hold the sum exactly as long as the exponents are less than 256 apart; -100 and
    // -170 need 71 bits. That pair sets up a near tie: at 100 bits 1 + 2^-100 lies halfway between
    // 1 and 1 + 2^-99, and the extra 2^-170 tips it upwards.
    Mpf m(256);
    mpfr_set_ui_2exp(m.raw(), 1, a, MPFR_RNDN);
    Mpf low(256);
    mpfr_set_ui_2exp(low.raw(), 1, b, MPFR_RNDN);
    mpfr_add(m.raw(), m.raw(), low.raw(), MPFR_RNDN);
    return Value::from_body(ValueKind::Mpf, new MpfBody(std::move(m)));
}

// The keywords change the working precision by digits or bits; the old precision is answered.
TEST(WorkingPrecision, Keywords) {
    struct Row {
        const char *name;
        std::uint64_t start;
        const char *keyword;
        Value value;
        std::uint64_t expected;
    };
    // The workdps rows agree with n + 1 digits at log2(10) = 3.3219 bits each, rounded: 31 *
    // 3.3219 = 102.98 gives 103, and 16 * 3.3219 = 53.15 gives 53. The result does not go below 1
    // bit, and NaN ends there too. A negative extraprec leaves the precision as it was, while a
    // negative extradps can lower it, here from 2 to 1.
    const Row rows[] = {
        {"workdps 30", 53, "workdps", Value::integer(30), 103},
        {"workdps 15", 100, "workdps", Value::integer(15), 53},
        {"workdps -5", 53, "workdps", Value::integer(-5), 1},
        {"workdps 30.9 truncates", 53, "workdps", Value::floating(30.9), 103},
        {"workprec 0", 53, "workprec", Value::integer(0), 1},
        {"workprec 200", 53, "workprec", Value::integer(200), 200},
        {"workprec nan", 53, "workprec", Value::floating(NAN), 1},
        {"extraprec -10", 100, "extraprec", Value::integer(-10), 100},
        {"extraprec 10", 100, "extraprec", Value::integer(10), 110},
        {"extradps 10", 53, "extradps", Value::integer(10), 87},
        {"extradps -100", 2, "extradps", Value::integer(-100), 1},
        {"extradps 0", 100, "extradps", Value::integer(0), 100},
        {"workprec True", 53, "workprec", Value::boolean(true), 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // set_working_precision leaves its change in place, so the guard is also what undoes the
        // row.
        PrecisionGuard guard(row.start);
        auto old = set_working_precision(row.keyword, row.value);
        ASSERT_TRUE(old.has_value());
        EXPECT_EQ(*old, row.start);
        EXPECT_EQ(working_precision(), row.expected);
    }
}

// A failed conversion or a precision beyond the bound leaves the precision unchanged.
TEST(WorkingPrecision, Refusals) {
    struct Row {
        const char *name;
        const char *keyword;
        Value value;
        PyErrorKind kind;
    };
    // The float arguments lie beyond the 64-bit integers, so they must not wrap round to a small
    // precision that looks valid. Ten million digits is an ordinary integer, but at 3.32 bits a
    // digit it comes to about 33 million bits. Text is refused even when it spells a number.
    const Row rows[] = {
        {"text", "workdps", value_str_new("30"), PyErrorKind::Type},
        {"huge workprec", "workprec", Value::floating(1e30), PyErrorKind::Value},
        {"huge workdps", "workdps", Value::integer(10'000'000), PyErrorKind::Value},
        {"saturating extraprec", "extraprec", Value::floating(1e300), PyErrorKind::Value},
        {"saturating extradps", "extradps", Value::floating(INFINITY), PyErrorKind::Value},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PrecisionGuard guard(100);
        auto old = set_working_precision(row.keyword, row.value);
        ASSERT_FALSE(old.has_value());
        EXPECT_EQ(old.error().kind, row.kind);
        EXPECT_EQ(working_precision(), 100u);
    }
    PrecisionGuard guard(53);
    // The bound itself is still accepted; only values above it are refused.
    auto at_bound =
        set_working_precision("workprec", Value::integer(static_cast<std::int64_t>(kMaxWorkingPrecision)));
    ASSERT_TRUE(at_bound.has_value());
    EXPECT_EQ(working_precision(), kMaxWorkingPrecision);
}

// Operations with an mpf at 100 bits: results rounded at the guarded precision, then to 100 bits
// (bit patterns from mpmath at prec 100).
TEST(MpfBinaryOp, At100Bits) {
    struct Row {
        const char *name;
        Value left;
        const char *op;
        Value right;
        std::optional<Bits> bits; // expected value, or the error below
        PyErrorKind error = PyErrorKind::Other;
        // Compared in every row that expects an error, so the ZeroDivision rows, which leave it
        // empty, require an empty message.
        const char *message = "";
    };
    // Reading the bits: (-8)**3 = -512 is sign 1, mantissa 1, exponent 9. The sum of the doubles
    // 0.1 and 0.2 needs 54 bits, one more than a double holds, so that row shows the addition was
    // not done in doubles. With a zero base the exponent decides: a negative one, -inf included,
    // is a ZeroDivision, 0 gives 1, and a positive one or NaN gives 0. A base with its sign bit
    // set, even -0.0, is refused with the float exponents here but accepted with integer ones.
    const Row rows[] = {
        {"2+1", mpf_value(2, 100), "+", Value::integer(1), Bits{0, "0x3", 0}},
        {"1-3", mpf_value(1, 100), "-", Value::integer(3), Bits{1, "0x1", 1}},
        {"0.1+0.2", mpf_value(0.1, 100), "+", Value::floating(0.2), Bits{0, "0x26666666666667", -55}},
        {"3*7", Value::integer(3), "*", mpf_value(7, 100), Bits{0, "0x15", 0}},
        {"1/3", mpf_value(1, 100), "/", Value::integer(3), Bits{0, "0xaaaaaaaaaaaaaaaaaaaaaaaab", -101}},
        {"1/0", mpf_value(1, 100), "/", Value::integer(0), std::nullopt, PyErrorKind::ZeroDivision},
        {"1/-0.0", mpf_value(1, 100), "/", Value::floating(-0.0), std::nullopt, PyErrorKind::ZeroDivision},
        {"1/inf", mpf_value(1, 100), "/", mpf_value(INFINITY, 100), Bits{0, "0x0", 0}},
        {"(-8)**3", mpf_value(-8, 100), "**", Value::integer(3), Bits{1, "0x1", 9}},
        {"(-8)**(1/3)", mpf_value(-8, 100), "**", Value::floating(1.0 / 3), std::nullopt,
         PyErrorKind::Unsupported, "a complex power (mpc) of a negative mpf"},
        {"(-2)**1e10", mpf_value(-2, 100), "**", Value::floating(1e10), std::nullopt,
         PyErrorKind::Unsupported, "a complex power (mpc) of a negative mpf"},
        {"0**-0.5", mpf_value(0, 100), "**", Value::floating(-0.5), std::nullopt, PyErrorKind::ZeroDivision},
        {"0**-1", mpf_value(0, 100), "**", Value::integer(-1), std::nullopt, PyErrorKind::ZeroDivision},
        {"0**0", mpf_value(0, 100), "**", Value::integer(0), Bits{0, "0x1", 0}},
        {"0**0.5", mpf_value(0, 100), "**", Value::floating(0.5), Bits{0, "0x0", 0}},
        {"0**-inf", mpf_value(0, 100), "**", Value::floating(-INFINITY), std::nullopt,
         PyErrorKind::ZeroDivision},
        {"2**-2", mpf_value(2, 100), "**", Value::integer(-2), Bits{0, "0x1", -2}},
        {"2**0.5", mpf_value(2, 100), "**", Value::floating(0.5),
         Bits{0, "0xb504f333f9de6484597d89b37", -99}},
        {"2.5**1.5", mpf_value(2.5, 100), "**", mpf_value(1.5, 100),
         Bits{0, "0x1f9f6e4990f2273685cb6ba3d", -95}},
        {"(-2)**-3", mpf_value(-2, 100), "**", Value::integer(-3), Bits{1, "0x1", -3}},
        {"(-0)**0.5", mpf_value(-0.0, 100), "**", Value::floating(0.5), std::nullopt,
         PyErrorKind::Unsupported, "a complex power (mpc) of a negative mpf"},
        {"0**inf", mpf_value(0, 100), "**", Value::floating(INFINITY), Bits{0, "0x0", 0}},
        {"0**nan", mpf_value(0, 100), "**", Value::floating(NAN), Bits{0, "0x0", 0}},
        {"2**-inf", mpf_value(2, 100), "**", Value::floating(-INFINITY), Bits{0, "0x0", 0}},
        // The guarded sum is rounded at whole words (192 bits), so the tail below 2^-164 still
        // decides the rounding at 100 bits.
        {"1+(2^-100+2^-170)", mpf_value(1, 100), "+", sum_of_powers(-100, -170),
         Bits{0, "0x8000000000000000000000001", -99}},
        {"1+None", mpf_value(1, 100), "+", Value::none(), std::nullopt, PyErrorKind::Type,
         "unsupported operand type(s) for +"},
        {"str**1", value_str_new("x"), "**", mpf_value(1, 100), std::nullopt, PyErrorKind::Type,
         "unsupported operand type(s) for **"},
    };
    PrecisionGuard guard(100);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The result has two levels. The outer one says whether the layer takes these operands at
        // all; the inner one holds the value or the error. An unsupported partner such as None is
        // still taken, and answered with a Type error.
        auto r = mpf_binary_op(row.left, row.right, row.op);
        ASSERT_TRUE(r.has_value());
        if (row.bits) {
            ASSERT_TRUE(r->has_value()) << r->error().message;
            ASSERT_TRUE((*r)->is(ValueKind::Mpf));
            const Mpf &m = value_mpf(**r);
            EXPECT_EQ(bits_of(m), *row.bits);
            // mpfr_min_prec counts the bits the value needs, not the bits it is stored in. The Mpf
            // may be wider, but its value must fit in 100 bits.
            EXPECT_LE(mpfr_min_prec(m.raw()), 100);
        } else {
            ASSERT_FALSE(r->has_value());
            EXPECT_EQ(r->error().kind, row.error);
            EXPECT_EQ(r->error().message, row.message);
        }
    }
}

// Exponents reach the 32-bit range: 2^(1.5e9) is finite, 2^(3e9) overflows to infinity.
TEST(MpfBinaryOp, ExponentRange) {
    PrecisionGuard guard(100);
    const Value two = mpf_value(2, 100);
    auto big = mpf_binary_op(two, Value::floating(1.5e9), "**");
    auto smaller = mpf_binary_op(two, Value::integer(1'499'999'999), "**");
    // big tests the outer level and *big the inner one; both must hold before **big is read.
    ASSERT_TRUE(big && *big && smaller && *smaller);
    ASSERT_TRUE(value_mpf(**big).is_finite());
    // 2^1500000000 / 2^1499999999 = 2, which shows that both powers are exact without looking at
    // their huge exponents.
    auto ratio = mpf_binary_op(**big, **smaller, "/");
    ASSERT_TRUE(ratio && *ratio);
    EXPECT_EQ(bits_of(value_mpf(**ratio)), (Bits{0, "0x1", 1}));
    // Far beyond the range of a double, so the conversion gives infinity although the Mpf is
    // finite.
    EXPECT_EQ(value_to_f64(**big).value(), INFINITY);
    // 2^-1500000000 must not be flushed to zero. The reciprocal taken below brings back the
    // exponent 1500000000 and so proves that no bits were lost.
    auto tiny = mpf_binary_op(mpf_value(0.5, 100), Value::floating(1.5e9), "**");
    ASSERT_TRUE(tiny && *tiny);
    EXPECT_FALSE(value_mpf(**tiny).is_zero());
    auto back = mpf_binary_op(Value::integer(1), **tiny, "/");
    ASSERT_TRUE(back && *back);
    EXPECT_EQ(bits_of(value_mpf(**back)), (Bits{0, "0x1", 1'500'000'000}));
    auto beyond = mpf_binary_op(two, Value::floating(3e9), "**");
    ASSERT_TRUE(beyond && *beyond);
    EXPECT_TRUE(value_mpf(**beyond).is_inf());
}

// The layer declines unless an operand is an mpf and neither is complex.
TEST(MpfBinaryOp, NotMine) {
    PrecisionGuard guard(100);
    // A raised working precision alone does not bring plain integers into the layer.
    EXPECT_FALSE(mpf_binary_op(Value::integer(1), Value::integer(2), "+").has_value());
    EXPECT_FALSE(mpf_binary_op(mpf_value(1, 100), Value::complex(1, 1), "+").has_value());
    EXPECT_FALSE(mpf_binary_op(Value::complex(1, 1), mpf_value(1, 100), "*").has_value());
}

// The runtime's operators, comparisons and conversions reach the layer for mpf operands.
TEST(MpfRuntime, OperatorsAndComparisons) {
    PrecisionGuard guard(100);
    const Value two = mpf_value(2, 100);
    struct Row {
        const char *name;
        // Holds a finished result: the operators run while the table is being built, so the guard
        // has to be in place before it.
        PyResult result;
        double expected;
    };
    const Row rows[] = {
        {"2 + 1", py_add(two, Value::integer(1)), 3.0},
        {"1 - 2", py_sub(Value::integer(1), two), -1.0},
        {"2 * 2.5", py_mul(two, Value::floating(2.5)), 5.0},
        {"1 / 2", py_truediv(Value::integer(1), two), 0.5},
        {"2 ** 10", py_pow(two, Value::integer(10)), 1024.0},
        {"-2", py_neg(two), -2.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.result.has_value()) << row.result.error().message;
        ASSERT_TRUE(row.result->is(ValueKind::Mpf));
        EXPECT_EQ(mpf_to_f64(value_mpf(*row.result)), row.expected);
    }
    auto zero_div = py_truediv(two, Value::integer(0));
    ASSERT_FALSE(zero_div.has_value());
    EXPECT_EQ(zero_div.error().kind, PyErrorKind::ZeroDivision);
    // With a complex operand the mpf layer steps aside and the sum is an ordinary Complex.
    auto with_complex = py_add(two, Value::complex(1, 1));
    ASSERT_TRUE(with_complex && with_complex->is(ValueKind::Complex));
    EXPECT_TRUE(py_eq(two, Value::integer(2)));
    EXPECT_FALSE(py_eq(two, Value::floating(2.5)));
    auto lt = py_lt(two, Value::floating(2.5));
    ASSERT_TRUE(lt.has_value());
    EXPECT_TRUE(*lt);
    EXPECT_EQ(*value_to_f64(two), 2.0);
    EXPECT_TRUE(py_truthy(two));
    EXPECT_FALSE(py_truthy(mpf_value(0, 100)));
}

// At 53 bits and below results are plain floats, even for an mpf made earlier at more bits.
TEST(MpfBinaryOp, FloatsAt53Bits) {
    // Made before the precision drops and still a 100-bit Mpf afterwards. The kind of the result
    // follows the working precision, not the width of the operands.
    const Value two = mpf_value(2, 100);
    PrecisionGuard guard(53);
    auto r = mpf_binary_op(two, Value::integer(1), "+");
    ASSERT_TRUE(r && *r);
    ASSERT_TRUE((*r)->is(ValueKind::Float));
    EXPECT_EQ((*r)->as_float(), 3.0);
    auto third = mpf_binary_op(Value::integer(1), mpf_value(3, 100), "/");
    ASSERT_TRUE(third && *third);
    // Must match the double division to the last bit, so the steps through higher precision may
    // not disturb the final rounding.
    EXPECT_EQ((*third)->as_float(), 1.0 / 3);
    auto m = make_mpf(Value::integer(2));
    ASSERT_TRUE(m.has_value());
    ASSERT_TRUE(m->is(ValueKind::Float));
    EXPECT_EQ(m->as_float(), 2.0);
}

// The text form shows the shortest repr of the nearest double.
TEST(MpfRepr, ShowsNearestDouble) {
    PrecisionGuard guard(100);
    auto r = mpf_binary_op(mpf_value(1, 100), Value::integer(3), "/");
    ASSERT_TRUE(r && *r);
    EXPECT_EQ(value_repr(**r), "mpf('0.3333333333333333')");
    // The 100-bit quotient holds about 30 correct digits, but only the 16 that identify the
    // nearest double are shown. The text therefore cannot be used to get the full value back, and
    // pi at 300 bits prints no more than this either.
    mp_context().precision = 300;
    auto pi = mp_pi();
    ASSERT_TRUE(pi.has_value());
    EXPECT_EQ(value_repr(*pi), "mpf('3.141592653589793')");
}

// Gives hex_mantissa * 2^exp2, with the digits written without a 0x prefix. It is exact only while
// the mantissa fits in prec bits; a longer one would be rounded to nearest.
Mpf mpf_exact(const char *hex_mantissa, long exp2, std::uint64_t prec) {
    Mpf m(prec);
    mpz_class z(hex_mantissa, 16);
    mpfr_set_z_2exp(m.raw(), z.get_mpz_t(), exp2, MPFR_RNDN);
    return m;
}

// Conversion to double: half to even at 53 bits, then the scaling rounds subnormals again.
TEST(MpfToF64, Rounding) {
    struct Row {
        const char *name;
        Mpf x;
        double expected;
    };
    // 1 + 3 * 2^-53 lies halfway between 1 + 2^-52 and 1 + 2^-51 and goes to the second, whose
    // last mantissa bit is 0. Adding 2^-106 to the tie 1 + 2^-53 puts it above halfway, so it
    // rounds up to 1 + 2^-52. The value 2^1024 - 2^960 is above the largest double, 2^1024 -
    // 2^971, and its rounding carries to 2^1024, which becomes infinity.
    const Row rows[] = {
        // 1 + 2^-53 lies halfway between 1 and 1 + 2^-52.
        {"halfway to even down", mpf_exact("20000000000001", -53, 128), 1.0},
        {"halfway to even up", mpf_exact("20000000000003", -53, 128), 1.0 + 0x1p-51},
        {"sticky breaks the tie", mpf_exact("400000000000020000000000001", -106, 128), 1.0 + 0x1p-52},
        // 2^-1075 (1 + 2^-60): 53 bits give 2^-1075, which the scaling rounds to even (0), while a
        // single rounding would give the smallest subnormal.
        {"subnormal double rounding", mpf_exact("1000000000000001", -1135, 128), 0.0},
        {"subnormal exact", mpf_exact("3", -1074, 128), 0x3p-1074},
        {"beyond the range", mpf_exact("1", 1024, 64), INFINITY},
        {"rounds up to the range end", mpf_exact("ffffffffffffffff", 960, 64), INFINITY},
        {"negative", mpf_from_f64(-2.5, 64, Rounding::Nearest), -2.5},
        {"minus infinity", mpf_inf(true, 64), -INFINITY},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const double got = mpf_to_f64(row.x);
        EXPECT_EQ(got, row.expected);
        // 0.0 and -0.0 compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(got), std::signbit(row.expected));
    }
    // A newly initialised MPFR number is NaN until it is set.
    EXPECT_TRUE(std::isnan(mpf_to_f64(Mpf(64))));
    Mpf negative_zero = mpf_neg(mpf_zero(64));
    ASSERT_TRUE(negative_zero.is_negative());
    // The sign of a zero is lost in the conversion: -0 becomes +0.0. The assertion above makes
    // sure the input really was negative.
    EXPECT_FALSE(std::signbit(mpf_to_f64(negative_zero)));
}

// Rounding to p significant bits: half to even, carries raise the exponent, narrow values unchanged.
TEST(MpfRoundBits, HalfToEven) {
    // One third is 0.555... in hex, and its mantissa is a row of a digits. At 192 and at 100 bits
    // the dropped part again begins with a, which is more than half, so the last digit kept goes
    // up from a to b.
    Mpf third = mpf_div(mpf_one(192), mpf_from_i64(3, 192, Rounding::Nearest), 192, Rounding::Nearest);
    EXPECT_EQ(bits_of(third), (Bits{0, "0xaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", -193}));
    EXPECT_EQ(bits_of(mpf_round_bits(third, 100)), (Bits{0, "0xaaaaaaaaaaaaaaaaaaaaaaaab", -101}));
    // 128 one bits scaled by 2^-128 make 1 - 2^-128. Rounding to 100 bits carries through the
    // whole mantissa and leaves exactly 1, a single bit with a higher exponent.
    const Mpf all_ones = mpf_exact("ffffffffffffffffffffffffffffffff", -128, 128);
    EXPECT_EQ(bits_of(mpf_round_bits(all_ones, 100)), (Bits{0, "0x1", 0}));
    // A width of 0 means no rounding, and the value's own width changes nothing; both hand back
    // the full 192 bits.
    EXPECT_EQ(mpf_round_bits(third, 0).prec(), 192u);
    EXPECT_EQ(mpf_round_bits(third, 192).prec(), 192u);
    // 5 = 101b to two bits is a tie between 4 and 6: the even mantissa wins.
    EXPECT_EQ(mpf_to_f64(mpf_round_bits(mpf_from_i64(5, 64, Rounding::Nearest), 2)), 4.0);
    // 7 = 111b is a tie between 6 = 11b * 2 and 8 = 10b * 4, and the even mantissa gives 8.
    EXPECT_EQ(mpf_to_f64(mpf_round_bits(mpf_from_i64(7, 64, Rounding::Nearest), 2)), 8.0);
}

// Integers below 64 bits of precision are rounded, never NaN.
TEST(IntToMpf, SmallPrecisions) {
    struct Row {
        const char *name;
        mpz_class n;
        std::uint64_t prec;
        double expected;
    };
    // Ties depend on the magnitude only, so -7 goes to -8 just as 7 goes to 8. At 54 bits 2^70 + 1
    // loses its last bit in the Mpf itself, while 2^64 + 1 at 128 bits loses it only in the
    // conversion to double.
    const Row rows[] = {
        {"5 at 2 bits", 5, 2, 4.0},
        {"7 at 2 bits", 7, 2, 8.0},
        {"-7 at 2 bits", -7, 2, -8.0},
        {"0 at 1 bit", 0, 1, 0.0},
        {"2^70+1 at 54 bits", (mpz_class(1) << 70) + 1, 54, 0x1p70},
        {"2^64+1 at 128 bits", (mpz_class(1) << 64) + 1, 128, 0x1p64},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Mpf m = int_to_mpf(row.n, row.prec);
        ASSERT_FALSE(m.is_nan());
        EXPECT_EQ(mpf_to_f64(m), row.expected);
    }
    // Looks at the Mpf before any conversion to double: 2^64 + 1 needs 65 bits, so the final 1 was
    // kept.
    EXPECT_EQ(mpfr_min_prec(int_to_mpf((mpz_class(1) << 64) + 1, 128).raw()), 65);
}

// mpf(x): numbers and decimal text at the working precision, refusals worded as the runtime's.
TEST(MakeMpf, Arguments) {
    PrecisionGuard guard(100);
    struct Row {
        const char *name;
        Value arg;
        // Left empty for an argument that must be refused; the kind and message below are then
        // compared.
        std::optional<double> expected;
        PyErrorKind error = PyErrorKind::Other;
        const char *message = "";
    };
    // The space stripped from the text includes Unicode characters, here a no-break space and an
    // em space. The text "inf" is accepted but "nan" is refused.
    const Row rows[] = {
        {"int", Value::integer(7), 7.0},
        {"spaced text", value_str_new(" \u00a01.5\u2003"), 1.5},
        {"inf text", value_str_new("inf"), INFINITY},
        {"exponent text", value_str_new("-2.5e-3"), -0.0025},
        {"nan text", value_str_new("nan"), std::nullopt, PyErrorKind::Value, "cannot create mpf from 'nan'"},
        {"trailing text", value_str_new("1.5x"), std::nullopt, PyErrorKind::Value,
         "cannot create mpf from '1.5x'"},
        {"empty text", value_str_new(""), std::nullopt, PyErrorKind::Value, "cannot create mpf from ''"},
        {"none", Value::none(), std::nullopt, PyErrorKind::Type, "cannot create mpf from this value"},
        {"complex", Value::complex(1, 2), std::nullopt, PyErrorKind::Type,
         "cannot create mpf from this value"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto r = make_mpf(row.arg);
        if (row.expected) {
            ASSERT_TRUE(r.has_value()) << r.error().message;
            ASSERT_TRUE(r->is(ValueKind::Mpf));
            EXPECT_EQ(mpf_to_f64(value_mpf(*r)), *row.expected);
        } else {
            ASSERT_FALSE(r.has_value());
            EXPECT_EQ(r.error().kind, row.error);
            EXPECT_EQ(r.error().message, row.message);
        }
    }
    // The decimal text is read at the working precision, not through a double.
    auto tenth = make_mpf(value_str_new("0.1"));
    ASSERT_TRUE(tenth.has_value());
    // A detour through a double would leave the short mantissa 0xccccccccccccd at exponent -55
    // instead of these 100 bits.
    EXPECT_EQ(bits_of(value_mpf(*tenth)), (Bits{0, "0xccccccccccccccccccccccccd", -103}));
    // Text that is valid at 100 bits is a Type error at 53, where make_mpf still accepts an
    // integer and answers a Float.
    mp_context().precision = 53;
    auto text53 = make_mpf(value_str_new("1.5"));
    ASSERT_FALSE(text53.has_value());
    EXPECT_EQ(text53.error().kind, PyErrorKind::Type);
}

// A fraction is divided at the working precision and rounded again by the result.
TEST(ValueToMpf, Kinds) {
    PrecisionGuard guard(100);
    auto third = value_to_mpf(value_fraction_new(mpq_class(1, 3)));
    ASSERT_TRUE(third.has_value());
    // The converted value may carry more than 100 bits, so it is rounded before the comparison.
    EXPECT_EQ(bits_of(mpf_round_bits(*third, 100)), (Bits{0, "0xaaaaaaaaaaaaaaaaaaaaaaaab", -101}));
    auto big = value_to_mpf(int_normalize((mpz_class(1) << 100) + 1));
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(mpfr_min_prec(big->raw()), 101); // exact at 128 bits
    // The smallest 64-bit integer has no positive counterpart in its type, so a conversion that
    // negated it first would overflow.
    auto most_negative = value_to_mpf(Value::integer(std::numeric_limits<std::int64_t>::min()));
    ASSERT_TRUE(most_negative.has_value());
    EXPECT_EQ(mpf_to_f64(*most_negative), -0x1p63);
    auto nan = value_to_mpf(Value::floating(NAN));
    ASSERT_TRUE(nan && nan->is_nan());
    EXPECT_FALSE(value_to_mpf(Value::complex(1, 0)).has_value());
    // Text is not converted here, although make_mpf reads it at this precision.
    EXPECT_FALSE(value_to_mpf(value_str_new("1")).has_value());
    // An mpf keeps its own precision when the working precision changes.
    const Value wide = mpf_value(1.0 / 3, 256);
    EXPECT_EQ(value_to_mpf(wide)->prec(), 256u);
}

// Comparisons convert both sides; NaN is unordered; other kinds are not the layer's.
TEST(MpfCompare, Orderings) {
    PrecisionGuard guard(100);
    EXPECT_EQ(mpf_compare(mpf_value(1, 100), Value::integer(2)), std::partial_ordering::less);
    EXPECT_EQ(mpf_compare(Value::floating(0.5), mpf_value(0.5, 100)), std::partial_ordering::equivalent);
    // The two zeros are equal whatever their sign.
    EXPECT_EQ(mpf_compare(mpf_value(-0.0, 100), Value::integer(0)), std::partial_ordering::equivalent);
    EXPECT_EQ(mpf_compare(mpf_value(NAN, 100), Value::integer(0)), std::partial_ordering::unordered);
    // An empty result means the layer has no answer for these kinds. That is different from
    // unordered, which is its answer for NaN.
    EXPECT_FALSE(mpf_compare(mpf_value(1, 100), value_str_new("1")).has_value());
    EXPECT_FALSE(mpf_compare(Value::integer(1), Value::integer(1)).has_value());
}

// Negation and abs change only the sign and hand the result back at the working precision.
TEST(MpfSign, NegAndAbs) {
    // One 100-bit operand serves both halves of the test, so the change from Mpf to Float comes
    // from the working precision alone.
    const Value x = mpf_value(-2.5, 100);
    {
        PrecisionGuard guard(100);
        const Value n = mpf_neg_value(x);
        ASSERT_TRUE(n.is(ValueKind::Mpf));
        EXPECT_EQ(mpf_to_f64(value_mpf(n)), 2.5);
        EXPECT_EQ(mpf_to_f64(value_mpf(mpf_abs_value(x))), 2.5);
        EXPECT_TRUE(mpf_is_zero(mpf_value(-0.0, 100)));
        // NaN is not zero, so a test for zero must not be written as "neither above nor below 0".
        EXPECT_FALSE(mpf_is_zero(mpf_value(NAN, 100)));
    }
    PrecisionGuard guard(53);
    const Value n = mpf_neg_value(x);
    ASSERT_TRUE(n.is(ValueKind::Float));
    EXPECT_EQ(n.as_float(), 2.5);
}

// pi: a float at 53 bits; above, one shared value per precision from a cache of at most 32.
TEST(MpPi, Cache) {
    PrecisionGuard guard(53);
    // Earlier tests on the same thread may have asked for pi at a higher precision, so the cache
    // is emptied before its size is checked.
    mp_context().pi_value_cache.clear();
    auto f = mp_pi();
    ASSERT_TRUE(f && f->is(ValueKind::Float));
    EXPECT_EQ(f->as_float(), 3.141592653589793);
    // At 53 bits the answer is a plain Float and leaves no entry behind.
    EXPECT_TRUE(mp_context().pi_value_cache.empty());

    mp_context().precision = 103;
    auto first = mp_pi();
    auto second = mp_pi();
    ASSERT_TRUE(first && second);
    // Both values must share one body; being equal would not show that the second came from the
    // cache.
    EXPECT_TRUE(first->same_body(*second));
    EXPECT_EQ(bits_of(value_mpf(*first)), (Bits{0, "0x1921fb54442d18469898cc517", -95}));
    EXPECT_EQ(bits_of(mpf_round_bits(mpf_e_bits(100), 100)), (Bits{0, "0x56fc2a2c515da54d57ee2b101", -97}));

    mp_context().pi_value_cache.clear();
    // Asks for 33 different precisions, 60 to 92, one more than the cache holds. The last one
    // finds 32 entries, the whole cache is dropped, and only the new entry remains. Evicting a
    // single old entry would leave 32 and fail the check below.
    for (std::uint64_t p = 60; p < 60 + 33; ++p) {
        mp_context().precision = p;
        ASSERT_TRUE(mp_pi().has_value());
    }
    EXPECT_EQ(mp_context().pi_value_cache.size(), 1u);
}

// Each thread starts at 53 bits, whatever another thread has set.
TEST(MpContext, PerThread) {
    PrecisionGuard guard(300);
    // Starts at a value that is not the expected one, so the check fails if the thread does not
    // store its own.
    std::uint64_t seen = 0;
    std::thread t([&] { seen = working_precision(); });
    // The join has to come before seen is read: it ends the other thread's write and makes it
    // visible here.
    t.join();
    EXPECT_EQ(seen, 53u);
    EXPECT_EQ(working_precision(), 300u);
}

} // namespace
} // namespace quvo
