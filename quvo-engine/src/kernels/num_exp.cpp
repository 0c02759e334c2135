// kernel_exp: table-driven e^x (N = 128), fused multiply-add variant.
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

constexpr std::uint64_t kN = 1u << kExpTableBits;

// scale * (1 + tmp) when the scale's exponent left the normal range: 512 <= |x| < 1024.
double exp_special_case(double tmp, std::uint64_t sbits, std::uint64_t ki) {
    if ((ki & 0x80000000u) == 0) {
        // k > 0: the exponent of scale overflowed by at most 460.
        sbits -= 1009ull << 52;
        double scale = as_f64(sbits);
        return 0x1p1009 * std::fma(scale, tmp, scale);
    }
    // k < 0: round once at the subnormal precision instead of twice.
    sbits += 1022ull << 52;
    double scale = as_f64(sbits);
    double y = scale + scale * tmp;
    if (y < 1.0) {
        double lo = scale - y + scale * tmp;
        double hi = 1.0 + y;
        lo = 1.0 - hi + y + lo;
        y = (hi + lo) - 1.0;
        if (y == 0.0)
            y = 0.0;
    }
    return 0x1p-1022 * y;
}

} // namespace

// x = k ln2/N + r with |r| <= ln2/2N; e^x = 2^(k/N) * e^r.
// Error about 0.511 ulp.
double kernel_exp(double x) {
    const ExpData &d = kExpData;
    std::uint32_t abstop = top12(x) & 0x7ff;
    if (abstop - top12(0x1p-54) >= top12(512.0) - top12(0x1p-54)) {
        if (abstop - top12(0x1p-54) >= 0x80000000u)
            return 1.0 + x; // |x| < 2^-54
        if (abstop >= top12(1024.0)) {
            if (as_u64(x) == as_u64(-INFINITY))
                return 0.0;
            if (abstop >= top12(INFINITY))
                return 1.0 + x;
            return (as_u64(x) >> 63) ? 0.0 : INFINITY;
        }
        abstop = 0; // 512 <= |x| < 1024: scaled below
    }
    double z = std::fma(x, d.invln2N, d.shift);
    std::uint64_t ki = as_u64(z);
    double kd = z - d.shift;
    double r = std::fma(kd, d.negln2loN, std::fma(kd, d.negln2hiN, x));
    std::uint64_t idx = ki % kN;
    std::uint64_t top = ki << (52 - kExpTableBits);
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

} // namespace quvo
