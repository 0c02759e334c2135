/*
 * Checks e1 and fsum through mpmath_call, which looks a function up by name and answers either a
 * Value or an error. The working precision is shared state in mp_context(), so a PrecisionGuard
 * has to be alive before each call, and its scope decides which precision that call sees.
 * Successful answers are Float values at 53 bits and Mpf values at the higher precisions used
 * here, so the Mpf results are compared with MPFR arithmetic instead of double equality.
 */
#include "mp/pymp.hpp"
#include "mp/pympf.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quvo {
namespace {

// Holds the shared precision at a chosen value for one scope. The destructor also runs when an
// ASSERT macro returns early from a test, so a failing row cannot leak its precision into later
// tests.
class PrecisionGuard {
public:
    // The initialiser runs before the body, so saved_ keeps the old precision and not the new one.
    explicit PrecisionGuard(std::uint64_t bits) : saved_(mp_context().precision) {
        mp_context().precision = bits;
    }
    ~PrecisionGuard() { mp_context().precision = saved_; }

private:
    std::uint64_t saved_;
};

PyResult call1(std::string_view name, Value x) {
    const std::vector<Value> args{std::move(x)};
    return mpmath_call(name, args);
}

// E1 by series (x < 20) and by continued fraction (x >= 20) agrees with mpmath to one ulp.
TEST(E1, Accuracy) {
    // The expected value is man * 2^exp2. For e1(1) at 103 bits man has 100 bits and is about
    // 0.877 * 2^100, so with exp2 = -102 the value is about 0.877 / 4 = 0.219.
    struct Row {
        const char *name;
        double x;
        std::uint64_t prec;
        const char *man;
        long exp2;
    };
    // Arguments enter as doubles, so 19.9 and 0.001 mean the nearest doubles; their distance from
    // the decimals would already show at 103 bits.
    const Row rows[] = {
        {"e1(1) at 103", 1, 103, "0xe0a62e9dfc7c9c7d85775f72d", -102},
        {"e1(19.9) at 103", 19.9, 103, "0x78172330cfc310ef0d5c0386a1", -136},
        {"e1(20) at 103", 20, 103, "0x3612457155e89c3ba41e024f1", -131},
        {"e1(0.001) at 103", 0.001, 103, "0x32a6fe1c3269429c991dc40a79", -99},
        {"e1(50) at 103", 50, 103, "0x2496e8757d242bc9c4870dfa9d", -179},
        {"e1(1) at 200", 1, 200, "0xe0a62e9dfc7c9c7d85775f72cf25645dcd2d4bc170fd8b0c65", -202},
        {"e1(19.9) at 200", 19.9, 200, "0x78172330cfc310ef0d5c0386a170a517a9f2b3a60071788151", -232},
        {"e1(20) at 200", 20, 200, "0x3612457155e89c3ba41e024f0fd6bd38e56e923699f2b119c9", -231},
        {"e1(50) at 200", 50, 200, "0x925ba1d5f490af27121c37ea744bba92832473961482fb4221", -277},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PrecisionGuard guard(row.prec);
        auto r = call1("e1", Value::floating(row.x));
        ASSERT_TRUE(r.has_value()) << r.error().message;
        ASSERT_TRUE(r->is(ValueKind::Mpf));
        Mpf expected(4096);
        mpz_class m(row.man, 0);
        mpfr_set_z_2exp(expected.raw(), m.get_mpz_t(), row.exp2, MPFR_RNDN);
        Mpf diff(4096);
        mpfr_sub(diff.raw(), value_mpf(*r).raw(), expected.raw(), MPFR_RNDN);
        // mpfr_get_exp is defined only for nonzero finite numbers, so an exact match has to skip
        // the comparison.
        if (!mpfr_zero_p(diff.raw())) {
            // MPFR exponents put the significand in [1/2, 1), so this bound means |diff| <
            // 2^(exponent - prec), one ulp. For e1(1) the exponent is -2, hence at 103 bits |diff|
            // < 2^-105.
            EXPECT_LE(mpfr_get_exp(diff.raw()), mpfr_get_exp(expected.raw()) - static_cast<long>(row.prec));
        }
    }
}

// At 53 bits e1 answers floats; special values and refusals at every precision.
TEST(E1, FloatsAndRefusals) {
    {
        PrecisionGuard guard(53);
        struct Row {
            double x;
            double expected;
        };
        for (const Row row : {Row{1, 0.21938393439552029}, Row{19.9, 1.092215649960176e-10},
                              Row{20, 9.835525290649882e-11}, Row{0.001, 6.331539364136149}}) {
            SCOPED_TRACE(row.x);
            auto r = call1("e1", Value::floating(row.x));
            ASSERT_TRUE(r && r->is(ValueKind::Float));
            EXPECT_EQ(r->as_float(), row.expected);
        }
        auto zero = call1("e1", Value::integer(0));
        ASSERT_TRUE(zero && zero->is(ValueKind::Float));
        EXPECT_EQ(zero->as_float(), INFINITY);
        auto inf = call1("e1", Value::floating(INFINITY));
        ASSERT_TRUE(inf && inf->is(ValueKind::Float));
        EXPECT_EQ(inf->as_float(), 0.0);
        auto nan = call1("e1", Value::floating(NAN));
        ASSERT_TRUE(nan && nan->is(ValueKind::Float));
        // NaN is unequal to itself, so EXPECT_EQ could not pass here.
        EXPECT_TRUE(std::isnan(nan->as_float()));
    }
    struct Row {
        const char *name;
        std::uint64_t prec;
        Value arg;
        PyErrorKind kind;
        const char *message;
    };
    // The string "1" must be refused as a type error, not parsed as a number.
    const Row rows[] = {
        {"negative", 53, Value::integer(-1), PyErrorKind::Unsupported,
         "mpmath.e1 of a negative argument (complex)"},
        {"minus infinity", 100, Value::floating(-INFINITY), PyErrorKind::Unsupported,
         "mpmath.e1 of a negative argument (complex)"},
        {"text", 53, value_str_new("1"), PyErrorKind::Type, "e1 of a non-number"},
        {"above 300 bits", 301, Value::integer(1), PyErrorKind::Unsupported, "mpmath.e1 above 300 bits"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PrecisionGuard guard(row.prec);
        auto r = call1("e1", row.arg);
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(r.error().kind, row.kind);
        EXPECT_EQ(r.error().message, row.message);
    }
    // Zero still answers infinity at a precision where e1(1) is refused, so the zero case has to
    // be decided before the precision limit.
    PrecisionGuard guard(301);
    auto zero = call1("e1", Value::integer(0));
    ASSERT_TRUE(zero && zero->is(ValueKind::Mpf));
    EXPECT_TRUE(value_mpf(*zero).is_inf());
}

// fsum: the exactly rounded float sum at 53 bits, the multiprecision sum above.
TEST(Fsum, Sums) {
    const Value xs = value_list_of_floats(std::vector<double>{0.1, 0.2, 0.3});
    {
        PrecisionGuard guard(53);
        auto r = call1("fsum", xs);
        ASSERT_TRUE(r && r->is(ValueKind::Float));
        // Adding the doubles from left to right would give 0.6000000000000001; only a single
        // rounding of the exact sum gives 0.6.
        EXPECT_EQ(r->as_float(), 0.6);
    }
    PrecisionGuard guard(103);
    auto r = call1("fsum", xs);
    ASSERT_TRUE(r && r->is(ValueKind::Mpf));
    mpz_class m;
    // m and e serve the failure message only. The significand may carry trailing zero bits, so
    // they need not equal the constants below although the values agree.
    const long e = mpfr_get_z_2exp(m.get_mpz_t(), value_mpf(*r).raw());
    Mpf expected(128);
    // The exact sum of the three doubles is 0x4ccccccccccccd * 2^-55. It has 55 bits, so it fits
    // in 103 bits without rounding and equality can be demanded.
    mpfr_set_z_2exp(expected.raw(), mpz_class("0x4ccccccccccccd", 0).get_mpz_t(), -55, MPFR_RNDN);
    EXPECT_EQ(mpfr_cmp(value_mpf(*r).raw(), expected.raw()), 0) << m.get_str(16) << " " << e;
    auto bad = call1("fsum", value_list_new({Value::integer(1), value_str_new("x")}));
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().kind, PyErrorKind::Type);
    EXPECT_EQ(bad.error().message, "fsum of a non-number");
}

} // namespace
} // namespace quvo
