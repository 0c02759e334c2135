// Fixed-point exponential and sine/cosine kernels for multiprecision floats up to 1024 bits,
// falling back on MPFR whenever a kernel does not apply.
#pragma once

#include "pympf.hpp"

#include <array>
#include <cstdint>
#include <optional>

namespace quvo {

// e^x at p bits.
Mpf mp_exp(const Mpf &x, std::uint64_t p);
// Sine (selector 0) or cosine (selector 1) at p bits; empty when the kernel does not apply.
std::optional<Mpf> mp_sin_cos(const Mpf &x, std::uint64_t p, int selector);
Mpf mp_sin(const Mpf &x, std::uint64_t p);
Mpf mp_cos(const Mpf &x, std::uint64_t p);

// trunc(x * 2^f); empty for NaN and infinities.
std::optional<mpz_class> mpf_to_fixed(const Mpf &x, std::int64_t f);
// Y * 2^(k - f) rounded to p bits (half to even); empty when the exponent leaves +-2^28.
std::optional<Mpf> fixed_to_mpf(const mpz_class &y, std::int64_t f, std::int64_t k, std::uint64_t p);

// Cached reduction constants: kind 0 ln 2 with bits + 32 fractional bits, kind 1 pi/2 with
// bits + 32, kind 2 pi/2 with bits + 96.
std::optional<mpz_class> fixed_constant(int kind, std::uint64_t bits);
// x - n * pi/2 with f fractional bits.
std::optional<mpz_class> reduce_half_pi(const Mpf &x, std::int64_t n, std::int64_t f);

// A signed 256-bit fixed-point integer: magnitude words least significant first.
struct Fixed256 {
    std::array<std::uint64_t, 4> mag{};
    bool negative = false;
    friend bool operator==(const Fixed256 &, const Fixed256 &) = default;
};
std::optional<Fixed256> fixed256_from_int(const mpz_class &n);
mpz_class fixed256_to_int(const Fixed256 &a);
Fixed256 fixed256_add(const Fixed256 &a, const Fixed256 &b);
// floor(a * b / 2^f); empty when the shifted product needs more than 256 bits.
std::optional<Fixed256> fixed256_mul_shift(const Fixed256 &a, const Fixed256 &b, unsigned f);

} // namespace quvo
