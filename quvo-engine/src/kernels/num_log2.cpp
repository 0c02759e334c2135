// kernel_log2: table-driven base-2 logarithm (N = 64), fused multiply-add variant.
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

// Computes base-2 logarithms along two paths. kernel_log2 sends x close to 1 to log2_near_one,
// where a table step would lose digits to cancellation, and splits other positive finite x into a
// power of two and a z in [0.6875, 1.375), whose top bits pick a table entry. Both paths carry the
// leading sum as hi plus a small lo and add the two last. kOff is the bit pattern of 0.6875, the
// lower end of z's range.
constexpr std::uint64_t kOff = 0x3fe6000000000000;
constexpr std::uint64_t kN = 1u << kLog2TableBits;

// log2 x near 1: r/ln2 in double-double plus a polynomial in r = x - 1.
// Error about 0.54 ulp.
double log2_near_one(double x) {
    const Log2Data &d = kLog2Data;
    const double *b = d.poly1;
    double r = x - 1.0;
    double hi = r * d.invln2hi;
    // The inner fma recovers what rounding r * invln2hi dropped, so hi + lo holds r/ln2 beyond
    // double precision.
    double lo = std::fma(r, d.invln2lo, std::fma(r, d.invln2hi, -hi));
    double r2 = r * r;
    double r4 = r2 * r2;
    double q = std::fma(r, b[1], b[0]);
    double y = std::fma(r2, q, hi);
    lo += std::fma(r2, q, hi - y);
    double p = std::fma(r4, std::fma(r2, std::fma(r, b[9], b[8]), std::fma(r, b[7], b[6])),
                        std::fma(r2, std::fma(r, b[5], b[4]), std::fma(r, b[3], b[2])));
    lo = std::fma(r4, p, lo);
    return y + lo;
}

} // namespace

// x = 2^k z, z near c: log2 x = k + log2 c + log2(z/c). Error about 0.547 ulp.
double kernel_log2(double x) {
    const Log2Data &d = kLog2Data;
    std::uint64_t ix = as_u64(x);
    std::uint32_t top = top16(x);
    constexpr std::uint64_t lo_bound = std::bit_cast<std::uint64_t>(1.0 - 0x1.5b51p-5);
    constexpr std::uint64_t hi_bound = std::bit_cast<std::uint64_t>(1.0 + 0x1.6ab2p-5);
    // Unsigned wrap-around makes one comparison test both ends: a pattern below lo_bound wraps to
    // a huge number.
    if (ix - lo_bound < hi_bound - lo_bound) {
        if (ix == as_u64(1.0))
            return 0.0;
        return log2_near_one(x);
    }
    // The subtraction wraps for zero and subnormals, so this also catches negatives, infinity and
    // NaN.
    if (top - 0x0010 >= 0x7ff0 - 0x0010) {
        if (ix * 2 == 0)
            return -INFINITY;
        if (ix == as_u64(INFINITY))
            return x;
        if ((top & 0x8000) || (top & 0x7ff0) == 0x7ff0)
            return (x - x) / (x - x);
        // Subnormals are scaled by 2^52, then 52 is taken off the exponent field again.
        ix = as_u64(x * 0x1p52);
        ix -= 52ull << 52;
    }
    std::uint64_t tmp = ix - kOff;
    int i = static_cast<int>((tmp >> (52 - kLog2TableBits)) % kN);
    // The shift is signed, so x below 0.6875 gets a negative k. For x = 8, k = 3, i = 40 and z =
    // 1.
    int k = static_cast<int>(static_cast<std::int64_t>(tmp) >> 52);
    std::uint64_t iz = ix - (tmp & (0xfffull << 52));
    double invc = d.tab[i].invc;
    double logc = d.tab[i].logc;
    double z = as_f64(iz);
    double kd = static_cast<double>(k);
    double r = std::fma(z, invc, -1.0);
    double t1 = r * d.invln2hi;
    double t2 = std::fma(r, d.invln2lo, std::fma(r, d.invln2hi, -t1));
    // hi + lo = r/ln2 + log2 c + k.
    double t3 = kd + logc;
    double hi = t3 + t1;
    double lo = t3 - hi + t1 + t2;
    const double *a = d.poly;
    double r2 = r * r;
    double r4 = r2 * r2;
    double p =
        std::fma(r4, std::fma(r, a[5], a[4]), std::fma(r2, std::fma(r, a[3], a[2]), std::fma(r, a[1], a[0])));
    return std::fma(r2, p, lo) + hi;
}

} // namespace quvo
