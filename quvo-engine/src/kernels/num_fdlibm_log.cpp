// kernel_log1p and log10_kernel: the fdlibm routines.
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
using kbits::with_high_word;

constexpr double kLn2Hi = 0x1.62e42feep-1;       // 0.6931471803691238
constexpr double kLn2Lo = 0x1.a39ef35793c76p-33; // 1.9082149292705877e-10
// log(1+f) = f - f^2/2 + s (f^2/2 + R(s^2)), s = f / (2 + f): R on [0, 0.1716].
constexpr double kLp1 = 0x1.5555555555593p-1;
constexpr double kLp2 = 0x1.999999997fa04p-2;
constexpr double kLp3 = 0x1.2492494229359p-2;
constexpr double kLp4 = 0x1.c71c51d8e78afp-3;
constexpr double kLp5 = 0x1.7466496cb03dep-3;
constexpr double kLp6 = 0x1.39a09d078c69fp-3;
constexpr double kLp7 = 0x1.2f112df3e5244p-3;

constexpr double kIvLn10 = 0x1.bcb7b1526e50ep-2;     // 0.4342944819032518
constexpr double kLog10_2Hi = 0x1.34413509f6p-2;     // 0.30102999566361177
constexpr double kLog10_2Lo = 0x1.9fef311f12b36p-42; // 3.694239077158931e-13

} // namespace

// 1 + x = 2^k (1 + f) with 1 + f in [sqrt2/2, sqrt2]; c corrects the rounding
// of 1 + x. Error below 1 ulp.
double kernel_log1p(double x) {
    std::int32_t hx = static_cast<std::int32_t>(high_word(x));
    std::int32_t ax = hx & 0x7fffffff;
    int k = 1;
    double f = 0.0;
    double c = 0.0;
    std::int32_t hu = 0;
    if (hx < 0x3fda827a) {      // x < sqrt2 - 1 (negatives included)
        if (ax >= 0x3ff00000) { // x <= -1
            if (x == -1.0)
                return -INFINITY;
            return (x - x) / (x - x); // NaN, and NaN for a negative NaN too
        }
        if (ax < 0x3e200000) { // |x| < 2^-29
            if (ax < 0x3c900000)
                return x; // |x| < 2^-54
            return x - x * x * 0.5;
        }
        if (hx > 0 || hx <= static_cast<std::int32_t>(0xbfd2bec4u)) {
            // -0.2929 < x < 0.41422: no reduction needed.
            k = 0;
            f = x;
            hu = 1;
        }
    }
    if (hx >= 0x7ff00000)
        return x + x;
    if (k != 0) {
        double u;
        if (hx < 0x43400000) {
            u = 1.0 + x;
            hu = static_cast<std::int32_t>(high_word(u));
            k = (hu >> 20) - 1023;
            c = (k > 0) ? 1.0 - (u - x) : x - (u - 1.0);
            c /= u;
        } else {
            // 1 + x rounds to x.
            u = x;
            hu = static_cast<std::int32_t>(high_word(u));
            k = (hu >> 20) - 1023;
            c = 0.0;
        }
        hu &= 0x000fffff;
        if (hu < 0x6a09e) {
            u = with_high_word(u, static_cast<std::uint32_t>(hu) | 0x3ff00000); // u in [1, sqrt2)
        } else {
            k += 1;
            u = with_high_word(u, static_cast<std::uint32_t>(hu) | 0x3fe00000); // u/2 in [sqrt2/2, 1)
            hu = (0x00100000 - hu) >> 2;
        }
        f = u - 1.0;
    }
    double hfsq = 0.5 * f * f;
    if (hu == 0) { // |f| < 2^-20
        if (f == 0.0) {
            if (k == 0)
                return 0.0;
            c += k * kLn2Lo;
            return k * kLn2Hi + c;
        }
        double r = hfsq * (1.0 - 0.66666666666666666 * f);
        if (k == 0)
            return f - r;
        return k * kLn2Hi - ((r - (k * kLn2Lo + c)) - f);
    }
    double s = f / (2.0 + f);
    double z = s * s;
    double r = z * (kLp1 + z * (kLp2 + z * (kLp3 + z * (kLp4 + z * (kLp5 + z * (kLp6 + z * kLp7))))));
    if (k == 0)
        return f - (hfsq - s * (hfsq + r));
    return k * kLn2Hi - ((hfsq - (s * (hfsq + r) + (k * kLn2Lo + c))) - f);
}

// x = 2^n m; log10 x = n log10(2) + log10(e) ln m, with log10(2) split in two.
double log10_kernel(double x) {
    std::int32_t hx = static_cast<std::int32_t>(high_word(x));
    std::uint32_t lx = low_word(x);
    int k = 0;
    if (hx < 0x00100000) { // x < 2^-1022, zero or negative
        if (((hx & 0x7fffffff) | static_cast<std::int32_t>(lx)) == 0)
            return -INFINITY;
        if (hx < 0)
            return (x - x) / (x - x);
        k -= 54;
        x *= 0x1p54; // subnormal: scale up
        hx = static_cast<std::int32_t>(high_word(x));
    }
    if (hx >= 0x7ff00000)
        return x + x;
    k += (hx >> 20) - 1023;
    // For k < 0 take m in [0.5, 1) and n = k + 1, which keeps ln m small.
    int i = k < 0 ? 1 : 0;
    hx = (hx & 0x000fffff) | ((0x3ff - i) << 20);
    double n = static_cast<double>(k + i);
    x = with_high_word(x, static_cast<std::uint32_t>(hx));
    double z = n * kLog10_2Lo + kIvLn10 * kernel_log(x);
    return z + n * kLog10_2Hi;
}

} // namespace quvo
