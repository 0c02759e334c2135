// kernel_pow: x^y as exp(y ln x), with ln x in double-double from a 128-entry
// table and the exponential from the exp table; fused multiply-add variant.
#include <cmath>
#include <cstdint>

#include "num_kernel_bits.hpp"
#include "num_kernel_data.hpp"
#include "num_kernels.hpp"

namespace quvo {
namespace {

using kbits::as_f64;
using kbits::as_u64;
using kbits::top12;

constexpr std::uint64_t kOff = 0x3fe6955500000000;
constexpr std::uint64_t kLogN = 1u << kPowLogTableBits;
constexpr std::uint64_t kExpN = 1u << kExpTableBits;
// Added to k so that the scale's sign bit comes out set.
constexpr std::uint32_t kSignBias = 0x800u << kExpTableBits;

struct DoubleDouble {
    double hi;
    double lo;
};

// ln x as hi + lo, lo about 15 bits beyond hi. ix is x's bit pattern with
// subnormals normalized (the exponent may go negative into the sign bit).
DoubleDouble log_inline(std::uint64_t ix) {
    const PowLogData &d = kPowLogData;
    std::uint64_t tmp = ix - kOff;
    int i = static_cast<int>((tmp >> (52 - kPowLogTableBits)) % kLogN);
    int k = static_cast<int>(static_cast<std::int64_t>(tmp) >> 52);
    std::uint64_t iz = ix - (tmp & (0xfffull << 52));
    double z = as_f64(iz);
    double kd = static_cast<double>(k);
    double invc = d.tab[i].invc;
    double logc = d.tab[i].logc;
    double logctail = d.tab[i].logctail;

    // invc has 8 significant bits and |z/c - 1| < 1/N, so r is exact.
    double r = std::fma(z, invc, -1.0);
    // k ln2 + ln c + r.
    double t1 = std::fma(kd, d.ln2hi, logc);
    double t2 = t1 + r;
    double lo1 = std::fma(kd, d.ln2lo, logctail);
    double lo2 = t1 - t2 + r;
    // k ln2 + ln c + r + A0 r^2, with the rounding error of A0 r^2 kept.
    const double *a = d.poly;
    double ar = a[0] * r;
    double ar2 = r * ar;
    double ar3 = r * ar2;
    double hi = t2 + ar2;
    double lo3 = std::fma(ar, r, -ar2);
    double lo4 = t2 - hi + ar2;
    // log1p(r) - r - A0 r^2.
    double q = std::fma(ar2, std::fma(ar2, std::fma(r, a[6], a[5]), std::fma(r, a[4], a[3])),
                        std::fma(r, a[2], a[1]));
    double lo = std::fma(ar3, q, lo1 + lo2 + lo3 + lo4);
    double y = hi + lo;
    return {y, hi - y + lo};
}

// scale * (1 + tmp) when the scale's exponent left the normal range. The
// scale carries the result's sign.
double exp_special_case(double tmp, std::uint64_t sbits, std::uint64_t ki) {
    if ((ki & 0x80000000u) == 0) {
        sbits -= 1009ull << 52;
        double scale = as_f64(sbits);
        return 0x1p1009 * std::fma(scale, tmp, scale);
    }
    sbits += 1022ull << 52;
    double scale = as_f64(sbits);
    double y = scale + scale * tmp;
    if (std::fabs(y) < 1.0) {
        // Round at the subnormal precision once, not twice.
        double one = y < 0.0 ? -1.0 : 1.0;
        double lo = scale - y + scale * tmp;
        double hi = one + y;
        lo = one - hi + y + lo;
        y = (hi + lo) - one;
        if (y == 0.0)
            y = as_f64(sbits & 0x8000000000000000ull);
    }
    return 0x1p-1022 * y;
}

// sign * e^(x + xtail), |xtail| < 2^-8/N; sign_bias is kSignBias or 0.
double exp_inline(double x, double xtail, std::uint32_t sign_bias) {
    const ExpData &d = kExpData;
    std::uint32_t abstop = top12(x) & 0x7ff;
    if (abstop - top12(0x1p-54) >= top12(512.0) - top12(0x1p-54)) {
        if (abstop - top12(0x1p-54) >= 0x80000000u) {
            double one = 1.0 + x;
            return sign_bias ? -one : one;
        }
        if (abstop >= top12(1024.0)) {
            double mag = (as_u64(x) >> 63) ? 0.0 : INFINITY;
            return sign_bias ? -mag : mag;
        }
        abstop = 0;
    }
    double z = std::fma(x, d.invln2N, d.shift);
    std::uint64_t ki = as_u64(z);
    double kd = z - d.shift;
    double r = std::fma(kd, d.negln2loN, std::fma(kd, d.negln2hiN, x));
    r += xtail;
    std::uint64_t idx = ki % kExpN;
    std::uint64_t top = (ki + sign_bias) << (52 - kExpTableBits);
    double tail = d.tab[idx].tail;
    std::uint64_t sbits = d.tab[idx].sbits + top;
    double r2 = r * r;
    double tmp = std::fma(r2 * r2, std::fma(r, d.poly[3], d.poly[2]),
                          std::fma(r2, std::fma(r, d.poly[1], d.poly[0]), tail + r));
    if (abstop == 0)
        return exp_special_case(tmp, sbits, ki);
    double scale = as_f64(sbits);
    return std::fma(scale, tmp, scale);
}

// 0 if not an integer, 1 if odd, 2 if even; iy is a non-zero finite value's bits.
int check_int(std::uint64_t iy) {
    int e = static_cast<int>(iy >> 52 & 0x7ff);
    if (e < 0x3ff)
        return 0;
    if (e > 0x3ff + 52)
        return 2;
    if (iy & ((1ull << (0x3ff + 52 - e)) - 1))
        return 0;
    if (iy & (1ull << (0x3ff + 52 - e)))
        return 1;
    return 2;
}

bool zero_inf_nan(std::uint64_t i) {
    return 2 * i - 1 >= 2 * as_u64(INFINITY) - 1;
}

} // namespace

// Error about 0.52 ulp: y ln x is kept to about 68 bits before the exponential.
double kernel_pow(double x, double y) {
    std::uint32_t sign_bias = 0;
    std::uint64_t ix = as_u64(x);
    std::uint64_t iy = as_u64(y);
    std::uint32_t topx = top12(x);
    std::uint32_t topy = top12(y);
    // x zero, subnormal, infinite, NaN or negative; or |y| < 2^-65, |y| >= 2^63 or NaN.
    if (topx - 0x001 >= 0x7ff - 0x001 || (topy & 0x7ff) - 0x3be >= 0x43e - 0x3be) {
        if (zero_inf_nan(iy)) {
            if (2 * iy == 0)
                return 1.0;
            if (ix == as_u64(1.0))
                return 1.0;
            if (2 * ix > 2 * as_u64(INFINITY) || 2 * iy > 2 * as_u64(INFINITY))
                return x + y;
            if (2 * ix == 2 * as_u64(1.0))
                return 1.0;
            if ((2 * ix < 2 * as_u64(1.0)) == !(iy >> 63))
                return 0.0; // |x|<1, y=inf or |x|>1, y=-inf
            return y * y;
        }
        if (zero_inf_nan(ix)) {
            double x2 = x * x;
            if ((ix >> 63) && check_int(iy) == 1)
                x2 = -x2;
            return (iy >> 63) ? 1 / x2 : x2;
        }
        // x and y are non-zero and finite.
        if (ix >> 63) {
            int yint = check_int(iy);
            if (yint == 0)
                return (x - x) / (x - x);
            if (yint == 1)
                sign_bias = kSignBias;
            ix &= 0x7fffffffffffffff;
            topx &= 0x7ff;
        }
        if ((topy & 0x7ff) - 0x3be >= 0x43e - 0x3be) {
            // y is even or not an integer here, so the sign is positive.
            if (ix == as_u64(1.0))
                return 1.0;
            if ((topy & 0x7ff) < 0x3be)
                return ix > as_u64(1.0) ? 1.0 + y : 1.0 - y; // |y| < 2^-65
            return (ix > as_u64(1.0)) == (topy < 0x800) ? INFINITY : 0.0;
        }
        if (topx == 0) {
            // Subnormal x: normalize so that the exponent becomes negative.
            ix = as_u64(x * 0x1p52);
            ix &= 0x7fffffffffffffff;
            ix -= 52ull << 52;
        }
    }
    DoubleDouble l = log_inline(ix);
    double ehi = y * l.hi;
    double elo = std::fma(y, l.lo, std::fma(y, l.hi, -ehi));
    return exp_inline(ehi, elo, sign_bias);
}

} // namespace quvo
