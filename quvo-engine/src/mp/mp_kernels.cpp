// Fixed-point exp and sin/cos: reduce the argument in integers, sum a Taylor series scaled by 2^f,
// round the sum once to p bits. A 256-bit working type avoids heap integers at small precisions.
#include "mp_kernels.hpp"

#include <cmath>
#include <cstdlib>

namespace quvo {

namespace {

// Computes exp, sine and cosine by taking a double estimate of x to choose a multiple n,
// subtracting n times a cached ln 2 or pi/2 in integers, summing a series for the remainder R, and
// handing the integer sum to fixed_to_mpf. An empty optional means "declined" at every level:
// mp_exp, mp_sin and mp_cos then turn to MPFR, while mp_sin_cos passes it on to its caller. The
// series exist over both mpz_class and Fixed256, with products rounded down and divisions toward
// zero in each, so the two agree term by term. The constant cache in mp_context() is the only
// state shared between calls.
constexpr std::uint64_t kKernelMaxBits = 1024;
constexpr int kMaxSeriesTerms = 400;         // exp: i = 1..399
constexpr int kMaxTrigIndex = 799;           // sin/cos: i = 3, 5, ..., 799
constexpr std::int64_t kMaxExtraBits = 2048; // beyond this the reduction is left to MPFR
constexpr std::int64_t kExponentBound = std::int64_t{1} << 28;

mpz_class pow2(std::uint64_t k) {
    mpz_class r = 1;
    r <<= k;
    return r;
}

// Rounds toward minus infinity: -5 shifted by 1 gives -3, where trunc_div(-5, 2) gives -2.
// fixed256_mul_shift has to round the same way for the two series paths to match.
mpz_class floor_shift(const mpz_class &a, std::uint64_t k) {
    mpz_class r;
    mpz_fdiv_q_2exp(r.get_mpz_t(), a.get_mpz_t(), k);
    return r;
}

// Rounds toward zero, so a term of -1 divided by 2 or more becomes 0 and lets a series loop stop.
mpz_class trunc_div(const mpz_class &a, std::uint64_t d) {
    mpz_class r;
    mpz_tdiv_q_ui(r.get_mpz_t(), a.get_mpz_t(), d);
    return r;
}

std::uint64_t bit_length(const mpz_class &a) {
    // mpz_sizeinbase reports 1 for zero, so zero is answered separately. The sign does not count.
    return a == 0 ? 0 : mpz_sizeinbase(a.get_mpz_t(), 2);
}

// Nearest integer, halves away from zero; the callers bound |x| far inside the 64-bit range.
std::int64_t nearest_away(double x) {
    return static_cast<std::int64_t>(std::round(x));
}

// ---- Fixed256 internals ----

bool mag_is_zero(const std::array<std::uint64_t, 4> &m) {
    return (m[0] | m[1] | m[2] | m[3]) == 0;
}

int mag_cmp(const std::array<std::uint64_t, 4> &a, const std::array<std::uint64_t, 4> &b) {
    // The highest differing word decides, so the scan runs from the most significant end.
    for (int i = 3; i >= 0; --i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

// Magnitude sum; the callers' values stay far below 2^256, a carry out is dropped.
std::array<std::uint64_t, 4> mag_add(const std::array<std::uint64_t, 4> &a,
                                     const std::array<std::uint64_t, 4> &b) {
    std::array<std::uint64_t, 4> r{};
    unsigned __int128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        // Two 64-bit words and a carry need 65 bits, hence the 128-bit sum.
        const unsigned __int128 s = static_cast<unsigned __int128>(a[i]) + b[i] + carry;
        r[i] = static_cast<std::uint64_t>(s);
        carry = s >> 64;
    }
    return r;
}

// a - b for a >= b.
std::array<std::uint64_t, 4> mag_sub(const std::array<std::uint64_t, 4> &a,
                                     const std::array<std::uint64_t, 4> &b) {
    std::array<std::uint64_t, 4> r{};
    std::uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t d = a[i] - b[i] - borrow;
        // The incoming borrow matters only when the words are equal. For {0, 1, 0, 0} minus {1, 0,
        // 0, 0}, word 0 wraps to 2^64 - 1 and borrows, and word 1 becomes 1 - 0 - 1 = 0.
        borrow = (a[i] < b[i] || (a[i] == b[i] && borrow)) ? 1 : 0;
        r[i] = d;
    }
    return r;
}

// Long division from the top word down, rounding the magnitude toward zero as trunc_div does; d
// must not be zero.
Fixed256 fixed256_div_small(const Fixed256 &a, std::uint64_t d) {
    Fixed256 r;
    unsigned __int128 rem = 0;
    for (int i = 3; i >= 0; --i) {
        const unsigned __int128 cur = (rem << 64) | a.mag[i];
        // rem is below d, so cur is below d * 2^64 and the quotient fits in one word.
        r.mag[i] = static_cast<std::uint64_t>(cur / d);
        rem = cur % d;
    }
    r.negative = a.negative && !mag_is_zero(r.mag);
    return r;
}

Fixed256 fixed256_neg(const Fixed256 &a) {
    Fixed256 r = a;
    // Zero keeps a positive sign, because the defaulted operator== would otherwise see two
    // different zeros.
    r.negative = !a.negative && !mag_is_zero(a.mag);
    return r;
}

} // namespace

std::optional<Fixed256> fixed256_from_int(const mpz_class &n) {
    // This must come before mpz_export, which writes as many words as the number needs and would
    // run past the four of mag.
    if (bit_length(n) > 256)
        return std::nullopt;
    Fixed256 r;
    mpz_class m = abs(n);
    size_t count = 0;
    // For zero nothing is exported and the zero-initialised words stand.
    mpz_export(r.mag.data(), &count, -1, sizeof(std::uint64_t), 0, 0, m.get_mpz_t());
    r.negative = n < 0;
    return r;
}

mpz_class fixed256_to_int(const Fixed256 &a) {
    mpz_class r;
    mpz_import(r.get_mpz_t(), 4, -1, sizeof(std::uint64_t), 0, 0, a.mag.data());
    return a.negative ? mpz_class(-r) : r;
}

// Equal signs add magnitudes; otherwise the smaller magnitude is taken from the larger, as mag_sub
// requires, and the larger one gives the sign.
Fixed256 fixed256_add(const Fixed256 &a, const Fixed256 &b) {
    Fixed256 r;
    if (a.negative == b.negative) {
        r.mag = mag_add(a.mag, b.mag);
        r.negative = a.negative;
    } else if (mag_cmp(a.mag, b.mag) >= 0) {
        r.mag = mag_sub(a.mag, b.mag);
        r.negative = a.negative;
    } else {
        r.mag = mag_sub(b.mag, a.mag);
        r.negative = b.negative;
    }
    if (mag_is_zero(r.mag))
        r.negative = false;
    return r;
}

std::optional<Fixed256> fixed256_mul_shift(const Fixed256 &a, const Fixed256 &b, unsigned f) {
    // Schoolbook product of four by four words, kept at its full 512 bits so that nothing is lost
    // before the shift.
    std::array<std::uint64_t, 8> prod{};
    for (int i = 0; i < 4; ++i) {
        unsigned __int128 carry = 0;
        for (int j = 0; j < 4; ++j) {
            // The largest possible value is (2^64 - 1)^2 + 2 * (2^64 - 1) = 2^128 - 1, so this sum
            // cannot overflow.
            const unsigned __int128 t =
                static_cast<unsigned __int128>(a.mag[i]) * b.mag[j] + prod[i + j] + carry;
            prod[i + j] = static_cast<std::uint64_t>(t);
            carry = t >> 64;
        }
        prod[i + 4] = static_cast<std::uint64_t>(carry);
    }
    const unsigned word_shift = f / 64;
    const unsigned bit_shift = f % 64;
    // Records whether a nonzero bit falls below the cut; only a negative result needs to know.
    bool dropped = false;
    for (unsigned i = 0; i < word_shift && i < 8; ++i)
        dropped |= prod[i] != 0;
    if (word_shift < 8 && bit_shift != 0)
        dropped |= (prod[word_shift] & ((std::uint64_t{1} << bit_shift) - 1)) != 0;
    std::array<std::uint64_t, 8> shifted{};
    for (unsigned i = 0; i + word_shift < 8; ++i) {
        const std::uint64_t lo = prod[i + word_shift];
        const std::uint64_t hi = i + word_shift + 1 < 8 ? prod[i + word_shift + 1] : 0;
        // A whole-word shift is handled apart because shifting a 64-bit value by 64 is undefined.
        shifted[i] = bit_shift == 0 ? lo : (lo >> bit_shift) | (hi << (64 - bit_shift));
    }
    if ((shifted[4] | shifted[5] | shifted[6] | shifted[7]) != 0)
        return std::nullopt;
    Fixed256 r;
    std::copy(shifted.begin(), shifted.begin() + 4, r.mag.begin());
    r.negative = a.negative != b.negative;
    // Floor: a negative product with lost bits moves one unit further from zero.
    if (r.negative && dropped) {
        // Adding one to an all-ones magnitude would wrap to zero, so it counts as overflow.
        if (r.mag == std::array<std::uint64_t, 4>{~0ull, ~0ull, ~0ull, ~0ull})
            return std::nullopt;
        // With a = -3, b = 1 and f = 1 the shifted magnitude is 1 with a bit lost, and this makes
        // it 2: floor(-1.5) = -2.
        r.mag = mag_add(r.mag, {1, 0, 0, 0});
    }
    // Has to follow the floor step: a tiny negative product has magnitude 0 before it and must end
    // as -1, not 0.
    if (mag_is_zero(r.mag))
        r.negative = false;
    return r;
}

std::optional<mpz_class> mpf_to_fixed(const Mpf &x, std::int64_t f) {
    if (!x.is_finite())
        return std::nullopt;
    if (x.is_zero())
        return mpz_class(0);
    mpz_class m;
    // x equals m * 2^e exactly, so scaling by 2^f is a shift of m by e + f bits.
    const std::int64_t e = mpfr_get_z_2exp(m.get_mpz_t(), x.raw());
    const std::int64_t shift = e + f;
    if (shift >= 0) {
        m <<= static_cast<mp_bitcnt_t>(shift);
    } else {
        // Truncates toward zero, unlike floor_shift, so negative x is cut the same way as positive
        // x.
        mpz_tdiv_q_2exp(m.get_mpz_t(), m.get_mpz_t(), static_cast<mp_bitcnt_t>(-shift));
    }
    return m;
}

std::optional<Mpf> fixed_to_mpf(const mpz_class &y, std::int64_t f, std::int64_t k, std::uint64_t p) {
    const auto words = static_cast<std::int64_t>((bit_length(y) + 63) / 64);
    // An upper estimate of the result's exponent, with the length of y rounded up to whole words:
    // 200 bits count as 256.
    const std::int64_t exponent = words * 64 + k - f;
    if (exponent > kExponentBound || exponent < -kExponentBound)
        return std::nullopt;
    Mpf r(p);
    // The only rounding to p bits; y and the power of two go in exactly.
    mpfr_set_z_2exp(r.raw(), y.get_mpz_t(), k - f, MPFR_RNDN);
    return r;
}

// Looks up (kind, bits) in the context's cache and computes the constant on a miss. Callers get a
// copy, so emptying the cache later does not affect them.
std::optional<mpz_class> fixed_constant(int kind, std::uint64_t bits) {
    auto &cache = mp_context().fixed_constants;
    for (const auto &entry : cache) {
        if (entry.kind == kind && entry.bits == bits)
            return entry.value;
    }
    // bits is the caller's working width; the extra 32 or 96 bits absorb the multiplication by n
    // and must match the shift applied afterwards.
    const std::uint64_t frac = kind == 2 ? bits + 96 : bits + 32;
    const Mpf c = kind == 0 ? mpf_ln2_bits(frac) : mpf_pi_bits(frac);
    auto fixed = mpf_to_fixed(c, static_cast<std::int64_t>(frac));
    if (!fixed)
        return std::nullopt;
    if (kind != 0)
        *fixed >>= 1; // pi/2
    // Keeps at most 64 entries by starting afresh, with no eviction order to maintain.
    if (cache.size() > 63)
        cache.clear();
    cache.push_back({kind, bits, *fixed});
    return fixed;
}

std::optional<mpz_class> reduce_half_pi(const Mpf &x, std::int64_t n, std::int64_t f) {
    auto big_x = mpf_to_fixed(x, f);
    if (!big_x)
        return std::nullopt;
    // Far multiples of pi/2 need the constant's extra 64 bits to keep the remainder exact.
    const bool near = std::llabs(n) < (std::int64_t{1} << 20);
    // An error of one unit in the constant grows by n. Below 2^20 the 32 extra bits leave it under
    // 2^-12 of a result unit; mp_sin_cos allows n up to about 2^50, which needs the 96.
    const auto c = fixed_constant(near ? 1 : 2, static_cast<std::uint64_t>(f));
    if (!c)
        return std::nullopt;
    return *big_x - floor_shift(mpz_class(static_cast<long>(n)) * *c, near ? 32 : 96);
}

namespace {

// e^T for the fixed-point T (|T| below 2^-10 or so) with f fractional bits, in Fixed256.
std::optional<mpz_class> exp_series_fixed256(const Fixed256 &t, unsigned f) {
    // Dereferenced unchecked: 2^f must fit in 256 bits, and exp_kernel keeps f at 250 or less
    // here.
    const Fixed256 one = *fixed256_from_int(pow2(f));
    Fixed256 sum = one;
    Fixed256 term = one;
    int i = 1;
    for (; i < kMaxSeriesTerms; ++i) {
        auto next = fixed256_mul_shift(term, t, f);
        if (!next)
            return std::nullopt;
        // Dividing the running term by i at each step builds T^i / i! without a factorial.
        term = fixed256_div_small(*next, static_cast<std::uint64_t>(i));
        if (mag_is_zero(term.mag))
            break;
        sum = fixed256_add(sum, term);
    }
    // The loop ran out without a zero term, so the sum has not converged and is refused.
    if (i == kMaxSeriesTerms)
        return std::nullopt;
    // Ten squarings undo the division of R by 2^10. Each roughly doubles the relative error, using
    // up about 10 of the 48 guard bits.
    for (int k = 0; k < 10; ++k) {
        auto sq = fixed256_mul_shift(sum, sum, f);
        if (!sq)
            return std::nullopt;
        sum = *sq;
    }
    return fixed256_to_int(sum);
}

// The same series and squarings as exp_series_fixed256 with heap integers, for widths where 256
// bits are too few.
std::optional<mpz_class> exp_series_big(const mpz_class &t, std::uint64_t f) {
    const mpz_class one = pow2(f);
    mpz_class sum = one;
    mpz_class term = one;
    int i = 1;
    for (; i < kMaxSeriesTerms; ++i) {
        term = trunc_div(floor_shift(term * t, f), static_cast<std::uint64_t>(i));
        if (term == 0)
            break;
        sum += term;
    }
    if (i == kMaxSeriesTerms)
        return std::nullopt;
    for (int k = 0; k < 10; ++k)
        sum = floor_shift(sum * sum, f);
    return sum;
}

std::optional<Mpf> exp_kernel(const Mpf &x, std::uint64_t p) {
    const double xf = mpf_to_f64(x);
    // The negated comparison also rejects NaN, and it bounds n before the cast to an integer.
    if (p > kKernelMaxBits || !(std::fabs(xf) < 1e6) || !x.is_finite() || x.is_zero())
        return std::nullopt;
    const auto f = static_cast<std::int64_t>(p + 48);
    const auto big_x = mpf_to_fixed(x, f);
    // A double is accurate enough here: n only selects the interval, and R is computed from x
    // itself. For x = 1, 1.4427 rounds to n = 1, R is 0.3069, e^R is 1.3591, and doubling gives
    // 2.7183.
    const std::int64_t n = nearest_away(xf / 0.6931471805599453);
    const auto ln2 = fixed_constant(0, static_cast<std::uint64_t>(f));
    if (!big_x || !ln2)
        return std::nullopt;
    // x = n ln 2 + R, and e^R = (e^(R/2^10))^(2^10).
    const mpz_class r = *big_x - floor_shift(mpz_class(static_cast<long>(n)) * *ln2, 32);
    const mpz_class t = floor_shift(r, 10);
    std::optional<mpz_class> sum;
    // p < 203 means f <= 250, which leaves a few bits above 2^f for sums up to about e^0.35.
    const auto t256 = p < 203 ? fixed256_from_int(t) : std::nullopt;
    if (t256) {
        sum = exp_series_fixed256(*t256, static_cast<unsigned>(f));
    } else {
        sum = exp_series_big(t, static_cast<std::uint64_t>(f));
    }
    if (!sum)
        return std::nullopt;
    // Multiplying by 2^n costs only an exponent change.
    return fixed_to_mpf(*sum, f, n, p);
}

// Alternating sine (odd) or cosine (even) series of R with w fractional bits.
std::optional<mpz_class> trig_series_big(const mpz_class &r, std::uint64_t w, bool cosine) {
    const mpz_class t = floor_shift(r * r, w);
    mpz_class term = cosine ? pow2(w) : r;
    mpz_class sum = term;
    for (int i = 3; i <= kMaxTrigIndex; i += 2) {
        // Consecutive factorial factors: 1*2, 3*4, ... for cosine and 2*3, 4*5, ... for sine.
        const auto d = static_cast<std::uint64_t>(cosine ? (i - 2) * (i - 1) : (i - 1) * i);
        term = -trunc_div(floor_shift(term * t, w), d);
        if (term == 0)
            return sum;
        sum += term;
    }
    return std::nullopt;
}

// Mirrors trig_series_big, but any product beyond 256 bits makes it decline. 2^w must fit, so w
// stays below 256.
std::optional<mpz_class> trig_series_fixed256(const Fixed256 &r, unsigned w, bool cosine) {
    const auto t = fixed256_mul_shift(r, r, w);
    if (!t)
        return std::nullopt;
    Fixed256 term = cosine ? *fixed256_from_int(pow2(w)) : r;
    Fixed256 sum = term;
    for (int i = 3; i <= kMaxTrigIndex; i += 2) {
        const auto d = static_cast<std::uint64_t>(cosine ? (i - 2) * (i - 1) : (i - 1) * i);
        auto next = fixed256_mul_shift(term, *t, w);
        if (!next)
            return std::nullopt;
        term = fixed256_neg(fixed256_div_small(*next, d));
        if (mag_is_zero(term.mag))
            return fixed256_to_int(sum);
        sum = fixed256_add(sum, term);
    }
    return std::nullopt;
}

} // namespace

Mpf mp_exp(const Mpf &x, std::uint64_t p) {
    if (auto r = exp_kernel(x, p))
        return std::move(*r);
    if (x.is_nan())
        return Mpf(p);
    // e^-inf is 0 and e^+inf is infinity. What remains for MPFR is zero, large |x|, p above 1024
    // or a declined step.
    if (x.is_inf())
        return x.is_negative() ? mpf_zero(p) : mpf_inf(false, p);
    return mpf_apply_platform(MpfFn::Exp, x, p, Rounding::Nearest);
}

// Writes x = n * pi/2 + R and evaluates one series of R, chosen by the quadrant.
std::optional<Mpf> mp_sin_cos(const Mpf &x, std::uint64_t p, int selector) {
    const double xf = mpf_to_f64(x);
    if (p > kKernelMaxBits || !(std::fabs(xf) < 1e15) || !x.is_finite() || x.is_zero())
        return std::nullopt;
    const std::int64_t n = nearest_away(xf / 1.5707963267948966);
    const auto need = static_cast<std::int64_t>(p + 40);
    auto w = static_cast<std::int64_t>(p + 64);
    auto r = reduce_half_pi(x, n, w);
    if (!r)
        return std::nullopt;
    // For p = 100, w is 164 and R needs 140 bits. If it has 90, extra is 82 and w becomes 256,
    // which brings R to about 182 bits.
    if (static_cast<std::int64_t>(bit_length(*r)) < need) {
        // Cancellation near a multiple of pi/2: reduce again with the missing bits.
        const std::int64_t extra =
            static_cast<std::int64_t>(p + 72) - static_cast<std::int64_t>(bit_length(*r));
        if (extra > kMaxExtraBits)
            return std::nullopt;
        w = (static_cast<std::int64_t>(p) + extra + 64 + 63) / 64 * 64;
        r = reduce_half_pi(x, n, w);
        // R may still be too short, for instance when x is so tiny that it vanished at both
        // widths; MPFR then takes over.
        if (!r || *r == 0 || static_cast<std::int64_t>(bit_length(*r)) < need)
            return std::nullopt;
    }
    // The inner sum makes a negative remainder positive: n = -1 gives 3. For sin 2, n = 1 and q =
    // 1, so the result is cos(0.4292) = 0.9093; for cos 2, q = 2 and it is -sin(0.4292) = -0.4161.
    const int q = static_cast<int>(((n % 4) + 4) % 4 + selector) % 4;
    const bool cosine = q % 2 == 1;
    std::optional<mpz_class> sum;
    // Below 251 bits both 2^w and R fit a Fixed256. The square only decides the path; the series
    // computes its own.
    const auto t_fits =
        w < 251 ? fixed256_from_int(floor_shift(*r * *r, static_cast<std::uint64_t>(w))) : std::nullopt;
    if (t_fits) {
        const auto r256 = fixed256_from_int(*r);
        if (!r256)
            return std::nullopt;
        sum = trig_series_fixed256(*r256, static_cast<unsigned>(w), cosine);
    } else {
        sum = trig_series_big(*r, static_cast<std::uint64_t>(w), cosine);
    }
    if (!sum)
        return std::nullopt;
    // Quadrants 2 and 3 are half a turn away from 0 and 1, which flips the sign.
    if (q >= 2)
        *sum = -*sum;
    return fixed_to_mpf(*sum, w, 0, p);
}

// Zero, infinities and NaN are declined by the kernel and so are answered by MPFR.
Mpf mp_sin(const Mpf &x, std::uint64_t p) {
    if (auto r = mp_sin_cos(x, p, 0))
        return std::move(*r);
    return mpf_apply_platform(MpfFn::Sin, x, p, Rounding::Nearest);
}

Mpf mp_cos(const Mpf &x, std::uint64_t p) {
    if (auto r = mp_sin_cos(x, p, 1))
        return std::move(*r);
    return mpf_apply_platform(MpfFn::Cos, x, p, Rounding::Nearest);
}

} // namespace quvo
