#include "mp/mp_kernels.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quvo {
namespace {

mpz_class z(const char *text) {
    return mpz_class(text, 0);
}

// Sign-magnitude addition of 256-bit fixed-point integers agrees with big integers.
TEST(Fixed256, Add) {
    struct Row {
        const char *name;
        const char *a;
        const char *b;
    };
    const Row rows[] = {
        {"positive", "0xffffffffffffffff", "1"},
        {"mixed signs", "-0x10000000000000000000000000000000", "0xffffffffffffffffffff"},
        {"to zero", "-12345678901234567890", "12345678901234567890"},
        {"both negative", "-0xffffffffffffffffffffffffffffffff", "-1"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto a = fixed256_from_int(z(row.a));
        const auto b = fixed256_from_int(z(row.b));
        ASSERT_TRUE(a && b);
        const Fixed256 sum = fixed256_add(*a, *b);
        EXPECT_EQ(fixed256_to_int(sum), z(row.a) + z(row.b));
        if (fixed256_to_int(sum) == 0) {
            EXPECT_FALSE(sum.negative);
        }
    }
    EXPECT_FALSE(fixed256_from_int(mpz_class(1) << 256).has_value());
    EXPECT_TRUE(fixed256_from_int((mpz_class(1) << 256) - 1).has_value());
}

// floor(a * b / 2^f), rounding toward minus infinity, absent when it needs more than 256 bits.
TEST(Fixed256, MulShift) {
    struct Row {
        const char *name;
        const char *a;
        const char *b;
        unsigned f;
        bool fits;
    };
    const Row rows[] = {
        {"small", "7", "3", 1, true},
        {"negative rounds down", "-7", "3", 1, true},
        {"negative exact", "-8", "4", 2, true},
        {"wide", "0xffffffffffffffffffffffffffffffffffffffff", "0xffffffffffffffffffffffffffffffff", 100,
         true},
        {"negative wide", "-0xfedcba9876543210fedcba9876543210fedcba98", "0x123456789abcdef0123456789", 77,
         true},
        {"overflows", "0xffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff", "0xffffffffffffffff",
         8, false},
        {"shift of 300", "-0xffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
         "0xffffffffffffffffff", 300, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto a = fixed256_from_int(z(row.a));
        const auto b = fixed256_from_int(z(row.b));
        ASSERT_TRUE(a && b);
        const auto r = fixed256_mul_shift(*a, *b, row.f);
        ASSERT_EQ(r.has_value(), row.fits);
        if (!r)
            continue;
        mpz_class expected;
        const mpz_class product = z(row.a) * z(row.b);
        mpz_fdiv_q_2exp(expected.get_mpz_t(), product.get_mpz_t(), row.f);
        EXPECT_EQ(fixed256_to_int(*r), expected);
    }
}

TEST(FixedPoint, Conversions) {
    const Mpf x = mpf_from_f64(-2.75, 64, Rounding::Nearest);
    EXPECT_EQ(*mpf_to_fixed(x, 2), -11);
    EXPECT_EQ(*mpf_to_fixed(x, 1), -5); // toward zero
    EXPECT_EQ(*mpf_to_fixed(x, -1), -1);
    EXPECT_EQ(*mpf_to_fixed(mpf_zero(64), 10), 0);
    EXPECT_FALSE(mpf_to_fixed(mpf_inf(false, 64), 10).has_value());
    EXPECT_FALSE(mpf_to_fixed(Mpf(64), 10).has_value());
    const auto back = fixed_to_mpf(mpz_class(-11), 2, 0, 64);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(mpf_to_f64(*back), -2.75);
    EXPECT_EQ(mpf_to_f64(*fixed_to_mpf(mpz_class(3), 0, 5, 64)), 96.0);
    EXPECT_FALSE(fixed_to_mpf(mpz_class(1), 0, std::int64_t{1} << 29, 64).has_value());
    // Rounded half to even at p bits: 0b1011 at 3 bits is 0b1100.
    EXPECT_EQ(mpf_to_f64(*fixed_to_mpf(mpz_class(11), 0, 0, 3)), 12.0);
}

Mpf oracle(int fn, const Mpf &x, std::uint64_t p) {
    Mpf r(p);
    if (fn == 0)
        mpfr_exp(r.raw(), x.raw(), MPFR_RNDN);
    if (fn == 1)
        mpfr_sin(r.raw(), x.raw(), MPFR_RNDN);
    if (fn == 2)
        mpfr_cos(r.raw(), x.raw(), MPFR_RNDN);
    return r;
}

// |got - want| <= one ulp of want at p bits.
bool within_ulp(const Mpf &got, const Mpf &want, std::uint64_t p) {
    if (want.is_zero())
        return got.is_zero();
    Mpf diff(4096);
    mpfr_sub(diff.raw(), got.raw(), want.raw(), MPFR_RNDN);
    if (mpfr_zero_p(diff.raw()))
        return true;
    return mpfr_get_exp(diff.raw()) <= mpfr_get_exp(want.raw()) - static_cast<long>(p);
}

// The kernels (256-bit and big-integer series alike) agree with MPFR's correctly rounded values,
// and are really taken for moderate arguments up to 1024 bits.
TEST(Kernels, AgreeWithMpfr) {
    const double xs[] = {0.5, -0.75, 1.0, 2.5, -10.25, 100.125, 1e-20, -3e5, 1234567.0, 7.0e14};
    const std::uint64_t precs[] = {54, 100, 186, 187, 202, 203, 512, 1024};
    for (const double xv : xs) {
        for (const std::uint64_t p : precs) {
            SCOPED_TRACE(std::to_string(xv) + " at " + std::to_string(p));
            const Mpf x = mpf_from_f64(xv, 64, Rounding::Nearest);
            if (std::fabs(xv) < 1e6) {
                EXPECT_TRUE(within_ulp(mp_exp(x, p), oracle(0, x, p), p));
            }
            const auto s = mp_sin_cos(x, p, 0);
            const auto c = mp_sin_cos(x, p, 1);
            ASSERT_TRUE(s && c);
            EXPECT_TRUE(within_ulp(*s, oracle(1, x, p), p));
            EXPECT_TRUE(within_ulp(*c, oracle(2, x, p), p));
            EXPECT_LE(mpfr_min_prec(s->raw()), static_cast<mpfr_prec_t>(p));
        }
    }
}

// Special values and out-of-range arguments take the platform path.
TEST(Kernels, PlatformPaths) {
    EXPECT_EQ(mpf_to_f64(mp_exp(mpf_zero(64), 100)), 1.0);
    EXPECT_TRUE(mp_exp(mpf_inf(true, 64), 100).is_zero());
    EXPECT_TRUE(mp_exp(mpf_inf(false, 64), 100).is_inf());
    EXPECT_TRUE(mp_exp(Mpf(64), 100).is_nan());
    for (const double xv : {1e6, -1e6}) {
        const Mpf x = mpf_from_f64(xv, 64, Rounding::Nearest);
        EXPECT_TRUE(within_ulp(mp_exp(x, 100), oracle(0, x, 100), 100));
    }
    const Mpf one = mpf_one(64);
    EXPECT_TRUE(within_ulp(mp_exp(one, 1025), oracle(0, one, 1025), 1025));
    EXPECT_FALSE(mp_sin_cos(one, 1025, 0).has_value());
    EXPECT_FALSE(mp_sin_cos(mpf_from_f64(1e15, 64, Rounding::Nearest), 100, 0).has_value());
    EXPECT_FALSE(mp_sin_cos(mpf_zero(64), 100, 1).has_value());
    EXPECT_EQ(mpf_to_f64(mp_cos(mpf_zero(64), 100)), 1.0);
    EXPECT_TRUE(mp_sin(mpf_zero(64), 100).is_zero());
}

// Arguments next to a multiple of pi/2 are reduced again with more bits; beyond 2048 extra bits
// the platform takes over.
TEST(Kernels, CancellationNearHalfPi) {
    // pi at 128 bits: the first reduction keeps about 35 bits, the second about 190.
    const Mpf pi128 = mpf_pi_bits(128);
    const auto s = mp_sin_cos(pi128, 100, 0);
    ASSERT_TRUE(s.has_value());
    EXPECT_TRUE(within_ulp(*s, oracle(1, pi128, 100), 100));
    // pi at 300 bits: even the second reduction keeps fewer than p + 40 bits.
    const Mpf pi300 = mpf_pi_bits(300);
    EXPECT_FALSE(mp_sin_cos(pi300, 100, 0).has_value());
    EXPECT_TRUE(within_ulp(mp_sin(pi300, 100), oracle(1, pi300, 100), 100));
    const Mpf half_pi =
        mpf_div(mpf_pi_bits(192), mpf_from_i64(2, 64, Rounding::Nearest), 192, Rounding::Nearest);
    const auto c = mp_sin_cos(half_pi, 150, 1); // n = 1, q = 2: the sine series, negated
    ASSERT_TRUE(c.has_value());
    EXPECT_TRUE(within_ulp(*c, oracle(2, half_pi, 150), 150));
    const Mpf pi_far = mpf_pi_bits(2400);
    EXPECT_FALSE(mp_sin_cos(pi_far, 100, 0).has_value());
    EXPECT_TRUE(within_ulp(mp_sin(pi_far, 100), oracle(1, pi_far, 100), 100));
}

// The reduction constants are cached per (kind, bits); the 65th entry empties the cache first.
TEST(Kernels, ConstantCache) {
    auto &cache = mp_context().fixed_constants;
    cache.clear();
    const auto first = fixed_constant(1, 100);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(*fixed_constant(1, 100), *first);
    EXPECT_EQ(cache.size(), 1u);
    // pi/2 with 132 fractional bits.
    mpz_class expected = *mpf_to_fixed(mpf_pi_bits(132), 132) >> 1;
    EXPECT_EQ(*first, expected);
    for (std::uint64_t bits = 200; cache.size() < 64; ++bits)
        ASSERT_TRUE(fixed_constant(0, bits).has_value());
    ASSERT_TRUE(fixed_constant(2, 100).has_value());
    EXPECT_EQ(cache.size(), 1u);
}

} // namespace
} // namespace quvo
