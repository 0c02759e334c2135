// kernel_log: table-driven natural logarithm (N = 128), fused multiply-add variant.
#include <bit>
#include <cmath>
#include <cstdint>

#include "num_kernel_bits.hpp"
#include "num_kernel_data.hpp"
#include "num_kernels.hpp"

namespace quvo {
namespace {

using kbits::as_f64;
using kbits::as_u64;
using kbits::top16;

constexpr std::uint64_t kOff = 0x3fe6000000000000;
constexpr std::uint64_t kN = 1u << kLogTableBits;

// ln x for x in [1 - 2^-4, 1 + 0x1.09p-4): a polynomial in r = x - 1, with
// r - r^2/2 kept in double-double. Error about 0.507 ulp.
double log_near_one(double x) {
    const double *b = kLogData.poly1;
    double r = x - 1.0;
    double r2 = r * r;
    double r3 = r * r2;
    double p3 = std::fma(r3, b[10], std::fma(r2, b[9], std::fma(r, b[8], b[7])));
    double p2 = std::fma(r3, p3, std::fma(r2, b[6], std::fma(r, b[5], b[4])));
    double p1 = std::fma(r3, p2, std::fma(r2, b[3], std::fma(r, b[2], b[1])));
    // rhi is r rounded to 26 bits, so rhi * rhi * B0 is exact.
    double w = r * 0x1p27;
    double rhi = r + w - w;
    double rlo = r - rhi;
    w = rhi * rhi * b[0];
    double hi = r + w;
    double lo = r - hi + w;
    lo = std::fma(b[0] * rlo, rhi + r, lo);
    double y = std::fma(r3, p1, lo);
    return y + hi;
}

} // namespace

// x = 2^k z, z near c: ln x = k ln2 + ln c + log1p(z/c - 1). Error about 0.519 ulp.
double kernel_log(double x) {
    const LogData &d = kLogData;
    std::uint64_t ix = as_u64(x);
    std::uint32_t top = top16(x);
    constexpr std::uint64_t lo_bound = std::bit_cast<std::uint64_t>(1.0 - 0x1p-4);
    constexpr std::uint64_t hi_bound = std::bit_cast<std::uint64_t>(1.0 + 0x1.09p-4);
    if (ix - lo_bound < hi_bound - lo_bound) {
        if (ix == as_u64(1.0))
            return 0.0;
        return log_near_one(x);
    }
    if (top - 0x0010 >= 0x7ff0 - 0x0010) {
        // x below 2^-1022, or inf or NaN.
        if (ix * 2 == 0)
            return -INFINITY;
        if (ix == as_u64(INFINITY))
            return x;
        if ((top & 0x8000) || (top & 0x7ff0) == 0x7ff0)
            return (x - x) / (x - x);
        ix = as_u64(x * 0x1p52); // subnormal: normalize
        ix -= 52ull << 52;
    }
    std::uint64_t tmp = ix - kOff;
    int i = static_cast<int>((tmp >> (52 - kLogTableBits)) % kN);
    int k = static_cast<int>(static_cast<std::int64_t>(tmp) >> 52);
    std::uint64_t iz = ix - (tmp & (0xfffull << 52));
    double invc = d.tab[i].invc;
    double logc = d.tab[i].logc;
    double z = as_f64(iz);
    double r = std::fma(z, invc, -1.0); // |r| < 1/256, exact to 2^-55/N
    double kd = static_cast<double>(k);
    // hi + lo = r + ln c + k ln2.
    double w = std::fma(kd, d.ln2hi, logc);
    double hi = w + r;
    double lo = std::fma(kd, d.ln2lo, w - hi + r);
    const double *a = d.poly;
    double r2 = r * r;
    double p = std::fma(r2, std::fma(r, a[4], a[3]), std::fma(r, a[2], a[1]));
    double y = std::fma(r * r2, p, std::fma(r2, a[0], lo));
    return y + hi;
}

} // namespace quvo
