// kernel_expm1, kernel_sinh, kernel_cosh, kernel_tanh: the fdlibm routines,
// built on kernel_expm1 and kernel_exp.
#include <climits>
#include <cmath>
#include <cstdint>

#include "num_kernel_bits.hpp"
#include "num_kernels.hpp"

namespace quvo {
namespace {

using kbits::as_f64;
using kbits::as_u64;
using kbits::high_word;
using kbits::low_word;

constexpr double kOverflowThreshold = 0x1.62e42fefa39efp+9; // 709.782712893384
constexpr double kLn2Hi = 0x1.62e42feep-1;                  // 0.6931471803691238
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;            // 1.9082149292705877e-10
constexpr double kInvLn2 = 0x1.71547652b82fep+0;            // 1.4426950408889634
// Rational approximation of x (e^x + 1)/(e^x - 1) on [-0.35, 0.35], in hxs = x^2/2.
constexpr double kQ1 = -0x1.11111111110f4p-5;
constexpr double kQ2 = 0x1.a01a019fe5585p-10;
constexpr double kQ3 = -0x1.4ce199eaadbb7p-14;
constexpr double kQ4 = 0x1.0cfca86e65239p-18;
constexpr double kQ5 = -0x1.afdb76e09c32dp-23;

// The integer nearest x / ln2, saturated to the int range.
int nearest_multiple_of_ln2(double x, bool negative) {
    double t = std::fma(x, kInvLn2, negative ? -0.5 : 0.5);
    if (!(t > INT_MIN))
        return INT_MIN;
    if (!(t < INT_MAX))
        return INT_MAX;
    return static_cast<int>(t);
}

double pow2(int k) {
    return as_f64(static_cast<std::uint64_t>(0x3ff + k) << 52);
}

} // namespace

// x = k ln2 + r, |r| <= 0.5 ln2; e^r - 1 from a rational function, with the
// reduction's rounding error c carried. Error below 1 ulp.
double kernel_expm1(double x) {
    std::uint32_t hx = high_word(x) & 0x7fffffff;
    bool negative = (as_u64(x) >> 63) != 0;

    if (hx >= 0x4043687a) { // |x| >= 56 ln2
        if (std::isnan(x))
            return x;
        if (negative)
            return -1.0;
        if (x > kOverflowThreshold)
            return x * 0x1p1023;
    }

    int k;
    double c = 0.0;
    if (hx > 0x3fd62e42) { // |x| > 0.5 ln2
        double hi;
        double lo;
        if (hx < 0x3ff0a2b2) { // and |x| < 1.5 ln2
            hi = negative ? x + kLn2Hi : x - kLn2Hi;
            lo = negative ? -kLn2Lo : kLn2Lo;
            k = negative ? -1 : 1;
            x = hi - lo;
            c = (hi - x) - lo;
        } else {
            k = nearest_multiple_of_ln2(x, negative);
            double t = k;
            hi = std::fma(-t, kLn2Hi, x); // t * ln2_hi is exact
            x = std::fma(-t, kLn2Lo, hi);
            c = std::fma(-t, kLn2Lo, hi - x);
        }
    } else if (hx < 0x3c900000) { // |x| < 2^-54
        return x;
    } else {
        k = 0;
    }

    double hfx = 0.5 * x;
    double hxs = x * hfx;
    double r1 = std::fma(
        hxs, std::fma(hxs, std::fma(hxs, std::fma(hxs, std::fma(hxs, kQ5, kQ4), kQ3), kQ2), kQ1), 1.0);
    double t = std::fma(-r1, hfx, 3.0);
    double e = hxs * ((r1 - t) / std::fma(-x, t, 6.0));
    if (k == 0)
        return x - (x * e - hxs);
    e = x * (e - c) - c;
    e -= hxs;
    // e^x ~ 2^k (x_reduced - e + 1).
    if (k == -1)
        return 0.5 * (x - e) - 0.5;
    if (k == 1) {
        if (x < -0.25)
            return -2.0 * (e - (x + 0.5));
        return 1.0 + 2.0 * (x - e);
    }
    if (k <= -2 || k > 56) {
        // The -1 no longer matters to the leading bits.
        double y = x - e + 1.0;
        y = (k == 1024) ? y * 2.0 * 0x1p1023 : y * pow2(k);
        return y - 1.0;
    }
    double twopk = pow2(k);
    double twomk = as_f64(static_cast<std::uint64_t>(0x3ff - k) << 52);
    if (k < 20)
        return (x - e + (1.0 - twomk)) * twopk;
    return (x - (e + twomk) + 1.0) * twopk;
}

// sinh x = (E + E/(E+1)) / 2 with E = expm1|x| below 22; e^|x| / 2 above.
double kernel_sinh(double x) {
    std::uint32_t jx = high_word(x);
    std::uint32_t ix = jx & 0x7fffffff;
    if (ix >= 0x7ff00000)
        return x + x;
    double h = (jx >> 31) ? -0.5 : 0.5;
    double ax = std::fabs(x);
    if (ix < 0x40360000) { // |x| < 22
        if (ix < 0x3e300000)
            return x; // |x| < 2^-28
        double t = kernel_expm1(ax);
        if (ix < 0x3ff00000)
            return h * (2.0 * t - t * t / (t + 1.0));
        return h * (t + t / (t + 1.0));
    }
    if (ix < 0x40862e42)
        return h * kernel_exp(ax); // |x| < ln(DBL_MAX)
    // Up to the overflow bound, e^(|x|/2) squared keeps e^|x| / 2 in range.
    if (ix < 0x408633ce || (ix == 0x408633ce && low_word(x) <= 0x8fb9f87du)) {
        double w = kernel_exp(0.5 * ax);
        double t = h * w;
        return t * w;
    }
    return x * 1e307;
}

// cosh x = 1 + E^2 / (2(1+E)) near 0, (e^|x| + e^-|x|) / 2 below 22, e^|x| / 2 above.
double kernel_cosh(double x) {
    std::uint32_t ix = high_word(x) & 0x7fffffff;
    if (ix >= 0x7ff00000)
        return x * x;
    double ax = std::fabs(x);
    if (ix < 0x3fd62e43) { // |x| < 0.5 ln2
        if (ix < 0x3c800000)
            return 1.0; // |x| < 2^-55
        double t = kernel_expm1(ax);
        double w = 1.0 + t;
        return 1.0 + (t * t) / (w + w);
    }
    if (ix < 0x40360000) { // |x| < 22
        double t = kernel_exp(ax);
        return 0.5 * t + 0.5 / t;
    }
    if (ix < 0x40862e42)
        return 0.5 * kernel_exp(ax);
    if (ix < 0x408633ce || (ix == 0x408633ce && low_word(x) <= 0x8fb9f87du)) {
        double w = kernel_exp(0.5 * ax);
        double t = 0.5 * w;
        return t * w;
    }
    return INFINITY;
}

// tanh x = -E / (E + 2) with E = expm1(-2|x|) below 1, 1 - 2 / (expm1(2|x|) + 2) up to 22.
double kernel_tanh(double x) {
    std::uint32_t jx = high_word(x);
    std::uint32_t ix = jx & 0x7fffffff;
    bool negative = (jx >> 31) != 0;
    if (ix >= 0x7ff00000) {
        if (std::isnan(x))
            return x + x;
        return negative ? -1.0 : 1.0;
    }
    double z;
    if (ix < 0x40360000) { // |x| < 22
        if (ix < 0x3c800000)
            return x * (1.0 + x); // |x| < 2^-55
        double ax = std::fabs(x);
        if (ix >= 0x3ff00000) {
            double t = kernel_expm1(2.0 * ax);
            z = 1.0 - 2.0 / (t + 2.0);
        } else {
            double t = kernel_expm1(-2.0 * ax);
            z = -t / (t + 2.0);
        }
    } else {
        z = 1.0;
    }
    return negative ? -z : z;
}

} // namespace quvo
